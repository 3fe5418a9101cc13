#include "platform/windows/windows_platform.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "core/file_name.h"

namespace {

using Key = std::unique_ptr<HKEY__, decltype(&RegCloseKey)>;
using Handle = std::unique_ptr<void, decltype(&CloseHandle)>;
using Search = std::unique_ptr<void, decltype(&FindClose)>;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kNameSortKey = LCMAP_SORTKEY | NORM_IGNORECASE;
// A value that keeps changing size while it is read is given up on after this many reads.
constexpr int kValueReads = 4;
// ReadFile counts in 32 bits.
constexpr size_t kMaxReadChunk = size_t{1} << 30;

Text ValueError(const char* message, const Text& name) { return message + ("'" + name + "'"); }

// The data of a value, its size learned first. A value that grew after its size was learned is
// read again at its new size, since its data can still be fetched.
Text ReadStringValue(HKEY key, const Text& name) {
  DWORD type = REG_NONE;
  DWORD size = 0;
  // A value whose size cannot be learned counts as missing.
  if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      size == 0)
    return Text();
  std::string data;
  LSTATUS status = ERROR_MORE_DATA;
  for (int read = 0; read < kValueReads && status == ERROR_MORE_DATA; ++read) {
    data.resize(size);
    status = RegQueryValueExA(key, name.c_str(), nullptr, &type,
                              reinterpret_cast<BYTE*>(data.data()), &size);
  }
  if (status != ERROR_SUCCESS) throw EPlatformError(ValueError("Failed to get data for ", name));
  data.resize(std::min<size_t>(size, data.size()));
  if (data.empty()) return Text();
  if (type != REG_SZ && type != REG_EXPAND_SZ)
    throw EPlatformError(ValueError("Invalid data type for ", name));
  return data.substr(0, data.find('\0'));
}

// A text that fill writes into a buffer of the size it is given. fill returns the length written
// when the buffer was big enough, the size it needs when it was not, and 0 on failure.
template <typename Fill>
Text FilledText(Fill fill) {
  Text text(MAX_PATH, '\0');
  for (;;) {
    DWORD length = fill(static_cast<DWORD>(text.size()), text.data());
    if (length < text.size()) {
      text.resize(length);
      return text;
    }
    text.resize(length);
  }
}

int Length(const Text& text) { return static_cast<int>(std::min<size_t>(text.size(), INT_MAX)); }

Text FullPath(const Text& path) {
  return FilledText([&](DWORD size, char* buffer) {
    return GetFullPathNameA(path.c_str(), size, buffer, nullptr);
  });
}

// GetFullPathNameA gives no full path of MAX_PATH characters or more; the wide call gives it, so
// that a path too long for the ANSI calls can be told from one that names nothing.
Text LongFullPath(const Text& path) {
  int units = MultiByteToWideChar(CP_ACP, 0, path.data(), Length(path), nullptr, 0);
  if (units <= 0) return Text();
  std::wstring wide(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.data(), Length(path), wide.data(), units);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    DWORD length =
        GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return Text();
    if (length < full.size()) {
      full.resize(length);
      break;
    }
    full.resize(length);
  }
  int bytes = WideCharToMultiByte(CP_ACP, 0, full.data(), static_cast<int>(full.size()), nullptr, 0,
                                  nullptr, nullptr);
  if (bytes <= 0) return Text();
  Text ansi(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, full.data(), static_cast<int>(full.size()), ansi.data(), bytes,
                      nullptr, nullptr);
  return ansi;
}

// The pattern of every entry of a folder that is not empty.
Text AllEntries(const Text& folder) {
  char last = folder.back();
  return folder + (last == '\\' || last == '/' || last == ':' ? "*" : "\\*");
}

// Visits every entry that pattern finds, in the system's order.
template <typename Visit>
void ForEachEntry(const Text& pattern, Visit visit) {
  WIN32_FIND_DATAA entry;
  HANDLE first = FindFirstFileA(pattern.c_str(), &entry);
  if (first == INVALID_HANDLE_VALUE) return;
  Search search(first, &FindClose);
  do visit(entry);
  while (FindNextFileA(search.get(), &entry));
}

// Windows turns a reserved device name in any folder, such as NUL, CON, COM1 or x\nul.gam, into
// a path in the device namespace. Savegames are named by drive paths, so such a path is refused
// before it is opened: opening a device or a pipe can wait, or take what another program needs.
bool NamesDevice(const Text& path) {
  Text full = FullPath(path);
  return full.starts_with("\\\\.\\") || full.starts_with("\\\\?\\");
}

// Only a file on a disk reads as a savegame; a console, a device or a pipe would hand the
// analysis a stream. The size comes with the folder flag in one cheap query: under Wine,
// GetFileInformationByHandle also asks for the volume and costs several times the opening itself.
// Opened without backup semantics, a folder already fails to open; the flag is checked all the
// same.
std::optional<uint64_t> DiskFileSize(HANDLE file) {
  FILE_STANDARD_INFO info;
  if (GetFileType(file) != FILE_TYPE_DISK ||
      !GetFileInformationByHandleEx(file, FileStandardInfo, &info, sizeof info) || info.Directory)
    return std::nullopt;
  return static_cast<uint64_t>(info.EndOfFile.QuadPart);
}

class DiskFile : public InputFile {
 public:
  DiskFile(Handle handle, uint64_t size) : handle_(std::move(handle)), size_(size) {}
  uint64_t Size() override { return size_; }
  int64_t Read(void* buffer, size_t count) override {
    size_t done = 0;
    while (done < count) {
      DWORD chunk = static_cast<DWORD>(std::min(count - done, kMaxReadChunk));
      DWORD read = 0;
      if (!ReadFile(handle_.get(), static_cast<char*>(buffer) + done, chunk, &read, nullptr))
        return done ? static_cast<int64_t>(done) : -1;
      if (read == 0) break;
      done += read;
    }
    return static_cast<int64_t>(done);
  }

 private:
  Handle handle_;
  uint64_t size_;
};

// Empty when the drive has no label or is not ready. Asked of the root folder rather than of the
// drive by name: by name, Wine reads the device behind a drive for its file system and says on
// standard error that it may not, as for Z:, the host's root; the folder gives the same label.
Text VolumeLabel(const Text& root) {
  HANDLE opened = CreateFileA(root.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return Text();
  Handle folder(opened, &CloseHandle);
  wchar_t label[MAX_PATH + 1];
  if (!GetVolumeInformationByHandleW(opened, label, MAX_PATH + 1, nullptr, nullptr, nullptr,
                                     nullptr, 0))
    return Text();
  char ansi[2 * (MAX_PATH + 1)];
  int size = WideCharToMultiByte(CP_ACP, 0, label, -1, ansi, sizeof ansi, nullptr, nullptr);
  return size > 0 ? Text(ansi) : Text();
}

}  // namespace

WindowsPlatform::WindowsPlatform() { SetErrorMode(SetErrorMode(0) | SEM_FAILCRITICALERRORS); }

std::optional<Text> WindowsPlatform::ReadRegistryString(const Text& key, const Text& name) {
  HKEY opened;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
    return std::nullopt;
  Key closer(opened, &RegCloseKey);
  return ReadStringValue(opened, name);
}

bool WindowsPlatform::DirectoryExists(const Text& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<Text> WindowsPlatform::ListFolder(const Text& pattern) {
  std::vector<Text> names;
  ForEachEntry(pattern, [&](const WIN32_FIND_DATAA& entry) { names.push_back(entry.cFileName); });
  return names;
}

std::vector<Text> WindowsPlatform::ListSubfolders(const Text& folder) {
  std::vector<Text> names;
  if (folder.empty()) return names;  // names no folder
  ForEachEntry(AllEntries(folder), [&](const WIN32_FIND_DATAA& entry) {
    Text name = entry.cFileName;
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
      names.push_back(std::move(name));
  });
  return names;
}

// CompareStringA fails only on arguments it cannot take; bytes then still give an order.
int WindowsPlatform::CompareNames(const Text& a, const Text& b) {
  int result = CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), Length(a), b.data(),
                              Length(b));
  return result ? result - CSTR_EQUAL : a.compare(b);
}

// The key comes without the zero that ends it. LCMapStringA takes no empty text by length, so
// text is passed as the C string it is then.
std::string WindowsPlatform::NameSortKey(const Text& name) {
  int length = name.empty() ? -1 : Length(name);
  int size = LCMapStringA(LOCALE_USER_DEFAULT, kNameSortKey, name.c_str(), length, nullptr, 0);
  if (size <= 0) return std::string();
  std::string key(static_cast<size_t>(size), '\0');
  size = LCMapStringA(LOCALE_USER_DEFAULT, kNameSortKey, name.c_str(), length, key.data(), size);
  key.resize(size > 0 ? static_cast<size_t>(size - 1) : 0);
  return key;
}

std::unique_ptr<InputFile> WindowsPlatform::OpenFile(const Text& path) {
  if (path.empty() || NamesDevice(path)) return nullptr;
  HANDLE opened = CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return nullptr;
  Handle file(opened, &CloseHandle);
  std::optional<uint64_t> size = DiskFileSize(opened);
  if (!size) return nullptr;
  return std::make_unique<DiskFile>(std::move(file), *size);
}

Text WindowsPlatform::CurrentDir() {
  return FilledText([](DWORD size, char* buffer) { return GetCurrentDirectoryA(size, buffer); });
}

bool WindowsPlatform::SetCurrentDir(const Text& folder) {
  return SetCurrentDirectoryA(folder.c_str()) != 0;
}

std::vector<Drive> WindowsPlatform::Drives() {
  Text roots =
      FilledText([](DWORD size, char* buffer) { return GetLogicalDriveStringsA(size, buffer); });
  std::vector<Drive> drives;
  for (size_t start = 0; start < roots.size();) {
    Text root = roots.c_str() + start;
    start += root.size() + 1;
    if (!root.empty()) drives.push_back(Drive{FileNameUpper(root[0]), VolumeLabel(root)});
  }
  return drives;
}

// Wine keeps the current folder with a trailing backslash and gives it so for the bare letter;
// a folder here has one only at a drive's root.
Text WindowsPlatform::DriveFolder(char letter) {
  Text folder = FullPath(Text{letter, ':'});
  if (folder.empty()) return Text{letter, ':', '\\'};
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  return folder;
}

std::optional<Text> WindowsPlatform::PathFromHost(const std::string& hostPath) {
  Text full = hostPath.empty() ? Text() : LongFullPath(hostPath);
  if (full.empty()) return std::nullopt;
  return full;
}

std::optional<std::string> WindowsPlatform::PathOnHost(const Text& path) {
  Text full = path.empty() ? Text() : FullPath(path);
  if (full.empty()) return std::nullopt;
  return full;
}
