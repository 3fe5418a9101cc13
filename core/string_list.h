#pragma once

#include <functional>
#include <vector>

#include "core/text.h"

/// An ordered list of text lines; in sorted mode it keeps the order of a comparison.
class TStringList {
 public:
  /// Gives less than, equal to or greater than zero, as strcmp does.
  using Comparison = std::function<int(const Text&, const Text&)>;

  /// An unsorted list: lines stay in the order they are added.
  TStringList() = default;
  /// A sorted list: lines kept in the order of compare; a line equal to one held is dropped.
  explicit TStringList(Comparison compare) : compare_(std::move(compare)) {}
  /// A sorted list taking lines already in the order of compare, no two of them equal.
  static TStringList FromSorted(std::vector<Text> lines, Comparison compare);

  /// Adds line (in its sorted place when sorted); returns its index, or -1 when dropped as equal.
  int Add(const Text& line);
  /// Binary search of a sorted list; index becomes the match or where it would go.
  bool Find(const Text& line, int& index) const;

  bool Sorted() const { return static_cast<bool>(compare_); }
  int Count() const { return static_cast<int>(lines_.size()); }
  const Text& operator[](int index) const { return lines_[static_cast<size_t>(index)]; }
  const std::vector<Text>& Lines() const { return lines_; }

 private:
  std::vector<Text> lines_;
  Comparison compare_;
};
