// The menus of the language module: every item with its id, text and
// shortcut label (after the backspace) and its place in the tree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language_module.h"
#include "platform/win/menu.h"

namespace {

// GetMenuItemID returns -1 for an item that opens a pop-up, so rows hold that value as a pop-up's
// id.
constexpr UINT kPopup = static_cast<UINT>(-1);
constexpr UINT kSeparator = 0;

// One item of a menu walked depth first: its depth, its id (kPopup for a
// pop-up, kSeparator for a separator) and its text.
struct Row {
  int depth;
  UINT id;
  std::string text;
  bool operator==(const Row&) const = default;
};

// Lets gtest print a mismatched row as {depth, id, "text"}.
std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << "{" << row.depth << ", " << row.id << ", \"" << row.text << "\"}";
}

// Calls GetMenuString twice. The first call, with no buffer, gives the text's length without its
// terminator. The second passes that length plus one, so the terminator lands in the string's own
// trailing null. For "Posnetje" the first call gives 8, the string holds 8 characters and the
// buffer size passed is 9. A separator gives 0 and an empty string.
std::string Text(HMENU menu, int position) {
  std::string text(static_cast<size_t>(GetMenuString(menu, position, nullptr, 0, MF_BYPOSITION)), '\0');
  GetMenuString(menu, position, text.data(), static_cast<int>(text.size()) + 1, MF_BYPOSITION);
  return text;
}

// Pre-order, depth first: an item's row comes before the rows of its pop-up at depth + 1, and
// those come before its next sibling. This is the order in which every expected table below is
// written.
void Walk(HMENU menu, int depth, std::vector<Row>& rows) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    rows.push_back({depth, GetMenuItemID(menu, i), Text(menu, i)});
    if (HMENU popup = GetSubMenu(menu, i)) Walk(popup, depth + 1, rows);
  }
}

class Menus : public LanguageModule {
 protected:
  // EXPECT rather than ASSERT, so a missing menu records the id and still returns an empty list,
  // which then also fails the caller's comparison. The menu is destroyed once walked, because the
  // rows hold copies of the texts.
  std::vector<Row> Load(WORD id) {
    HMENU menu = LoadMenu(module(), MAKEINTRESOURCE(id));
    EXPECT_NE(menu, nullptr) << id;
    std::vector<Row> rows;
    if (menu) Walk(menu, 0, rows);
    DestroyMenu(menu);
    return rows;
  }
};

// The position pop-up under a top-level menu, with its depths fixed at 1 and 2. The context menu
// writes its own copy at depths 0 and 1.
const std::vector<Row> kPositionChanges = {
    {1, kPopup, "Spremembe &pozicije"},
    {2, 612, "Premik\bF8"},
    {2, 613, "Zasuk"},
    {2, 614, "Zrcaljenje"},
    {2, 615, "Povečava"},
};

// Takes its depth because the same pop-up sits at depth 1 in menu 601 and at depth 0 in both
// context menus. The ids are not ascending; the order is the menu's own.
std::vector<Row> GeometryChanges(int depth) {
  return {
      {depth, kPopup, "Spremembe &geometrije"},
      {depth + 1, 618, "Stikanje"},
      {depth + 1, 619, "Rezanje"},
      {depth + 1, 623, "Dinamično podaljšanje"},
      {depth + 1, 622, "Prekinitev"},
      {depth + 1, 624, "Razdelitev"},
      {depth + 1, 620, "Zaokrožanje"},
      {depth + 1, 621, "Posnetje"},
  };
}

// Concatenates the parts in argument order, so the expected tables can reuse the shared pieces.
std::vector<Row> Join(std::initializer_list<std::vector<Row>> parts) {
  std::vector<Row> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Each text is compared whole, including the backspace that separates an item's text from its
// shortcut label.
TEST_F(Menus, MainFrameMenuHoldsFileWindowAndHelp) {
  const std::vector<Row> expected = {
      {0, kPopup, "&Datoteka"},
      {1, 24331, "&Nova...\bCtrl-N"},
      {1, 511, "Nova s priv&zeto predlogo"},
      {1, 512, "Nova s &predlogo...\bCtrl-D"},
      {1, 24332, "&Odpri...\bCtrl-O"},
      {1, 24339, "&Zapri\bCtrl-F4"},
      {1, kSeparator, ""},
      {1, 24333, "&Shrani\bCtrl-S"},
      {1, 24334, "&Shrani kot..."},
      {1, 514, "Zapiši v &EMF/BMP..."},
      {1, kSeparator, ""},
      {1, 24337, "&Tiskanje...\bCtrl-P"},
      {1, kSeparator, ""},
      {1, 2007, "&Rezalnik"},
      {1, kSeparator, ""},
      {1, 24310, "Iz&hod\bAlt-F4"},
      {0, kPopup, "&Okno"},
      {1, 24361, "&Po vrsti"},
      {1, 24362, "&Razporedi"},
      {1, 24364, "Uredi &ikone"},
      {1, 61504, "Na&slednje\bCtrl+F6"},
      {1, 61536, "&Zapri\bCtrl+F4"},
      {1, 24365, "Zapri &vse"},
      {0, kPopup, "\b&Pomoč"},
      {1, 102, "&Pomoč"},
      {1, 104, "Vroče &tipke"},
      {1, 105, "&Rezalnik"},
      {1, kSeparator, ""},
      {1, 106, "&Domača stran"},
      {1, 103, "&O programu..."},
  };
  EXPECT_EQ(Load(501), expected);
}

TEST_F(Menus, DrawingViewMenuHoldsEditViewAndSettings) {
  const std::vector<Row> expected = Join({
      {
          {0, kPopup, "&Uredi"},
          {1, 600, "Razveljavi brisanje\bAlt-Bksp"},
          {1, kSeparator, ""},
          {1, 616, "Briši\bDel"},
          {1, 409, "Izreži in na odložišče\bCtrl+X"},
          {1, 406, "Na odložišče\bCtrl+C"},
          {1, 408, "Z odložišča\bCtrl+V"},
          {1, kSeparator, ""},
          {1, 752, "Izberi skupine"},
          {1, 757, "Izberi elemente"},
          {1, 625, "Izberi vse\bCtrl+A"},
          {1, kSeparator, ""},
          {1, 632, "Združi v simbol"},
          {1, 627, "Združi"},
          {1, 628, "Razdruži"},
          {1, kSeparator, ""},
      },
      kPositionChanges,
      GeometryChanges(1),
      {
          {1, kSeparator, ""},
          {1, 758, "Pregled objektov..."},
          {1, 759, "Pregled skupin (strani)..."},
          {0, kPopup, "Po&gled"},
          {1, 401, "&Cela risba\bF3"},
          {1, kSeparator, ""},
          {1, 403, "&Povečava\bF4"},
          {1, 404, "Faktor +\bCtrl +"},
          {1, 405, "Faktor -\bCtrl -"},
          {1, kSeparator, ""},
          {1, 402, "&Osveži\bF2"},
          {1, kSeparator, ""},
          {1, 608, "&Mreža"},
          {1, 603, "Pomožne &črte"},
          {1, 604, "&Referenčne točke"},
          {0, kPopup, "&Nastavitve"},
          {1, 750, "&Splošne nastavitve..."},
          {1, 509, "&Pisave..."},
          {1, 510, "&Kote..."},
          {1, 754, "Šra&fure..."},
          {1, 753, "Privzete &lastnosti..."},
          {1, 756, "&Barvna paleta..."},
          {1, 755, "Nastavitev &mreže..."},
          {1, 751, "Skupine..."},
          {1, kSeparator, ""},
          {1, 629, "&Krožni loki"},
          {1, 601, "Loml&jenka"},
          {1, 602, "Pomožne &črte"},
          {1, 610, "K&opiranje"},
          {1, kSeparator, ""},
          {1, 607, "&Mreža\bF7"},
          {1, 609, "Pra&vokotno"},
          {1, 606, "&Geo točke"},
          {1, 630, "&Hitra presečišča"},
          {1, 631, "&Vlečenje"},
      },
  });
  EXPECT_EQ(Load(601), expected);
}

TEST_F(Menus, ListEditingMenu) {
  const std::vector<Row> expected = {
      {0, kPopup, "&Uredi"},
      {1, 801, "Dodaj\bIns"},
      {1, 802, "Briši\bCtrl-Del"},
      {1, 803, "Premakni gor"},
      {1, 804, "Premakni dol"},
  };
  EXPECT_EQ(Load(602), expected);
}

// The top level of menu 603 holds only two pop-ups, reached by position 0 and 1. Each is walked
// from depth 0, so its own items are rows at depth 0.
TEST_F(Menus, ContextMenusAreAddressedByIndex) {
  HMENU menu = LoadMenu(module(), MAKEINTRESOURCE(603));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 2);
  EXPECT_EQ(Text(menu, 0), "Context_Marked");
  EXPECT_EQ(Text(menu, 1), "Context_Unmarked");

  std::vector<Row> marked;
  Walk(GetSubMenu(menu, 0), 0, marked);
  const std::vector<Row> expectedMarked = Join({
      {
          {0, 616, "Briši\bDel"},
          {0, 409, "Izreži in na odložišče\bCtrl+X"},
          {0, 406, "Na odložišče\bCtrl+C"},
          {0, 408, "Z odložišča\bCtrl+V"},
          {0, kSeparator, ""},
          {0, 752, "Izberi skupine"},
          {0, 757, "Izberi elemente"},
          {0, 625, "Izberi vse\bCtrl+A"},
          {0, kSeparator, ""},
          {0, 632, "Združi v simbol"},
          {0, 627, "Združi"},
          {0, 628, "Razdruži"},
          {0, kSeparator, ""},
      },
      {
          {0, kPopup, "Spremembe &pozicije"},
          {1, 612, "Premik\bF8"},
          {1, 613, "Zasuk"},
          {1, 614, "Zrcaljenje"},
          {1, 615, "Povečava"},
      },
      GeometryChanges(0),
      {
          {0, kSeparator, ""},
          {0, 635, "Lastnosti..."},
      },
  });
  EXPECT_EQ(marked, expectedMarked);

  std::vector<Row> unmarked;
  Walk(GetSubMenu(menu, 1), 0, unmarked);
  const std::vector<Row> expectedUnmarked = Join({
      {
          {0, 406, "Na odložišče\bCtrl+C"},
          {0, 408, "Z odložišča\bCtrl+V"},
          {0, kSeparator, ""},
          {0, 752, "Izberi skupine"},
          {0, 757, "Izberi elemente"},
          {0, 625, "Izberi vse\bCtrl+A"},
          {0, kSeparator, ""},
      },
      GeometryChanges(0),
  });
  EXPECT_EQ(unmarked, expectedUnmarked);
  DestroyMenu(menu);
}

// MF_BYCOMMAND searches into nested pop-ups: 621 sits in the geometry pop-up under the first
// top-level menu. GetMenuString returns the copied length without the terminator, 8 for
// "Posnetje".
TEST_F(Menus, ItemsAreFoundByCommandThroughThePopups) {
  HMENU menu = LoadMenu(module(), MAKEINTRESOURCE(601));
  ASSERT_NE(menu, nullptr);
  char text[64];
  EXPECT_EQ(GetMenuString(menu, 621, text, sizeof text, MF_BYCOMMAND), 8);
  EXPECT_STREQ(text, "Posnetje");
  // Position 2 of the top level is the settings pop-up, after the edit and view menus.
  EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION) & MF_POPUP, MF_POPUP);
  // A command that no item has gives -1 rather than a state.
  EXPECT_EQ(GetMenuState(menu, 9999, MF_BYCOMMAND), static_cast<UINT>(-1));
  // A short buffer takes what fits and the terminator.
  EXPECT_EQ(GetMenuString(menu, 621, text, 4, MF_BYCOMMAND), 3);
  EXPECT_STREQ(text, "Pos");
  DestroyMenu(menu);
}

// The module has no menu resource with id 502.
TEST_F(Menus, MissingMenuGivesNull) { EXPECT_EQ(LoadMenu(module(), MAKEINTRESOURCE(502)), nullptr); }

}  // namespace
