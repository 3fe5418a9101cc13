#include "cli/same_content.h"

#include <algorithm>

// Sorted by digest, and by index among equal digests, the entries of one content stand
// together in listing order: each group is read once for each of its members.
std::vector<std::vector<size_t>> SameContent(const std::vector<ScanEntry>& entries) {
  std::vector<size_t> digested;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].result.sha256) digested.push_back(i);
  std::sort(digested.begin(), digested.end(), [&](size_t a, size_t b) {
    return std::pair(*entries[a].result.sha256, a) < std::pair(*entries[b].result.sha256, b);
  });
  std::vector<std::vector<size_t>> same(entries.size());
  for (size_t first = 0, last = 0; first < digested.size(); first = last) {
    while (last < digested.size() &&
           *entries[digested[last]].result.sha256 == *entries[digested[first]].result.sha256)
      ++last;
    for (size_t i = first; i < last; ++i)
      for (size_t j = first; j < last; ++j)
        if (i != j) same[digested[i]].push_back(digested[j]);
  }
  return same;
}
