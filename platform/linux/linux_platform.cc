#include "platform/linux/linux_platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <vector>

#include "core/file_name.h"
#include "core/windows_path.h"
#include "platform/linux/code_page.h"
#include "platform/linux/host_file.h"
#include "platform/linux/name_collator.h"
#include "platform/linux/registry_file.h"
#include "platform/linux/wine_order.h"
#include "platform/linux/wine_paths.h"

LinuxPlatform::LinuxPlatform(WinePrefix prefix) : prefix_(std::move(prefix)) {
  std::error_code error;
  std::optional<Text> here = WindowsPath(std::filesystem::current_path(error).string());
  if (!here || !EnterFolder(*here)) {
    for (const DriveLink& drive : prefix_.Drives())
      if (EnterFolder(Text{drive.letter, ':', '\\'})) break;
  }
}

LinuxPlatform::~LinuxPlatform() = default;

// Wine converts the path of an ANSI call into a buffer of kMaxPath characters: a longer one is
// refused before it is looked at, whatever it names. The full path it makes may be longer.
static bool FitsAnsiCall(const Text& path) { return path.size() <= kMaxPath; }

std::optional<std::string> LinuxPlatform::HostPath(const Text& path) const {
  Text full = WineFullPath(path, currentDir_);
  if (full.empty()) return std::nullopt;
  return prefix_.ToHost(full);
}

// As GetFullPathNameA, which gives no full path of kMaxPath characters or more.
std::optional<std::string> LinuxPlatform::PathOnHost(const Text& path) {
  Text full = WineFullPath(path, currentDir_);
  if (full.empty() || !FitsAnsiCall(path) || full.size() >= kMaxPath) return std::nullopt;
  return prefix_.ToHost(full);
}

// A name is the last component of its full path unless it holds a separator or is "." or "..";
// then ToHost walks that path's components as it walked the folder's, and the folder's host path
// stands for all of them. Any other name takes the whole way.
std::vector<std::optional<std::string>> LinuxPlatform::PathsOnHost(const Text& folderPrefix,
                                                                   const std::vector<Text>& names) {
  Text folder = WineFullPath(folderPrefix, currentDir_);
  std::optional<std::string> hostFolder = folder.empty() ? std::nullopt : prefix_.ToHost(folder);
  std::optional<WinePrefix::EntryNames> entries =
      hostFolder ? WinePrefix::ReadEntryNames(*hostFolder) : std::nullopt;
  Text joint = folder.ends_with('\\') ? folder : folder + "\\";
  std::vector<std::optional<std::string>> paths;
  paths.reserve(names.size());
  for (const Text& name : names) {
    Text full = WineFullPath(folderPrefix + name, currentDir_);
    if (full.empty() || !FitsAnsiCall(folderPrefix + name) || full.size() >= kMaxPath) {
      paths.push_back(std::nullopt);
      continue;
    }
    bool inFolder = hostFolder && full.size() > joint.size() && full.starts_with(joint) &&
                    full.find('\\', joint.size()) == Text::npos;
    paths.push_back(inFolder ? prefix_.ToHostIn(*hostFolder, full.substr(joint.size()),
                                                entries ? &*entries : nullptr)
                             : prefix_.ToHost(full));
  }
  return paths;
}

Text LinuxPlatform::TextFromHost(const std::string& text) { return Utf8ToAnsi(text); }

std::optional<Text> LinuxPlatform::WindowsPath(const std::string& hostPath) const {
  std::error_code error;
  return prefix_.ToWindows(std::filesystem::absolute(hostPath, error).string());
}

// A missing, unreadable or unlikely user.reg is a key that does not open, as on Windows.
std::optional<Text> LinuxPlatform::ReadRegistryString(const Text& key, const Text& name) {
  if (prefix_.Folder().empty()) return std::nullopt;
  std::optional<std::string> contents =
      ReadRegularFile(prefix_.Folder() + "/user.reg", kMaxRegistryFileBytes);
  if (!contents) return std::nullopt;
  return ::ReadRegistryString(*contents, key, name);
}

static bool IsHostFolder(const std::string& host) {
  struct stat info;
  return stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool LinuxPlatform::DirectoryExists(const Text& path) {
  if (!FitsAnsiCall(path)) return false;
  std::optional<std::string> host = HostPath(path);
  return host && IsHostFolder(*host);
}

// Windows wildcards: '*' any run, '?' one character, letter case ignored; "*.*" matches all.
static bool MatchesPattern(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*" || pattern == "*") return true;
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*')
    return MatchesPattern(name, pattern.substr(1)) ||
           (!name.empty() && MatchesPattern(name.substr(1), pattern));
  if (name.empty()) return false;
  if (pattern[0] != '?' && FileNameLower(name[0]) != FileNameLower(pattern[0])) return false;
  return MatchesPattern(name.substr(1), pattern.substr(1));
}

/// A folder's entry as the host lists it: its name and its type, DT_UNKNOWN where not told.
struct HostEntry {
  std::string name;
  unsigned char type;
};

// The entries in the order Wine lists them, whatever order the host reads them in.
static std::vector<HostEntry> SortedEntries(const std::string& hostFolder) {
  std::vector<std::string> names;
  std::vector<unsigned char> types;
  DIR* dir = opendir(hostFolder.c_str());
  if (!dir) return {};
  while (dirent* entry = readdir(dir)) {
    names.emplace_back(entry->d_name);
    types.push_back(entry->d_type);
  }
  closedir(dir);
  std::vector<HostEntry> entries;
  entries.reserve(names.size());
  for (size_t i : WineListingOrder(names)) entries.push_back({std::move(names[i]), types[i]});
  return entries;
}

std::vector<Text> LinuxPlatform::ListFolder(const Text& pattern) {
  if (!FitsAnsiCall(pattern)) return {};
  size_t split = pattern.find_last_of("\\/:");
  Text folder = split == Text::npos ? currentDir_ : pattern.substr(0, split + 1);
  Text mask = split == Text::npos ? pattern : pattern.substr(split + 1);
  std::optional<std::string> host = HostPath(folder);
  std::vector<Text> names;
  if (!host) return names;
  for (const HostEntry& entry : SortedEntries(*host)) {
    Text name = Utf8ToAnsi(entry.name);
    if (MatchesPattern(name, mask)) names.push_back(std::move(name));
  }
  return names;
}

// Windows lists a folder's subfolders through the pattern of all its entries, which must fit an
// ANSI call as well.
std::vector<Text> LinuxPlatform::ListSubfolders(const Text& folder) {
  std::vector<Text> names;
  if (folder.empty()) return names;
  char last = folder.back();
  bool endsInSeparator = last == '\\' || last == '/' || last == ':';
  if (!FitsAnsiCall(folder + (endsInSeparator ? "*" : "\\*"))) return names;
  std::optional<std::string> host = HostPath(folder);
  if (!host) return names;
  for (const HostEntry& entry : SortedEntries(*host)) {
    if (entry.name == "." || entry.name == "..") continue;
    bool isFolder = entry.type == DT_DIR;
    if (entry.type == DT_LNK || entry.type == DT_UNKNOWN)
      isFolder = IsHostFolder(*host + "/" + entry.name);
    if (isFolder) names.push_back(Utf8ToAnsi(entry.name));
  }
  return names;
}

// The collator is built on first use: a run that only analyses named files never pays for it.
int LinuxPlatform::CompareNames(const Text& a, const Text& b) {
  return NameCollator::ForUser().Compare(a, b);
}

std::string LinuxPlatform::NameSortKey(const Text& name) {
  return NameCollator::ForUser().SortKey(name);
}

std::unique_ptr<InputFile> LinuxPlatform::OpenFile(const Text& path) {
  if (!FitsAnsiCall(path)) return nullptr;
  std::optional<std::string> host = HostPath(path);
  return host ? OpenRegularFile(*host) : nullptr;
}

std::unique_ptr<InputFile> LinuxPlatform::OpenHostFile(const std::string& hostPath) {
  return OpenRegularFile(hostPath);
}

bool LinuxPlatform::SetCurrentDir(const Text& folder) {
  return FitsAnsiCall(folder) && EnterFolder(folder);
}

// Wine keeps the folder with a trailing backslash and gives it without one, as does
// GetCurrentDirectoryA.
bool LinuxPlatform::EnterFolder(const Text& folder) {
  Text full = WineFullPath(folder, currentDir_);
  if (full.empty()) return false;
  std::optional<std::string> host = prefix_.ToHost(full);
  if (!host || !IsHostFolder(*host) || chdir(host->c_str()) != 0) return false;
  if (full.size() > 3 && full.ends_with('\\')) full.pop_back();
  currentDir_ = full;
  return true;
}

// Wine keeps a drive's volume label in a file at its root.
static std::optional<Text> VolumeLabel(const std::string& hostFolder) {
  constexpr size_t kMaxLabelFileBytes = 4096;
  std::optional<std::string> file =
      ReadRegularFile(hostFolder + "/.windows-label", kMaxLabelFileBytes);
  if (!file) return std::nullopt;
  std::string_view label(*file);
  label = label.substr(0, label.find_first_of("\r\n"));
  size_t first = label.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  label = label.substr(first, label.find_last_not_of(" \t") - first + 1);
  return Utf8ToAnsi(label);
}

std::vector<Drive> LinuxPlatform::Drives() {
  std::vector<Drive> drives;
  for (const DriveLink& drive : prefix_.Drives())
    drives.push_back(
        Drive{drive.letter, VolumeLabel(drive.hostFolder).value_or(Text()), drive.hostFolder});
  return drives;
}

Text LinuxPlatform::DriveFolder(char letter) {
  return FullWindowsPath(Text{letter, ':', '\\'}, currentDir_);
}
