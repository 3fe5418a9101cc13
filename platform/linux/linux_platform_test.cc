/*
 * Builds small Wine prefixes on the host and checks what LinuxPlatform makes of Windows paths in
 * them. A test fills a TestPrefix with folders, files and drive links, calls Start for the
 * platform over it, then asks with Windows-1252 paths and compares the answers with host paths,
 * contents or listings. The larger tests run tables of cases, and many files hold their own name
 * or a telltale word, so that the contents show which file was reached. Entering a folder also
 * changes the working directory of the whole process, which is state the tests share.
 */
#include "platform/linux/linux_platform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/linux/code_page.h"
#include "platform/testing/test_prefix.h"

TEST(LinuxPlatform, CurrentFolderIsMirroredOnTheHost) {
  TestPrefix prefix;
  prefix.AddFolder("drive_c/Games/ANNO1602");
  LinuxPlatform& platform = prefix.Start();
  // The current folder keeps the letter case it was asked in, while the host's working directory
  // shows the real folder's case.
  EXPECT_TRUE(platform.SetCurrentDir("c:\\games\\anno1602\\"));
  EXPECT_EQ(platform.CurrentDir(), "C:\\games\\anno1602");
  EXPECT_EQ(std::filesystem::current_path(), prefix.Path("drive_c/Games/ANNO1602"));
  // "C:" without a backslash means the current folder of that drive, not its root, so this
  // succeeds and changes nothing.
  EXPECT_TRUE(platform.SetCurrentDir("C:"));
  EXPECT_EQ(platform.CurrentDir(), "C:\\games\\anno1602");
  // EnterFolder sets the current folder only after the host folder was found and entered, so a
  // failed call leaves the old one in place.
  EXPECT_FALSE(platform.SetCurrentDir("C:\\Missing"));
  EXPECT_EQ(platform.CurrentDir(), "C:\\games\\anno1602");
  EXPECT_EQ(platform.DriveFolder('C'), "C:\\");
}

TEST(LinuxPlatform, StartsInTheHostsCurrentFolder) {
  TestPrefix prefix;
  prefix.AddFolder("drive_c/Start");
  // This must come before Start: the constructor reads the host's working directory once and looks
  // for a drive that holds it.
  std::filesystem::current_path(prefix.Path("drive_c/Start"));
  EXPECT_EQ(prefix.Start("").CurrentDir(), "C:\\Start");
}

TEST(LinuxPlatform, DriveWithoutTargetCannotBeEntered) {
  TestPrefix prefix;
  // The target is never created, so the link dangles. The drive is still listed, with its letter
  // in upper case and an empty label because no label file can be read, but stat fails on its
  // folder and it can't be entered.
  prefix.LinkDrive('e', "no-medium");
  LinuxPlatform& platform = prefix.Start();
  ASSERT_EQ(platform.Drives().size(), 2u);
  EXPECT_EQ(platform.Drives()[1].letter, 'E');
  EXPECT_EQ(platform.Drives()[1].description, "");
  EXPECT_EQ(platform.Drives()[1].hostFolder, prefix.Path("no-medium"));
  EXPECT_FALSE(platform.SetCurrentDir("E:\\"));
  EXPECT_FALSE(platform.DirectoryExists("E:\\"));
  EXPECT_EQ(platform.CurrentDir(), "C:\\");
}

TEST(LinuxPlatform, FolderTest) {
  TestPrefix prefix;
  prefix.AddFolder("drive_c/anno1602/Savegame");
  prefix.AddFile("drive_c/file", "x");
  LinuxPlatform& platform = prefix.Start();
  // The second path takes its drive from the current folder and the last is relative to it; both
  // work because the platform starts in C:\.
  for (const char* folder :
       {"C:\\anno1602\\savegame", "\\ANNO1602\\savegame\\", "C:\\", "anno1602"})
    EXPECT_TRUE(platform.DirectoryExists(folder)) << folder;
  // A regular file has a host path but fails the folder check; the others give no folder on the
  // host at all.
  for (const char* other : {"C:\\file", "C:\\missing", "", "Q:\\", "\\\\server\\share"})
    EXPECT_FALSE(platform.DirectoryExists(other)) << other;
}

TEST(LinuxPlatform, ListsEveryEntryInWindows1252) {
  TestPrefix prefix;
  prefix.AddFile("drive_c/S/\xC3\xA4.gam", "");
  prefix.AddFile("drive_c/S/\xC4\x81.gam", "");
  // One Cyrillic letter and one emoji list as three question marks: the letter gives one and the
  // emoji, a surrogate pair in UTF-16, gives two.
  prefix.AddFile("drive_c/S/\xD0\x96\xF0\x9F\x98\x80.gam", "");
  prefix.AddFile("drive_c/S/.hidden", "");
  prefix.AddFolder("drive_c/S/Sub");
  LinuxPlatform& platform = prefix.Start();
  // "*.*" also matches names without a dot, such as Sub. The result is sorted here because this
  // test is about names, not their order.
  std::vector<Text> names = platform.ListFolder("C:\\S\\*.*");
  std::ranges::sort(names);
  EXPECT_EQ(names,
            (std::vector<Text>{".", "..", ".hidden", "???.gam", "Sub", "a.gam", "\xE4.gam"}));
  EXPECT_EQ(platform.ListFolder("C:\\S\\*.GAM").size(), 3u);
  EXPECT_TRUE(platform.ListFolder("C:\\Missing\\*.*").empty());
  EXPECT_EQ(platform.ListSubfolders("C:\\S"), std::vector<Text>{"Sub"});
  // A pattern without a separator is looked up in the current folder, so the same seven entries
  // must come back.
  platform.SetCurrentDir("C:\\S");
  EXPECT_EQ(platform.ListFolder("*.*").size(), 7u);
}

TEST(LinuxPlatform, OpensOnlyRegularFiles) {
  TestPrefix prefix;
  prefix.AddFile("drive_c/S/game.gam", "INSEL5");
  prefix.AddFolder("drive_c/S/folder.gam");
  // Opening a pipe for reading normally waits for a writer, and the device linked below never
  // ends, so a platform that treated either as a file could hang or read forever.
  ASSERT_EQ(mkfifo(prefix.Path("drive_c/S/pipe.gam").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", prefix.Path("drive_c/S/device.gam"));
  LinuxPlatform& platform = prefix.Start();
  std::unique_ptr<InputFile> file = platform.OpenFile("C:\\S\\GAME.GAM");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Size(), 6u);
  char buffer[8];
  EXPECT_EQ(file->Read(buffer, sizeof buffer), 6);
  for (const char* other :
       {"C:\\S\\folder.gam", "C:\\S\\pipe.gam", "C:\\S\\device.gam", "C:\\S\\missing.gam", ""})
    EXPECT_FALSE(platform.OpenFile(other)) << other;
}

// The whole contents of the file that path opens, or nullopt when it does not open.
static std::optional<std::string> Contents(LinuxPlatform& platform, const Text& path) {
  std::unique_ptr<InputFile> file = platform.OpenFile(path);
  if (!file) return std::nullopt;
  std::string contents(file->Size(), '\0');
  // Read's result is signed, so a negative one is raised to 0 before the cast; otherwise it would
  // become a huge size and resize would throw.
  contents.resize(
      static_cast<size_t>(std::max<int64_t>(0, file->Read(contents.data(), contents.size()))));
  return contents;
}

// Names that Windows-1252 cannot hold list as '?' or a look-alike. Handed back, such a name opens
// what Wine opens for it: the host file whose name it really is when there is one, and nothing
// for a wildcard, a character no file name holds, or a best-fit look-alike.
TEST(LinuxPlatform, OpensNamesOutsideTheCodePageAsWineDoes) {
  struct Case {
    std::vector<const char*> files;  // UTF-8 host names in the folder; each holds its own name
    const char* asked;
    std::optional<std::string> opened;
  };
  // Literals are split after a hex escape because a following A or e would be read as one more hex
  // digit. In the third case the host file really is called "?A.gam", yet nothing opens, since '?'
  // is a wildcard. The cases with "ax.gam" show that a real name wins over a look-alike in any
  // letter case, and that look-alikes alone open nothing.
  const Case cases[] = {
      {{"\xD0\xB6"
        "A.gam",
        "\xD1\x8F"
        "A.gam"},
       "?A.gam",
       std::nullopt},
      {{"\xD0\xB6"
        "A.gam",
        "\xD1\x8F"
        "A.gam"},
       "*A.gam",
       std::nullopt},
      {{"?A.gam"}, "?A.gam", std::nullopt},
      {{"x\xEF\xBC\x9C.gam"}, "x<.gam", std::nullopt},
      {{"x\xEF\xBC\x82.gam", "x\xEF\xBC\x8A.gam"}, "x\".gam", std::nullopt},
      {{"\xC4\x81x.gam"}, "AX.GAM", std::nullopt},
      {{"\xC4\x81x.gam", "ax.gam"}, "ax.gam", "ax.gam"},
      {{"\xC4\x81x.gam", "Ax.gam"}, "ax.gam", "Ax.gam"},
      {{"\xC4\x81x.gam", "\xC4\x83x.gam"}, "ax.gam", std::nullopt},
      {{"\xC3\xA4x.gam"}, "\xC4x.GAM", "\xC3\xA4x.gam"},
      {{"Game.gam"}, "GAME.GAM", "Game.gam"},
  };
  TestPrefix prefix;
  // Each case gets a folder of its own, F0, F1 and so on, so that its files can't answer for
  // another case.
  for (size_t i = 0; i < std::size(cases); ++i)
    for (const char* file : cases[i].files)
      prefix.AddFile("drive_c/F" + std::to_string(i) + "/" + file, file);
  LinuxPlatform& platform = prefix.Start();
  for (size_t i = 0; i < std::size(cases); ++i) {
    Text path = "C:\\F" + std::to_string(i) + "\\" + cases[i].asked;
    EXPECT_EQ(Contents(platform, path), cases[i].opened) << path;
  }
  // Two host names that convert to the same text are both listed; duplicates are not merged.
  std::vector<Text> listed = platform.ListFolder("C:\\F0\\*.gam");
  EXPECT_EQ(listed, (std::vector<Text>{"?A.gam", "?A.gam"}));
  // The look-alike is listed as "ax.gam" although the case above shows that asking for it opens
  // nothing.
  EXPECT_EQ(platform.ListFolder("C:\\F5\\*.gam"), std::vector<Text>{"ax.gam"});
}

// A folder's savegames are resolved on the host with the folder's path worked out once; each must
// come out as its whole path alone does, whatever the folder or the name holds.
TEST(LinuxPlatform, NamesOfAFolderMapAsTheirWholePaths) {
  TestPrefix prefix;
  for (const char* file :
       {"drive_c/Saves/Game.gam", "drive_c/Saves/\xC3\xA4x.gam", "drive_c/Saves/\xC4\x81x.gam",
        "drive_c/Saves/sub/x.gam", "drive_c/up.gam", "drive_c/Other/y.gam"})
    prefix.AddFile(file, "");
  // Starting in C:\Other gives the relative folders below something to resolve against: "C:" and
  // "" reach y.gam there, and "..\Saves\" climbs back to the savegames.
  LinuxPlatform& platform = prefix.Start("C:\\Other");
  const std::vector<Text> names = {"Game.gam",    "GAME.GAM",   "\xC4x.GAM", "ax.gam",  "?A.gam",
                                   "..\\up.gam",  "sub\\x.gam", "sub/x.gam", ".",       "..",
                                   "missing.gam", "x*.gam",     "y.gam",     "a\tb.gam"};
  // "C:\" already ends in a backslash and must not get a second one. The empty folder has no full
  // path of its own, yet a name joined to it may have one, so each name must be resolved alone.
  for (const char* folder :
       {"C:\\Saves\\", "c:\\SAVES\\", "C:\\Saves\\\\", "C:\\", "C:", "\\Saves\\", "Saves\\",
        "..\\Saves\\", "C:\\Saves\\..\\", "", "Q:\\", "C:\\Sa?es\\", "\\\\server\\share\\"}) {
    std::vector<std::optional<std::string>> paths = platform.PathsOnHost(folder, names);
    ASSERT_EQ(paths.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
      EXPECT_EQ(paths[i], platform.PathOnHost(folder + names[i])) << folder << names[i];
  }
}

// user.reg is read as a savegame is opened: anything but a regular file of a sane size is a key
// that does not open, and none of them makes the program wait, crash or fill the memory.
TEST(LinuxPlatform, OnlyARegularUserRegOfSaneSizeOpens) {
  struct Case {
    const char* what;
    // Lambdas without captures convert to this plain function pointer, so each case can prepare
    // its own prefix.
    void (*make)(TestPrefix& prefix);
    std::optional<Text> read;
  };
  const Case cases[] = {
      {"a registry", [](TestPrefix& prefix) { prefix.WriteGameKey("\"INSTALL_DIR\"=\"C:\\\\G\""); },
       "C:\\G"},
      {"a folder", [](TestPrefix& prefix) { prefix.AddFolder("user.reg"); }, std::nullopt},
      {"a pipe",
       [](TestPrefix& prefix) { ASSERT_EQ(mkfifo(prefix.Path("user.reg").c_str(), 0600), 0); },
       std::nullopt},
      {"a link to /dev/zero",
       [](TestPrefix& prefix) {
         std::filesystem::create_symlink("/dev/zero", prefix.Path("user.reg"));
       },
       std::nullopt},
      {"a file over 256 MiB",
       [](TestPrefix& prefix) {
         prefix.WriteGameKey("\"INSTALL_DIR\"=\"C:\\\\G\"");
         // Growing the file keeps its beginning, so the key is still there to be found; only the
         // size, one byte over 256 MiB, can make the read fail.
         std::filesystem::resize_file(prefix.Path("user.reg"), (uint64_t{256} << 20) + 1);
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    TestPrefix prefix;
    c.make(prefix);
    EXPECT_EQ(prefix.Start().ReadRegistryString("Software\\ANNO1602", "INSTALL_DIR"), c.read)
        << c.what;
  }
}

TEST(LinuxPlatform, DriveShowsItsVolumeLabel) {
  struct Case {
    const char* labelFile;  // nullptr: none
    const char* folderName;
    Text description;
  };
  // The first label is cut at the carriage return and trimmed of the space before and the tab
  // after it, while the blank inside stays. Its last letter has no place in Windows-1252 and
  // becomes a plain a.
  const Case cases[] = {
      {" Spiele \xC3\xA4\xC4\x81\t\r\nsecond line\n", "d",
       "Spiele \xE4"
       "a"},
      {"CD", "e", "CD"},
      {"\n", "f", ""},
      {nullptr, "g", ""},
  };
  TestPrefix prefix;
  for (const Case& c : cases) {
    prefix.AddFolder(c.folderName);
    prefix.LinkDrive(c.folderName[0], c.folderName);
    if (c.labelFile) prefix.AddFile(std::string(c.folderName) + "/.windows-label", c.labelFile);
  }
  // A folder in place of the label file is not a regular file, so drive C gets an empty
  // description.
  prefix.AddFolder("drive_c/.windows-label");
  std::vector<Drive> drives = prefix.Start().Drives();
  // The extra drive is C, which comes first; the cases must stay in letter order for the index i +
  // 1 below to fit.
  ASSERT_EQ(drives.size(), std::size(cases) + 1);
  EXPECT_EQ(drives[0].description, "");
  EXPECT_EQ(drives[0].hostFolder, prefix.Path("drive_c"));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(drives[i + 1].description, c.description) << c.folderName;
    EXPECT_EQ(drives[i + 1].hostFolder, prefix.Path(c.folderName)) << c.folderName;
  }
}

// A path reaches what Wine's ANSI calls reach: the dots and spaces that end it dropped, and
// nothing through a wildcard, a trailing backslash or a ".." that "..." left behind.
TEST(LinuxPlatform, TakesPathsAsWindowsDoes) {
  TestPrefix prefix;
  prefix.AddFile("drive_c/S/game00.gam", "S");
  // Shares its name with the file in S but not its contents, so a path that wrongly climbed out of
  // S would show up as "root".
  prefix.AddFile("drive_c/game00.gam", "root");
  prefix.AddFile("drive_c/S/*.gam", "star");
  LinuxPlatform& platform = prefix.Start();
  struct Case {
    const char* path;
    std::optional<std::string> opened;
  };
  // "x\.." works although no x exists, because the text is resolved before the host is looked at.
  // A leading space, unlike a trailing one, belongs to the name, so the last path finds nothing.
  const Case cases[] = {
      {"C:\\S\\game00.gam.", "S"},    {"C:\\S\\game00.gam ", "S"},
      {"c:\\s.\\GAME00.GAM. .", "S"}, {"C:\\S\\x\\..\\game00.gam", "S"},
      {"C:\\S\\...\\game00.gam", {}}, {"C:\\S..\\game00.gam", {}},
      {"C:\\S\\game00.gam\\", {}},    {"C:\\S\\*.gam", {}},
      {"C:\\S\\game0?.gam", {}},      {"C:\\S\\ game00.gam", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Contents(platform, c.path), c.opened) << c.path;
  for (const char* folder : {"C:\\S.", "C:\\S\\", "C:\\S. ", "C:\\S\\x\\.."})
    EXPECT_TRUE(platform.DirectoryExists(folder)) << folder;
  EXPECT_FALSE(platform.DirectoryExists("C:\\S..\\"));
  // The dot is dropped when the full path is made and the trailing backslash when the folder is
  // stored.
  EXPECT_TRUE(platform.SetCurrentDir("C:\\S.\\"));
  EXPECT_EQ(platform.CurrentDir(), "C:\\S");
}

// Wine's ANSI calls take a path of at most 260 characters; GetFullPathNameA gives only a full
// path of fewer, while a relative path may reach further for the others.
TEST(LinuxPlatform, RefusesPathsTooLongForTheAnsiCalls) {
  const std::string folder(200, 'd');  // C:\ddd...\ holds 204 characters
  TestPrefix prefix;
  // With the 204 characters before them, these names make paths of 259, 260 and 261 characters, on
  // both sides of each limit.
  for (size_t length : {55, 56, 57})
    prefix.AddFile("drive_c/" + folder + "/" + std::string(length - 4, 'f') + ".gam", "x");
  for (size_t length : {52, 53, 54, 55, 56, 57})
    prefix.AddFolder("drive_c/" + folder + "/" + std::string(length, 'g') + "/x");
  LinuxPlatform& platform = prefix.Start();
  Text base = "C:\\" + folder + "\\";
  auto file = [&](size_t length) { return base + std::string(length - 4, 'f') + ".gam"; };
  auto sub = [&](size_t length) { return base + std::string(length, 'g'); };
  ASSERT_EQ(file(55).size(), 259u);
  // OpenFile accepts 260 characters and refuses 261, whereas PathOnHost below stops at 259.
  EXPECT_TRUE(platform.OpenFile(file(55)) && platform.OpenFile(file(56)));
  EXPECT_FALSE(platform.OpenFile(file(57)));
  EXPECT_TRUE(platform.PathOnHost(file(55)));
  EXPECT_FALSE(platform.PathOnHost(file(56)));
  // The names have 55 and 56 characters, so their full paths have 259 and 260 and only the first
  // may be mapped.
  std::vector<Text> names = {"f" + std::string(50, 'f') + ".gam", std::string(52, 'f') + ".gam"};
  EXPECT_EQ(platform.PathsOnHost(base, names),
            (std::vector<std::optional<std::string>>{platform.PathOnHost(base + names[0]),
                                                     std::nullopt}));
  EXPECT_TRUE(platform.DirectoryExists(sub(56)));
  EXPECT_FALSE(platform.DirectoryExists(sub(57)));
  // 204 + 52 + 4 for "\*.*" is the longest pattern allowed; the three entries are ".", ".." and x.
  EXPECT_EQ(platform.ListFolder(sub(52) + "\\*.*").size(), 3u);  // 260 characters
  EXPECT_TRUE(platform.ListFolder(sub(53) + "\\*.*").empty());
  // 204 + 54 + 2 is 260, so the limit falls on the pattern, not on the folder's own path.
  EXPECT_EQ(platform.ListSubfolders(sub(54)), std::vector<Text>{"x"});  // "\*" makes 260
  EXPECT_TRUE(platform.ListSubfolders(sub(55)).empty());
  EXPECT_FALSE(platform.SetCurrentDir(sub(57)));
  ASSERT_TRUE(platform.SetCurrentDir(sub(56)));
  ASSERT_TRUE(platform.SetCurrentDir(base));
  // The relative path has only 57 characters and passes, though its full path has 261. PathOnHost
  // checks the full path too and refuses it.
  EXPECT_TRUE(platform.OpenFile(file(57).substr(base.size())));
  EXPECT_FALSE(platform.PathOnHost(file(57).substr(base.size())));
}

// Wine sorts a folder's entries whatever order the host reads them in, and a listing that keeps
// the first of names the name order counts equal keeps the one Wine gives first.
TEST(LinuxPlatform, ListsEntriesInWinesOrder) {
  const std::vector<std::string> sorted = {"a b.gam",
                                           "a-b.gam",
                                           "a.gam",
                                           "K.gam",
                                           "k.gam",
                                           "strasse",
                                           "stra\xC3\x9F"
                                           "e",
                                           "\xC3\xA4"
                                           "a.gam",
                                           "\xC3\x84"
                                           "b.gam",
                                           "\xC3\xBF.gam",
                                           "\xC5\xB8z.gam"};
  TestPrefix prefix;
  // The folders are created in reverse, so a listing that merely kept the order of creation would
  // fail.
  for (auto name = sorted.rbegin(); name != sorted.rend(); ++name)
    prefix.AddFolder("drive_c/O/" + *name);
  LinuxPlatform& platform = prefix.Start();
  std::vector<Text> expected;
  for (const std::string& name : sorted) expected.push_back(Utf8ToAnsi(name));
  EXPECT_EQ(platform.ListSubfolders("C:\\O"), expected);
  // The same order holds for ListFolder, with the two dot entries ahead of every name here.
  expected.insert(expected.begin(), {".", ".."});
  EXPECT_EQ(platform.ListFolder("C:\\O\\*.*"), expected);
}
