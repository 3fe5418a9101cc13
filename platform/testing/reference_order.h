#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/text.h"

/// One name of a reference list of the Windows name order, with the rank of its run of equal
/// names.
struct RankedName {
  Text name;
  int rank;
};

/// A reference list of the Windows name order, as a real implementation of the comparison gave
/// it: its title and its names in ascending order.
struct ReferenceList {
  const char* title;
  std::vector<RankedName> (*read)();
};

/// Names a list in a test's output.
inline void PrintTo(const ReferenceList& list, std::ostream* out) { *out << list.title; }

/// The three lists: file names, every character alone, and every character inside a name.
extern const ReferenceList kReferenceLists[3];

/// -1, 0 or 1 after the sign of value.
inline int Sign(int value) { return (value > 0) - (value < 0); }

/// name with its bytes outside printable ASCII shown as \xNN.
std::string ShowName(const Text& name);
