#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/page_navigator.h"
#include "dialogs/settings_form.h"
#include "document/dwg_stream.h"
#include "document/password.h"
#include "document/vexa_doc.h"
#include "document/vexa_dwg_stream.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/groups/group_list.h"
#include "model/objects/group_followers.h"
#include "model/properties/pd_list.h"
#include "platform/beep_log.h"
#include "platform/win/window_kinds.h"
#include "shell/group_removal.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/dialogs/groups_fixture.h"
#include "tests/model/properties/dropped_colour_names.h"

namespace groups_test {
namespace {

constexpr int16_t kColor = 10;

TEST_F(GroupsWindowTest, OpensWithTheBoxOnTheNamesNarrowAndTheFirstRowSelected) {
  AddGroup("Prva");
  AddGroup("Druga");
  GroupWindow& window = OpenWindow();
  EXPECT_TRUE(window.ApplyToMembers()) << "\"Popravi elemente\" starts on";
  RECT names{};
  GetWindowRect(window.LeftList()->GetHandle(), &names);
  EXPECT_EQ(names.right - names.left, 89);
  EXPECT_EQ(window.LeftList()->GetSelIndex(), 0);
  EXPECT_EQ(window.RightList()->GetSelIndex(), 0);
  EXPECT_EQ(window.LeftList()->GetCount(), 2);
  EXPECT_FALSE(doc->IsDirty()) << "opening changes nothing";
}

// A new groups window opens at the drawing window's top-left corner, below
// the menus and tool bars, and each further one on the drawing window a
// caption lower and further right than the one opened before it.
TEST_F(GroupsWindowTest, EachWindowOpensOverTheDrawingBelowThePreviousOne) {
  AddGroup("G");
  Open(400, 200);
  MoveWindow(Hwnd(), 120, 90, 400, 200, TRUE);
  platform::ProcessPendingMessages();
  POINT corner{0, 0};
  ClientToScreen(Hwnd(), &corner);
  const int step = GetSystemMetrics(SM_CYCAPTION);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    GroupWindow& window = OpenWindow();
    RECT frame{};
    GetWindowRect(window.GetParent()->GetHandle(), &frame);
    EXPECT_EQ(frame.left, corner.x + i * step);
    EXPECT_EQ(frame.top, corner.y + i * step);
  }
}

// The groups window edits the drawing: every opener asks a locked drawing
// for its password first.
TEST_F(GroupsWindowTest, EveryOpenerAsksALockedDrawingForItsPassword) {
  Open(400, 200);
  TGroupNavigatorFrm navigator(*view);
  TSettingsFrm settings(nullptr);
  settings.SetView(view.get());
  const struct {
    const char* id;
    std::function<void()> open;
  } openers[] = {
      {"menu and tool bar", [&] { view->HandleMessage(WM_COMMAND, 751, 0); }},
      {"page navigator", [&] { navigator.BitBtn4Click(nullptr); }},
      {"settings form", [&] { settings.GroupClick(nullptr); }},
  };
  dialogs_test::Later later;
  for (const auto& opener : openers) {
    doc->isProtected = 1;
    doc->password.Assign(ScramblePassword("abc").c_str());
    doc->editingAllowed = 0;
    const size_t before = OpenGroupWindows().size();
    later.Do([] { dialogs_test::Key(GetFocus(), "Esc", "\x1b"); });
    opener.open();
    platform::ProcessPendingMessages();
    EXPECT_EQ(OpenGroupWindows().size(), before) << opener.id << ": cancelled, nothing opens";
    EXPECT_EQ(doc->editingAllowed, 0) << opener.id;
    later.Do([] {
      dialogs_test::Type(GetFocus(), "abc");
      dialogs_test::Key(GetFocus(), "Return", "\r");
    });
    opener.open();
    platform::ProcessPendingMessages();
    EXPECT_EQ(OpenGroupWindows().size(), before + 1) << opener.id;
    EXPECT_EQ(doc->editingAllowed, 1) << opener.id;
    // Unlocked, the window opens without a prompt.
    opener.open();
    platform::ProcessPendingMessages();
    EXPECT_EQ(OpenGroupWindows().size(), before + 2) << opener.id;
  }
}

TEST_F(GroupsWindowTest, AddedRowsKeepTheEarlierOnesInViewAndTheBarShowsOnceTheyOverflow) {
  AddGroup("A");
  GroupWindow& window = OpenWindow();
  HWND frame = GetParent(window.GetHandle());
  ShowWindow(frame, SW_RESTORE);
  MoveWindow(frame, 0, 0, 600, 260, TRUE);
  platform::ProcessPendingMessages();
  RECT client{};
  GetClientRect(window.LeftList()->GetHandle(), &client);
  const int perPage = client.bottom / GroupLB::kRowHeight;
  ASSERT_GE(perPage, 3);
  for (int count = 2; count <= perPage + 3; ++count) {
    window.AddRow();
    platform::ProcessPendingMessages();
    ASSERT_EQ(window.LeftList()->GetCount(), count);
    const int top = std::max(count - perPage, 0);
    EXPECT_EQ(window.LeftList()->GetTopIndex(), top) << count << " rows: the list stays full";
    EXPECT_EQ(window.RightList()->GetTopIndex(), top) << count;
    EXPECT_EQ(IsWindowVisible(window.VScroll()->GetHandle()) != 0, count > perPage) << count;
    EXPECT_EQ(window.VScroll()->GetPosition(), top) << count;
  }
}

// Whatever scrolls one list, the wheel over either or its own scrolling, the
// other list and the shared bar follow, so that every name stays beside its
// values; while an editor is open over a row, the wheel moves nothing.
TEST_F(GroupsWindowTest, TheNamesTheGridAndTheBarScrollTogether) {
  for (int i = 0; i < 12; ++i) AddGroup(("A" + std::to_string(i)).c_str());
  GroupWindow& window = OpenWindow();
  HWND frame = GetParent(window.GetHandle());
  ShowWindow(frame, SW_RESTORE);
  MoveWindow(frame, 0, 0, 600, 260, TRUE);
  platform::ProcessPendingMessages();
  GroupLB& names = *window.LeftList();
  GroupLB& grid = *window.RightList();
  HWND bar = window.VScroll()->GetHandle();
  ASSERT_TRUE(IsWindowVisible(bar));
  int first = 0, last = 0;
  window.VScroll()->GetRange(first, last);
  ASSERT_GE(last, 4);
  // To the bottom by the bar's lower arrow, as the user does.
  RECT arrows{};
  GetClientRect(bar, &arrows);
  for (int i = 0; i < last; ++i) Click(bar, {arrows.right / 2, arrows.bottom - 3});
  ASSERT_EQ(window.VScroll()->GetPosition(), last);
  ASSERT_EQ(names.GetTopIndex(), last);
  ASSERT_EQ(grid.GetTopIndex(), last);
  const struct {
    const char* id;
    std::function<void()> scroll;
    int top;
  } steps[] = {
      {"a notch up over the grid", [&] { sim::MouseWheel(grid.GetHandle(), {30, 30}, WHEEL_DELTA); }, last - 3},
      {"a notch down over the names", [&] { sim::MouseWheel(names.GetHandle(), {30, 30}, -WHEEL_DELTA); }, last},
      {"the grid a line up by itself", [&] { grid.SendMessage(WM_VSCROLL, SB_LINEUP); }, last - 1},
      {"the names to the first row", [&] { names.SetTopIndex(0); }, 0},
      {"End in the names", [&] { Key(names.GetHandle(), "End"); }, last},
  };
  for (const auto& step : steps) {
    step.scroll();
    platform::ProcessPendingMessages();
    EXPECT_EQ(names.GetTopIndex(), step.top) << step.id;
    EXPECT_EQ(grid.GetTopIndex(), step.top) << step.id;
    EXPECT_EQ(window.VScroll()->GetPosition(), step.top) << step.id;
  }
  const int top = names.GetTopIndex();
  Key(grid.GetHandle(), "F2");
  ASSERT_TRUE(grid.EditorOpen());
  sim::MouseWheel(names.GetHandle(), {30, 30}, WHEEL_DELTA);
  platform::ProcessPendingMessages();
  EXPECT_EQ(names.GetTopIndex(), top) << "the editor stays over its row";
  EXPECT_EQ(grid.GetTopIndex(), top);
}

// The bar is greyed while the name editor is open; once Enter closes it the
// bar shows enabled again, as it scrolls.
TEST_F(GroupsWindowTest, TheScrollBarLooksEnabledAgainWhenTheNameEditorCloses) {
  for (int i = 0; i < 9; ++i) AddGroup(("Skupina " + std::to_string(i + 10)).c_str());
  GroupWindow& window = OpenWindow();
  HWND frame = GetParent(window.GetHandle());
  ShowWindow(frame, SW_RESTORE);
  MoveWindow(frame, 0, 0, 600, 260, TRUE);
  platform::ProcessPendingMessages();
  HWND bar = window.VScroll()->GetHandle();
  ASSERT_TRUE(IsWindowVisible(bar));
  auto shown = [bar] {
    RECT client{};
    GetClientRect(bar, &client);
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(bar);
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(bar, dc);
    return pixels;
  };
  Click(GetDlgItem(window.Buttons().GetHandle(), ButtonWindow::kAdd), {5, 5});
  ASSERT_TRUE(window.LeftList()->EditorOpen());
  const std::vector<COLORREF> greyed = shown();
  Key(window.LeftList()->Editor()->GetHandle(), "Return", "\r");
  ASSERT_FALSE(window.LeftList()->EditorOpen());
  ASSERT_TRUE(IsWindowEnabled(bar));
  const std::vector<COLORREF> after = shown();
  EXPECT_NE(after, greyed);
  // What shows is what the enabled bar paints.
  InvalidateRect(bar, nullptr, TRUE);
  UpdateWindow(bar);
  platform::ProcessPendingMessages();
  EXPECT_EQ(after, shown());
}

TEST_F(GroupsWindowTest, TheListsTheHeaderAndTheWindowShowTheButtonFace) {
  AddGroup("A");
  GroupWindow& window = OpenWindow();
  HWND header = nullptr;
  for (owl::TWindow* child : window.GetChildren())
    if (dynamic_cast<GroupHeader*>(child)) header = child->GetHandle();
  ASSERT_NE(header, nullptr);
  // Points off the rows and cells: below the only row, right of the last
  // column, and the corner above the names.
  auto free = [](HWND hwnd, bool lowerLeft) {
    RECT client{};
    GetClientRect(hwnd, &client);
    return lowerLeft ? POINT{5, client.bottom - 5} : POINT{client.right - 5, client.bottom / 2};
  };
  const struct {
    const char* id;
    HWND hwnd;
    POINT at;
  } places[] = {
      {"names", window.LeftList()->GetHandle(), free(window.LeftList()->GetHandle(), true)},
      {"grid", window.RightList()->GetHandle(), free(window.RightList()->GetHandle(), true)},
      {"header", header, free(header, false)},
      {"window", window.GetHandle(), POINT{5, 5}},
  };
  for (const auto& place : places)
    EXPECT_EQ(sim::ShownPixel(place.hwnd, place.at), GetSysColor(COLOR_BTNFACE)) << place.id;
}

TEST_F(GroupsWindowTest, TheSplitterStopsFiftyPixelsFromEitherSide) {
  GroupWindow& window = OpenWindow();
  RECT client{};
  GetClientRect(window.GetHandle(), &client);
  HWND hwnd = window.GetHandle();
  const struct {
    int to;
    int expected;
  } drags[] = {{5, 50}, {client.right - 5, static_cast<int>(client.right) - 50}, {120, 120}};
  for (const auto& drag : drags) {
    const int from = window.SplitterX();
    sim::MousePress(hwnd, {from, 10}, sim::Button::Left);
    sim::MouseMove(hwnd, {drag.to, 10}, MK_LBUTTON);
    sim::MouseRelease(hwnd, {drag.to, 10}, sim::Button::Left);
    platform::ProcessPendingMessages();
    EXPECT_EQ(window.SplitterX(), drag.expected) << drag.to;
    RECT names{};
    GetWindowRect(window.LeftList()->GetHandle(), &names);
    EXPECT_EQ(names.right - names.left, drag.expected - 1);
  }
}

TEST_F(GroupsWindowTest, AddedGroupsGetFreeNamesAndTheEditorRefusesTakenOnes) {
  AddGroup("Skupina 2");
  GroupWindow& window = OpenWindow();
  HWND add = GetDlgItem(window.Buttons().GetHandle(), ButtonWindow::kAdd);
  Click(add, {5, 5});
  EXPECT_TRUE(doc->IsDirty()) << "a new group is a change";
  ASSERT_EQ(doc->groups.Count(), 2);
  EXPECT_STREQ(doc->groups.Tail()->Name().CStr(), "Skupina 3");
  ASSERT_TRUE(window.LeftList()->EditorOpen()) << "the new row's name opens for editing";
  // A taken name and an empty one are refused: the editor stays.
  TypeAndEnter(*window.LeftList(), "Skupina 2");
  EXPECT_TRUE(window.LeftList()->EditorOpen());
  EXPECT_STREQ(doc->groups.Tail()->Name().CStr(), "Skupina 3");
  TypeAndEnter(*window.LeftList(), "Zidovi");
  EXPECT_FALSE(window.LeftList()->EditorOpen());
  EXPECT_STREQ(doc->groups.Tail()->Name().CStr(), "Zidovi");
  // Insert in the grid adds another one, with the next free number.
  Key(window.RightList()->GetHandle(), "Ins");
  EXPECT_STREQ(doc->groups.Tail()->Name().CStr(), "Skupina 3");
  Key(window.LeftList()->Editor()->GetHandle(), "Esc", "\x1b");
  EXPECT_FALSE(window.LeftList()->EditorOpen());
}

TEST_F(GroupsWindowTest, RenamingMarksTheDrawingAndARightClickOpensTheNameEditor) {
  AddGroup("Prva");
  Group* second = AddGroup("Druga");
  GroupWindow& window = OpenWindow();
  // A left click on a name only selects it.
  Click(window.LeftList()->GetHandle(), {10, GroupLB::kRowHeight + 5});
  EXPECT_EQ(window.RightList()->GetSelIndex(), 1);
  EXPECT_FALSE(window.LeftList()->EditorOpen());
  Click(window.LeftList()->GetHandle(), {10, GroupLB::kRowHeight + 5}, sim::Button::Right);
  TypeAndEnter(*window.LeftList(), "Stene");
  EXPECT_STREQ(second->Name().CStr(), "Stene");
  EXPECT_TRUE(doc->IsDirty());
}

TEST_F(GroupsWindowTest, MovesChangeTheOrderAndDoNothingAtTheEnds) {
  Group* a = AddGroup("A");
  Group* b = AddGroup("B");
  GroupWindow& window = OpenWindow();
  window.MoveRowUp(0);
  window.MoveRowDown(1);
  EXPECT_FALSE(doc->IsDirty()) << "nothing moved";
  EXPECT_EQ(doc->groups.Head(), a);
  window.MoveRowDown(0);
  EXPECT_EQ(doc->groups.Head(), b);
  EXPECT_EQ(window.LeftList()->GroupAt(0), b);
  EXPECT_EQ(window.RightList()->GroupAt(1), a);
  EXPECT_EQ(window.LeftList()->GetSelIndex(), 1) << "the selection follows the moved row";
  EXPECT_TRUE(doc->IsDirty());
}

TEST_F(GroupsWindowTest, SystemGroupsAreNotDeleted) {
  AddGroup("Kote", 2);
  GroupWindow& window = OpenWindow();
  Click(GetDlgItem(window.Buttons().GetHandle(), ButtonWindow::kDelete), {5, 5});
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Skupine ni dovoljeno brisati!");
  EXPECT_EQ(doc->groups.Count(), 1);
  EXPECT_FALSE(doc->IsDirty());
}

// Line 0 holds its own width, line 1 follows the group's, line 2 follows
// another group's; all three are members of the group.
struct EditCase {
  bool applyToMembers;
  double own0, shown1, shown2;
};

class GroupValueEdits : public GroupsWindowTest, public testing::WithParamInterface<EditCase> {};

TEST_P(GroupValueEdits, AnAcceptedWidthReachesTheMembersAsTheBoxSays) {
  const EditCase& c = GetParam();
  Group* group = AddGroup("G");
  Group* other = AddGroup("H");
  group->SetProperty(kWidth, new double(1.0), true);
  other->SetProperty(kWidth, new double(7.0), true);
  for (DLine* line : lines) line->AddToGroup(typeid(DLine), group, &supervisor);
  lines[0]->width.SetOwn(0.25);
  lines[2]->AddToGroup(typeid(DLine), other, &supervisor);
  lines[2]->width.Follow(other->GetProperty(kWidth));
  ASSERT_EQ(lines[1]->width.Value(), group->GetProperty(kWidth));
  GroupWindow& window = OpenWindow();
  if (!c.applyToMembers) window.Buttons().CheckBox().Uncheck();
  GroupPropLB& grid = window.Grid();
  Click(grid.GetHandle(), CellAt(grid, ColumnOf(grid, kWidth), 0));
  TypeAndEnter(grid, "2.5");
  EXPECT_FALSE(grid.EditorOpen());
  EXPECT_EQ(*static_cast<double*>(group->GetProperty(kWidth)), 2.5);
  EXPECT_EQ(*lines[0]->width.Value(), c.own0);
  EXPECT_EQ(*lines[1]->width.Value(), c.shown1);
  EXPECT_EQ(*lines[2]->width.Value(), c.shown2) << "a value that follows another group stays";
  EXPECT_TRUE(doc->IsDirty()) << "followers changed: closing must ask";
}

INSTANTIATE_TEST_SUITE_P(Box, GroupValueEdits,
                         testing::Values(EditCase{true, 2.5, 2.5, 7.0}, EditCase{false, 0.25, 2.5, 7.0}));

TEST_F(GroupsWindowTest, ACancelledEditLeavesTheGroupWithoutTheValueItWasOpenedWith) {
  Group* group = AddGroup("G");
  GroupWindow& window = OpenWindow();
  GroupPropLB& grid = window.Grid();
  Click(grid.GetHandle(), CellAt(grid, ColumnOf(grid, kWidth), 0));
  ASSERT_TRUE(grid.EditorOpen());
  Key(grid.Editor()->GetHandle(), "Esc", "\x1b");
  EXPECT_FALSE(grid.EditorOpen());
  EXPECT_EQ(group->GetProperty(kWidth), nullptr);
  EXPECT_FALSE(doc->IsDirty());
  // F2 opens the current cell again; Enter keeps it.
  Key(grid.GetHandle(), "F2");
  ASSERT_TRUE(grid.EditorOpen());
  TypeAndEnter(grid, "3");
  ASSERT_NE(group->GetProperty(kWidth), nullptr);
  EXPECT_EQ(*static_cast<double*>(group->GetProperty(kWidth)), 3.0);
}

// Two windows on one drawing: a click in the second while the first has an
// editor open beeps once and leaves the keys with that editor, its window in
// front; the second opens no editor of its own, by either button on either
// list, and what is typed next goes into the first one's cell.
TEST_F(GroupsWindowTest, AClickInAnotherGroupsWindowLeavesTheKeysWithTheOpenEditor) {
  Group* group = AddGroup("G");
  std::vector<UINT> beeps;
  platform::SetBeepLog(&beeps);
  GroupWindow& first = OpenWindow();
  GroupWindow& second = OpenWindow();
  ASSERT_NE(&first, &second);
  HWND firstFrame = first.GetParent()->GetHandle();
  struct Case {
    const char* name;
    bool onNames;
    sim::Button button;
  };
  const Case cases[] = {{"a cell", false, sim::Button::Left},
                        {"a cell by the right button", false, sim::Button::Right},
                        {"a name by the right button", true, sim::Button::Right}};
  GroupPropLB& grid = first.Grid();
  Click(grid.GetHandle(), CellAt(grid, ColumnOf(grid, kWidth), 0));
  ASSERT_TRUE(grid.EditorOpen());
  HWND editor = grid.Editor()->GetHandle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    beeps.clear();
    GroupPropLB& other = second.Grid();
    const POINT at = c.onNames ? POINT{20, GroupLB::kRowHeight / 2} : CellAt(other, ColumnOf(other, kWidth), 0);
    Click((c.onNames ? second.LeftList() : static_cast<GroupLB*>(&other))->GetHandle(), at, c.button);
    EXPECT_FALSE(second.EditorOpen()) << "the second window opened an editor";
    EXPECT_EQ(beeps.size(), 1u) << "a refused click beeps once";
    EXPECT_TRUE(grid.EditorOpen());
    EXPECT_EQ(GetFocus(), editor);
    EXPECT_EQ(GetForegroundWindow(), firstFrame);
  }
  // Typed while the second window was clicked last: into the first's cell.
  for (const char* digit : {"4", "2"}) sim::KeyPress(second.Grid().GetHandle(), digit, digit);
  platform::ProcessPendingMessages();
  Key(second.Grid().GetHandle(), "Return", "\r");
  platform::SetBeepLog(nullptr);
  EXPECT_FALSE(grid.EditorOpen());
  ASSERT_NE(group->GetProperty(kWidth), nullptr);
  EXPECT_EQ(*static_cast<double*>(group->GetProperty(kWidth)), 42.0);
}

TEST_F(GroupsWindowTest, AClickRightOfTheLastColumnOpensNothing) {
  AddGroup("G");
  GroupWindow& window = OpenWindow();
  GroupPropLB& grid = window.Grid();
  RECT client{};
  GetClientRect(grid.GetHandle(), &client);
  const int beyond = grid.Columns().back().right + 5;
  if (beyond < client.right) {
    Click(grid.GetHandle(), {beyond, 5});
    EXPECT_FALSE(grid.EditorOpen());
  }
}

// The colour cell's dropped list is wider than the cell where the names ask
// for it: each shows whole right of its swatch.
TEST_F(GroupsWindowTest, TheColourDropDownShowsEveryNameWhole) {
  doc->palette.Flush();
  for (const char* name : {"Črna", "Modra", "Zelena", "Cijan", "Rdeča", "Škrlatna", "Rjava", "Svetlo siva",
                           "Temno siva", "Svetlo modra", "Svetlo zelena", "Svetlo cijan", "Svetlo rdeča",
                           "Svetlo škrlatna", "Rumena", "Bela"})
    doc->palette.Append(ColorItem(RGB(128, 128, 128), name));
  AddGroup("G");
  GroupWindow& window = OpenWindow();
  GroupPropLB& grid = window.Grid();
  Click(grid.GetHandle(), CellAt(grid, ColumnOf(grid, kColor), 0), sim::Button::Right);
  ASSERT_TRUE(grid.EditorOpen());
  EXPECT_EQ(vexa_test::CutColourNames(grid.Editor()->GetHandle(), doc->palette), std::vector<std::string>{});
  Key(grid.Editor()->GetHandle(), "Esc", "\x1b");
}

// The colour cell's editor, closed, shows the chosen name whole beside its
// arrow button, also a name longer than the column leaves room for.
TEST_F(GroupsWindowTest, TheColourEditorsFaceShowsTheChosenNameWhole) {
  doc->palette.Flush();
  for (const char* name : {"Črna", "Svetlo siva", "Svetlo škrlatna"})
    doc->palette.Append(ColorItem(RGB(128, 128, 128), name));
  Group* group = AddGroup("G");
  GroupWindow& window = OpenWindow();
  GroupPropLB& grid = window.Grid();
  for (int16_t chosen : {1, 2}) {
    SCOPED_TRACE(doc->palette[chosen].Name.CStr());
    group->SetProperty(kColor, new int16_t(chosen), true);
    Click(grid.GetHandle(), CellAt(grid, ColumnOf(grid, kColor), 0), sim::Button::Right);
    ASSERT_TRUE(grid.EditorOpen());
    HWND editor = grid.Editor()->GetHandle();
    ::SendMessage(editor, CB_SHOWDROPDOWN, FALSE, 0);
    COMBOBOXINFO info{};
    ASSERT_TRUE(GetComboBoxInfo(editor, &info));
    HDC dc = GetDC(editor);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessage(editor, WM_GETFONT, 0, 0)));
    const int needed = doc->palette[chosen].Width(owl::TDC(dc));
    SelectObject(dc, old);
    ReleaseDC(editor, dc);
    // The face's item starts a pixel inside the field's frame.
    EXPECT_LE(1 + needed, info.rcItem.right - info.rcItem.left) << "the name is cut by the arrow button";
    Key(editor, "Esc", "\x1b");
    ASSERT_FALSE(grid.EditorOpen());
  }
}

// A cleared value is let go of by every follower, also those outside the
// blocks' lists, before it is freed; the drawing is drawn again from the
// own values.
TEST_F(GroupsWindowTest, ClearingACellLetsTheFollowersHoldTheirOwnValueAgain) {
  Group* group = AddGroup("G");
  group->SetProperty(kWidth, new double(4.0), true);
  lines[0]->AddToGroup(typeid(DLine), group, &supervisor);
  ASSERT_EQ(lines[0]->width.Value(), group->GetProperty(kWidth));
  const std::vector<DObject*> held = AddHeldFollowers(group);
  DObject* templateLine = held[0];
  ASSERT_EQ(static_cast<DLine*>(templateLine)->width.Value(), group->GetProperty(kWidth));
  GroupWindow& window = OpenWindow();
  GroupPropLB& grid = window.Grid();
  Click(grid.GetHandle(), CellAt(grid, ColumnOf(grid, kWidth), 0));
  ASSERT_TRUE(grid.EditorOpen());
  TypeAndEnter(grid, "");
  EXPECT_EQ(group->GetProperty(kWidth), nullptr);
  EXPECT_TRUE(lines[0]->width.IsOwn()) << "no object follows a freed value";
  EXPECT_EQ(*static_cast<DLine*>(templateLine)->width.Value(), 1.5);
  EXPECT_EQ(*doc->srafInfo.line.width.Value(), 1.5);
  Repaint();
  EXPECT_EQ(FindStrayFollower(*doc), nullptr);
  EXPECT_TRUE(doc->IsDirty());
}

TEST_F(GroupsWindowTest, ClickingTheBoxWhileAnEditorIsOpenTogglesItOnceAndCommits) {
  Group* group = AddGroup("G");
  lines[0]->AddToGroup(typeid(DLine), group, &supervisor);
  GroupWindow& window = OpenWindow();
  GroupPropLB& grid = window.Grid();
  Click(grid.GetHandle(), CellAt(grid, ColumnOf(grid, kWidth), 0));
  ASSERT_TRUE(grid.EditorOpen());
  HWND editor = grid.Editor()->GetHandle();
  sim::KeyPress(editor, "6", "6");
  platform::ProcessPendingMessages();
  Click(window.Buttons().CheckBox().GetHandle(), {5, 5});
  EXPECT_FALSE(window.ApplyToMembers()) << "toggled once";
  EXPECT_FALSE(grid.EditorOpen());
  ASSERT_NE(group->GetProperty(kWidth), nullptr);
  EXPECT_EQ(*static_cast<double*>(group->GetProperty(kWidth)), 6.0);
  EXPECT_TRUE(lines[0]->width.IsOwn()) << "the edit was taken with the box already off";
  // Without an editor a click toggles as ever.
  Click(window.Buttons().CheckBox().GetHandle(), {5, 5});
  EXPECT_TRUE(window.ApplyToMembers());
}

TEST_F(GroupsWindowTest, TheMaximisedSizeNeverFallsBelowTheSmallest) {
  AddGroup("G");
  OpenWindow();
  GroupFrame* frame = nullptr;
  for (owl::TWindow* child : view->GetChildren())
    if (auto* found = dynamic_cast<GroupFrame*>(child)) frame = found;
  ASSERT_NE(frame, nullptr);
  MINMAXINFO info{};
  frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_GE(info.ptMaxTrackSize.y, info.ptMinTrackSize.y);
  EXPECT_GE(info.ptMaxTrackSize.x, info.ptMinTrackSize.x);
  EXPECT_EQ(info.ptMaxSize.y, info.ptMaxTrackSize.y);
  // The columns decide the width: 350 pixels of them.
  EXPECT_EQ(info.ptMaxTrackSize.x - info.ptMinTrackSize.x, 350 - 60 - 2 * GetSystemMetrics(SM_CXBORDER));
  // The window opens maximised within those limits, not over the screen.
  RECT shown{};
  GetWindowRect(frame->GetHandle(), &shown);
  EXPECT_LE(shown.right - shown.left, info.ptMaxTrackSize.x);
  EXPECT_LT(shown.right - shown.left, GetSystemMetrics(SM_CXSCREEN));
}

// Opened at its largest, the window has the shared scroll bar right beside
// the grid's last column: only the room the columns keep before the
// horizontal bar shows, and the lists' borders, lie between.
TEST_F(GroupsWindowTest, TheScrollBarStandsBesideTheGrid) {
  for (int i = 0; i < 30; ++i) AddGroup(("G" + std::to_string(i)).c_str());
  GroupWindow& window = OpenWindow();
  platform::ProcessPendingMessages();
  ASSERT_TRUE(IsWindowVisible(window.VScroll()->GetHandle()));
  EXPECT_FALSE(IsWindowVisible(window.HScroll()->GetHandle())) << "every column shows";
  RECT grid{}, bar{};
  GetWindowRect(window.Grid().GetHandle(), &grid);
  GetWindowRect(window.VScroll()->GetHandle(), &bar);
  const int columnsEnd = grid.left + window.Grid().Columns().back().right;
  EXPECT_GE(bar.left, columnsEnd);
  EXPECT_LE(bar.left - columnsEnd, 3 + 2 * GetSystemMetrics(SM_CXBORDER));
}

// Everything that may hold a group lets go of it before it is freed; under
// the sanitizers a holder left behind reads freed memory.
TEST_F(GroupsWindowTest, ADeletedGroupIsReleasedByEveryHolder) {
  Group* keep = AddGroup("Ostane");
  Group* group = AddGroup("Briši");
  group->SetProperty(kColor, new int16_t(5), true);
  group->SetProperty(kWidth, new double(2.0), true);
  keep->SetProperty(kColor, new int16_t(9), true);
  for (DLine* line : lines) line->AddToGroup(typeid(DLine), group, &supervisor);
  lines[1]->AddToGroup(typeid(DLine), keep, &supervisor);
  lines[1]->color.Follow(group->GetProperty(kColor));  // follows the deleted group although keep has a colour
  lines[0]->color.SetOwn(3);
  lines[0]->color.Follow(group->GetProperty(kColor));
  doc->defaultObject.Groups().Append(group);
  doc->defaultObject.width.Follow(group->GetProperty(kWidth));
  doc->srafInfo.line.AddToGroup(typeid(DLine), group, &supervisor);
  group->SetProperty(12, new char(1), true);
  lines[2]->UpdateFrozen();
  ASSERT_TRUE(lines[2]->IsFrozen());
  const std::vector<DObject*> held = AddHeldFollowers(group);
  ASSERT_EQ(held[1]->color.Value(), group->GetProperty(kColor));
  GroupWindow& window = OpenWindow();
  // The property pop-up of a member is open: its rows hold the group.
  view->marked.Append(lines[2]);
  view->HandleMessage(WM_COMMAND, 635, 0);
  ASSERT_NE(view->OpenPopupList(), nullptr);
  GroupWindow& second = OpenWindow();
  view->pageFilter = group;
  // The second window edits the group's colour cell as it goes.
  second.Grid().SetSelIndex(1);
  second.Grid().EditCell(1);
  int removedHookCalls = 0;
  static int* calls = nullptr;
  calls = &removedHookCalls;
  SetGroupRemovedHook([](VexaView&, Group*) { ++*calls; });
  window.DeleteRow(1);
  platform::ProcessPendingMessages();
  SetGroupRemovedHook(nullptr);
  EXPECT_EQ(removedHookCalls, 1);
  EXPECT_EQ(doc->groups.Count(), 1);
  EXPECT_EQ(view->pageFilter, nullptr);
  EXPECT_EQ(view->OpenPopupList(), nullptr) << "the pop-up closed unapplied";
  EXPECT_FALSE(lines[2]->IsFrozen()) << "released objects can be picked again";
  for (GroupWindow* open : {&window, &second}) {
    EXPECT_EQ(open->LeftList()->GetCount(), 1);
    EXPECT_EQ(open->RightList()->GetCount(), 1);
    EXPECT_FALSE(open->Grid().EditorOpen());
  }
  for (DLine* line : lines) {
    EXPECT_FALSE(line->Groups().Contains(group));
    EXPECT_TRUE(line->color.IsOwn());
    EXPECT_TRUE(line->width.IsOwn());
  }
  EXPECT_EQ(*lines[0]->color.Value(), 3) << "its own colour shows again";
  EXPECT_TRUE(lines[1]->Groups().Contains(keep));
  EXPECT_EQ(doc->defaultObject.Groups().Count(), 0);
  EXPECT_TRUE(doc->defaultObject.width.IsOwn());
  EXPECT_EQ(doc->srafInfo.line.Groups().Count(), 0);
  for (const DObject* follower : held) {
    EXPECT_EQ(follower->Groups().Count(), 0);
    EXPECT_EQ(*follower->color.Value(), 3);
  }
  EXPECT_EQ(*doc->srafInfo.line.width.Value(), 1.5);
  // Drawn again from what the objects now hold.
  Repaint();
  EXPECT_EQ(FindStrayFollower(*doc), nullptr);
  EXPECT_TRUE(doc->IsDirty());
  // The remaining window still works on what is left.
  Click(window.Grid().GetHandle(), CellAt(window.Grid(), 0, 0));
  EXPECT_TRUE(window.Grid().EditorOpen());
}

}  // namespace
}  // namespace groups_test

namespace groups_test {
namespace {

// Groups are written by name: after adding, renaming, moving and deleting
// in the window, a saved and reopened drawing has the same memberships.
TEST_F(GroupsWindowTest, EditedGroupsKeepTheirMembershipsThroughSaveAndReopen) {
  Group* walls = AddGroup("Stene");
  Group* gone = AddGroup("Odveč");
  lines[0]->AddToGroup(typeid(DLine), walls, &supervisor);
  lines[1]->AddToGroup(typeid(DLine), gone, &supervisor);
  GroupWindow& window = OpenWindow();
  window.AddRow();
  TypeAndEnter(*window.LeftList(), "Okna");
  window.AddRow();  // keeps its own name "Skupina 4"
  Key(window.LeftList()->Editor()->GetHandle(), "Esc", "\x1b");
  Group* windows = FindGroupByName(doc->groups, "Okna");
  Group* fourth = FindGroupByName(doc->groups, "Skupina 4");
  ASSERT_NE(windows, nullptr);
  ASSERT_NE(fourth, nullptr);
  lines[1]->AddToGroup(typeid(DLine), windows, &supervisor);
  lines[2]->AddToGroup(typeid(DLine), fourth, &supervisor);
  window.MoveRowUp(2);  // Okna before Odveč
  window.DeleteRow(2);  // Odveč
  const std::string path = (std::filesystem::temp_directory_path() / ("vexa-groups-" + std::to_string(getpid()) + ".DFT")).string();
  DwgStream* stream = FindDwgStream(NativeDrawingStreamId);
  ASSERT_NE(stream, nullptr);
  ASSERT_TRUE(stream->Write(path.c_str(), doc.get()));
  VexaDoc reread(nullptr);
  ASSERT_TRUE(stream->Read(path.c_str(), &reread));
  std::filesystem::remove(path);
  std::vector<std::string> order;
  for (Group* group = reread.groups.Head(); group; group = group->Next()) order.emplace_back(group->Name().CStr());
  EXPECT_EQ(order, (std::vector<std::string>{"Stene", "Okna", "Skupina 4"}));
  const DBlock* top = reread.OwnBlocks()->First();
  std::vector<std::string> memberships;
  for (const DObject* object = top->First(); object; object = object->Next()) {
    std::string names;
    for (const Group* group : object->Groups()) names += std::string(group->Name().CStr()) + ";";
    memberships.push_back(names);
  }
  EXPECT_EQ(memberships, (std::vector<std::string>{"Stene;", "Okna;", "Skupina 4;"}));
}

}  // namespace
}  // namespace groups_test

namespace groups_test {
namespace {

TEST_F(GroupsWindowTest, ColumnEdgesFollowTheMouseAlsoInAScrolledGrid) {
  AddGroup("G");
  GroupWindow& window = OpenWindow();
  GroupPropLB& grid = window.Grid();
  HWND hwnd = grid.GetHandle();
  auto rights = [&] {
    std::vector<int> r;
    for (const Column& column : grid.Columns()) r.push_back(column.right);
    return r;
  };
  auto drag = [&](int from, int to) {
    sim::MousePress(hwnd, {from, 5}, sim::Button::Left);
    sim::MouseMove(hwnd, {to, 5}, MK_LBUTTON);
    sim::MouseRelease(hwnd, {to, 5}, sim::Button::Left);
    platform::ProcessPendingMessages();
  };
  const std::vector<int> before = rights();
  // Pressing and releasing on an edge changes nothing and opens nothing.
  drag(before[0], before[0]);
  EXPECT_EQ(rights(), before);
  EXPECT_FALSE(grid.EditorOpen());
  // Widening the first column moves every later edge with it, until the
  // columns no longer fit and the grid scrolls.
  RECT client{};
  GetClientRect(hwnd, &client);
  const int to = client.right - 10;
  drag(before[0], to);
  const std::vector<int> widened = rights();
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(widened[i], before[i] + to - before[0]) << i;
  ASSERT_TRUE(IsWindowVisible(window.HScroll()->GetHandle()));
  // A column is never narrower than nothing: left of its left edge it stops.
  drag(widened[1] - grid.ScrollOffset(), widened[0] - grid.ScrollOffset() - 30);
  EXPECT_EQ(rights()[1], widened[0]);
  static_cast<GroupHScrollBar*>(window.HScroll())->MoveTo(40);
  ASSERT_EQ(grid.ScrollOffset(), 40);
  const int edge = rights()[2] - 40;
  drag(edge, edge + 15);
  EXPECT_EQ(rights()[2], edge + 15 + 40) << "the edge stays under the mouse";
}

TEST_F(GroupsWindowTest, TheNamesListPassesColumnKeysToTheGrid) {
  AddGroup("G");
  GroupWindow& window = OpenWindow();
  HWND names = window.LeftList()->GetHandle();
  Key(names, "Right");
  Key(names, "Right");
  EXPECT_EQ(window.Grid().CurrentColumn(), 2);
  Key(names, "Left");
  EXPECT_EQ(window.Grid().CurrentColumn(), 1);
  Key(names, "F2");
  EXPECT_TRUE(window.Grid().EditorOpen()) << "F2 edits the current cell";
  ASSERT_NE(window.Grid().Editor(), nullptr);
  HWND editor = window.Grid().Editor()->GetHandle();
  // Another window of the program may not take the focus from the editor:
  // a beep, and the editor keeps it.
  std::vector<UINT> beeps;
  std::vector<UINT>* previous = platform::SetBeepLog(&beeps);
  SetFocus(view->GetHandle());
  platform::ProcessPendingMessages();
  platform::SetBeepLog(previous);
  EXPECT_EQ(beeps.size(), 1u);
  EXPECT_TRUE(window.Grid().EditorOpen());
  EXPECT_TRUE(GetFocus() == editor || IsChild(editor, GetFocus()));
  // Moving to a list, or to another window inside the groups window,
  // commits it.
  SetFocus(names);
  platform::ProcessPendingMessages();
  EXPECT_FALSE(window.Grid().EditorOpen());
  Key(names, "F2");
  ASSERT_TRUE(window.Grid().EditorOpen());
  SetFocus(window.Buttons().GetHandle());
  platform::ProcessPendingMessages();
  EXPECT_FALSE(window.Grid().EditorOpen());
}

}  // namespace
}  // namespace groups_test

namespace groups_test {
namespace {

TEST_F(GroupsWindowTest, FreezingAGroupWithTheBoxOffStillFreezesItsMembers) {
  Group* group = AddGroup("G");
  lines[1]->AddToGroup(typeid(DLine), group, &supervisor);
  GroupWindow& window = OpenWindow();
  window.Buttons().CheckBox().Uncheck();
  GroupPropLB& grid = window.Grid();
  Click(grid.GetHandle(), CellAt(grid, ColumnOf(grid, 12), 0));
  ASSERT_TRUE(grid.EditorOpen());
  grid.Editor()->SendMessage(CB_SETCURSEL, 1);  // "Da"
  EXPECT_TRUE(grid.CloseEditor(UM_EDITOR_COMMIT));
  EXPECT_TRUE(lines[1]->IsFrozen());
  EXPECT_FALSE(lines[0]->IsFrozen());
  EXPECT_TRUE(doc->IsDirty());
}

}  // namespace
}  // namespace groups_test
