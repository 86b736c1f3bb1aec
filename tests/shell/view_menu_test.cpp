/*
 * Checks that the view's menu, built from the language module and a list of drawing command
 * groups, merges into a frame menu between the frame's own pop-ups. The frame brings a file pop-up
 * and a help pop-up, and the view brings four pop-ups that land between them. A group with one
 * stencil shows as a plain item under its stencil's id, and a group with two stencils shows as a
 * sub-pop-up under the group's title.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/owl/frame_window.h"
#include "platform/owl/module.h"
#include "platform/win/menu.h"
#include "platform/win/module.h"
#include "shell/command_group.h"
#include "shell/command_group_list.h"
#include "shell/command_stencil.h"
#include "shell/view_menu.h"

namespace {

// Reads an item's title by position into a zeroed 128-byte buffer, so an item with no text gives
// an empty string and a longer title is cut short.
std::string Text(HMENU menu, int position) {
  char buffer[128] = {};
  GetMenuString(menu, static_cast<UINT>(position), buffer, sizeof buffer, MF_BYPOSITION);
  return buffer;
}

TEST(ViewMenu, TheViewsPopUpsAndTheDrawingCommandsMergeIntoTheFramesMenu) {
  // The view's pop-ups and their titles are resources of this module, so the test stops if it
  // cannot be loaded; its handle is freed at the end.
  owl::TModule language("vexacad.SLV", LoadLibrary("vexacad.SLV"));
  ASSERT_NE(language.GetHandle(), nullptr);
  CommandGroupList drawing({new CommandGroup("Črta", 2001, {new CommandStencil(2001, 0, "Črta", kDrawingMasks)}),
                            new CommandGroup("Krog", 2010,
                                             {new CommandStencil(2010, 0, "Središče in polmer", kDrawingMasks),
                                              new CommandStencil(2011, 0, "Tri točke", kDrawingMasks)})});
  const owl::TMenuDescr view = BuildViewMenu(language, &drawing);
  // A frame menu of a file pop-up and a help pop-up takes the view's groups.
  HMENU frameBar = CreateMenu();
  AppendMenu(frameBar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "&Datoteka");
  AppendMenu(frameBar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "&Pomoč");
  // The counts 1, 0, 0, 0, 0, 1 give the frame one pop-up in the first group and one in the last,
  // so Merge fills the groups in between from the view's descriptor.
  const owl::TMenuDescr frame(frameBar, 1, 0, 0, 0, 0, 1);
  HMENU merged = frame.Merge(view).MakeMenu();
  std::vector<std::string> titles;
  for (int i = 0; i < GetMenuItemCount(merged); ++i) titles.push_back(Text(merged, i));
  EXPECT_EQ(titles, (std::vector<std::string>{"&Datoteka", "Konstruiranje", "&Uredi", "Po&gled", "&Nastavitve",
                                              "&Pomoč"}));
  // Position 1 is the construction pop-up: it holds group 2001's single stencil as item 2001 and
  // group 2010 as a sub-pop-up at position 1.
  HMENU constructing = GetSubMenu(merged, 1);
  ASSERT_EQ(GetMenuItemCount(constructing), 2);
  EXPECT_EQ(GetMenuItemID(constructing, 0), 2001u);
  HMENU circles = GetSubMenu(constructing, 1);
  ASSERT_NE(circles, nullptr);
  EXPECT_EQ(Text(constructing, 1), "Krog");
  EXPECT_EQ(GetMenuItemID(circles, 1), 2011u);
  EXPECT_EQ(Text(circles, 1), "Tri točke");
  DestroyMenu(merged);
  FreeLibrary(language.GetHandle());
}

}  // namespace
