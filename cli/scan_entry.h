#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/analyse_savegame.h"
#include "core/text.h"

/// One savegame of a run of the batch report, as every writer of the report takes it.
struct ScanEntry {
  /// The host path as given or as the prefix maps the Windows path: any bytes.
  std::string path;
  /// The savegame's file name.
  Text file;
  /// The savegame's display name.
  Text name;
  /// Whether path names the savegame on the host; one that no host path names opens nothing.
  bool onHost = false;
  /// The report, with its islands when asked for; filled by AnalyseAll.
  SavegameReport result;
};

/// An island's field as a report writes it: its number, or missing where the file cuts it off.
template <class Field>
std::string FieldOr(const std::optional<Field>& field, const char* missing) {
  return field ? std::to_string(*field) : missing;
}

/// The word the reports give a chunk structure: whole, cut or none.
inline const char* StructureName(ChunkStructure kind) {
  switch (kind) {
    case ChunkStructure::kWhole:
      return "whole";
    case ChunkStructure::kCut:
      return "cut";
    case ChunkStructure::kNone:
      break;
  }
  return "none";
}
