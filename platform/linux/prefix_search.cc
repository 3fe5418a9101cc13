#include "platform/linux/prefix_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <new>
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

// What one search has used of its bounds, and what the first it met says.
class Budget {
 public:
  /// Counts one folder or file looked at; false when the bound allows no more.
  bool Look() { return Take(looks_, kMaxSearchLooks, " folders and files looked at"); }
  /// Counts one more prefix found; false when the bound allows no more.
  bool Prefix() { return Take(prefixes_, kMaxSearchPrefixes, " prefixes"); }
  /// Counts count bytes to be read; false when they do not fit, and then none are counted.
  bool Bytes(uint64_t count) {
    if (count <= kMaxSearchBytes - bytes_) {
      bytes_ += count;
      return true;
    }
    Cut(std::to_string(kMaxSearchBytes >> 20) + " MiB read");
    return false;
  }
  const std::string& CutShort() const { return cutShort_; }

 private:
  bool Take(size_t& used, size_t most, const char* what) {
    if (used < most) {
      ++used;
      return true;
    }
    Cut(std::to_string(most) + what);
    return false;
  }
  void Cut(const std::string& bound) {
    if (cutShort_.empty())
      cutShort_ = "the search for the game's Wine prefix stopped at its bound of " + bound +
                  "; WINEPREFIX names the prefix without a search";
  }

  size_t looks_ = 0, prefixes_ = 0;
  uint64_t bytes_ = 0;
  std::string cutShort_;
};

// The names in folder, sorted so that the search has one order whatever the file system's.
std::vector<std::string> SortedEntries(const std::string& folder, Budget& budget) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (!budget.Look()) break;
    names.emplace_back(name);
  }
  closedir(dir);
  std::ranges::sort(names);
  return names;
}

class Search {
 public:
  Search(std::string home, Budget& budget) : home_(std::move(home)), budget_(budget) {}

  // ~/.wine is today's prefix even before Wine wrote its registry.
  void AddWineDefault() {
    std::string folder = Join(home_, ".wine");
    struct stat info;
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
    if (!seen_.insert({info.st_dev, info.st_ino}).second || !budget_.Prefix()) return;
    struct stat reg;
    timespec written = stat(Join(folder, "user.reg").c_str(), &reg) == 0 && S_ISREG(reg.st_mode)
                           ? reg.st_mtim
                           : timespec{};
    found_.push_back({folder, kWineKeeper, written});
  }

  // A folder is a prefix when it holds a user.reg; it is counted once however it was reached.
  // The folder is looked up from within parent, an open folder, when relative is not empty: a
  // launcher's prefixes lie many folders deep, and each walk from the root costs.
  void Add(const std::string& folder, const char* keeper, int parent = AT_FDCWD,
           const std::string& relative = "") {
    if (!folder.starts_with('/')) return;
    const std::string& path = relative.empty() ? folder : relative;
    struct stat folderInfo, reg;
    if (fstatat(parent, path.c_str(), &folderInfo, 0) != 0 || !S_ISDIR(folderInfo.st_mode)) return;
    if (fstatat(parent, Join(path, "user.reg").c_str(), &reg, 0) != 0 || !S_ISREG(reg.st_mode))
      return;
    if (!seen_.insert({folderInfo.st_dev, folderInfo.st_ino}).second || !budget_.Prefix()) return;
    found_.push_back({folder, keeper, reg.st_mtim});
  }

  // A folder a launcher file names is one more looked at; those of a listing were counted by it.
  void AddNamed(const std::string& folder, const char* keeper) {
    if (budget_.Look()) Add(folder, keeper);
  }

  void AddEach(const std::string& parent, const char* keeper, const std::string& below = "") {
    std::vector<std::string> names = SortedEntries(parent, budget_);
    if (names.empty()) return;
    int folder = open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (const std::string& name : names) {
      std::string relative = below.empty() ? name : Join(name, below);
      Add(Join(parent, relative), keeper, folder, folder < 0 ? "" : relative);
    }
    if (folder >= 0) close(folder);
  }

  std::vector<std::string> Entries(const std::string& folder) {
    return SortedEntries(folder, budget_);
  }

  std::optional<std::string> ReadHomeFile(const std::string& path) {
    std::unique_ptr<InputFile> file = OpenRegularFile(path);
    if (!file || file->Size() > kMaxLauncherFileBytes || !budget_.Bytes(file->Size()))
      return std::nullopt;
    return ReadWholeFile(*file, kMaxLauncherFileBytes);
  }

  // Each Steam root is a library itself, and its libraryfolders.vdf names the others.
  void AddSteam() {
    std::set<std::pair<dev_t, ino_t>> libraries;
    auto addLibrary = [&](const std::string& library) {
      struct stat info;
      if (!library.starts_with('/') || !budget_.Look() || stat(library.c_str(), &info) != 0) return;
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
      for (const std::string& name : Entries(folder)) {
        if (!name.ends_with(".yml") && !name.ends_with(".yaml")) continue;
        if (auto yaml = ReadHomeFile(Join(folder, name)))
          if (auto prefix = LutrisGamePrefix(*yaml)) AddNamed(ExpandHome(*prefix, home_), "Lutris");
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
    for (const std::string& name : Entries(configs)) {
      if (!name.ends_with(".json")) continue;
      if (auto json = ReadHomeFile(Join(configs, name)))
        if (auto prefixes = HeroicWinePrefixes(*json))
          for (const std::string& prefix : *prefixes) AddNamed(ExpandHome(prefix, home_), "Heroic");
    }
    std::string prefixes = Join(home_, "Games/Heroic/Prefixes");
    AddEach(prefixes, "Heroic");
    AddEach(Join(prefixes, "default"), "Heroic");
  }

  void AddPlayOnLinux() { AddEach(Join(home_, ".PlayOnLinux/wineprefix"), "PlayOnLinux"); }

  std::vector<PrefixCandidate> Found() && { return std::move(found_); }

 private:
  std::string home_;
  Budget& budget_;
  std::set<std::pair<dev_t, ino_t>> seen_;
  std::vector<PrefixCandidate> found_;
};

// What a registry holds of the entry, and why it could not be read.
struct RegistryAnswer {
  EntryPresence presence = EntryPresence::kNoKey;
  std::optional<Text> value;
  std::string problem;
};

RegistryAnswer Unreadable(std::string why) {
  return {EntryPresence::kUnreadable, std::nullopt, std::move(why)};
}

RegistryAnswer EntryIn(std::string_view userReg, const Text& key, const Text& name, bool text) {
  RegistryQuery query = QueryRegistryValueA(userReg, key, name);
  RegistryAnswer answer;
  switch (query.status) {
    case RegistryStatus::kKeyMissing:
      return answer;
    case RegistryStatus::kValueMissing:
      answer.presence = EntryPresence::kKeyOnly;
      return answer;
    case RegistryStatus::kUndecodable:
    case RegistryStatus::kFound:
      break;
  }
  answer.presence = EntryPresence::kValue;
  if (text) {
    try {
      answer.value = RegistryString(std::move(query), name);
    } catch (const EPlatformError&) {
    }
  }
  return answer;
}

// A registry that exists is read whole or told unreadable; one beyond the size any registry
// reaches is told so rather than taken for one without the key. The registries of one search
// are read into one buffer, which grows to the largest: a fresh one for each would be cleared
// and faulted in anew, for hundreds of registries of about the same size.
RegistryAnswer ReadEntry(InputFile& file, const Text& key, const Text& name, bool text,
                         std::vector<char>& buffer) {
  if (file.Size() > kMaxRegistryFileBytes)
    return Unreadable("it is larger than " + std::to_string(kMaxRegistryFileBytes >> 20) +
                      " MiB, more than any registry Wine writes");
  size_t size = static_cast<size_t>(file.Size());
  try {
    if (buffer.size() < size) buffer.resize(size);
  } catch (const std::bad_alloc&) {
    return Unreadable("reading it failed");
  }
  int64_t read = file.Read(buffer.data(), size);
  if (read < 0) return Unreadable("reading it failed");
  return EntryIn({buffer.data(), static_cast<size_t>(read)}, key, name, text);
}

// The search saw a regular user.reg in the prefix, as it takes the time it was written only
// from one.
bool SeenRegistry(const PrefixCandidate& candidate) {
  return candidate.written.tv_sec != 0 || candidate.written.tv_nsec != 0;
}

bool Newer(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

std::vector<PrefixCandidate> FindCandidates(const std::string& home, Budget& budget) {
  if (home.empty()) return {};
  Search search(home, budget);
  search.AddWineDefault();
  search.AddSteam();
  search.AddLutris();
  search.AddBottles();
  search.AddHeroic();
  search.AddPlayOnLinux();
  return std::move(search).Found();
}

}  // namespace

std::vector<PrefixCandidate> FindPrefixCandidates(const std::string& home) {
  Budget budget;
  return FindCandidates(home, budget);
}

EntryPresence FindRegistryEntry(const std::string& prefix, const Text& key, const Text& name,
                                std::optional<Text>* text, std::string* problem) {
  RegularFileOpening opening = OpenRegularFileTelling(Join(prefix, "user.reg"));
  std::vector<char> buffer;
  RegistryAnswer answer = opening.file
                              ? ReadEntry(*opening.file, key, name, text != nullptr, buffer)
                          : opening.problem.empty() ? RegistryAnswer()
                                                    : Unreadable(opening.problem);
  if (text) *text = answer.value;
  if (problem) *problem = answer.problem;
  return answer.presence;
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
// marks as used is the prefix the program starts with. A file reached from several prefixes, by
// hard links or links, is read once and answers for all of them; a registry that no longer fits
// the search's bound is left unread, and the others are read on.
PrefixSurvey SurveyPrefixes(const std::string& home, const Text& key, const Text& name,
                            SurveyDepth depth) {
  Budget budget;
  std::vector<PrefixCandidate> candidates = FindCandidates(home, budget);
  PrefixSurvey survey;
  for (const PrefixCandidate& candidate : candidates)
    survey.prefixes.push_back({candidate, {}, {}, {}});
  bool all = depth == SurveyDepth::kAll;
  std::vector<bool> tried(candidates.size());
  std::map<std::pair<dev_t, ino_t>, RegistryAnswer> answers;
  std::vector<char> buffer;
  auto read = [&](size_t index) {
    SurveyedPrefix& prefix = survey.prefixes[index];
    if (tried[index]) return prefix.presence;
    tried[index] = true;
    RegularFileOpening opening = OpenRegularFileTelling(Join(prefix.candidate.folder, "user.reg"),
                                                        SeenRegistry(prefix.candidate));
    RegistryAnswer answer;
    if (!opening.file) {
      if (!opening.problem.empty()) answer = Unreadable(opening.problem);
    } else if (auto known = answers.find({opening.device, opening.inode}); known != answers.end()) {
      answer = known->second;
    } else {
      uint64_t size = opening.file->Size();
      if (size <= kMaxRegistryFileBytes && !budget.Bytes(size)) return prefix.presence;
      answer = ReadEntry(*opening.file, key, name, all, buffer);
      answers.emplace(std::pair{opening.device, opening.inode}, answer);
    }
    prefix.presence = answer.presence;
    if (answer.presence == EntryPresence::kValue) prefix.value = std::move(answer.value);
    prefix.problem = std::move(answer.problem);
    return prefix.presence;
  };
  if (all)
    for (size_t i = 0; i < candidates.size(); ++i) read(i);
  survey.used = ChoosePrefix(candidates, [&](const PrefixCandidate& candidate) {
    return read(static_cast<size_t>(&candidate - candidates.data())) == EntryPresence::kValue;
  });
  survey.usedHoldsEntry = survey.used.has_value();
  for (size_t i = 0; i < candidates.size() && !survey.used; ++i)
    if (candidates[i].keeper == kWineKeeper) survey.used = i;
  survey.cutShort = budget.CutShort();
  return survey;
}
