/*
 * Checks the search for Wine prefixes, the reading of a registry entry and the choice of a prefix
 * against real folders, links, pipes and files built for each test. The fixture makes a fresh
 * temporary root, its helpers write launcher files and user.reg files with set modification times
 * under it, and the tests compare what the search or survey reports with expected lists. Order
 * matters in those lists, as they follow the search and not the times. Tests that go through a
 * table of homes call TearDown and SetUp themselves between rows, so paths must be taken from the
 * root after that. The last test also sets environment variables and puts their former values
 * back.
 */
#include "platform/linux/prefix_search.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "platform/linux/registry_file.h"
#include "platform/linux/wine_prefix.h"

namespace fs = std::filesystem;

// The key as the program asks for it, with one backslash. In user.reg text the same backslash is
// doubled, so the file contents below spell it with four in C++ source.
static const char kKey[] = "Software\\ANNO1602";
static const char kValue[] = "INSTALL_DIR";

// A home folder built in a temporary folder, beside a second folder that plays another disk.
class HomeTest : public testing::Test {
 protected:
  // mkdtemp replaces the X's in the buffer it is given, so pattern must be a writable string and
  // not a literal. Each call yields a new root that holds just an empty home.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarnoquell-home-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    fs::create_directories(root_ / "home");
  }
  // remove_all deletes symbolic links without following them, which matters here: one test puts a
  // link to "/" inside the home.
  void TearDown() override { fs::remove_all(root_); }

  std::string Home() const { return (root_ / "home").string(); }
  // Relative to the root and not to the home, so "home/.wine" lies in the home and "disk/anno"
  // outside it.
  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }
  void Write(const std::string& relative, const std::string& contents) {
    // Creates the folders on the way, so a test can name a deep file in an empty home.
    fs::create_directories(fs::path(Path(relative)).parent_path());
    std::ofstream(Path(relative), std::ios::binary) << contents;
  }
  // A prefix at relative whose user.reg holds the game's folder or not, written at second
  // seconds of the epoch.
  void Prefix(const std::string& relative, bool holdsGame, time_t second = 1700000000) {
    // Both kinds of registry hold this other key, so one without the game is still a registry with
    // content, and the answer for it is that the key is missing.
    std::string reg = "WINE REGISTRY Version 2\n\n[Software\\\\Wine] 1\n\"Version\"=\"win7\"\n";
    if (holdsGame) reg += "\n[Software\\\\ANNO1602] 1\n\"INSTALL_DIR\"=\"C:\\\\Spiele\\\\\"\n";
    Write(relative + "/user.reg", reg);
    // The first entry is the access time, the second the modification time, which is what the
    // search compares. Set after the write, which would otherwise leave the current time.
    timespec times[2] = {{second, 0}, {second, 0}};
    utimensat(AT_FDCWD, Path(relative + "/user.reg").c_str(), times, 0);
  }
  std::vector<std::pair<std::string, std::string>> Found() const {
    std::vector<std::pair<std::string, std::string>> found;
    // Cuts the root and the slash after it, so that expectations need not know the random folder
    // name: root plus "/home/.wine" becomes "home/.wine".
    for (const PrefixCandidate& candidate : FindPrefixCandidates(Home()))
      found.emplace_back(candidate.keeper, candidate.folder.substr(root_.string().size() + 1));
    return found;
  }

  fs::path root_;
};

// One row of the table below: a label for failures, files to write with ROOT standing for the root
// folder, prefixes to create, and the keeper and folder pairs expected in search order.
struct Layout {
  const char* launcher;
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> prefixes;
  std::vector<std::pair<std::string, std::string>> found;
};

TEST_F(HomeTest, FindsEachLaunchersPrefixes) {
  // Names in a listing are sorted as text, so compatdata 2460 comes before 7. In the row with the
  // .yml files, disk/no is a real prefix but only a .txt names it, so it must not appear, while
  // home/Games/other is both listed and named and must appear once.
  const Layout layouts[] = {
      {"Wine", {}, {"home/.wine"}, {{"Wine", "home/.wine"}}},
      {"Steam",
       {},
       {"home/.local/share/Steam/steamapps/compatdata/2460/pfx",
        "home/.local/share/Steam/steamapps/compatdata/7/pfx"},
       {{"Steam", "home/.local/share/Steam/steamapps/compatdata/2460/pfx"},
        {"Steam", "home/.local/share/Steam/steamapps/compatdata/7/pfx"}}},
      {"Steam, a library on a second disk",
       {{"home/.steam/steam/steamapps/libraryfolders.vdf",
         "\"libraryfolders\"\n{\n\t\"0\" { \"path\" \"ROOT/home/.steam/steam\" }\n"
         "\t\"1\" { \"path\" \"ROOT/disk/SteamLibrary\" }\n}\n"}},
       {"home/.steam/steam/steamapps/compatdata/1/pfx",
        "disk/SteamLibrary/steamapps/compatdata/2/pfx"},
       {{"Steam", "home/.steam/steam/steamapps/compatdata/1/pfx"},
        {"Steam", "disk/SteamLibrary/steamapps/compatdata/2/pfx"}}},
      {"Steam from Flatpak",
       {},
       {"home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/compatdata/3/pfx"},
       {{"Steam",
         "home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/compatdata/3/pfx"}}},
      {"Lutris",
       {{"home/.config/lutris/games/anno-1.yml", "game:\n  prefix: ROOT/disk/anno\n"},
        {"home/.local/share/lutris/games/other-2.yml", "game:\n  prefix: ~/Games/other\n"},
        {"home/.config/lutris/games/readme.txt", "game:\n  prefix: ROOT/disk/no\n"}},
       {"home/Games/other", "home/Games/plain", "disk/anno", "disk/no"},
       {{"Lutris", "home/Games/other"}, {"Lutris", "home/Games/plain"}, {"Lutris", "disk/anno"}}},
      {"Bottles, native and from Flatpak",
       {},
       {"home/.local/share/bottles/bottles/Anno",
        "home/.var/app/com.usebottles.bottles/data/bottles/bottles/Gaming"},
       {{"Bottles", "home/.local/share/bottles/bottles/Anno"},
        {"Bottles", "home/.var/app/com.usebottles.bottles/data/bottles/bottles/Gaming"}}},
      {"Heroic",
       {{"home/.config/heroic/GamesConfig/Anno.json",
         R"({"Anno": {"winePrefix": "ROOT/disk/heroic anno"}, "version": "v0"})"}},
       {"disk/heroic anno", "home/Games/Heroic/Prefixes/Old",
        "home/Games/Heroic/Prefixes/default/New"},
       {{"Heroic", "disk/heroic anno"},
        {"Heroic", "home/Games/Heroic/Prefixes/Old"},
        {"Heroic", "home/Games/Heroic/Prefixes/default/New"}}},
      {"PlayOnLinux",
       {},
       {"home/.PlayOnLinux/wineprefix/Anno"},
       {{"PlayOnLinux", "home/.PlayOnLinux/wineprefix/Anno"}}},
  };
  for (const Layout& layout : layouts) {
    // The framework runs SetUp once for the whole test, so each row gets its own empty home here;
    // otherwise prefixes of earlier rows would be found again.
    TearDown();
    SetUp();
    // Copies the pair, as contents is changed below and the table is const.
    for (auto [file, contents] : layout.files) {
      // Launcher files must name absolute paths, and the root is known only after SetUp, so each
      // ROOT is replaced at this point.
      for (size_t at; (at = contents.find("ROOT")) != std::string::npos;)
        contents.replace(at, 4, root_.string());
      Write(file, contents);
    }
    // The registries lack the game's entry: the search asks only whether user.reg is a regular
    // file and does not read it.
    for (const std::string& prefix : layout.prefixes) Prefix(prefix, false);
    EXPECT_EQ(Found(), layout.found) << layout.launcher;
  }
}

TEST_F(HomeTest, SearchesInOrderAndCountsEachFolderOnce) {
  // Created roughly from last to first in search order, so the expected order cannot come from the
  // order of creation.
  Prefix("home/.PlayOnLinux/wineprefix/p", false);
  Prefix("home/.local/share/bottles/bottles/b", false);
  Prefix("home/Games/g", false);
  Prefix("home/.local/share/Steam/steamapps/compatdata/1/pfx", false);
  Prefix("home/.wine", false);
  // ~/.steam/steam is a link to the Steam root, and the Lutris game names a prefix in ~/Games.
  fs::create_directories(root_ / "home/.steam");
  // Two of the library roots now lead to one folder. The search tries .steam/steam first, so the
  // prefix is reported under that path, and the second root is dropped as its device and inode are
  // already known.
  fs::create_directory_symlink(root_ / "home/.local/share/Steam", root_ / "home/.steam/steam");
  // Names, by way of "~/", the folder that the listing of ~/Games has already reported, so it must
  // not be added a second time.
  Write("home/.config/lutris/games/g.yml", "game:\n  prefix: ~/Games/g\n");
  // A folder without a user.reg is no prefix; ~/.wine is the one exception.
  fs::create_directories(root_ / "home/.PlayOnLinux/wineprefix/empty");
  using Found = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(this->Found(), (Found{{"Wine", "home/.wine"},
                                  {"Steam", "home/.steam/steam/steamapps/compatdata/1/pfx"},
                                  {"Lutris", "home/Games/g"},
                                  {"Bottles", "home/.local/share/bottles/bottles/b"},
                                  {"PlayOnLinux", "home/.PlayOnLinux/wineprefix/p"}}));
}

// Whatever lies in the home, the search ends, finds the rest, and blocks on nothing.
TEST_F(HomeTest, SkipsWhatIsBrokenOrNoFile) {
  // The one sound prefix. All that follows is broken in some way and must neither hide it nor add
  // to it.
  Prefix("home/.local/share/Steam/steamapps/compatdata/1/pfx", false);
  // The list of further libraries breaks off, but the root counts as a library before its list is
  // read, so its own prefixes are still found.
  Write("home/.local/share/Steam/steamapps/libraryfolders.vdf", "\"libraryfolders\" { \"0\" {");
  fs::create_directories(root_ / "home/.var/app/com.valvesoftware.Steam/.local/share");
  // A named pipe where a library root belongs: it can be looked up, but no folder below it can be
  // opened.
  ASSERT_EQ(mkfifo(Path("home/.var/app/com.valvesoftware.Steam/.local/share/Steam").c_str(), 0600),
            0);
  fs::create_directories(root_ / "home/.steam/steam/steamapps");
  // Opening a named pipe for reading normally waits for a writer, so this test would hang if the
  // launcher file were opened like a plain one.
  ASSERT_EQ(mkfifo(Path("home/.steam/steam/steamapps/libraryfolders.vdf").c_str(), 0600), 0);
  Write("home/.config/lutris/games/broken.yml", "game: [\n  prefix: '");
  // The YAML is well formed and names a real prefix, created just below. Only its size, 2 MiB of
  // padding against the limit of 1 MiB for launcher files, keeps that prefix out.
  Write("home/.config/lutris/games/huge.yml",
        "game:\n  prefix: " + Path("disk/huge") + "\n" + std::string(2 << 20, '#'));
  Prefix("disk/huge", false);
  // The name passes the .json filter, but it is a folder and not a regular file.
  fs::create_directories(root_ / "home/.config/heroic/GamesConfig/folder.json");
  Write("home/.config/heroic/GamesConfig/broken.json", "{\"a\": {\"winePrefix\": \"/x\"");
  // Well-formed JSON with a path that does not start with "/", which the search turns down rather
  // than resolve against the current folder.
  Write("home/.config/heroic/GamesConfig/relative.json", R"({"a": {"winePrefix": "Games/x"}})");
  // A user.reg that is a folder, and below one that is a pipe: both exist, but neither is a
  // regular file, so their folders are no prefixes.
  fs::create_directories(root_ / "home/.PlayOnLinux/wineprefix/dir/user.reg");
  fs::create_directories(root_ / "home/.local/share/bottles/bottles/fifo");
  ASSERT_EQ(mkfifo(Path("home/.local/share/bottles/bottles/fifo/user.reg").c_str(), 0600), 0);
  // Makes the listing of ~/Games fail, and with it the prefix folders further below that path.
  Write("home/Games", "a file where a folder belongs");
  using Found = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(this->Found(),
            (Found{{"Steam", "home/.local/share/Steam/steamapps/compatdata/1/pfx"}}));
  EXPECT_TRUE(FindPrefixCandidates(Path("missing")).empty());
  // An empty home returns before any lookup. Joined as it stands it would give "/.wine", a path at
  // the root of the file system.
  EXPECT_TRUE(FindPrefixCandidates("").empty());
}

TEST_F(HomeTest, TellsWhatARegistryHoldsOfTheEntry) {
  Prefix("none", false);
  Prefix("value", true);
  // The key is there with another value, which must be told apart from a missing key.
  Write("key/user.reg", "WINE REGISTRY Version 2\n[Software\\\\ANNO1602] 1\n\"Other\"=\"x\"\n");
  // The value exists but is a number: presence is still kValue, while there is no string to hand
  // out.
  Write("dword/user.reg",
        "WINE REGISTRY Version 2\n[Software\\\\ANNO1602] 1\n\"INSTALL_DIR\"=dword:5\n");
  std::optional<Text> text;
  EXPECT_EQ(FindRegistryEntry(Path("value"), kKey, kValue, &text), EntryPresence::kValue);
  EXPECT_EQ(text, "C:\\Spiele\\");
  EXPECT_EQ(FindRegistryEntry(Path("dword"), kKey, kValue, &text), EntryPresence::kValue);
  EXPECT_EQ(text, std::nullopt);
  EXPECT_EQ(FindRegistryEntry(Path("key"), kKey, kValue), EntryPresence::kKeyOnly);
  EXPECT_EQ(FindRegistryEntry(Path("none"), kKey, kValue), EntryPresence::kNoKey);
  // No user.reg at all counts as a registry without the key, not as an unreadable one.
  EXPECT_EQ(FindRegistryEntry(Path("missing"), kKey, kValue), EntryPresence::kNoKey);
}

// A registry that exists but cannot be read is no registry without the key: it is told, and
// why, and nothing blocks on it.
TEST_F(HomeTest, TellsARegistryThatCannotBeRead) {
  fs::create_directories(root_ / "folder/user.reg");
  fs::create_directories(root_ / "fifo");
  ASSERT_EQ(mkfifo(Path("fifo/user.reg").c_str(), 0600), 0);
  fs::create_directories(root_ / "device");
  fs::create_symlink("/dev/null", root_ / "device/user.reg");
  fs::create_directories(root_ / "loop");
  // A link to itself, which the system gives up on with the error text expected below.
  fs::create_symlink("user.reg", root_ / "loop/user.reg");
  Write("huge/user.reg", "WINE REGISTRY Version 2\n");
  // One byte beyond the limit. Growing the file this way writes no data, and the reader refuses it
  // by size before reading.
  fs::resize_file(root_ / "huge/user.reg", kMaxRegistryFileBytes + 1);
  Write("locked/user.reg", "WINE REGISTRY Version 2\n");
  chmod(Path("locked/user.reg").c_str(), 0);
  const struct {
    const char* prefix;
    std::string problem;
  } cases[] = {
      {"folder", "it is a folder"},
      {"fifo", "it is a named pipe"},
      {"device", "it is a device"},
      {"loop", "Too many levels of symbolic links"},
      {"huge", "it is larger than 256 MiB, more than any registry Wine writes"},
      // The superuser reads any file.
      {"locked", geteuid() == 0 ? "" : "Permission denied"},
  };
  for (const auto& c : cases) {
    std::string problem;
    // An empty expected problem marks the case where the superuser can read the locked file: it
    // has no such key, so the answer is kNoKey. The others must be kUnreadable, and each must
    // return at once, the pipe included.
    EXPECT_EQ(FindRegistryEntry(Path(c.prefix), kKey, kValue, nullptr, &problem),
              c.problem.empty() ? EntryPresence::kNoKey : EntryPresence::kUnreadable)
        << c.prefix;
    EXPECT_EQ(problem, c.problem) << c.prefix;
  }
}

TEST(ChoosePrefix, TakesTheNewestThatHoldsTheEntryAndReadsNoOlderOne) {
  // The nanoseconds let two candidates share an exact time, 200 s and 5 ns, to bring about a tie.
  auto at = [](time_t second, long nano = 0) { return timespec{second, nano}; };
  std::vector<PrefixCandidate> candidates = {{"/old", "Wine", at(100)},
                                             {"/newest-without", "Steam", at(300)},
                                             {"/newer", "Steam", at(200, 5)},
                                             {"/same-time", "Lutris", at(200, 5)},
                                             {"/never-read", "Bottles", at(50)}};
  std::vector<std::string> asked;
  // Builds a question that notes each folder it is asked about and says no for just one. The name
  // is captured by copy, as the argument is a temporary that is gone by the time the question is
  // asked.
  auto holds = [&](const std::string& without) {
    return [&asked, without](const PrefixCandidate& candidate) {
      asked.push_back(candidate.folder);
      return candidate.folder != without;
    };
  };
  // Newest first the order is 300, then the two at 200 s and 5 ns, then 100 and 50. Index 1 is
  // refused and index 2 holds, so it wins its tie with index 3 by coming earlier in the list.
  EXPECT_EQ(ChoosePrefix(candidates, holds("/newest-without")), 2u);
  // Only two were asked: the tied one and the older ones are not touched. Checked at once, as
  // later calls add to the same list.
  EXPECT_EQ(asked, (std::vector<std::string>{"/newest-without", "/newer"}));
  EXPECT_EQ(ChoosePrefix(candidates, holds("")), 1u);
  EXPECT_EQ(ChoosePrefix(candidates, [](const PrefixCandidate&) { return false; }), std::nullopt);
  EXPECT_EQ(ChoosePrefix({}, holds("")), std::nullopt);
}

// What a survey tells of each prefix, in search order: its keeper, what its registry holds of
// the entry ("unread" where the survey did not read it) and the value read as text.
static std::vector<std::string> Summary(const PrefixSurvey& survey) {
  std::vector<std::string> lines;
  for (const SurveyedPrefix& prefix : survey.prefixes) {
    // The test for nullopt must come first, since the ones after it dereference presence. What is
    // left at the end is kNoKey.
    const char* presence = !prefix.presence                                 ? "unread"
                           : *prefix.presence == EntryPresence::kValue      ? "value"
                           : *prefix.presence == EntryPresence::kKeyOnly    ? "key"
                           : *prefix.presence == EntryPresence::kUnreadable ? "unreadable"
                                                                            : "none";
    // The value is added only when the survey kept it as text, so the same registry gives "Steam
    // value C:\Spiele\" at kAll and "Steam value" at kChoose.
    lines.push_back(prefix.candidate.keeper + " " + presence +
                    (prefix.value ? " " + *prefix.value : "") +
                    (prefix.problem.empty() ? "" : " (" + prefix.problem + ")"));
  }
  return lines;
}

// Listing every prefix reads every registry; choosing at start-up reads newest first and stops
// at the first that holds the entry. Both take the same prefix.
TEST_F(HomeTest, TheSurveyReadsAllOrOnlyWhatChoosingNeeds) {
  // The times disagree with the search order on purpose: the newest, at 500, lacks the entry, two
  // hold it at 300 and 200, and ~/.wine is oldest. Choosing reads 500, then 300, and stops there.
  Prefix("home/.wine", false, 100);
  Prefix("home/.local/share/Steam/steamapps/compatdata/1/pfx", true, 300);
  Prefix("home/Games/newest", false, 500);
  Prefix("home/.local/share/bottles/bottles/older", true, 200);
  using Lines = std::vector<std::string>;
  const struct {
    SurveyDepth depth;
    Lines summary;
  } cases[] = {
      {SurveyDepth::kAll,
       {"Wine none", "Steam value C:\\Spiele\\", "Lutris none", "Bottles value C:\\Spiele\\"}},
      {SurveyDepth::kChoose, {"Wine unread", "Steam value", "Lutris none", "Bottles unread"}},
  };
  for (const auto& c : cases) {
    PrefixSurvey survey = SurveyPrefixes(Home(), kKey, kValue, c.depth);
    EXPECT_EQ(Summary(survey), c.summary);
    // An index into the search order, where ~/.wine is 0, and not a rank by time.
    EXPECT_EQ(survey.used, 1u);
    EXPECT_TRUE(survey.usedHoldsEntry);
  }
}

// Without a prefix that holds the entry, ~/.wine stands in; without ~/.wine, none is used.
TEST_F(HomeTest, TheSurveyFallsBackToWinesDefault) {
  for (SurveyDepth depth : {SurveyDepth::kAll, SurveyDepth::kChoose}) {
    PrefixSurvey none = SurveyPrefixes(Home(), kKey, kValue, depth);
    EXPECT_TRUE(none.prefixes.empty());
    EXPECT_EQ(none.used, std::nullopt);
  }
  // Newer than ~/.wine, yet not chosen: the fallback goes by the keeper and not by the time.
  Prefix("home/Games/other", false, 500);
  Prefix("home/.wine", false, 100);
  for (SurveyDepth depth : {SurveyDepth::kAll, SurveyDepth::kChoose}) {
    PrefixSurvey fallback = SurveyPrefixes(Home(), kKey, kValue, depth);
    // Both depths read everything here, because choosing finds no holder to stop at.
    EXPECT_EQ(Summary(fallback), (std::vector<std::string>{"Wine none", "Lutris none"}));
    EXPECT_EQ(fallback.used, 0u);
    EXPECT_FALSE(fallback.usedHoldsEntry);
  }
}

// One registry reached from three prefixes is read once for all: three reads of it would not fit
// the search's bound on bytes. A registry that cannot be read is told, and passed over.
TEST_F(HomeTest, TheSurveyReadsEachFileOnceAndTellsWhatItCannotRead) {
  Prefix("home/.local/share/Steam/steamapps/compatdata/1/pfx", true, 300);
  std::string shared = Path("home/.local/share/Steam/steamapps/compatdata/1/pfx/user.reg");
  // 64 MiB, half the bound: two reads would just fit, 64 + 64 = 128, so it takes three prefixes to
  // show that the file is read once.
  fs::resize_file(shared, kMaxSearchBytes / 2);
  // Growing the file changed its time to now; this puts 300 back, and the hard links made next
  // share it.
  timespec times[2] = {{300, 0}, {300, 0}};
  utimensat(AT_FDCWD, shared.c_str(), times, 0);
  for (const char* other : {"2", "3"}) {
    fs::path pfx = root_ / "home/.local/share/Steam/steamapps/compatdata" / other / "pfx";
    // The folders are distinct, so the search reports three prefixes; only the registry inside
    // them is one file, known by its device and inode.
    fs::create_directories(pfx);
    fs::create_hard_link(root_ / "home/.local/share/Steam/steamapps/compatdata/1/pfx/user.reg",
                         pfx / "user.reg");
  }
  fs::create_directories(root_ / "home/.wine");
  // ~/.wine is listed even without a regular user.reg, with a written time of zero. A full survey
  // therefore tries the pipe and reports it, while choosing would come to it last.
  ASSERT_EQ(mkfifo(Path("home/.wine/user.reg").c_str(), 0600), 0);
  Prefix("home/Games/newest", false, 500);
  // Looking up a file's type and time needs no permission to read it, so this is still a
  // candidate, and the newest one. Only opening it fails.
  chmod(Path("home/Games/newest/user.reg").c_str(), 0);
  std::string locked = geteuid() == 0 ? "Lutris none" : "Lutris unreadable (Permission denied)";
  PrefixSurvey all = SurveyPrefixes(Home(), kKey, kValue, SurveyDepth::kAll);
  EXPECT_EQ(Summary(all), (std::vector<std::string>{
                              "Wine unreadable (it is a named pipe)", "Steam value C:\\Spiele\\",
                              "Steam value C:\\Spiele\\", "Steam value C:\\Spiele\\", locked}));
  // Three prefixes tie at 300, and the first in search order is taken.
  EXPECT_EQ(all.used, 1u);
  EXPECT_EQ(all.cutShort, "");
  PrefixSurvey choice = SurveyPrefixes(Home(), kKey, kValue, SurveyDepth::kChoose);
  // The locked registry is tried first as the newest, then the first holder ends the reading. The
  // other two stay unread although their file's answer is known by then.
  EXPECT_EQ(Summary(choice), (std::vector<std::string>{"Wine unread", "Steam value", "Steam unread",
                                                       "Steam unread", locked}));
}

// A home beyond any real one is searched up to a bound, and the survey says which it met: the
// first the search meets, the others' effects kept.
TEST_F(HomeTest, TheSearchStopsAtItsBounds) {
  // The build functions run after SetUp in the loop below, so they see the new root.
  const struct {
    const char* bound;
    std::function<void()> build;
    size_t prefixes;
    std::string cutShort;
  } cases[] = {
      {"prefixes",
       [&] {
         // One more than the bound, 2001 prefixes, while their folders stay far below the bound on
         // looks, so the prefix bound is the one met.
         for (size_t i = 0; i <= kMaxSearchPrefixes; ++i)
           Prefix("home/.PlayOnLinux/wineprefix/" + std::to_string(10000 + i), false);
       },
       kMaxSearchPrefixes, "2000 prefixes"},
      {"looks",
       [&] {
         // ~/Games is searched before the crowded folder, so this prefix is kept when the bound is
         // met.
         Prefix("home/Games/a", false);
         fs::create_directories(root_ / "home/.local/share/bottles/bottles");
         // No extra entry is needed: the library roots and ~/Games have used some looks already,
         // so 20000 more cannot all fit.
         for (size_t i = 0; i < kMaxSearchLooks; ++i)
           std::ofstream(root_ / "home/.local/share/bottles/bottles" / std::to_string(i));
       },
       1, "20000 folders and files looked at"},
      {"bytes",
       [&] {
         Prefix("home/Games/big", false, 200);
         // One byte over the whole search's bound, yet below the 256 MiB limit for a single
         // registry, so it is the bound that leaves it unread. Growing it also sets its time to
         // now, still newer than the small one's 100.
         fs::resize_file(Path("home/Games/big/user.reg"), kMaxSearchBytes + 1);
         Prefix("home/Games/small", true, 100);
       },
       2, "128 MiB read"},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    c.build();
    PrefixSurvey survey = SurveyPrefixes(Home(), kKey, kValue, SurveyDepth::kAll);
    EXPECT_EQ(survey.prefixes.size(), c.prefixes) << c.bound;
    EXPECT_EQ(survey.cutShort, "the search for the game's Wine prefix stopped at its bound of " +
                                   c.cutShort + "; WINEPREFIX names the prefix without a search")
        << c.bound;
  }
  // Uses the home of the last row, which is still standing, so the bytes case must stay last in
  // the table.
  PrefixSurvey bytes = SurveyPrefixes(Home(), kKey, kValue, SurveyDepth::kChoose);
  // The big registry is tried first as the newest, does not fit and stays unread. That does not
  // end the search: the older, small one is read and chosen.
  EXPECT_EQ(Summary(bytes), (std::vector<std::string>{"Lutris unread", "Lutris value"}));
  EXPECT_EQ(bytes.used, 1u);
}

// The environment: WINEPREFIX over everything, then the newest prefix that holds the game,
// then ~/.wine, then none.
TEST_F(HomeTest, TheEnvironmentChoosesThePrefix) {
  // An unset variable is kept as nullopt, which differs from one set to an empty string.
  struct Saved {
    std::string name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"HOME", "WINEPREFIX"}) {
    // Copied into a string at once, since the setenv calls below may invalidate the pointer.
    const char* value = getenv(name);
    saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
  }
  setenv("HOME", Home().c_str(), 1);
  unsetenv("WINEPREFIX");

  WinePrefix none = WinePrefix::FromEnvironment(kKey, kValue);
  EXPECT_EQ(none.Folder(), "");
  EXPECT_EQ(none.Description().what, "No Wine prefix");
  EXPECT_EQ(none.Description().where, "drive Z: is the host root");

  // The newest of all prefixes in this test, at 900, so that later steps show that holding the
  // entry counts before the time.
  Prefix("home/.wine", false, 900);
  WinePrefix fallback = WinePrefix::FromEnvironment(kKey, kValue);
  EXPECT_EQ(fallback.Folder(), Path("home/.wine"));
  EXPECT_EQ(fallback.Description().what,
            "Wine prefix (Wine's default; no prefix holds the game's registry entry)");

  Prefix("home/.local/share/Steam/steamapps/compatdata/2460/pfx", true, 500);
  // Newer than the other holder, 600 against 500, so this one is taken, while ~/.wine at 900 is
  // passed over for lack of the entry.
  Prefix("home/.local/share/bottles/bottles/Anno", true, 600);
  fs::create_directories(root_ / "home/.local/share/bottles/bottles/Anno/dosdevices");
  fs::create_directory_symlink("/", root_ / "home/.local/share/bottles/bottles/Anno/dosdevices/z:");
  WinePrefix found = WinePrefix::FromEnvironment(kKey, kValue);
  EXPECT_EQ(found.Folder(), Path("home/.local/share/bottles/bottles/Anno"));
  EXPECT_EQ(found.Description().what, "Wine prefix (Bottles)");
  EXPECT_EQ(found.Description().where, found.Folder());
  ASSERT_EQ(found.Drives().size(), 1u);

  // This folder is never created: a prefix named by the variable is taken as given, ahead of the
  // ones found.
  setenv("WINEPREFIX", Path("elsewhere").c_str(), 1);
  WinePrefix given = WinePrefix::FromEnvironment(kKey, kValue);
  EXPECT_EQ(given.Folder(), Path("elsewhere"));
  EXPECT_EQ(given.Description().what, "Wine prefix (from WINEPREFIX)");

  // The environment belongs to the whole process, so later tests would otherwise see a home that
  // no longer exists. A variable that was unset is unset again rather than left empty.
  for (const Saved& s : saved)
    s.value ? setenv(s.name.c_str(), s.value->c_str(), 1) : unsetenv(s.name.c_str());
}
