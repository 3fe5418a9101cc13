#include "cli/wine_prefixes.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "cli/options.h"
#include "cli/report_prefixes.h"
#include "cli/scan.h"
#include "location/install_dir.h"
#include "platform/linux/prefix_search.h"

// Windows paths, folders (listed through their Windows paths), the game's own folder and the
// source --verbose tells all need the prefix; a savegame or name table by host path is read as
// named. The search reads every registry in the home, hundreds at times, and is not made for
// nothing.
static bool NeedsPrefix(const ScanOptions& options) {
  if (options.paths.empty() || options.verbose) return true;
  if (options.namesFile && IsWindowsPath(*options.namesFile)) return true;
  std::error_code error;
  return std::ranges::any_of(options.paths, [&error](const std::string& path) {
    return IsWindowsPath(path) || std::filesystem::is_directory(path, error);
  });
}

// A WINEPREFIX that names no folder is still told of, as in any other scan.
WinePrefix PrefixForScan(const ScanOptions& options) {
  if (NeedsPrefix(options)) return WinePrefix::FromEnvironment(kGameKey, kInstallDirValue);
  const char* given = std::getenv("WINEPREFIX");
  std::error_code error;
  if (given && *given && !std::filesystem::is_directory(given, error))
    return *WinePrefix::FromVariable();
  return WinePrefix::HostRootOnly();
}

// Without its folder the prefix has no drive and no registry: every Windows path would only
// be said to lie on no drive, and the game would not be found, with the cause unsaid. A search
// cut short may have missed the game's prefix.
void WarnAboutPrefix(const WinePrefix& prefix, Output& err) {
  if (std::string cut = prefix.Description().cutShort; !cut.empty()) err << kProgram << cut << '\n';
  std::error_code error;
  if (prefix.Folder().empty() || std::filesystem::is_directory(prefix.Folder(), error)) return;
  err << kProgram << prefix.Folder()
      << ": the Wine prefix (WINEPREFIX) is no folder, so it has no drive and no registry\n";
}

// The prefix the environment names is the one in use, whatever its registry holds.
static PrefixLine GivenLine(const WinePrefix& given) {
  PrefixLine line{true, EntryPresence::kNoKey, given.Keeper(), given.Folder(), {}};
  std::optional<Text> gameFolder;
  line.presence = FindRegistryEntry(given.Folder(), kGameKey, kInstallDirValue, &gameFolder);
  if (line.presence == EntryPresence::kValue) line.gameFolder = gameFolder;
  return line;
}

// Every prefix the search sees, each registry read once, and the one in use marked: chosen from
// this very survey as the start-up chooses.
static std::vector<PrefixLine> FoundPrefixes(Output& err) {
  if (std::optional<WinePrefix> given = WinePrefix::FromVariable()) {
    WarnAboutPrefix(*given, err);
    return {GivenLine(*given)};
  }
  const char* home = std::getenv("HOME");
  PrefixSurvey survey =
      SurveyPrefixes(home ? home : "", kGameKey, kInstallDirValue, SurveyDepth::kAll);
  if (!survey.cutShort.empty()) err << kProgram << survey.cutShort << '\n';
  std::vector<PrefixLine> lines;
  for (size_t i = 0; i < survey.prefixes.size(); ++i) {
    const SurveyedPrefix& prefix = survey.prefixes[i];
    lines.push_back({survey.used == i, prefix.presence, prefix.candidate.keeper,
                     prefix.candidate.folder, prefix.value});
  }
  if (!survey.used) lines.push_back({true, EntryPresence::kNoKey, "-", "-", {}});
  return lines;
}

int ListPrefixes(Output& out, Output& err) { return PrintPrefixes(FoundPrefixes(err), out, err); }
