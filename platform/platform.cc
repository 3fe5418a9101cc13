/*
 * Maps each name by its own PathOnHost call; a nullopt keeps its place, so results match names by
 * index.
 */
#include "platform/platform.h"

std::vector<std::optional<std::string>> Platform::PathsOnHost(const Text& folderPrefix,
                                                              const std::vector<Text>& names) {
  std::vector<std::optional<std::string>> paths;
  paths.reserve(names.size());
  for (const Text& name : names) paths.push_back(PathOnHost(folderPrefix + name));
  return paths;
}
