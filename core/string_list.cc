/*
 * Keeps lines as they arrive or, given a comparison, in its order. Add relies on Find both to spot
 * an equal line and to learn where a new one belongs.
 */
#include "core/string_list.h"

TStringList TStringList::FromSorted(std::vector<Text> lines, Comparison compare) {
  TStringList list(std::move(compare));
  list.lines_ = std::move(lines);
  return list;
}

int TStringList::Add(const Text& line) {
  if (!Sorted()) {
    lines_.push_back(line);
    return Count() - 1;
  }
  int index = 0;
  if (Find(line, index)) return -1;
  lines_.insert(lines_.begin() + index, line);
  return index;
}

bool TStringList::Find(const Text& line, int& index) const {
  index = Count();
  if (!Sorted()) return false;
  int low = 0;
  int high = Count() - 1;
  while (low <= high) {
    int middle = low + (high - low) / 2;
    int order = compare_(lines_[static_cast<size_t>(middle)], line);
    if (order == 0) {
      index = middle;
      return true;
    }
    if (order < 0)
      low = middle + 1;
    else
      high = middle - 1;
  }
  // Lines before low are smaller and those after high greater: m.gam among a.gam, LASTGAME.GAM,
  // z.gam, compared without case, ends at 2.
  index = low;
  return false;
}
