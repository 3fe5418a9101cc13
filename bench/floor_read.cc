// floor_read [--count] FOLDER: the least a savegame scan can do, as the floor the scan program is
// measured against. Lists FOLDER and reads every .gam file in it whole into one buffer used
// again for each; with --count, also counts each one's ore mines, and nothing else. Prints the
// number of files and bytes read.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "analysis/analyse_savegame.h"

int main(int argc, char** argv) {
  bool count = argc == 3 && std::string_view(argv[1]) == "--count";
  if (argc != 2 + count) {
    std::fprintf(stderr, "usage: floor_read [--count] FOLDER\n");
    return 2;
  }
  const char* folder = argv[1 + count];
  DIR* dir = opendir(folder);
  if (!dir) {
    std::fprintf(stderr, "floor_read: %s cannot be listed\n", folder);
    return 1;
  }
  std::vector<uint8_t> buffer(size_t{1} << 20);
  unsigned files = 0;
  unsigned long long bytes = 0;
  long long mines = 0;
  while (dirent* entry = readdir(dir)) {
    if (!std::string_view(entry->d_name).ends_with(".gam")) continue;
    int file = openat(dirfd(dir), entry->d_name, O_RDONLY | O_CLOEXEC);
    if (file < 0) continue;
    size_t size = 0;
    for (ssize_t got; size < buffer.size() &&
                      (got = read(file, buffer.data() + size, buffer.size() - size)) > 0;)
      size += static_cast<size_t>(got);
    close(file);
    bytes += size;
    if (count) mines += CountOreMines({buffer.data(), size});
    ++files;
  }
  closedir(dir);
  std::printf("%u files, %llu bytes, %lld ore mines\n", files, bytes, mines);
  return 0;
}
