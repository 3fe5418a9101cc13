/*
 * Runs the file, folder, path and drive calls of WindowsPlatform against a real scratch folder.
 * Tests create entries through the folder member and reach them through the platform member, by
 * full paths and by names relative to the current folder. The current folder belongs to the whole
 * process, so the fixture notes it before each test and puts it back afterwards.
 */
#include "platform/windows/windows_platform.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/windows/scratch_space.h"

namespace {

class WindowsFiles : public testing::Test {
 protected:
  void SetUp() override { startFolder = platform.CurrentDir(); }
  // Runs before the fixture's members are destroyed, so the process has left the scratch folder by
  // the time that object goes. Windows does not remove a folder that is some process's current
  // one.
  void TearDown() override { platform.SetCurrentDir(startFolder); }

  ScratchFolder folder;
  WindowsPlatform platform;
  Text startFolder;
};

// The whole contents of the file that path opens, or "not opened".
std::string Contents(Platform& platform, const Text& path) {
  std::unique_ptr<InputFile> file = platform.OpenFile(path);
  if (!file) return "not opened";
  std::string contents(file->Size(), '\0');
  // Read gives -1 when it fails before any byte arrives. Raised to 0, that shows as empty
  // contents; cast directly, it would ask for a huge string.
  contents.resize(
      static_cast<size_t>(std::max<int64_t>(0, file->Read(contents.data(), contents.size()))));
  return contents;
}

TEST_F(WindowsFiles, ListsEveryEntryByItsLongName) {
  folder.AddFile("a long savegame name.gam", "");
  folder.AddFile("B.GAM", "");
  folder.AddFile("readme.txt", "");
  folder.AddFolder("Sub");
  folder.AddFolder("folder.gam");
  std::vector<Text> names = platform.ListFolder(folder.path() + "\\*.*");
  // The system's order is not fixed, so both sides are put in byte order, where capitals come
  // first: "Sub" stands before "a long savegame name.gam".
  std::ranges::sort(names);
  EXPECT_EQ(names, (std::vector<Text>{".", "..", "B.GAM", "Sub", "a long savegame name.gam",
                                      "folder.gam", "readme.txt"}));
  // With the trailing backslash only "*" is added to form the pattern; the call for Sub below has
  // none and gets "\\*". The entries "." and ".." are dropped here, though ListFolder keeps them.
  std::vector<Text> subfolders = platform.ListSubfolders(folder.path() + "\\");
  std::ranges::sort(subfolders);
  EXPECT_EQ(subfolders, (std::vector<Text>{"Sub", "folder.gam"}));
  EXPECT_EQ(platform.ListSubfolders(folder.path() + "\\Sub"), std::vector<Text>{});
  EXPECT_TRUE(platform.ListFolder(folder.path() + "\\Missing\\*.*").empty());
  EXPECT_TRUE(platform.ListSubfolders(folder.path() + "\\Missing").empty());
  ASSERT_TRUE(platform.SetCurrentDir(folder.path()));
  EXPECT_EQ(platform.ListFolder("*.*").size(), names.size());
}

// Text mode is the name table's own business: a file reads as the bytes it holds.
TEST_F(WindowsFiles, ReadsARegularFileRaw) {
  // The length is given because the data holds a zero. A text-mode read could change the CR LF
  // pair or stop at the 0x1A byte.
  const std::string bytes("INSEL5\r\n\x1a\0end", 12);
  Text path = folder.AddFile("game01.gam", bytes);
  std::unique_ptr<InputFile> file = platform.OpenFile(path);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Size(), bytes.size());
  char buffer[32];
  ASSERT_EQ(file->Read(buffer, 5), 5);
  // Asks for 27 bytes and gets the 7 that are left of 12: a short count at the end of the file is
  // no failure.
  ASSERT_EQ(file->Read(buffer + 5, sizeof buffer - 5), 7);
  EXPECT_EQ(std::string(buffer, 12), bytes);
  // At the end of the file the result is 0, which keeps it apart from the -1 of a failed read.
  EXPECT_EQ(file->Read(buffer, sizeof buffer), 0);
  EXPECT_EQ(Contents(platform, folder.path() + "\\GAME01.GAM"), bytes);
  EXPECT_TRUE(platform.OpenHostFile(path));
}

TEST_F(WindowsFiles, OpensNothingButFilesOnDisk) {
  Text savegames = folder.AddFolder("folder.gam");
  // The process id keeps test runs at the same time from sharing a pipe name.
  Text pipeName = "\\\\.\\pipe\\tarnoquell-test-" + std::to_string(GetCurrentProcessId());
  // An outbound pipe can be opened for reading by a client, so the path names something that
  // exists and could be opened. OpenFile has to turn it down by its device prefix.
  HANDLE pipe =
      CreateNamedPipeA(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  // The paths fail at different steps: the empty one before any system call, the folder and the
  // missing file in CreateFileA, and the pipe in NamesDevice.
  for (const Text& path :
       {savegames, folder.path() + "\\missing.gam", Text("NUL"), Text("CON"), Text("COM1"),
        savegames + "\\nul.gam", savegames + "\\con", pipeName, Text()})
    EXPECT_EQ(Contents(platform, path), "not opened") << path;
  CloseHandle(pipe);
}

TEST_F(WindowsFiles, FolderTest) {
  folder.AddFolder("anno1602\\Savegame");
  Text file = folder.AddFile("file", "x");
  ASSERT_TRUE(platform.SetCurrentDir(folder.path()));
  // What is left starts with a backslash and is resolved on the current drive, so it relies on the
  // SetCurrentDir above.
  Text onDrive = folder.path().substr(2);  // without the drive letter and colon
  for (const Text& exists : {folder.path() + "\\ANNO1602\\savegame", folder.path() + "\\anno1602\\",
                             onDrive, Text("anno1602"), Text("C:\\")})
    EXPECT_TRUE(platform.DirectoryExists(exists)) << exists;
  // The file does exist, but lacks the directory attribute.
  for (const Text& other : {file, folder.path() + "\\missing", Text(), Text("NUL")})
    EXPECT_FALSE(platform.DirectoryExists(other)) << other;
}

TEST_F(WindowsFiles, CurrentFolder) {
  Text sub = folder.AddFolder("Games\\ANNO1602");
  Text file = folder.AddFile("file", "x");
  EXPECT_TRUE(platform.SetCurrentDir(sub + "\\"));
  EXPECT_EQ(platform.CurrentDir(), sub);
  // DriveFolder strips a trailing backslash except at a drive's root, so it agrees with
  // CurrentDir.
  EXPECT_EQ(platform.DriveFolder(sub[0]), sub);
  for (const Text& other : {folder.path() + "\\Missing", file, Text()})
    EXPECT_FALSE(platform.SetCurrentDir(other)) << other;
  // The failed changes above must leave the current folder where it was.
  EXPECT_EQ(platform.CurrentDir(), sub);
  EXPECT_TRUE(platform.SetCurrentDir(".."));
  EXPECT_EQ(platform.CurrentDir(), folder.path() + "\\Games");
}

TEST_F(WindowsFiles, HostPathsAreFullWindowsPaths) {
  ASSERT_TRUE(platform.SetCurrentDir(folder.path()));
  // The ".." cancels y and the slash becomes a backslash. This works on the text alone, so x need
  // not exist.
  EXPECT_EQ(platform.PathFromHost("x/y\\..\\game01.gam"), folder.path() + "\\x\\game01.gam");
  EXPECT_EQ(platform.PathOnHost("game01.gam"), folder.path() + "\\game01.gam");
  EXPECT_EQ(platform.PathFromHost(""), std::nullopt);
  // A path too long for GetFullPathNameA still comes from the host, to be refused by its length.
  Text name(300 - folder.path().size(), 'x');
  // The full path has 301 characters: the folder, one backslash and a name of 300 less the
  // folder's length. That is beyond MAX_PATH, so LongFullPath has to enlarge its first buffer.
  EXPECT_EQ(platform.PathFromHost(name), folder.path() + "\\" + name);
  // The ANSI call yields no path of this length, which leaves FullPath empty and the result
  // without a value.
  EXPECT_EQ(platform.PathOnHost(name), std::nullopt);
}

TEST(WindowsDrives, ListsTheSystemDriveInLetterOrder) {
  WindowsPlatform platform;
  std::vector<Drive> drives = platform.Drives();
  std::vector<char> letters;
  for (const Drive& drive : drives) letters.push_back(drive.letter);
  EXPECT_TRUE(std::ranges::is_sorted(letters));
  EXPECT_NE(std::ranges::find(letters, 'C'), letters.end());
  for (char letter : letters) EXPECT_TRUE(letter >= 'A' && letter <= 'Z') << letter;
}

}  // namespace
