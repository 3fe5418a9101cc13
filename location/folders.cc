/*
 * Finds the parent by text alone: trailing backslashes go first, then everything from the last
 * remaining one on.
 */
#include "location/folders.h"

Text ParentFolder(Text folder) {
  while (folder.size() > 1 && folder.back() == '\\') folder.pop_back();
  size_t slash = folder.rfind('\\');
  if (slash == Text::npos) return folder.size() == 2 && folder[1] == ':' ? folder : ".";
  return folder.substr(0, slash);
}
