// The program's manifest, which the test programs embed as the program does, takes effect.
#include <gtest/gtest.h>

#include "widgets/win32/windows_headers.h"

namespace {

TEST(ManifestTest, GivesTheCommonControlsSixAndTheDensityOfEachMonitor) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  // Only the common controls' own button knows its ideal size; the system's older one does not.
  HWND button = CreateWindowExA(0, "BUTTON", "Close", WS_POPUP, 0, 0, 89, 25, nullptr, nullptr,
                                nullptr, nullptr);
  SIZE ideal{};
  EXPECT_TRUE(SendMessageA(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
  DestroyWindow(button);

  EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
            DPI_AWARENESS_PER_MONITOR_AWARE);
}

}  // namespace
