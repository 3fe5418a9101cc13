#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>

#include "core/text.h"

struct UCollator;

/// The Windows order of file names (CompareStringA with NORM_IGNORECASE) for a locale: letter
/// case ignored, accents kept, hyphens and apostrophes deciding only between otherwise equal names.
class NameCollator {
 public:
  /// A collator for locale, an ICU locale id such as "de_DE"; raises EPlatformError when ICU
  /// cannot build one.
  explicit NameCollator(const std::string& locale);
  ~NameCollator();
  NameCollator(const NameCollator&) = delete;
  NameCollator& operator=(const NameCollator&) = delete;

  /// The collator for the user's locale, built on first use and kept for the process.
  static const NameCollator& ForUser();
  /// The ICU locale id that LC_ALL, LC_COLLATE or LANG names; "en_US" for none, "C" or "POSIX".
  static std::string UserLocale();

  /// Negative, zero or positive as a sorts before, equal to or after b.
  int Compare(const Text& a, const Text& b) const;
  /// A key whose byte order is the order of Compare; two keys are equal exactly for equal names.
  std::string SortKey(const Text& name) const;

  /// How one Windows-1252 byte takes part in the comparison.
  struct ByteRole {
    /// The UTF-16 unit the collator sees, letter case folded; 0 when the byte is left out of it.
    char16_t unit = 0;
    /// For a word-sort character, its weight in the last step of the comparison; else 0.
    uint8_t wordSortWeight = 0;
  };

 private:
  void BuildByteRoles();
  /// How many primary weights each byte adds: what places a later word-sort character.
  const std::array<uint8_t, 256>& Primaries() const;
  std::string WordSortWeights(const Text& name) const;

  UCollator* collator_ = nullptr;
  /// The root collator that a collator reopened from its binary form stands on, else null.
  UCollator* root_ = nullptr;
  std::array<ByteRole, 256> roles_;
  mutable std::once_flag primariesCounted_;
  mutable std::array<uint8_t, 256> primaries_{};
};
