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
