// floor_read FOLDER: the least a savegame scan can do on Windows' own calls, as the floor the
// scan program is measured against. Lists FOLDER and reads every file in it whole, with
// CreateFileA and ReadFile, into one buffer used again for each; prints the number of files and
// bytes read.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: floor_read FOLDER\n");
    return 2;
  }
  std::string folder = argv[1];
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA((folder + "\\*.*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "floor_read: %s cannot be listed\n", argv[1]);
    return 1;
  }
  std::vector<char> buffer(size_t{1} << 20);
  unsigned files = 0;
  unsigned long long bytes = 0;
  do {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    HANDLE file =
        CreateFileA((folder + "\\" + entry.cFileName).c_str(), GENERIC_READ, FILE_SHARE_READ,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) continue;
    DWORD read = 0;
    while (ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) &&
           read > 0)
      bytes += read;
    CloseHandle(file);
    ++files;
  } while (FindNextFileA(search, &entry));
  FindClose(search);
  std::printf("%u files, %llu bytes\n", files, bytes);
  return 0;
}
