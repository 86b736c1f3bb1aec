// The loaders of menus, accelerators, dialogs and bitmaps on damaged or
// unusual resource data: they refuse what they cannot read whole.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/win/accelerators.h"
#include "platform/win/dialog_template.h"
#include "platform/win/dib.h"
#include "platform/win/menu.h"

namespace {

// Little-endian words of a resource, written out by the test.
std::vector<unsigned char> Words(std::initializer_list<unsigned> words) {
  std::vector<unsigned char> bytes;
  for (unsigned w : words) {
    bytes.push_back(static_cast<unsigned char>(w & 0xFF));
    bytes.push_back(static_cast<unsigned char>(w >> 8));
  }
  return bytes;
}

// A menu with a pop-up "A" holding item 7 "b", and item 9 "c".
std::vector<unsigned char> SmallMenu() {
  return Words({0, 0, MF_POPUP, 'A', 0, 0x80, 7, 'b', 0, 0x80, 9, 'c', 0});
}

}  // namespace

TEST(MenuTemplate, ReadsNestedItems) {
  const auto menu = platform::ParseMenuTemplate(SmallMenu());
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->items.size(), 2u);
  EXPECT_EQ(menu->items[0].text, "A");
  ASSERT_NE(menu->items[0].popup, nullptr);
  EXPECT_EQ(menu->items[0].popup->items[0].id, 7u);
  EXPECT_EQ(menu->items[1].id, 9u);
  EXPECT_EQ(menu->items[1].text, "c");
}

TEST(MenuTemplate, RefusesDamagedTemplates) {
  const std::vector<unsigned char> whole = SmallMenu();
  // Every cut short of the whole template, and a pop-up that never ends.
  for (size_t size = 0; size < whole.size(); ++size)
    EXPECT_EQ(platform::ParseMenuTemplate(std::span(whole.data(), size)), nullptr) << size;
  EXPECT_EQ(platform::ParseMenuTemplate(Words({0, 0, MF_POPUP, 'A', 0, 0, 7, 'b', 0})), nullptr);
  // Extended menu templates are not ours.
  EXPECT_EQ(platform::ParseMenuTemplate(Words({1, 4, 0, 0, 0x80, 1, 'x', 0})), nullptr);
  // Pop-ups nested beyond any real menu.
  std::vector<unsigned> deep = {0, 0};
  for (int i = 0; i < 100; ++i) deep.insert(deep.end(), {MF_POPUP | 0x80, 'p', 0});
  std::vector<unsigned char> bytes;
  for (unsigned w : deep) bytes.insert(bytes.end(), {static_cast<unsigned char>(w), static_cast<unsigned char>(w >> 8)});
  EXPECT_EQ(platform::ParseMenuTemplate(bytes), nullptr);
}

TEST(AcceleratorTable, ReadsUpToTheLastEntryFlag) {
  const auto table = platform::ParseAcceleratorTable(
      Words({FVIRTKEY | FCONTROL, 'N', 100, 0, 0x80, 't', 101, 0, FVIRTKEY, 'X', 102, 0}));
  ASSERT_TRUE(table.has_value());
  ASSERT_EQ(table->entries.size(), 2u);
  EXPECT_EQ(table->entries[0].fVirt, FVIRTKEY | FCONTROL);
  EXPECT_EQ(table->entries[1].cmd, 101);
  // A table without its last-entry flag is damaged.
  EXPECT_FALSE(platform::ParseAcceleratorTable(Words({FVIRTKEY, 'N', 100, 0})).has_value());
  EXPECT_FALSE(platform::ParseAcceleratorTable({}).has_value());
}

TEST(DialogTemplate, RefusesTruncatedTemplates) {
  // A standard template with a font and one button "OK" (id 1).
  std::vector<unsigned char> bytes = Words({DS_SETFONT, 0x8000, 0, 0, 1, 0, 0, 50, 20, 0, 0, 'T', 0, 8, 'F', 0});
  while (bytes.size() % 4) bytes.push_back(0);
  const auto item = Words({0, 0x5001, 0, 0, 5, 5, 40, 10, 1, 0xFFFF, 0x80, 'O', 'K', 0, 0});
  bytes.insert(bytes.end(), item.begin(), item.end());
  const auto dialog = platform::ParseDialogTemplate(bytes);
  ASSERT_TRUE(dialog.has_value());
  EXPECT_EQ(dialog->caption, "T");
  EXPECT_EQ(dialog->font->face, "F");
  ASSERT_EQ(dialog->items.size(), 1u);
  EXPECT_EQ(dialog->items[0].className, "Button");
  EXPECT_EQ(dialog->items[0].text, "OK");
  EXPECT_EQ(dialog->items[0].bounds.right, 45);
  for (size_t size = 0; size < bytes.size(); ++size)
    EXPECT_FALSE(platform::ParseDialogTemplate(std::span(bytes.data(), size)).has_value()) << size;
}

TEST(DialogUnits, RoundToTheNearestPixel) {
  const RECT pixels = platform::DialogUnitsToPixels(RECT{-3, 1, 5, 7}, {7, 15});
  EXPECT_EQ(pixels.left, -5);   // -5.25
  EXPECT_EQ(pixels.top, 2);     // 1.875
  EXPECT_EQ(pixels.right, 9);   // 8.75
  EXPECT_EQ(pixels.bottom, 13); // 13.125
}

TEST(Dib, ReadsBottomUpRowsThroughThePalette) {
  // 2 x 2 pixels, 1 bit per pixel, palette black and white; rows from the bottom.
  std::vector<unsigned char> bytes = Words({40, 0, 2, 0, 2, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0});
  const auto rest = Words({0, 0, 0xFFFF, 0x00FF, 0x80, 0, 0x40, 0});
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  const auto dib = platform::DecodeDib(bytes);
  ASSERT_TRUE(dib.has_value());
  EXPECT_EQ(dib->Pixel(0, 1), RGB(255, 255, 255));  // the first stored row is the bottom one
  EXPECT_EQ(dib->Pixel(1, 1), RGB(0, 0, 0));
  EXPECT_EQ(dib->Pixel(1, 0), RGB(255, 255, 255));
  // Pixels cut short, a compressed bitmap and an absurd size are refused.
  EXPECT_FALSE(platform::DecodeDib(std::span(bytes.data(), bytes.size() - 1)).has_value());
  auto compressed = bytes;
  compressed[16] = 1;
  EXPECT_FALSE(platform::DecodeDib(compressed).has_value());
  auto huge = bytes;
  huge[6] = 0x7F;
  EXPECT_FALSE(platform::DecodeDib(huge).has_value());
  // The most negative height has no positive counterpart.
  auto lowest = bytes;
  lowest[8] = lowest[9] = lowest[10] = 0;
  lowest[11] = 0x80;
  EXPECT_FALSE(platform::DecodeDib(lowest).has_value());
}
