#include "platform/linux/wine_prefix.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/file_name.h"
#include "core/windows_path.h"
#include "platform/linux/code_page.h"
#include "platform/linux/host_file.h"
#include "platform/linux/prefix_search.h"

namespace fs = std::filesystem;

static std::optional<DriveLink> ReadDriveLink(const fs::path& dosdevices, const std::string& name) {
  if (name.size() != 2 || name[1] != ':' || !IsDriveLetter(name[0])) return std::nullopt;
  std::error_code error;
  fs::path target = fs::read_symlink(dosdevices / name, error);
  if (error) return std::nullopt;
  if (target.is_relative()) target = dosdevices / target;
  return DriveLink{FileNameUpper(name[0]), target.lexically_normal().string()};
}

WinePrefix WinePrefix::FromFolder(const std::string& prefix) {
  WinePrefix wine;
  wine.folder_ = prefix;
  fs::path dosdevices = fs::path(prefix) / "dosdevices";
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(dosdevices, error)) {
    if (auto drive = ReadDriveLink(dosdevices, entry.path().filename().string()))
      wine.drives_.push_back(*drive);
  }
  std::ranges::sort(wine.drives_, {}, &DriveLink::letter);
  return wine;
}

WinePrefix WinePrefix::HostRootOnly() {
  WinePrefix wine;
  wine.drives_.push_back(DriveLink{'Z', "/"});
  return wine;
}

WinePrefix WinePrefix::Chosen(const std::string& folder, Origin origin, const std::string& keeper) {
  WinePrefix wine = FromFolder(folder);
  wine.origin_ = origin;
  wine.keeper_ = keeper;
  return wine;
}

static std::string UserReg(const std::string& prefix) {
  return prefix.ends_with('/') ? prefix + "user.reg" : prefix + "/user.reg";
}

// The prefix given is used whatever its registry is; one that cannot be read is told.
std::optional<WinePrefix> WinePrefix::FromVariable() {
  const char* prefix = std::getenv("WINEPREFIX");
  if (!prefix || !*prefix) return std::nullopt;
  WinePrefix given = Chosen(prefix, Origin::kEnvironment, "WINEPREFIX");
  std::string userReg = UserReg(prefix);
  if (std::string problem = OpenRegularFileTelling(userReg).problem; !problem.empty())
    given.unreadable_.push_back({userReg, problem});
  return given;
}

// Only the registries that could hold the chosen entry are read: a home may hold hundreds of
// Steam prefixes.
WinePrefix WinePrefix::FromEnvironment(const Text& key, const Text& name) {
  if (std::optional<WinePrefix> given = FromVariable()) return *given;
  const char* home = std::getenv("HOME");
  PrefixSurvey survey = SurveyPrefixes(home ? home : "", key, name, SurveyDepth::kChoose);
  WinePrefix chosen = HostRootOnly();
  if (survey.used) {
    const PrefixCandidate& used = survey.prefixes[*survey.used].candidate;
    chosen =
        Chosen(used.folder, survey.usedHoldsEntry ? Origin::kFound : Origin::kDefault, used.keeper);
  }
  for (const SurveyedPrefix& prefix : survey.prefixes)
    if (prefix.presence == EntryPresence::kUnreadable)
      chosen.unreadable_.push_back({UserReg(prefix.candidate.folder), prefix.problem});
  chosen.cutShort_ = survey.cutShort;
  return chosen;
}

SystemSource WinePrefix::Description() const {
  SystemSource source = Source();
  source.unreadable = unreadable_;
  source.cutShort = cutShort_;
  return source;
}

SystemSource WinePrefix::Source() const {
  switch (origin_) {
    case Origin::kEnvironment:
      return {"Wine prefix (from WINEPREFIX)", folder_};
    case Origin::kFound:
      return {
          keeper_ == kWineKeeper ? "Wine prefix (Wine's default)" : "Wine prefix (" + keeper_ + ")",
          folder_};
    case Origin::kDefault:
      return {"Wine prefix (Wine's default; no prefix holds the game's registry entry)", folder_};
    case Origin::kNone:
      break;
  }
  if (folder_.empty()) return {"No Wine prefix", "drive Z: is the host root"};
  return {"Wine prefix", folder_};
}

const DriveLink* WinePrefix::FindDrive(char letter) const {
  for (const DriveLink& drive : drives_)
    if (drive.letter == FileNameUpper(letter)) return &drive;
  return nullptr;
}

// Wine refuses a name holding a wildcard or a character that no file name holds, even when the
// host has a file of that name: a listed "?A.gam" must not open some file that also lists so.
// A "." or ".." that its full path kept (from "a...\") names no entry either.
static bool IsValidComponent(const Text& component) {
  constexpr std::string_view kInvalid = "*?<>|\"/";
  if (component == "." || component == "..") return false;
  return std::ranges::none_of(component, [kInvalid](char c) {
    return (c > 0 && c < 0x20) || kInvalid.find(c) != std::string_view::npos;
  });
}

// Wine finds a name whose letter case differs from the one asked, and so must we: real installs
// mix SAVEGAME, Savegame and savegame. The exact host name is the name itself in UTF-8, which
// converts back to the very same Windows name.
//
// A folder's entries read at once stand for a look for each name: lstat finds exactly the entries
// the folder lists. (A folder that may be listed but not searched is the one exception: there
// the listed name stands where lstat fails and the index would choose, but no file opens in it.)
std::string WinePrefix::ResolveComponent(const std::string& folder, const Text& component,
                                         const EntryNames* entries) const {
  std::string exact = AnsiToUtf8(component);
  struct stat info;
  if (entries ? entries->contains(exact) : lstat((folder + "/" + exact).c_str(), &info) == 0)
    return exact;
  return index_->Find(folder, component).value_or(exact);
}

std::optional<WinePrefix::EntryNames> WinePrefix::ReadEntryNames(const std::string& hostFolder) {
  DIR* dir = opendir(hostFolder.c_str());
  if (!dir) return std::nullopt;
  EntryNames names;
  while (dirent* entry = readdir(dir)) names.insert(entry->d_name);
  closedir(dir);
  return names;
}

std::optional<std::string> WinePrefix::ToHost(const Text& fullPath) const {
  if (fullPath.size() < 2 || fullPath[1] != ':' || fullPath.find('\0') != Text::npos)
    return std::nullopt;
  const DriveLink* drive = FindDrive(fullPath[0]);
  if (!drive) return std::nullopt;
  std::string host = drive->hostFolder;
  size_t start = 2;
  while (start < fullPath.size()) {
    size_t end = fullPath.find('\\', start);
    if (end == Text::npos) end = fullPath.size();
    if (end > start) {
      Text component = fullPath.substr(start, end - start);
      if (!IsValidComponent(component)) return std::nullopt;
      host += (host.ends_with('/') ? "" : "/") + ResolveComponent(host, component);
    }
    start = end + 1;
  }
  // A path that ends in a backslash names a folder: the host opens no file under it either.
  if (fullPath.size() > 3 && fullPath.ends_with('\\')) host += '/';
  return host;
}

std::optional<std::string> WinePrefix::ToHostIn(const std::string& hostFolder,
                                                const Text& component,
                                                const EntryNames* entries) const {
  if (component.find('\0') != Text::npos || !IsValidComponent(component)) return std::nullopt;
  return hostFolder + (hostFolder.ends_with('/') ? "" : "/") +
         ResolveComponent(hostFolder, component, entries);
}

static fs::path Canonical(const std::string& path) {
  std::error_code error;
  fs::path canonical = fs::weakly_canonical(fs::absolute(path, error), error);
  return error ? fs::path(path).lexically_normal() : canonical;
}

static bool IsWithin(const fs::path& path, const fs::path& folder, size_t& depth) {
  auto p = path.begin();
  depth = 0;
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p, ++depth) {
    if (f->empty()) continue;  // a trailing separator
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}

std::optional<Text> WinePrefix::ToWindows(const std::string& hostPath) const {
  fs::path path = Canonical(hostPath);
  const DriveLink* best = nullptr;
  size_t bestDepth = 0;
  fs::path bestFolder;
  for (const DriveLink& drive : drives_) {
    fs::path folder = Canonical(drive.hostFolder);
    size_t depth = 0;
    if (IsWithin(path, folder, depth) && (!best || depth > bestDepth)) {
      best = &drive;
      bestDepth = depth;
      bestFolder = folder;
    }
  }
  if (!best) return std::nullopt;
  Text windows{best->letter, ':'};
  fs::path rest = path.lexically_relative(bestFolder);
  for (const fs::path& part : rest)
    if (!part.empty() && part != ".") windows += "\\" + Utf8ToAnsi(part.string());
  return windows.size() == 2 ? windows + "\\" : windows;
}
