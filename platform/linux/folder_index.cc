#include "platform/linux/folder_index.h"

#include <dirent.h>
#include <sys/stat.h>

#include "core/file_name.h"
#include "platform/linux/code_page.h"

namespace {

// Enough folders for a savegame folder, its parents and a few more; a long walk through others
// starts afresh rather than keeping every folder it passed.
constexpr size_t kMaxFolders = 64;

// A folder's change time moves with every entry added, removed or renamed, and no program can set
// it back as it can the modification time. But it is as coarse as the kernel's clock tick (at
// most 10 ms) when it has parts of a second, else perhaps the file system's own step (two seconds
// on FAT): a change within the step in which the folder was read leaves the time as it was. So a
// reading is kept only when it began a full step after the folder's last change.
bool Settled(const timespec& changed, const timespec& readAt) {
  constexpr int64_t kTick = 50'000'000, kCoarseStep = 2'000'000'000;
  int64_t since = (static_cast<int64_t>(readAt.tv_sec) - changed.tv_sec) * 1'000'000'000 +
                  (readAt.tv_nsec - changed.tv_nsec);
  return since > (changed.tv_nsec ? kTick : kCoarseStep);
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

std::optional<std::string> FolderIndex::Choose(const Folder& folder, const Text& component) {
  auto found = folder.byName.find(FileNameKey(component));
  if (found == folder.byName.end()) return std::nullopt;
  return found->second;
}

// Only an entry that is its Windows name in Unicode is what Wine itself finds: a name listed
// through best-fit characters (xā.gam as xa.gam) opens nothing under Wine, alone or not, so the
// wrong file can never be read under the listed name.
void FolderIndex::Read(const std::string& path, Folder& folder) {
  DIR* dir = opendir(path.c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    Text windows = Utf8ToAnsi(name);
    if (AnsiToUtf8(windows) == name) folder.byName.try_emplace(FileNameKey(windows), name);
  }
  closedir(dir);
}

std::optional<std::string> FolderIndex::Find(const std::string& path, const Text& component) {
  std::lock_guard lock(mutex_);
  // Timed before the folder is looked at, so that a change during the read shows the next time.
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  auto kept = folders_.find(path);
  if (kept != folders_.end() && kept->second.device == info.st_dev &&
      kept->second.inode == info.st_ino && SameTime(kept->second.changed, info.st_ctim))
    return Choose(kept->second, component);
  if (kept != folders_.end()) folders_.erase(kept);
  Folder folder{info.st_dev, info.st_ino, info.st_ctim, {}};
  Read(path, folder);
  if (!Settled(info.st_ctim, now)) return Choose(folder, component);
  if (folders_.size() >= kMaxFolders) folders_.clear();
  return Choose(folders_.emplace(path, std::move(folder)).first->second, component);
}
