#include "platform/linux/wine_paths.h"

#include <algorithm>

#include "core/file_name.h"
#include "core/windows_path.h"

namespace {

// "X:\" is never collapsed away.
constexpr size_t kRoot = 3;

// The folder just before index end (which follows a backslash, or is the end), back to its first
// letter; the root stays.
size_t StartOfFolderBefore(const Text& path, size_t end) {
  if (end <= kRoot) return end;
  size_t start = end - 1;
  while (start > kRoot && path[start - 1] != '\\') --start;
  return start;
}

// Walks the components as Wine does, left to right on the text as it is being changed; so
// "a...\" loses one dot and leaves a component "..", which no file has.
Text Collapse(Text path) {
  size_t end = kRoot;
  for (size_t i = kRoot; i < path.size(); ++i)
    if (path[i] != '\\' || path[end - 1] != '\\') path[end++] = path[i];
  path.resize(end);

  size_t p = kRoot;
  while (p < path.size()) {
    if (path[p] == '.') {
      char next = p + 1 < path.size() ? path[p + 1] : '\0';
      if (next == '\0') {  // a final "."
        path.resize(p > kRoot ? p - 1 : p);
        break;
      }
      if (next == '\\') {  // ".\"
        path.erase(p, 2);
        continue;
      }
      char after = p + 2 < path.size() ? path[p + 2] : '\0';
      if (next == '.' && after == '\\') {  // "..\"
        size_t start = StartOfFolderBefore(path, p);
        path.erase(start, p + 3 - start);
        p = start;
        continue;
      }
      if (next == '.' && after == '\0') {  // a final ".."
        size_t start = StartOfFolderBefore(path, p);
        path.resize(start > kRoot ? start - 1 : start);
        break;
      }
    }
    while (p < path.size() && path[p] != '\\') ++p;
    if (p == path.size()) break;
    if (p > kRoot && path[p - 1] == '.')
      path.erase(p - 1, 1);  // p now stands on the next component
    else
      ++p;
  }
  size_t kept = path.size();
  while (kept > kRoot && (path[kept - 1] == ' ' || path[kept - 1] == '.')) --kept;
  path.resize(kept);
  return path;
}

}  // namespace

Text WineFullPath(const Text& path, const Text& currentDir) {
  Text p = path;
  std::ranges::replace(p, '/', '\\');
  bool onlySpaces = p.find_first_not_of(' ') == Text::npos;
  if (onlySpaces || p.starts_with("\\\\") || p.find('\0') != Text::npos) return Text();
  char currentDrive = currentDir.size() >= 2 ? FileNameUpper(currentDir[0]) : 'C';
  Text currentFolder = currentDir.substr(std::min<size_t>(2, currentDir.size()));
  Text full;
  if (p.size() >= 2 && p[1] == ':' && IsDriveLetter(p[0])) {
    char drive = FileNameUpper(p[0]);
    Text rest = p.substr(2);
    full =
        Text{drive, ':'} + (rest.starts_with('\\')
                                ? rest
                                : (drive == currentDrive ? currentFolder : Text()) + "\\" + rest);
  } else if (p.starts_with('\\')) {
    full = Text{currentDrive, ':'} + p;
  } else {
    full = Text{currentDrive, ':'} + currentFolder + "\\" + p;
  }
  return Collapse(full);
}
