// How the folder list draws its entries, rendered into a bitmap of its own.
#include "widgets/win32/directory_list_box_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"
#include "widgets/tapplication.h"
#include "widgets/tdirectory_list_box.h"
#include "widgets/tform.h"
#include "widgets/win32/form_view.h"

namespace {

struct FolderForm : TForm {
  explicit FolderForm(TApplication& owner) : TForm(owner) {
    ClientWidth = 200;
    ClientHeight = 150;
    folders.SetBounds(8, 8, 145, 121);
    folders.TabOrder = 0;
  }
  TDirectoryListBox folders{*this};
};

// One entry drawn as the list draws it, as rows of 0xRRGGBB pixels.
struct Row {
  int width;
  std::vector<uint32_t> pixels;

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
  // The leftmost column holding a pixel other than background; -1 for none.
  int FirstColumnOtherThan(uint32_t background, int height) const {
    for (int x = 0; x < width; ++x)
      for (int y = 0; y < height; ++y)
        if (At(x, y) != background) return x;
    return -1;
  }
  // The columns holding colour, from the first to the last; {-1, -1} for none.
  std::pair<int, int> ColumnsOf(uint32_t colour, int height) const {
    std::pair<int, int> span{-1, -1};
    for (int x = 0; x < width; ++x)
      for (int y = 0; y < height; ++y)
        if (At(x, y) == colour) {
          if (span.first < 0) span.first = x;
          span.second = x;
        }
    return span;
  }
};

uint32_t Pixel(COLORREF colour) {
  return GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
}

struct FolderListDrawingTest : testing::Test {
  Row Draw(int index, bool selected) {
    HWND list = view->Handle(form.folders);
    RECT bounds{};
    GetClientRect(list, &bounds);
    const int width = bounds.right, height = form.folders.ItemHeight;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    HGDIOBJ previousFont =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
    DRAWITEMSTRUCT item{ODT_LISTBOX,
                        static_cast<UINT>(GetDlgCtrlID(list)),
                        static_cast<UINT>(index),
                        ODA_DRAWENTIRE,
                        selected ? ODS_SELECTED : 0u,
                        list,
                        dc,
                        RECT{0, 0, width, height},
                        0};
    SendMessageA(view->Handle(), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    GdiFlush();
    Row row{width, std::vector<uint32_t>(static_cast<size_t>(width * height))};
    std::memcpy(row.pixels.data(), bits, row.pixels.size() * sizeof(uint32_t));
    for (uint32_t& pixel : row.pixels) pixel &= 0xFFFFFF;
    SelectObject(dc, previousFont);
    SelectObject(dc, previousBitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return row;
  }

  ScriptedDialogs dialogs;
  FakePlatform platform;
  // The list takes the current folder when created: the folders come first.
  bool prepared = [this] {
    platform.AddFolder("C:\\Games\\Anno\\savegame");
    platform.currentDir = "C:\\Games\\Anno";
    return true;
  }();
  TApplication application{platform, dialogs};
  FolderForm& form = application.CreateForm<FolderForm>();
  std::unique_ptr<FormView> view = std::make_unique<FormView>(form);
};

TEST_F(FolderListDrawingTest, IndentsByDepthAndHighlightsOnlyTheName) {
  ASSERT_EQ(form.folders.Entries().size(), 4u);  // C:\, Games, Anno, savegame
  ASSERT_EQ(form.folders.ItemIndex(), 2);
  const int height = form.folders.ItemHeight;
  const uint32_t window = Pixel(GetSysColor(COLOR_WINDOW));
  const uint32_t highlight = Pixel(GetSysColor(COLOR_HIGHLIGHT));

  // The open folders of the chain stand a step of 8 pixels further in at each depth.
  std::vector<int> starts;
  for (int index = 0; index < 3; ++index)
    starts.push_back(Draw(index, false).FirstColumnOtherThan(window, height));
  EXPECT_EQ(starts[1] - starts[0], 8);
  EXPECT_EQ(starts[2] - starts[1], 8);
  EXPECT_LE(starts[0], 2 + 16) << "the icon begins within the margin";
  // The subfolder below stands a step further in, its folder closed.
  Row open = Draw(2, false), closed = Draw(3, false);
  int closedStart = closed.FirstColumnOtherThan(window, height);
  EXPECT_EQ(closedStart - starts[2], 8);
  auto icon = [&](const Row& row, int start) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y)
      for (int x = start; x < start + 16; ++x) pixels.push_back(row.At(x, y));
    return pixels;
  };
  EXPECT_NE(icon(open, starts[2]), icon(closed, closedStart));

  // The highlight lies behind the name alone: after the icon, and short of the list's edge.
  EXPECT_EQ(Draw(2, false).ColumnsOf(highlight, height).first, -1);
  Row selected = Draw(2, true);
  auto [from, to] = selected.ColumnsOf(highlight, height);
  EXPECT_GE(from, 2 + 2 * 8 + 16);
  EXPECT_GT(to, from + 10);
  EXPECT_LT(to, selected.width - 20);
}

// A folder so deep that its indentation alone is wider than the list still shows its name.
TEST_F(FolderListDrawingTest, ACurrentFolderDeeperThanTheListIsWideShows) {
  const int height = form.folders.ItemHeight;
  const uint32_t highlight = Pixel(GetSysColor(COLOR_HIGHLIGHT));
  Text deep = "C:";
  for (int level = 0; level < 38; ++level) deep += "\\Ebene";
  platform.AddFolder(deep);
  form.folders.SetDirectory(deep);
  int current = form.folders.ItemIndex();
  ASSERT_EQ(current, 38);
  Row selected = Draw(current, true);
  auto [from, to] = selected.ColumnsOf(highlight, height);
  EXPECT_GT(from, 16) << "the icon shows before the name";
  EXPECT_GT(to, from + 10) << "the name shows";
  EXPECT_LT(to, selected.width);
}

}  // namespace
