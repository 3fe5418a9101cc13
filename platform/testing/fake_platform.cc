/*
 * Keeps files and folders in memory under normalised keys, so differently spelled paths meet at
 * one entry. Lookups, listings and opening go through Key, and Parent links an entry to its
 * folder. Adding a file also adds its folder chain, which the listings then search. Opened files
 * share the stored contents.
 */
#include "platform/testing/fake_platform.h"

#include <algorithm>

#include "core/file_name.h"
#include "platform/testing/memory_file.h"

// With current folder C:\Games, "\Saves\" becomes "C:\Saves" before FileNameKey. The size check
// keeps the backslash of "C:\". A path with neither drive nor leading backslash is not joined to
// the current folder.
Text FakePlatform::Key(const Text& path) const {
  Text full = path;
  if (!full.empty() && full[0] == '\\') full = currentDir.substr(0, 2) + full;
  while (full.size() > 3 && full.back() == '\\') full.pop_back();
  return FileNameKey(full);
}

// "c:\a\b" gives "c:\a" and "c:\a" gives "c:\". A root is its own parent, so callers must guard
// against looping on it or listing it within itself.
static Text Parent(const Text& key) {
  size_t slash = key.rfind('\\');
  if (slash == Text::npos || slash < 2) return Text();
  return key.substr(0, std::max<size_t>(slash, 3));
}

void FakePlatform::AddFolder(const Text& path) {
  // A folder already held ends the walk, since its parents were added with it.
  for (Text key = Key(path); !key.empty() && !folders_.contains(key); key = Parent(key)) {
    folders_.insert(key);
    if (key.size() <= 3) break;
  }
}

void FakePlatform::AddFile(const Text& path, std::string contents) {
  // The size is taken before contents is moved from.
  uint64_t size = contents.size();
  AddShortReadFile(path, size, std::move(contents));
}

void FakePlatform::AddShortReadFile(const Text& path, uint64_t claimedSize, std::string contents) {
  files_[Key(path)] = File{std::make_shared<const std::string>(std::move(contents)), claimedSize};
  AddFolder(Parent(Key(path)));
}

// A missing key gives nothing, while a missing name under an existing key gives an empty text.
std::optional<Text> FakePlatform::ReadRegistryString(const Text& key, const Text& name) {
  for (const auto& [k, values] : registry) {
    if (!SameFileName(k, key)) continue;
    for (const auto& [n, value] : values)
      if (SameFileName(n, name)) return value;
    return Text();
  }
  return std::nullopt;
}

bool FakePlatform::DirectoryExists(const Text& path) {
  return !path.empty() && folders_.contains(Key(path));
}

// Only the folder part of pattern counts; the wildcard filters nothing. Keys of listingOrder must
// be in the form Key returns, or they are not found.
std::vector<Text> FakePlatform::ListFolder(const Text& pattern) {
  size_t slash = pattern.rfind('\\');
  Text folder = Key(slash == Text::npos ? currentDir : pattern.substr(0, slash + 1));
  auto ordered = listingOrder.find(folder);
  if (ordered != listingOrder.end()) return ordered->second;
  std::vector<Text> names;
  auto collect = [&](const Text& key) {
    if (Parent(key) == folder && key != folder) names.push_back(key.substr(key.rfind('\\') + 1));
  };
  for (const auto& [key, file] : files_) collect(key);
  for (const Text& key : folders_) collect(key);
  return names;
}

std::vector<Text> FakePlatform::ListSubfolders(const Text& folder) {
  Text key = Key(folder);
  std::vector<Text> names;
  for (const Text& candidate : folders_)
    if (candidate != key && Parent(candidate) == key)
      names.push_back(candidate.substr(candidate.rfind('\\') + 1));
  return names;
}

int FakePlatform::CompareNames(const Text& a, const Text& b) {
  return FileNameKey(a).compare(FileNameKey(b));
}

std::string FakePlatform::NameSortKey(const Text& name) { return FileNameKey(name); }

std::unique_ptr<InputFile> FakePlatform::OpenFile(const Text& path) {
  auto file = files_.find(Key(path));
  if (path.empty() || file == files_.end()) return nullptr;
  auto memory = std::make_unique<MemoryFile>(file->second.contents);
  memory->ClaimSize(file->second.claimedSize);
  return memory;
}

bool FakePlatform::SetCurrentDir(const Text& folder) {
  Text key = Key(folder);
  // The drive letter is raised to upper case, so unreadyDrives must hold capitals.
  if (!DirectoryExists(folder) || unreadyDrives.contains(FileNameUpper(key[0]))) return false;
  currentDir = folder;
  if (currentDir.size() > 3 && currentDir.back() == '\\') currentDir.pop_back();
  return true;
}

std::optional<Text> FakePlatform::PathFromHost(const std::string& hostPath) {
  // In C:\Games, "a.gam" becomes "C:\Games\a.gam" and "\a.gam" becomes "C:\a.gam"; a path with a
  // drive passes unchanged.
  if (hostPath.size() >= 2 && hostPath[1] == ':') return hostPath;
  if (hostPath.empty()) return std::nullopt;
  Text folder = currentDir;
  if (folder.back() != '\\') folder += '\\';
  return hostPath[0] == '\\' ? currentDir.substr(0, 2) + hostPath : folder + hostPath;
}

std::optional<std::string> FakePlatform::PathOnHost(const Text& path) { return PathFromHost(path); }
