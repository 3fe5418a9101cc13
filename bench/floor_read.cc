// floor_read FOLDER: the least a savegame scan can do, as the floor the scan program is measured
// against. Lists FOLDER and reads every .gam file in it whole into one buffer used again for
// each; prints the number of files and bytes read.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: floor_read FOLDER\n");
    return 2;
  }
  DIR* dir = opendir(argv[1]);
  if (!dir) {
    std::fprintf(stderr, "floor_read: %s cannot be listed\n", argv[1]);
    return 1;
  }
  std::vector<char> buffer(size_t{1} << 20);
  unsigned files = 0;
  unsigned long long bytes = 0;
  while (dirent* entry = readdir(dir)) {
    if (!std::string_view(entry->d_name).ends_with(".gam")) continue;
    int file = openat(dirfd(dir), entry->d_name, O_RDONLY | O_CLOEXEC);
    if (file < 0) continue;
    for (ssize_t got; (got = read(file, buffer.data(), buffer.size())) > 0;) bytes += got;
    close(file);
    ++files;
  }
  closedir(dir);
  std::printf("%u files, %llu bytes\n", files, bytes);
  return 0;
}
