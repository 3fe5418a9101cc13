// tarnoquell-scan: the ore-mine report of many savegames at once, without a window.
#include <iostream>

#include "cli/scan.h"
#include "platform/linux/linux_platform.h"

namespace {
/// Nobody answers at a batch run: the folder dialog is cancelled, and boxes stay unseen.
class NoDialogs : public Dialogs {
 public:
  std::optional<Text> BrowseForFolder(const Text&) override { return std::nullopt; }
  void ShowMessage(const Text&) override {}
  void ShowError(const Text&) override {}
};
}  // namespace

int main(int argc, char** argv) {
  std::string error;
  std::optional<ScanOptions> options =
      ParseScanOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "tarnoquell-scan: " << error << '\n' << kScanUsage;
    return 2;
  }
  NoDialogs dialogs;
  LinuxPlatform platform(WinePrefix::FromEnvironment(), dialogs);
  ScopedPlatform installed(platform);
  return RunScan(*options, platform, std::cout, std::cerr);
}
