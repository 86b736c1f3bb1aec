/*
 * Tests the drawing view's right-button context menus, property pop-ups, symbol naming, undo under
 * a page filter, and marking by groups and kinds. ContextMenu is installed as the process-wide
 * pop-up menu responder, so a right click never waits on a real menu: it records what was offered
 * and returns a scripted command, which the view then runs. The fixture puts three lines on y = 50
 * and opens the view; Mark and Marks turn a string of '0' and '1' into the marks on those lines
 * and back. Popup finds the view's open PropertyFrame child. Each test that sets a global hook
 * (responder, choosers, command lists, page filter) resets it before it ends, because later tests
 * share it.
 */
#include <memory>
#include <string>
#include <vector>

#include "model/blocks/placement_bounds.h"
#include "model/groups/array_p_group.h"
#include "model/groups/group.h"
#include "model/objects/d_circle.h"
#include "model/properties/group_property.h"
#include "model/objects/d_symbol.h"
#include "model/objects/d_ref_point.h"
#include "model/properties/property_box.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_ids.h"
#include "model/properties/property_list_box.h"
#include "model/palette/color_item.h"
#include "platform/win/winctrl.h"
#include "platform/common_dialogs.h"
#include "platform/owl/command_enabler.h"
#include "platform/win/menu.h"
#include "platform/win/popup_menu.h"
#include "model/language_module.h"
#include "document/deleted_object.h"
#include "shell/command_group_list.h"
#include "shell/mark_choosers.h"
#include "tests/platform/recorded_boxes.h"
#include "shell/palette_lists.h"
#include "shell/program_messages.h"
#include "tests/common/block_chains.h"
#include "tests/shell/drawing_view_fixture.h"

namespace view_test {
namespace {

// Answers the context menu with a command and remembers what it offered.
class ContextMenu : public platform::PopupMenuResponder {
 public:
  // Called in place of showing the menu. It counts the showing, keeps the first item's id to tell
  // the two pop-ups apart, and returns choice as the command picked.
  UINT Choose(HMENU menu, HWND, POINT) override {
    ++shown;
    firstItem = GetMenuItemID(menu, 0);
    // GetMenuState gives -1 when the menu has no item 635, as in the pop-up without marked
    // objects, so propertiesEnabled keeps the value from the last menu that had the item.
    const UINT state = GetMenuState(menu, 635, MF_BYCOMMAND);
    if (state != static_cast<UINT>(-1)) propertiesEnabled = !(state & (MF_GRAYED | MF_DISABLED));
    return choice;
  }
  int shown = 0;
  UINT firstItem = 0;
  bool propertiesEnabled = false;
  UINT choice = 0;
};

// Only the first item's id is compared, to tell which of the two context pop-ups the view opened.
constexpr UINT kMarkedFirst = 616;    // "Briši": the pop-up with objects marked
constexpr UINT kUnmarkedFirst = 406;  // "Na odložišče": the pop-up without

class ViewPopups : public DrawingViewTest {
 protected:
  void SetUp() override {
    DrawingViewTest::SetUp();
    supervisor.Register(DCircleDescriptor());
    // The lines run from x 20 to 40, 60 to 80 and 100 to 120, so (30, 50), (70, 50) and (110, 50)
    // each hit one line, and the 20-unit gaps hit none.
    for (int i = 0; i < 3; ++i) lines[i] = AddLine(VPt(20 + 40 * i, 50), VPt(40 + 40 * i, 50));
    Open(401, 200);
    // The previous responder is kept so that TearDown can put it back, since the responder is
    // shared by the whole process.
    previous = platform::SetPopupMenuResponder(&menu);
  }
  void TearDown() override {
    platform::SetPopupMenuResponder(previous);
    DrawingViewTest::TearDown();
  }
  owl::TPoint At(double x, double y) const { return view->WorldToScreen(VPt(x, y)); }
  // Press and release at one point, then the queue is emptied so that the marking and the menu
  // have happened before the caller checks them.
  void RightClick(owl::TPoint p) {
    sim::MousePress(Hwnd(), {p.x, p.y}, sim::Button::Right);
    sim::MouseRelease(Hwnd(), {p.x, p.y}, sim::Button::Right);
    platform::ProcessPendingMessages();
  }
  // The list is flushed first so that the string gives the whole selection: "010" marks lines[1]
  // alone, and a shorter string leaves the rest unmarked.
  void Mark(const std::string& flags) {
    view->marked.Flush();
    for (size_t i = 0; i < flags.size(); ++i)
      if (flags[i] == '1') view->marked.Append(lines[i]);
  }
  // Reads each line's own marked flag, not the view's list, so it shows what the view actually set
  // on the objects.
  std::string Marks() const {
    std::string s;
    for (DLine* line : lines) s += line->IsMarked() ? '1' : '0';
    return s;
  }
  // The open pop-up frame of the view, or null.
  PropertyFrame* Popup() const {
    // Returns the first PropertyFrame among the view's children, or null when none is open.
    for (owl::TWindow* child : view->GetChildren())
      if (auto* frame = dynamic_cast<PropertyFrame*>(child)) return frame;
    return nullptr;
  }
  std::string Caption(owl::TWindow* window) const {
    char text[128] = {};
    GetWindowText(window->GetHandle(), text, sizeof text);
    return text;
  }

  ContextMenu menu;
  platform::PopupMenuResponder* previous = nullptr;
  DLine* lines[3] = {};
};

TEST_F(ViewPopups, RightButtonMarksWhatItHitsAndOpensTheMatchingContextMenu) {
  // px is one screen pixel in drawing units. The cases at 15 px and 18 px above lines[0] place the
  // pick radius between those two distances.
  const double px = 1 / view->scale;
  struct Case {
    const char* name;
    const char* before;
    VPt at;
    const char* after;
    UINT firstItem;
  };
  const Case cases[] = {
      {"empty space clears the selection", "010", VPt(70, 80), "000", kUnmarkedFirst},
      {"an unmarked object is marked alone", "101", VPt(70, 50), "010", kMarkedFirst},
      {"a marked object keeps the selection", "110", VPt(30, 50), "110", kMarkedFirst},
      {"within the pick radius", "000", VPt(30, 50 + 15 * px), "100", kMarkedFirst},
      {"beyond it", "100", VPt(30, 50 + 18 * px), "000", kUnmarkedFirst},
  };
  // The last case opens the pop-up without item 635, so after the loop propertiesEnabled still
  // holds what the "within the pick radius" case offered, with lines[0] marked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mark(c.before);
    menu.shown = 0;
    RightClick(At(c.at.x, c.at.y));
    EXPECT_EQ(Marks(), c.after);
    EXPECT_EQ(menu.shown, 1);
    EXPECT_EQ(menu.firstItem, c.firstItem);
  }
  // The view's enablers set the items: properties need marked objects.
  EXPECT_TRUE(menu.propertiesEnabled);
  // After the last case nothing is marked. This click at (70, 50) marks lines[1] alone, and the
  // back bitmap must show it in red at that pixel.
  const owl::TPoint red = At(70, 50);
  RightClick(red);
  EXPECT_EQ(BackPixel(red.x, red.y), RGB(255, 0, 0)) << "the object marked by the right button shows marked";
}

TEST_F(ViewPopups, TheContextMenusItemsFollowTheStencilsThatCarryThem) {
  // Properties are an editing command of the palette's list: on a drawing
  // opened for viewing only they are greyed, marked objects or not.
  MCommandGroupList lists;
  // The view's enablers look up the palette lists through this global slot, so it is set before
  // the menu is initialised and cleared at the end.
  lists.Adopt(MakeEditingCommandList({}));
  VexaView::CommandLists() = &lists;
  Mark("100");
  HMENU context = LoadMenu(Vexa::LanguageModuleForTexts(), MAKEINTRESOURCE(603));
  ASSERT_NE(context, nullptr);
  HMENU marked = GetSubMenu(context, 0);
  auto greyed = [&] { return (GetMenuState(marked, 635, MF_BYCOMMAND) & MF_GRAYED) != 0; };
  // Sending WM_INITMENUPOPUP directly lets the view's enablers set the item states without showing
  // the menu.
  view->HandleMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(marked), 0);
  EXPECT_FALSE(greyed());
  // Locking the drawing greys item 635 even though lines[0] is still marked.
  doc->editingAllowed = 0;
  view->HandleMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(marked), 0);
  EXPECT_TRUE(greyed());
  DestroyMenu(context);
  VexaView::CommandLists() = nullptr;
}

TEST_F(ViewPopups, ALockedDrawingOpensNoContextMenu) {
  // With editing not allowed, the right click neither shows a menu nor marks: the fixture's empty
  // selection stays "000".
  doc->editingAllowed = 0;
  RightClick(At(30, 50));
  EXPECT_EQ(menu.shown, 0);
  EXPECT_EQ(Marks(), "000");
}

TEST_F(ViewPopups, PropertiesOfTheMarkedObjectsAreEditedTogether) {
  // Chosen from the context menu over a marked line.
  Mark("110");
  // The responder answers with 635, so the view opens the properties of the selection after the
  // click.
  menu.choice = 635;
  // (30, 50) hits lines[0], which is already marked, so the selection "110" stays and the pop-up
  // covers both lines.
  RightClick(At(30, 50));
  PropertyFrame* frame = Popup();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(view->OpenPopupList(), nullptr);
  EXPECT_EQ(Caption(frame), "Črta (več)");
  // A second pop-up does not open while one is.
  PropertyList* rows = view->OpenPopupList();
  // A second Properties command while the pop-up is open leaves the same row list in place.
  view->HandleMessage(WM_COMMAND, 635, 0);
  EXPECT_EQ(view->OpenPopupList(), rows);
  // The two ends differ, so the row is clear; a new end goes to both.
  PropertyBox* end = rows->Find(prop::LineEnd.id);
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->IsClear());
  const VPt newEnd(5, 5);
  // The row is pointed at (5, 5); OK writes it to both marked lines, so lines[0].t2.x and
  // lines[1].t2.y become 5 while lines[2] keeps x 120.
  end->Rebind(&newEnd);
  doc->SetDirty(false);
  // After OK, the queue is emptied so the frame is gone and the view has dropped its row list
  // before the checks.
  frame->ListBox()->CloseWithOk();
  platform::ProcessPendingMessages();
  EXPECT_EQ(view->OpenPopupList(), nullptr);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(lines[0]->t2.x, 5);
  EXPECT_EQ(lines[1]->t2.y, 5);
  EXPECT_EQ(lines[2]->t2.x, 120) << "an unmarked line keeps its end";
  EXPECT_EQ(lines[0]->t1.x, 20) << "an unchanged row writes nothing";
  EXPECT_TRUE(doc->IsDirty());
}

TEST_F(ViewPopups, MixedKindsKeepOnlyTheSharedRowsAndCancelWritesNothing) {
  // The circle at (100, 80) with radius 5 is a second kind of object, 30 units from lines[2].
  auto* circle = static_cast<DCircle*>(sheet->Add(std::make_unique<DCircle>()));
  circle->centre = VPt(100, 80);
  circle->radius = 5;
  Mark("100");
  view->marked.Append(circle);
  view->HandleMessage(WM_COMMAND, 635, 0);
  PropertyFrame* frame = Popup();
  ASSERT_NE(frame, nullptr);
  // A circle and a line together get the general caption instead of a kind's title.
  EXPECT_EQ(Caption(frame), "LASTNOSTI");
  PropertyList* rows = view->OpenPopupList();
  EXPECT_EQ(rows->Find(prop::LineEnd.id), nullptr) << "a circle has no end point";
  EXPECT_NE(rows->Find(prop::LineWidth.id), nullptr);
  // Cancel is posted and processed, and lines[0] keeps its end at x 40.
  frame->PostMessage(WM_COMMAND, PropertyFrame::kCancel);
  platform::ProcessPendingMessages();
  EXPECT_EQ(view->OpenPopupList(), nullptr);
  EXPECT_EQ(lines[0]->t2.x, 40);
  // One line alone: its own title, nothing more.
  Mark("001");
  view->HandleMessage(WM_COMMAND, 635, 0);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Caption(Popup()), "Črta");
}

TEST_F(ViewPopups, ChosenGroupsOfferTheirValuesToTheGroupRows) {
  Group red("Rdeče");
  // Only red holds property 10, as an int16 of 3; plain holds none.
  ASSERT_NE(red.SetProperty(10, new int16_t(3), true), nullptr);
  Group plain("Brez barve");
  Mark("100");
  view->HandleMessage(WM_COMMAND, 635, 0);
  ASSERT_NE(Popup(), nullptr);
  auto* colour = dynamic_cast<UniGroupProp*>(view->OpenPopupList()->Find(10));
  ASSERT_NE(colour, nullptr);
  // Before any group is chosen, the line holds its own value for row 10.
  EXPECT_TRUE(colour->IsOnOwn());
  ArrayPGroup chosen;
  // plain comes first in the choice but has no property 10, so the row takes red's as the first
  // group that holds one.
  chosen.Append(&plain);
  chosen.Append(&red);
  Popup()->ListBox()->SendMessage(UM_GROUPS_CHOSEN, 0, reinterpret_cast<LPARAM>(&chosen));
  EXPECT_EQ(colour->Current(), red.GetProperty(10)) << "the first new group that holds a colour";
  EXPECT_TRUE(colour->IsModified());
  EXPECT_EQ(colour->Groups().Count(), 2);
  Popup()->ListBox()->CloseWithOk();
  platform::ProcessPendingMessages();
  // The line ends up referring to red's property itself, compared by pointer, and not to a copy of
  // 3.
  EXPECT_EQ(lines[0]->color.Value(), red.GetProperty(10)) << "the line follows the group's colour";
}

TEST_F(ViewPopups, TheLetterANamesTheMarkedObjectsAsASymbolAtTheirReferencePoint) {
  // Without marked objects the letter does nothing.
  view->HandleMessage(WM_CHAR, 'a', 0);
  EXPECT_EQ(Popup(), nullptr);
  // The marked reference point at (60, 40) gives the place where the new symbol goes.
  auto* ref = static_cast<DRefPoint*>(sheet->Add(std::make_unique<DRefPoint>(VPt(60, 40))));
  Mark("011");
  view->marked.Append(ref);
  view->HandleMessage(WM_CHAR, 'A', 0);
  PropertyFrame* frame = Popup();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(Caption(frame), "Simbol");
  // Row 0 of the symbol pop-up is the name row.
  PropertyBox* name = frame->ListBox()->RowAt(0);
  ASSERT_NE(name, nullptr);
  const Vexa::String typed("Vijak");
  name->Rebind(&typed);
  frame->ListBox()->CloseWithOk();
  platform::ProcessPendingMessages();
  EXPECT_STREQ(view->symbolName.CStr(), "Vijak");
  // The marked objects now make up a new block that a symbol places.
  EXPECT_TRUE(view->marked.IsEmpty());
  // lines[1] has left the sheet, so its owner is the new block; lines[0] was not marked and stays.
  XBlock* block = lines[1]->Owner() == sheet ? nullptr : static_cast<XBlock*>(lines[1]->Owner());
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(block->name.CStr(), "Vijak");
  // Three members: lines[1], lines[2] and the reference point.
  EXPECT_EQ(block->Count(), 3);
  EXPECT_EQ(lines[2]->Owner(), block);
  EXPECT_EQ(lines[0]->Owner(), sheet);
  auto* symbol = dynamic_cast<DSymbol*>(sheet->Members().Tail());
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Block(), block);
  // The symbol is placed at the reference point: position x is 60 and base y is 40.
  EXPECT_EQ(symbol->position.x, 60);
  EXPECT_EQ(symbol->base.y, 40);
}

TEST_F(ViewPopups, TheViewsAcceleratorsAndTheLetterAReachTheirCommands) {
  owl::TApplication app{"vexaCAD"};  // keys pass its accelerator filter
  // Presses the modifier around the key, releases both in reverse order, then empties the queue so
  // the command has run.
  auto key = [&](const char* name, const char* text = "", const char* modifier = nullptr) {
    if (modifier) sim::KeyPress(Hwnd(), modifier);
    sim::KeyPress(Hwnd(), name, text);
    sim::KeyRelease(Hwnd(), name);
    if (modifier) sim::KeyRelease(Hwnd(), modifier);
    platform::ProcessPendingMessages();
  };
  // F7 turns the grid on.
  key("F7");
  EXPECT_EQ(doc->grid.active, 1);
  key("Ctrl+A", "", "Control");
  EXPECT_EQ(Marks(), "111");
  // With all three lines marked, a plain 'a' opens the symbol name pop-up.
  key("A", "a");
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Caption(Popup()), "Simbol");
}

TEST_F(ViewPopups, DefaultPropertiesEditTheDocumentsDefaultObject) {
  doc->SetDirty(false);
  // Command 753 opens the document's default properties.
  view->HandleMessage(WM_COMMAND, 753, 0);
  PropertyFrame* frame = Popup();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(Caption(frame), "Privzete lastnosti");
  // While the pop-up is open, the default object hangs under the sheet so the group rows can find
  // the drawing's groups; closing it sets the owner back to null.
  EXPECT_EQ(doc->defaultObject.Owner(), sheet) << "the group rows find the drawing";
  frame->PostMessage(WM_COMMAND, PropertyFrame::kCancel);
  platform::ProcessPendingMessages();
  EXPECT_EQ(view->OpenPopupList(), nullptr);
  EXPECT_EQ(doc->defaultObject.Owner(), nullptr);
  EXPECT_FALSE(doc->IsDirty()) << "a cancelled pop-up changes nothing";
  // OK with a changed width writes it into the default object, and the
  // drawing, which keeps its defaults, is modified.
  doc->SetDirty(false);
  view->HandleMessage(WM_COMMAND, 753, 0);
  ASSERT_NE(Popup(), nullptr);
  PropertyBox* width = view->OpenPopupList()->Find(prop::LineWidth.id);
  ASSERT_NE(width, nullptr);
  // The width row is a group-or-own row, so it can follow a group's value.
  auto* own = dynamic_cast<UniGroupProp*>(width);
  ASSERT_NE(own, nullptr);
  Group wide("Debele");
  ASSERT_NE(wide.SetProperty(256, new double(0.7), true), nullptr);
  // Setting the current value and the modified flag stands for a user's choice in the row.
  own->SetCurrent(wide.GetProperty(256));
  own->SetModified(true);
  Popup()->ListBox()->CloseWithOk();
  platform::ProcessPendingMessages();
  // After OK, the default width reads 0.7 through the group's property.
  EXPECT_EQ(*doc->defaultObject.width.Value(), 0.7);
  EXPECT_TRUE(doc->IsDirty());
  // The default width is turned into an own value before the local group wide, whose property it
  // follows, is destroyed.
  doc->defaultObject.width.Ref().MakeOwn();
}

TEST_F(ViewPopups, NewObjectsTakeTheDefaultsAsHeldAndTheShownPagesGroup) {
  Group thin("Tanke");
  ASSERT_NE(thin.SetProperty(256, new double(0.25), true), nullptr);
  Group page("Stran 1");
  // Defaults: colour 7 held as an own value, width following thin's property 256, and membership
  // in thin.
  doc->defaultObject.color.SetOwn(7);
  doc->defaultObject.width.Follow(thin.GetProperty(256));
  doc->defaultObject.Groups().Append(&thin);
  view->pageFilter = &page;
  DLine* line = AddLine(VPt(0, 0), VPt(10, 10));
  // ApplyDefaults copies the own colour, keeps the width following thin, and adds the shown page,
  // so the line ends up in two groups.
  view->ApplyDefaults(*line);
  EXPECT_TRUE(line->color.IsOwn());
  EXPECT_EQ(*line->color.Value(), 7);
  EXPECT_FALSE(line->width.IsOwn()) << "a default that follows a group stays followed";
  EXPECT_EQ(line->width.Value(), thin.GetProperty(256));
  EXPECT_TRUE(line->Groups().Contains(&thin));
  EXPECT_TRUE(line->Groups().Contains(&page));
  EXPECT_EQ(line->Groups().Count(), 2);
  view->pageFilter = nullptr;
}

// The pop-up closes itself when another window takes the focus and is gone
// before its closing message arrives; that message, and the page change's
// one after it, look among the view's windows (here a groups window's
// stand-in) for a pop-up that is no more.
TEST_F(ViewPopups, APopUpThatClosedItselfIsNotAskedAboutAfterwards) {
  // A visible child window of the view stands in for a groups window among the view's children.
  auto* other = new owl::TWindow(view.get(), "");
  other->Attr.Style = WS_CHILD | WS_VISIBLE;
  ASSERT_TRUE(other->Create());
  // Runs once for default properties (753) and once for properties (635).
  for (UINT command : {753u, 635u}) {
    Mark("100");
    view->HandleMessage(WM_COMMAND, command, 0);
    PropertyFrame* frame = Popup();
    ASSERT_NE(frame, nullptr) << command;
    // Focus goes to the pop-up's list and then back to the view; the pop-up closes itself when it
    // loses focus.
    SetFocus(frame->ListBox()->GetHandle());
    platform::ProcessPendingMessages();
    SetFocus(Hwnd());
    platform::ProcessPendingMessages();
    EXPECT_EQ(Popup(), nullptr) << command << ": the focus left, the pop-up closed";
    EXPECT_EQ(view->OpenPopupList(), nullptr) << command;
    // The closing message comes after the frame is gone, so the view must find no pop-up to ask.
    view->HandleMessage(UM_DEFAULTSPOPUP_CLOSED, 1, 0);
  }
}

TEST_F(ViewPopups, AViewClosedWithAPopUpOpenTakesThePopUpDown) {
  Mark("100");
  view->HandleMessage(WM_COMMAND, 635, 0);
  ASSERT_NE(Popup(), nullptr);
  // The view goes while its pop-up is open; emptying the queue afterwards delivers whatever the
  // frame's closing left pending.
  view.reset();
  platform::ProcessPendingMessages();
}

// ---- Names of symbols, property changes, undo, marking by groups and kinds ----

TEST_F(ViewPopups, SymbolNamesThatAreEmptyOrTakenAreAskedForAgain) {
  // Message boxes are recorded here instead of being shown, so each refusal can be counted.
  RecordedBoxes boxes;
  // "Vijak" already exists in the own library, so that name is taken.
  doc->masterList.EnsureOwnLibrary().NewBlock("Vijak");
  Mark("110");
  auto name = [&](const char* text) {
    PropertyFrame* frame = Popup();
    ASSERT_NE(frame, nullptr);
    const Vexa::String typed(text);
    frame->ListBox()->RowAt(0)->Rebind(&typed);
    frame->ListBox()->CloseWithOk();
    platform::ProcessPendingMessages();
  };
  view->HandleMessage(WM_COMMAND, 632, 0);
  // A second symbol command while the name pop-up is open opens no second frame.
  view->HandleMessage(WM_COMMAND, 632, 0);  // one pop-up at a time
  int frames = 0;
  for (owl::TWindow* child : view->GetChildren()) frames += dynamic_cast<PropertyFrame*>(child) != nullptr;
  EXPECT_EQ(frames, 1);
  // An empty name and a taken name each give one box, and after each refusal a name pop-up is
  // there again for the next try.
  name("");
  name("Vijak");
  EXPECT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(lines[0]->Owner(), sheet) << "nothing made of a refused name";
  // A free name makes the block with no new box, moves lines[0] into it and closes the pop-up.
  name("Matica");
  EXPECT_EQ(boxes.shown.size(), 2u);
  ASSERT_NE(lines[0]->Owner(), sheet);
  EXPECT_STREQ(static_cast<XBlock*>(lines[0]->Owner())->name.CStr(), "Matica");
  EXPECT_EQ(Popup(), nullptr);
}

// A symbol of marked objects nests one level deeper than they do: as deep as
// a drawing may, and no deeper, so that the drawing reads back whole.
TEST_F(ViewPopups, ASymbolIsMadeOnlyAsDeepAsADrawingMayNest) {
  RecordedBoxes boxes;
  // With MaxNesting - 1 levels the new symbol adds one level and reaches MaxNesting, so it is
  // made. With MaxNesting levels it would exceed the limit: the placed symbol stays on the sheet
  // and one box is shown. The box count is not reset between passes, so the expected 0 and then 1
  // are running totals.
  for (const int levels : {MaxNesting - 1, MaxNesting}) {
    SCOPED_TRACE(levels);
    const std::string name = "N" + std::to_string(levels);
    test_chains::AddBlockChain(*doc, levels, 1);
    // The chain's placed symbol is the sheet's last member, and it alone is marked.
    auto* placed = static_cast<DSymbol*>(sheet->Members().Tail());
    view->marked.Flush();
    view->marked.Append(placed);
    view->HandleMessage(WM_COMMAND, 632, 0);
    PropertyFrame* frame = Popup();
    ASSERT_NE(frame, nullptr);
    const Vexa::String typed(name.c_str());
    frame->ListBox()->RowAt(0)->Rebind(&typed);
    frame->ListBox()->CloseWithOk();
    platform::ProcessPendingMessages();
    const bool fits = levels + 1 <= MaxNesting;
    EXPECT_EQ(placed->Owner() == sheet, !fits);
    EXPECT_EQ(doc->OwnBlocks()->FindHeldBlock(name.c_str()) != nullptr, fits);
    EXPECT_EQ(boxes.shown.size(), fits ? 0u : 1u);
  }
}

TEST_F(ViewPopups, APropertyChangeReachesTheAutosaveCopy) {
  Group red("Rdeče");
  ASSERT_NE(red.SetProperty(10, new int16_t(3), true), nullptr);
  doc->SetDirty(false);
  // Precondition: the document counts as autosaved before the change.
  ASSERT_TRUE(doc->IsAutoSaved());
  Mark("100");
  view->HandleMessage(WM_COMMAND, 635, 0);
  ASSERT_NE(Popup(), nullptr);
  auto* colour = dynamic_cast<UniGroupProp*>(view->OpenPopupList()->Find(10));
  ASSERT_NE(colour, nullptr);
  ArrayPGroup chosen;
  chosen.Append(&red);
  // Choosing red for row 10 and pressing OK changes lines[0]'s colour.
  Popup()->ListBox()->SendMessage(UM_GROUPS_CHOSEN, 0, reinterpret_cast<LPARAM>(&chosen));
  Popup()->ListBox()->CloseWithOk();
  platform::ProcessPendingMessages();
  EXPECT_TRUE(doc->IsDirty());
  // The change clears the autosaved state as well as setting the document dirty.
  EXPECT_FALSE(doc->IsAutoSaved()) << "the next autosave writes the change";
}

TEST_F(ViewPopups, UndoDrawsOnlyWhatThisPageShows) {
  Group first("Stran 1"), second("Stran 2");
  lines[0]->Groups().Append(&first);
  lines[1]->Groups().Append(&second);
  view->pageFilter = &first;
  for (int i : {0, 1}) {
    // Clearing Live and setting NotSaved makes each line look deleted; its DeletedObject record
    // lets the undo bring it back.
    lines[i]->flags = static_cast<uint16_t>((lines[i]->flags & ~DObject::Live) | DObject::NotSaved);
    doc->undoList.Append(new DeletedObject(lines[i], 7));
  }
  // A full re-render first leaves the deleted lines out of the back bitmap, so the pixel on
  // lines[1] starts white.
  view->reRender = true;
  Repaint();
  const owl::TPoint onFirst = At(30, 50), onSecond = At(70, 50);
  ASSERT_EQ(BackPixel(onSecond.x, onSecond.y), RGB(255, 255, 255));
  // Undo (600) takes both records off the list, but under the filter for page "Stran 1" only
  // lines[0] is drawn back.
  view->HandleMessage(WM_COMMAND, 600, 0);
  EXPECT_TRUE(doc->undoList.IsEmpty());
  EXPECT_NE(BackPixel(onFirst.x, onFirst.y), RGB(255, 255, 255));
  EXPECT_EQ(BackPixel(onSecond.x, onSecond.y), RGB(255, 255, 255)) << "the other page's line stays off this page";
  view->pageFilter = nullptr;
}

// A drawing protected in this run (objects still marked, a delete still on
// the undo list) is only viewed: neither the undo nor a symbol changes it.
TEST_F(ViewPopups, ALockedDrawingNeitherUndoesADeleteNorMakesASymbol) {
  // lines[2] looks deleted and has an undo record, while lines[0] and lines[1] are marked, just
  // before the lock.
  lines[2]->flags = static_cast<uint16_t>((lines[2]->flags & ~DObject::Live) | DObject::NotSaved);
  doc->undoList.Append(new DeletedObject(lines[2], 0));
  Mark("110");
  doc->editingAllowed = 0;
  // Asks the view's command enabler directly whether a command would be enabled.
  const auto enabled = [&](UINT id) {
    owl::TCommandEnabler enabler(id);
    static_cast<owl::TWindow&>(*view).EvCommandEnable(enabler);
    return enabler.IsEnabled();
  };
  EXPECT_FALSE(enabled(600));
  EXPECT_FALSE(enabled(632));
  // Sending the commands anyway changes nothing: lines[2] stays deleted and its record stays on
  // the list.
  view->HandleMessage(WM_COMMAND, 600, 0);
  EXPECT_FALSE(lines[2]->IsLive());
  EXPECT_EQ(doc->undoList.Count(), 1);
  view->HandleMessage(WM_COMMAND, 632, 0);
  EXPECT_EQ(Popup(), nullptr);
  view->symbolName.Assign("Vijak");
  // A symbol name confirmed after the lock still makes no block, so lines[0] stays on the sheet.
  view->HandleMessage(UM_SYMBOLNAME_CLOSED, 1, 0);  // a name asked before the lock
  EXPECT_EQ(lines[0]->Owner(), sheet);
  // Unlocking enables both commands again.
  doc->editingAllowed = 1;
  EXPECT_TRUE(enabled(600));
  EXPECT_TRUE(enabled(632));
}

// Chooses what it is told, as a user would in the choosers.
class ScriptedChoosers : public GroupsChooser, public KindsChooser {
 public:
  // Each chooser gives back the scripted choice and returns confirm; false stands for a cancelled
  // chooser.
  bool Choose(owl::TWindow*, const owl::TPoint&, GroupList&, std::vector<Group*>& chosen) override {
    chosen = groups;
    return confirm;
  }
  bool Choose(owl::TWindow*, const owl::TPoint&, std::vector<const ObjectDescriptor*>& chosen) override {
    chosen = kinds;
    return confirm;
  }
  std::vector<Group*> groups;
  std::vector<const ObjectDescriptor*> kinds;
  bool confirm = true;
};

TEST_F(ViewPopups, MarkingByGroupsAndKindsTakesOnlyWhatABandCouldMark) {
  Group chosen("Izbrana"), page("Stran");
  doc->groups.Append(new Group("Druga"));
  DLine* extra[3] = {AddLine(VPt(10, 10), VPt(20, 10)), AddLine(VPt(10, 20), VPt(20, 20)),
                     AddLine(VPt(10, 30), VPt(20, 30))};
  auto* circle = static_cast<DCircle*>(sheet->Add(std::make_unique<DCircle>()));
  circle->centre = VPt(100, 80);
  circle->radius = 5;
  // lines[0], lines[1], extra[0], extra[1] and the circle are both chosen and on the page. The
  // rest differ in one way each: lines[2] is not chosen, extra[2] is not on the page, extra[0] is
  // hidden and extra[1] is frozen.
  for (DObject* object : {static_cast<DObject*>(lines[0]), static_cast<DObject*>(lines[1]),
                          static_cast<DObject*>(extra[0]), static_cast<DObject*>(extra[1]),
                          static_cast<DObject*>(circle)}) {
    object->Groups().Append(&chosen);
    object->Groups().Append(&page);
  }
  lines[2]->Groups().Append(&page);                 // on the page, not chosen
  extra[2]->Groups().Append(&chosen);               // chosen, another page
  extra[0]->visibility.SetOwn(0);                   // hidden
  extra[1]->flags |= DObject::Frozen;               // frozen
  view->pageFilter = &page;
  ScriptedChoosers choosers;
  choosers.groups = {&chosen};
  choosers.kinds = {supervisor.Descriptors().Find(typeid(DLine))};
  // Order of the marks: lines[0], lines[1], lines[2], extra[0], extra[1], extra[2], circle.
  auto markedNow = [&] {
    std::string s;
    for (DObject* o : {static_cast<DObject*>(lines[0]), static_cast<DObject*>(lines[1]),
                       static_cast<DObject*>(lines[2]), static_cast<DObject*>(extra[0]),
                       static_cast<DObject*>(extra[1]), static_cast<DObject*>(extra[2]),
                       static_cast<DObject*>(circle)})
      s += o->IsMarked() ? '1' : '0';
    return s;
  };
  // Without choosers the commands do nothing.
  Mark("001");
  // Without choosers installed, command 752 leaves the selection as it was.
  view->HandleMessage(WM_COMMAND, 752, 0);
  EXPECT_EQ(markedNow(), "0010000");
  SetGroupsChooser(&choosers);
  SetKindsChooser(&choosers);
  // By group, the selection is replaced by "1100001": lines[2] is not chosen, extra[0] is hidden,
  // extra[1] is frozen and extra[2] is off the page.
  view->HandleMessage(WM_COMMAND, 752, 0);
  EXPECT_EQ(markedNow(), "1100001");
  // By kind DLine, the selection becomes the three fixture lines on the page; the circle and the
  // hidden, frozen or off-page lines drop out.
  view->HandleMessage(WM_COMMAND, 757, 0);
  EXPECT_EQ(markedNow(), "1110000");
  choosers.confirm = false;
  view->HandleMessage(WM_COMMAND, 752, 0);
  EXPECT_EQ(markedNow(), "1110000") << "a cancelled chooser changes nothing";
  SetGroupsChooser(nullptr);
  SetKindsChooser(nullptr);
  view->pageFilter = nullptr;
}

// A line low on the screen: its pop-up's colour row drops the palette where
// every entry can be reached with the mouse, over the row when there is no
// room below, whether the own colour's list or the choice of group and own
// value drops.
TEST_F(ViewPopups, AColourListLowOnTheScreenOpensWhereEveryEntryCanBeReached) {
  // The palette gets exactly 11 entries, so the own colour's list has 11 rows.
  doc->palette.Flush();
  for (const char* name : {"Rdeča", "Rumena", "Zelena", "Sinja", "Modra", "Vijolična", "Črna", "Temno siva",
                           "Svetlo siva", "Rjava", "Oranžna"})
    doc->palette.Append(ColorItem(RGB(128, 128, 128), name));
  auto* layer = new Group("Plast");
  doc->groups.Append(layer);
  ASSERT_NE(layer->SetProperty(prop::Color.id, new int16_t(4), true), nullptr);
  // A layer group holding colour 4 lets lines[1]'s colour row offer a choice between the group and
  // its own value.
  lines[1]->AddToGroup(typeid(DLine), layer, &supervisor);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // The line sits 150 pixels above the screen's bottom edge.
  const owl::TPoint onLine = At(70, 50);
  // The window is moved so that the client point on lines[1] lies 150 pixels above the screen's
  // bottom edge.
  MoveWindow(Hwnd(), 0, screenHeight - 150 - onLine.y, Client().right, Client().bottom, TRUE);
  platform::ProcessPendingMessages();
  struct Case {
    const char* name;
    int x;  // from the value column's left
    size_t entries;
    bool above;  // no room for the list below its field
  };
  // A click 60 pixels into the value column drops the own colour's 11 entries, with no room below;
  // a click 10 pixels in drops the 2-entry choice of group or own value, which fits below.
  for (const Case& c : {Case{"the own colour", 60, 11u, true}, Case{"group or own", 10, 2u, false}}) {
    SCOPED_TRACE(c.name);
    menu.choice = 635;
    RightClick(At(70, 50));
    PropertyFrame* frame = Popup();
    ASSERT_NE(frame, nullptr);
    PropertyListBox& rows = *frame->ListBox();
    int colour = -1;
    // Finds the colour row's index by its id; -1 means the row is missing.
    for (int i = 0; rows.RowAt(i); ++i)
      if (rows.RowAt(i)->Id() == prop::Color.id) colour = i;
    ASSERT_GE(colour, 0);
    RECT row{};
    rows.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(colour), reinterpret_cast<LPARAM>(&row));
    // Clicks the middle of the colour row, c.x pixels right of where the value column starts.
    const POINT at{rows.NameColumnWidth() + c.x, (row.top + row.bottom) / 2};
    sim::MousePress(rows.GetHandle(), at, sim::Button::Left);
    sim::MouseRelease(rows.GetHandle(), at, sim::Button::Left);
    platform::ProcessPendingMessages();
    ASSERT_NE(rows.Editor(), nullptr);
    COMBOBOXINFO info{};
    // The click leaves a combo box editor; its dropped list window is what the checks measure.
    ASSERT_TRUE(GetComboBoxInfo(rows.Editor()->GetHandle(), &info));
    ASSERT_NE(info.hwndList, nullptr);
    ASSERT_EQ(SendMessage(info.hwndList, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(c.entries));
    RECT list{}, field{};
    GetWindowRect(info.hwndList, &list);
    GetWindowRect(rows.Editor()->GetHandle(), &field);
    EXPECT_GE(list.top, 0);
    EXPECT_LE(list.bottom, screenHeight) << "the list runs off the screen";
    EXPECT_LE(list.right, screenWidth);
    // Without room below, the list's bottom meets the field's top; otherwise the list's top meets
    // the field's bottom.
    if (c.above) {
      EXPECT_EQ(list.bottom, field.top) << "no room below: the list opens over the field";
    } else {
      EXPECT_EQ(list.top, field.bottom);
    }
    // Each entry shows whole in the list, or the list has a scroll bar.
    RECT client{}, last{};
    GetClientRect(info.hwndList, &client);
    // If the last entry's rectangle ends below the client area, the list must have a vertical
    // scroll bar.
    SendMessage(info.hwndList, LB_GETITEMRECT, c.entries - 1, reinterpret_cast<LPARAM>(&last));
    const bool scrolls = (GetWindowLongPtr(info.hwndList, GWL_STYLE) & WS_VSCROLL) != 0;
    EXPECT_TRUE(last.bottom <= client.bottom || scrolls);
    // Each case is cancelled so that the next one opens a fresh pop-up.
    frame->PostMessage(WM_COMMAND, PropertyFrame::kCancel);
    platform::ProcessPendingMessages();
    ASSERT_EQ(Popup(), nullptr);
  }
}

}  // namespace
}  // namespace view_test
