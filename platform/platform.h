#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text.h"

/// The platform's error family: raised only where the platform cannot go on.
class EPlatformError : public std::exception {
 public:
  explicit EPlatformError(Text message) : message(std::move(message)) {}
  const char* what() const noexcept override { return message.c_str(); }

  Text message;
};

/// A file opened for reading as raw bytes; closed when destroyed.
class InputFile {
 public:
  virtual ~InputFile() = default;
  /// The file's size in bytes.
  virtual uint64_t Size() = 0;
  /// Reads up to count bytes into buffer; the number read, 0 at the end, -1 on an error.
  virtual int64_t Read(void* buffer, size_t count) = 0;
};

/// Windows' ANSI calls take a path of at most this many characters, and GetFullPathNameA gives
/// only a full path shorter than it.
constexpr size_t kMaxPath = 260;

/// A drive: its upper-case letter, its volume label shown behind "X:", and where it lies.
struct Drive {
  char letter;
  /// The volume label; empty when the drive has none.
  Text description;
  /// The host folder the drive stands for, as the host names it; empty where there is none.
  std::string hostFolder = {};
};

/// A file that exists but could not be read, and why, in words for the user.
struct UnreadableFile {
  std::string path;
  /// Such as "it is a folder" or "Permission denied".
  std::string why;
};

/// Where the drives and the registry come from, in words for the user in the host's text.
struct SystemSource {
  /// What they come from, such as "Wine prefix (Steam)"; empty for the system's own.
  std::string what;
  /// Where that is, such as its folder.
  std::string where;
  /// Registry files met on the way that could not be read: the game's entry may be in one.
  std::vector<UnreadableFile> unreadable = {};
  /// What a bound that cut the search for them short says; empty when none did.
  std::string cutShort = {};
};

/// What a registry holds of a value: no key, the key without the value, or the value; or that
/// the registry exists but cannot be read.
enum class EntryPresence { kNoKey, kKeyOnly, kValue, kUnreadable };

/// The narrow operations the program asks of the system. Paths are Windows paths.
class Platform {
 public:
  virtual ~Platform() = default;

  /// Reads string value name of key below HKEY_CURRENT_USER; nullopt when the key does not open.
  /// Raises EPlatformError for a value of another type, or data that cannot be fetched.
  virtual std::optional<Text> ReadRegistryString(const Text& key, const Text& name) = 0;
  /// Whether path names an existing folder.
  virtual bool DirectoryExists(const Text& path) = 0;
  /// Every entry name of the folder a pattern such as "C:\x\*.*" names, in the system's order.
  virtual std::vector<Text> ListFolder(const Text& pattern) = 0;
  /// The names of folder's subfolders, without "." and "..", in the system's order.
  virtual std::vector<Text> ListSubfolders(const Text& folder) = 0;
  /// The user's name order, letter case ignored: less than, equal to or greater than zero.
  virtual int CompareNames(const Text& a, const Text& b) = 0;
  /// A key whose byte order is the order of CompareNames.
  virtual std::string NameSortKey(const Text& name) = 0;
  /// Opens an existing regular file for reading; null when it cannot be opened.
  virtual std::unique_ptr<InputFile> OpenFile(const Text& path) = 0;
  /// A file as the host names it, opened exactly as named; null when it cannot be opened;
  /// folders, pipes and devices refused as OpenFile refuses them. Unlike every other call, it
  /// may run on several threads at once (while no other call runs): it reads no state of the
  /// platform that a call can change, so that a scan can open its savegames on many threads.
  virtual std::unique_ptr<InputFile> OpenHostFile(const std::string& hostPath) = 0;

  /// The process's current folder.
  virtual Text CurrentDir() = 0;
  /// Makes folder the current folder; false when it cannot be entered.
  virtual bool SetCurrentDir(const Text& folder) = 0;
  /// The drives present, in letter order.
  virtual std::vector<Drive> Drives() = 0;
  /// The folder that the bare drive letter stands for: normally the drive's root.
  virtual Text DriveFolder(char letter) = 0;

  /// The Windows path of a path as the host's command line gives it, relative ones taken from
  /// the host's current folder, kMaxPath characters or more where it is that long; nullopt when
  /// no drive holds it.
  virtual std::optional<Text> PathFromHost(const std::string& hostPath) = 0;
  /// A text as the host gives it, such as a command-line argument, in the ANSI code page.
  virtual Text TextFromHost(const std::string& text) = 0;
  /// The host's form of a Windows path, relative ones taken from the current folder; nullopt
  /// when it lies on no drive, names what no file can be named, or is too long for the ANSI
  /// calls or its full form has kMaxPath characters or more.
  virtual std::optional<std::string> PathOnHost(const Text& path) = 0;
  /// PathOnHost(folderPrefix + name) for each of names, in their order. A platform that maps
  /// paths component by component resolves the folder once for all of them.
  virtual std::vector<std::optional<std::string>> PathsOnHost(const Text& folderPrefix,
                                                              const std::vector<Text>& names);

  /// Where the drives and the registry come from, told to the user; empty where they are the
  /// system's own.
  virtual SystemSource Source() { return {}; }
};
