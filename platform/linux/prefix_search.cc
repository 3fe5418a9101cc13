#include "platform/linux/prefix_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <utility>

#include "platform/linux/host_file.h"
#include "platform/linux/launcher_files.h"
#include "platform/linux/registry_file.h"

namespace {

// Launchers' own files are a few kilobytes; a bigger one is not what a launcher wrote.
constexpr size_t kMaxLauncherFileBytes = size_t{1} << 20;

std::string Join(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

// Launchers write paths in the home as "~/..." at times.
std::string ExpandHome(const std::string& path, const std::string& home) {
  return path.starts_with("~/") ? Join(home, path.substr(2)) : path;
}

// The names in folder, sorted so that the search has one order whatever the file system's.
std::vector<std::string> SortedEntries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(dir);
  std::ranges::sort(names);
  return names;
}

class Search {
 public:
  explicit Search(std::string home) : home_(std::move(home)) {}

  // ~/.wine is today's prefix even before Wine wrote its registry.
  void AddWineDefault() {
    std::string folder = Join(home_, ".wine");
    struct stat info;
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
    if (!seen_.insert({info.st_dev, info.st_ino}).second) return;
    struct stat reg;
    timespec written = stat(Join(folder, "user.reg").c_str(), &reg) == 0 && S_ISREG(reg.st_mode)
                           ? reg.st_mtim
                           : timespec{};
    found_.push_back({folder, kWineKeeper, written});
  }

  // A folder is a prefix when it holds a user.reg; it is counted once however it was reached.
  void Add(const std::string& folder, const char* keeper) {
    if (!folder.starts_with('/')) return;
    struct stat folderInfo, reg;
    if (stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode)) return;
    if (stat(Join(folder, "user.reg").c_str(), &reg) != 0 || !S_ISREG(reg.st_mode)) return;
    if (!seen_.insert({folderInfo.st_dev, folderInfo.st_ino}).second) return;
    found_.push_back({folder, keeper, reg.st_mtim});
  }

  void AddEach(const std::string& parent, const char* keeper, const std::string& below = "") {
    for (const std::string& name : SortedEntries(parent))
      Add(below.empty() ? Join(parent, name) : Join(Join(parent, name), below), keeper);
  }

  std::optional<std::string> ReadHomeFile(const std::string& path) const {
    return ReadRegularFile(path, kMaxLauncherFileBytes);
  }

  // Each Steam root is a library itself, and its libraryfolders.vdf names the others.
  void AddSteam() {
    std::set<std::pair<dev_t, ino_t>> libraries;
    auto addLibrary = [&](const std::string& library) {
      struct stat info;
      if (!library.starts_with('/') || stat(library.c_str(), &info) != 0) return;
      if (libraries.insert({info.st_dev, info.st_ino}).second)
        AddEach(Join(library, "steamapps/compatdata"), "Steam", "pfx");
    };
    for (const char* root : {".steam/steam", ".local/share/Steam",
                             ".var/app/com.valvesoftware.Steam/.local/share/Steam"}) {
      std::string folder = Join(home_, root);
      addLibrary(folder);
      if (auto vdf = ReadHomeFile(Join(folder, "steamapps/libraryfolders.vdf")))
        if (auto listed = SteamLibraryFolders(*vdf))
          for (const std::string& library : *listed) addLibrary(library);
    }
  }

  void AddLutris() {
    AddEach(Join(home_, "Games"), "Lutris");
    for (const char* games : {".config/lutris/games", ".local/share/lutris/games"}) {
      std::string folder = Join(home_, games);
      for (const std::string& name : SortedEntries(folder)) {
        if (!name.ends_with(".yml") && !name.ends_with(".yaml")) continue;
        if (auto yaml = ReadHomeFile(Join(folder, name)))
          if (auto prefix = LutrisGamePrefix(*yaml)) Add(ExpandHome(*prefix, home_), "Lutris");
      }
    }
  }

  void AddBottles() {
    AddEach(Join(home_, ".local/share/bottles/bottles"), "Bottles");
    AddEach(Join(home_, ".var/app/com.usebottles.bottles/data/bottles/bottles"), "Bottles");
  }

  // Heroic names each game's prefix in its configuration; the folders of its prefixes hold the
  // rest, directly or, as newer versions keep them, in "default".
  void AddHeroic() {
    std::string configs = Join(home_, ".config/heroic/GamesConfig");
    for (const std::string& name : SortedEntries(configs)) {
      if (!name.ends_with(".json")) continue;
      if (auto json = ReadHomeFile(Join(configs, name)))
        if (auto prefixes = HeroicWinePrefixes(*json))
          for (const std::string& prefix : *prefixes) Add(ExpandHome(prefix, home_), "Heroic");
    }
    std::string prefixes = Join(home_, "Games/Heroic/Prefixes");
    AddEach(prefixes, "Heroic");
    AddEach(Join(prefixes, "default"), "Heroic");
  }

  void AddPlayOnLinux() { AddEach(Join(home_, ".PlayOnLinux/wineprefix"), "PlayOnLinux"); }

  std::vector<PrefixCandidate> Found() && { return std::move(found_); }

 private:
  std::string home_;
  std::set<std::pair<dev_t, ino_t>> seen_;
  std::vector<PrefixCandidate> found_;
};

bool Newer(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

}  // namespace

std::vector<PrefixCandidate> FindPrefixCandidates(const std::string& home) {
  if (home.empty()) return {};
  Search search(home);
  search.AddWineDefault();
  search.AddSteam();
  search.AddLutris();
  search.AddBottles();
  search.AddHeroic();
  search.AddPlayOnLinux();
  return std::move(search).Found();
}

EntryPresence FindRegistryEntry(const std::string& prefix, const Text& key, const Text& name,
                                std::optional<Text>* text) {
  std::optional<std::string> userReg =
      ReadRegularFile(Join(prefix, "user.reg"), kMaxRegistryFileBytes);
  if (!userReg) return EntryPresence::kNoKey;
  if (text) {
    try {
      *text = ReadRegistryString(*userReg, key, name);
    } catch (const EPlatformError&) {
      text->reset();
    }
  }
  switch (QueryRegistryValueA(*userReg, key, name).status) {
    case RegistryStatus::kKeyMissing:
      return EntryPresence::kNoKey;
    case RegistryStatus::kValueMissing:
      return EntryPresence::kKeyOnly;
    case RegistryStatus::kUndecodable:
    case RegistryStatus::kFound:
      break;
  }
  return EntryPresence::kValue;
}

// The plain rule is "the newest of those that hold it, the first on a tie". Going through them
// newest first (a stable order keeps ties in search order) and stopping at the first that holds
// it gives the same one, with no registry read of those that could not win.
std::optional<size_t> ChoosePrefix(const std::vector<PrefixCandidate>& candidates,
                                   const std::function<bool(const PrefixCandidate&)>& holds) {
  std::vector<size_t> order(candidates.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::ranges::stable_sort(order, [&](size_t a, size_t b) {
    return Newer(candidates[a].written, candidates[b].written);
  });
  for (size_t index : order)
    if (holds(candidates[index])) return index;
  return std::nullopt;
}

// The listing of every prefix and the start-up's choice are one survey, so that what the listing
// marks as used is the prefix the program starts with.
PrefixSurvey SurveyPrefixes(const std::string& home, const Text& key, const Text& name,
                            SurveyDepth depth) {
  std::vector<PrefixCandidate> candidates = FindPrefixCandidates(home);
  PrefixSurvey survey;
  for (const PrefixCandidate& candidate : candidates)
    survey.prefixes.push_back({candidate, {}, {}});
  bool all = depth == SurveyDepth::kAll;
  auto read = [&](SurveyedPrefix& prefix) {
    if (!prefix.presence) {
      std::optional<Text> value;
      prefix.presence =
          FindRegistryEntry(prefix.candidate.folder, key, name, all ? &value : nullptr);
      if (prefix.presence == EntryPresence::kValue) prefix.value = std::move(value);
    }
    return *prefix.presence;
  };
  if (all)
    for (SurveyedPrefix& prefix : survey.prefixes) read(prefix);
  survey.used = ChoosePrefix(candidates, [&](const PrefixCandidate& candidate) {
    return read(survey.prefixes[static_cast<size_t>(&candidate - candidates.data())]) ==
           EntryPresence::kValue;
  });
  survey.usedHoldsEntry = survey.used.has_value();
  for (size_t i = 0; i < candidates.size() && !survey.used; ++i)
    if (candidates[i].keeper == kWineKeeper) survey.used = i;
  return survey;
}
