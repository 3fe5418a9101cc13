#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/text.h"
#include "platform/linux/folder_index.h"
#include "platform/linux/prefix_search.h"
#include "platform/platform.h"

/// One drive of the prefix: its upper-case letter and the host folder it stands for.
struct DriveLink {
  char letter;
  std::string hostFolder;
};

/// The drives of a Wine prefix and the mapping of Windows paths onto the host, as Wine maps them.
class WinePrefix {
 public:
  /// How the prefix came to be chosen.
  enum class Origin { kNone, kEnvironment, kFound, kDefault };

  /// FromVariable; else the one in use of the prefixes in $HOME (SurveyPrefixes for value name
  /// of key); else no prefix: one drive Z: at the host root.
  static WinePrefix FromEnvironment(const Text& key, const Text& name);
  /// The prefix $WINEPREFIX names; nullopt when it is unset or empty.
  static std::optional<WinePrefix> FromVariable();
  /// The prefix in folder prefix: each dosdevices/x: link is drive X:.
  static WinePrefix FromFolder(const std::string& prefix);
  /// No prefix: one drive Z: at the host root.
  static WinePrefix HostRootOnly();

  /// The prefix folder, empty without a prefix.
  const std::string& Folder() const { return folder_; }
  /// How it was chosen; kNone for one made from a folder or none.
  Origin ChosenAs() const { return origin_; }
  /// Who keeps the prefix, for a chosen one: "WINEPREFIX", "Wine", "Steam", "Lutris"...
  const std::string& Keeper() const { return keeper_; }
  /// Where the drives and the registry come from, for the user: with the registries the choice
  /// met that could not be read, and what a bound that cut the search short says.
  SystemSource Description() const;
  /// The drives in letter order.
  const std::vector<DriveLink>& Drives() const { return drives_; }
  /// The host folder of drive letter (either case), or null when there is no such drive.
  const DriveLink* FindDrive(char letter) const;

  /// The host path of a full Windows path ("C:\a\b"): each component taken exactly when the host
  /// has it, else the entry that matches ignoring letter case, and a trailing backslash kept as a
  /// slash; nullopt for an unknown drive or a component that is no valid Windows name, such as
  /// one holding a wildcard.
  std::optional<std::string> ToHost(const Text& fullPath) const;
  /// The names of the entries of a host folder, as the host names them.
  using EntryNames = std::unordered_set<std::string>;
  /// The entries of host folder hostFolder; nullopt when it cannot be listed.
  static std::optional<EntryNames> ReadEntryNames(const std::string& hostFolder);
  /// What ToHost gives for a full path whose last component is component, given what it gave
  /// for the folder before it, hostFolder: one folder's many names share its resolution. With
  /// the folder's entries, read just before, no name is looked for on its own.
  std::optional<std::string> ToHostIn(const std::string& hostFolder, const Text& component,
                                      const EntryNames* entries = nullptr) const;
  /// The Windows path of an absolute host path, through the drive whose folder is its longest
  /// prefix; nullopt when no drive holds it.
  std::optional<Text> ToWindows(const std::string& hostPath) const;

 private:
  /// The prefix in folder, chosen as origin says, kept by keeper.
  static WinePrefix Chosen(const std::string& folder, Origin origin, const std::string& keeper);
  /// What the prefix is and where, without notes.
  SystemSource Source() const;
  /// The host name that Windows name component reaches in host folder, or the name in UTF-8.
  std::string ResolveComponent(const std::string& folder, const Text& component,
                               const EntryNames* entries = nullptr) const;

  std::string folder_;
  Origin origin_ = Origin::kNone;
  std::string keeper_;
  std::vector<DriveLink> drives_;
  std::vector<UnreadableFile> unreadable_;
  std::string cutShort_;
  /// Shared by copies: it checks itself against the folders, whoever asks.
  std::shared_ptr<FolderIndex> index_ = std::make_shared<FolderIndex>();
};
