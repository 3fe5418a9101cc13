/*
 * Turns a path into its absolute Windows form by text alone, without asking the disk.
 * FullWindowsPath picks the drive and puts the current folder before a relative path;
 * JoinComponents then splits at backslashes and rebuilds the text, so forward slashes must be
 * converted before it runs.
 */
#include "core/windows_path.h"

#include <algorithm>
#include <vector>

#include "core/file_name.h"

bool IsDriveLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

static Text JoinComponents(char drive, const Text& path) {
  std::vector<Text> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == Text::npos) end = path.size();
    Text part = path.substr(start, end - start);
    if (part == "..") {
      // At the root there is nothing left to take away, so "C:\..\.." ends as "C:\".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  Text full{drive, ':', '\\'};
  for (size_t i = 0; i < parts.size(); ++i) full += (i ? "\\" : "") + parts[i];
  return full;
}

Text FullWindowsPath(const Text& path, const Text& currentDir) {
  Text p = path;
  std::ranges::replace(p, '/', '\\');
  // Tested after the slashes are turned, so "//server/share" counts as a network path too.
  if (p.empty() || p.starts_with("\\\\") || p.find('\0') != Text::npos) return Text();
  char currentDrive = currentDir.size() >= 2 ? FileNameUpper(currentDir[0]) : 'C';
  if (p.size() >= 2 && p[1] == ':' && IsDriveLetter(p[0])) {
    char drive = FileNameUpper(p[0]);
    Text rest = p.substr(2);
    if (rest.starts_with('\\')) return JoinComponents(drive, rest);
    // Only the current drive's folder is known: with "D:\Work" current, "D:x" becomes "D:\Work\x",
    // but "C:x" becomes "C:\x".
    Text base = drive == currentDrive ? currentDir.substr(2) : Text();
    return JoinComponents(drive, base + "\\" + rest);
  }
  if (p.starts_with('\\')) return JoinComponents(currentDrive, p);
  return JoinComponents(currentDrive,
                        currentDir.substr(std::min<size_t>(2, currentDir.size())) + "\\" + p);
}
