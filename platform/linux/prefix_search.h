#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/platform.h"

// Players rarely keep an old game in ~/.wine: each launcher keeps a Wine prefix per game in
// its own place. The search gathers those places' prefixes, so that the game's registry entry is
// found wherever a launcher put it.

/// Who keeps ~/.wine: Wine itself.
inline constexpr char kWineKeeper[] = "Wine";

/// A Wine prefix found in the user's home, and who keeps it.
struct PrefixCandidate {
  std::string folder;
  /// "Wine" for ~/.wine, else the launcher: "Steam", "Lutris", "Bottles", "Heroic" or
  /// "PlayOnLinux".
  std::string keeper;
  /// When its user.reg was last written; zero when it has none.
  timespec written{};
};

/// How far one search may go: far beyond any real home, so that a home built to slow the start
/// (thousands of prefixes, registries of hundreds of megabytes, huge launcher files) costs a
/// bounded time. A search that meets one is cut short, and says so.
inline constexpr size_t kMaxSearchPrefixes = 2000;
/// Folders and files looked at: candidate folders, launcher files, Steam libraries, entries of
/// the folders listed.
inline constexpr size_t kMaxSearchLooks = 20000;
/// Bytes read of registries and launcher files together; a registry is read only when it fits.
inline constexpr uint64_t kMaxSearchBytes = uint64_t{128} << 20;

/// The Wine prefixes under home, in the order of the search, each folder once: ~/.wine when it
/// is a folder, then each launcher's folders that hold a user.reg.
std::vector<PrefixCandidate> FindPrefixCandidates(const std::string& home);

/// What user.reg of prefix holds of value name of key; a user.reg that does not exist holds no
/// key, and one that exists but cannot be read is kUnreadable, why told in problem when given.
/// When text is given, it takes the value as the program reads a string, if it reads as one.
EntryPresence FindRegistryEntry(const std::string& prefix, const Text& key, const Text& name,
                                std::optional<Text>* text = nullptr,
                                std::string* problem = nullptr);

/// Of the candidates that hold the entry, the one whose user.reg was written last, the first in
/// order of those written at the same time; nullopt when none holds it. Asks holds only until it
/// knows: newest first, and not at all for those older than the first that holds it.
std::optional<size_t> ChoosePrefix(const std::vector<PrefixCandidate>& candidates,
                                   const std::function<bool(const PrefixCandidate&)>& holds);

/// How much of the prefixes' registries a survey reads.
enum class SurveyDepth {
  /// What choosing needs: newest first, up to the first that holds the entry.
  kChoose,
  /// Every registry, and the entry's value as text.
  kAll,
};

/// A Wine prefix of the home as a survey saw it.
struct SurveyedPrefix {
  PrefixCandidate candidate;
  /// What its registry holds of the entry; nullopt when the survey did not read it, as choosing
  /// did not need it or the search's bound left it unread.
  std::optional<EntryPresence> presence;
  /// The entry's value as the program reads a string, when the registry holds it, it reads as
  /// one and the survey read it all.
  std::optional<Text> value;
  /// Why its registry cannot be read, when presence is kUnreadable.
  std::string problem;
};

/// The Wine prefixes of a home, and the one the program uses of them.
struct PrefixSurvey {
  /// In the order of the search.
  std::vector<SurveyedPrefix> prefixes;
  /// The one in use: the one ChoosePrefix takes, else ~/.wine; nullopt for none.
  std::optional<size_t> used;
  /// Whether the one in use holds the entry, rather than being ~/.wine for want of one that does.
  bool usedHoldsEntry = false;
  /// What the first bound the search met says, such as that it stopped at so many prefixes;
  /// empty when it met none.
  std::string cutShort;
};

/// The prefixes under home, each with what its registry holds of value name of key as far as
/// depth reads, and the one in use among them. Each registry file is read once, however many
/// prefixes reach it.
PrefixSurvey SurveyPrefixes(const std::string& home, const Text& key, const Text& name,
                            SurveyDepth depth);
