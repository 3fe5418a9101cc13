/*
 * Walks each icon pixel by pixel over its sheet to check size, bounds and palette, then pins two
 * pixels of the closed list folder.
 */
#include "widgets/icons.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Icons, LieWhollyOnTheirSheetsAndTakeTheirColoursFromThePalette) {
  struct Case {
    const char* name;
    const Icon& icon;
    int height;
  };
  const Case cases[] = {
      {"closed list folder", ListFolderIcon(false), 16},
      {"open list folder", ListFolderIcon(true), 16},
      {"drive", DriveIcon(), 16},
      {"closed tree folder", TreeFolderIcon(false), 14},
      {"open tree folder", TreeFolderIcon(true), 14},
      {"tree drive", TreeDriveIcon(), 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.icon.width, 16);
    ASSERT_EQ(c.icon.Height(), c.height);
    int coloured = 0;
    for (int y = 0; y < c.icon.Height(); ++y) {
      std::string_view row = c.icon.sheet[static_cast<size_t>(y)];
      // An assertion, since the loop below indexes the row up to this end: 34 + 16 = 50 for a
      // drive.
      ASSERT_LE(static_cast<size_t>(c.icon.left + c.icon.width), row.size()) << "row " << y;
      // Icons side by side stand a blank column apart, so that none runs into the next.
      if (c.icon.left > 0) {
        EXPECT_EQ(row[static_cast<size_t>(c.icon.left - 1)], ' ');
      }
      for (int x = 0; x < c.icon.width; ++x) {
        char key = row[static_cast<size_t>(c.icon.left + x)];
        // At() gives nullopt for an unknown key as well as for '.', so a mistyped character would
        // otherwise pass as transparent.
        EXPECT_TRUE(key == '.' || c.icon.At(x, y)) << "'" << key << "' at " << x << ", " << y;
        coloured += c.icon.At(x, y).has_value();
      }
    }
    // An icon of nothing but '.' would pass the checks above.
    EXPECT_GT(coloured, 0);
  }
  std::optional<IconColour> edge = ListFolderIcon(false).At(1, 1);
  ASSERT_TRUE(edge);
  EXPECT_EQ((std::vector<int>{edge->red, edge->green, edge->blue}), (std::vector<int>{128, 96, 0}));
  EXPECT_FALSE(ListFolderIcon(false).At(0, 0));
}

}  // namespace
