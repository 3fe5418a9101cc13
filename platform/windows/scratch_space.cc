/*
 * Gives each test its own folder and its own HKEY_CURRENT_USER, under names built from the process
 * id and a counter. Constructors create the place or throw, and destructors remove it with its
 * contents. While a ScratchRegistry lives, registry calls of the whole process on that root land
 * in the scratch key.
 */
#include "platform/windows/scratch_space.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

// Unique within the machine: the process and a count within it.
static Text UniqueName(const char* stem) {
  // Atomic, so threads making scratch places together still get different numbers.
  static std::atomic<int> count;
  return stem + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count);
}

static void RemoveTree(const Text& folder) {
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      Text name = entry.cFileName;
      // Following these entries would recurse into the same folder without end or climb to its
      // parent.
      if (name == "." || name == "..") continue;
      Text path = folder + "\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(path);
      else
        DeleteFileA(path.c_str());
    } while (FindNextFileA(search, &entry));
    // The search handle is closed before the folder is removed, as an open one would hold it.
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

ScratchFolder::ScratchFolder() {
  char temp[MAX_PATH + 1];
  DWORD length = GetTempPathA(sizeof temp, temp);
  // GetTempPathA returns 0 on failure and the needed size when the buffer is too small. On success
  // the path ends in a backslash, so the name is appended directly.
  if (length == 0 || length > MAX_PATH) throw std::runtime_error("no temporary folder");
  path_ = Text(temp, length) + UniqueName("tq-");
  if (!CreateDirectoryA(path_.c_str(), nullptr)) throw std::runtime_error("cannot make " + path_);
}

ScratchFolder::~ScratchFolder() { RemoveTree(path_); }

Text ScratchFolder::AddFolder(const Text& relative) const {
  Text path = path_;
  // "a\b" makes "a", then "a\b". The last piece ends at relative.size(), which moves start past
  // the end and stops the loop. The result of each creation is ignored, so folders that already
  // exist do no harm.
  for (size_t start = 0; start <= relative.size();) {
    size_t end = std::min(relative.find('\\', start), relative.size());
    path += "\\" + relative.substr(start, end - start);
    CreateDirectoryA(path.c_str(), nullptr);
    start = end + 1;
  }
  return path;
}

Text ScratchFolder::AddFile(const Text& relative, const std::string& contents) const {
  size_t split = relative.rfind('\\');
  if (split != Text::npos) AddFolder(relative.substr(0, split));
  Text path = path_ + "\\" + relative;
  // CREATE_ALWAYS empties a file that is already there, and share mode 0 keeps others from opening
  // it during the write.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + path);
  DWORD written = 0;
  WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
  CloseHandle(file);
  return path;
}

static const char kScratchParent[] = "Software\\TarnoquellTests";

ScratchRegistry::ScratchRegistry() : name_(Text(kScratchParent) + "\\" + UniqueName("")) {
  // The key is created under the real root first; only then is the root redirected to it.
  if (RegCreateKeyExA(HKEY_CURRENT_USER, name_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                      &root_, nullptr) != ERROR_SUCCESS ||
      RegOverridePredefKey(HKEY_CURRENT_USER, root_) != ERROR_SUCCESS)
    throw std::runtime_error("cannot make the scratch registry");
}

ScratchRegistry::~ScratchRegistry() {
  // The redirection must end first: name_ is relative to the real root, and the deletions below
  // would otherwise look inside the scratch key.
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  RegCloseKey(root_);
  RegDeleteTreeA(HKEY_CURRENT_USER, name_.c_str());
  // Fails while another process's scratch key is still there, as it should.
  RegDeleteKeyA(HKEY_CURRENT_USER, kScratchParent);
}

void ScratchRegistry::SetValue(const Text& key, const Text& name, DWORD type,
                               const std::string& bytes) const {
  HKEY opened;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &opened, nullptr) != ERROR_SUCCESS)
    throw std::runtime_error("cannot make key " + key);
  // The call counts a string's terminating zero itself when the byte after the data is one, as
  // NT does; a non-zero byte there keeps the data exactly as given.
  std::string data = bytes + 'x';
  // The length passed is that of bytes, so the added 'x' is in memory but not part of the value.
  LSTATUS status =
      RegSetValueExA(opened, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                     static_cast<DWORD>(bytes.size()));
  RegCloseKey(opened);
  if (status != ERROR_SUCCESS) throw std::runtime_error("cannot set value " + name);
}
