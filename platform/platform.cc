#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

static Platform* current_platform = nullptr;

Platform& ThePlatform() {
  if (!current_platform) {
    std::fputs("internal error: no platform installed\n", stderr);
    std::abort();
  }
  return *current_platform;
}

Platform* SetPlatform(Platform* platform) {
  Platform* previous = current_platform;
  current_platform = platform;
  return previous;
}

std::vector<std::optional<std::string>> Platform::PathsOnHost(const Text& folderPrefix,
                                                              const std::vector<Text>& names) {
  std::vector<std::optional<std::string>> paths;
  paths.reserve(names.size());
  for (const Text& name : names) paths.push_back(PathOnHost(folderPrefix + name));
  return paths;
}
