// Group values that go while something still holds them: a cell editor of a
// second groups window, the property pop-up of a view, a groups window of a
// drawing that closes. Each is driven by clicks and keys as the user does
// it and drawn afterwards; under the sanitizers a holder left behind writes
// or reads freed memory.
#include <memory>

#include "model/groups/group_list.h"
#include "model/geometry_constants.h"
#include "model/objects/d_circle.h"
#include "model/objects/line_descriptors.h"
#include "model/objects/group_followers.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_list_box.h"
#include "tests/dialogs/groups_fixture.h"

namespace groups_test {
namespace {

constexpr UINT kProperties = 635;

class GroupValueHolders : public GroupsWindowTest {
 protected:
  // Clicks the width cell of the first row and expects its editor to open.
  HWND OpenWidthEditor(GroupWindow& window) {
    GroupPropLB& grid = window.Grid();
    Click(grid.GetHandle(), CellAt(grid, ColumnOf(grid, kWidth), 0));
    EXPECT_TRUE(grid.EditorOpen());
    return grid.EditorOpen() ? grid.Editor()->GetHandle() : nullptr;
  }
  // The list box of the view's open property pop-up, or null.
  HWND PopupList() {
    for (owl::TWindow* child : view->GetChildren())
      if (auto* frame = dynamic_cast<PropertyFrame*>(child)) return frame->ListBox()->GetHandle();
    return nullptr;
  }
  void TypeInto(HWND editor, const char* text) {
    for (const char* c = text; *c; ++c) {
      const char typed[2] = {*c, 0};
      sim::KeyPress(editor, typed, typed);
    }
    platform::ProcessPendingMessages();
    Key(editor, "Return", "\r");
  }
};

// Both windows edit the width of the group: the first window's editor
// waits while the keys are with another program, the user then clicks the
// cell in the second window, and Del and Enter clear the value there; the
// click that goes back to the first window then finds no editor on the
// cleared value, and what is typed makes the group a new one.
TEST_F(GroupValueHolders, ClearingAValueInOneWindowClosesItsEditorInTheOther) {
  Group* group = AddGroup("G");
  group->SetProperty(kWidth, new double(2.0), true);
  lines[0]->AddToGroup(typeid(DLine), group, &supervisor);
  GroupWindow& first = OpenWindow();
  GroupWindow& second = OpenWindow();
  ASSERT_NE(&first, &second);
  OpenWidthEditor(first);
  SetFocus(nullptr);  // another program's window has the keys
  ASSERT_TRUE(first.Grid().EditorOpen()) << "the editor waits";
  HWND secondEditor = OpenWidthEditor(second);
  ASSERT_EQ(GetFocus(), secondEditor);
  ::SendMessage(secondEditor, EM_SETSEL, 0, -1);
  Key(secondEditor, "Del");
  Key(secondEditor, "Return", "\r");
  EXPECT_EQ(group->GetProperty(kWidth), nullptr);
  EXPECT_TRUE(lines[0]->width.IsOwn());
  EXPECT_FALSE(first.Grid().EditorOpen()) << "the value its editor edited is gone";
  // The user clicks where the first editor was and types a width.
  GroupPropLB& grid = first.Grid();
  Click(grid.GetHandle(), CellAt(grid, ColumnOf(grid, kWidth), 0));
  ASSERT_TRUE(grid.EditorOpen());
  TypeInto(grid.Editor()->GetHandle(), "7");
  ASSERT_NE(group->GetProperty(kWidth), nullptr);
  EXPECT_EQ(*static_cast<double*>(group->GetProperty(kWidth)), 7.0);
  Repaint();
  EXPECT_EQ(FindStrayFollower(*doc), nullptr);
}

// A cancelled editor drops the value it made, as clearing does: the pop-up
// that shows a member following it closes first, unapplied.
TEST_F(GroupValueHolders, CancellingAnEditorThatMadeAValueClosesThePopupsThatShowIt) {
  Group* group = AddGroup("G");
  GroupWindow& window = OpenWindow();
  HWND editor = OpenWidthEditor(window);
  ASSERT_NE(group->GetProperty(kWidth), nullptr) << "the editor made the value";
  // A line joins the group meanwhile and follows the new value.
  lines[0]->AddToGroup(typeid(DLine), group, &supervisor);
  ASSERT_EQ(lines[0]->width.Value(), group->GetProperty(kWidth));
  view->marked.Append(lines[0]);
  view->HandleMessage(WM_COMMAND, kProperties, 0);
  platform::ProcessPendingMessages();
  HWND popup = PopupList();
  ASSERT_NE(popup, nullptr);
  Key(editor, "Esc", "\x1b");
  EXPECT_FALSE(window.Grid().EditorOpen());
  EXPECT_EQ(group->GetProperty(kWidth), nullptr);
  EXPECT_TRUE(lines[0]->width.IsOwn());
  // The pop-up paints its rows again, if it is still there.
  if (IsWindow(popup)) {
    InvalidateRect(popup, nullptr, TRUE);
    UpdateWindow(popup);
    platform::ProcessPendingMessages();
  }
  EXPECT_EQ(view->OpenPopupList(), nullptr) << "closed unapplied";
  EXPECT_TRUE(doc->IsDirty()) << "the line that followed the value has its own width again";
  Repaint();
  EXPECT_EQ(FindStrayFollower(*doc), nullptr);
}

// A ring that took up the width an editor made gets its own width back
// when the editor is cancelled: the close-up shows it wide again at once,
// drawn through the block's index, and the drawing is marked modified. An
// editor that nobody followed changes nothing when cancelled.
TEST_F(GroupValueHolders, CancellingAWidthItsFollowersTookUpShowsTheirOwnWidthsAgain) {
  supervisor.Register(DCircleDescriptor());
  Group* group = AddGroup("G");
  auto* ring = static_cast<DCircle*>(sheet->Add(std::make_unique<DCircle>()));
  ring->centre = VPt(100, 50);
  ring->radius = 10;
  ring->end = Angle360;
  ring->width.SetOwn(20);  // its stroke covers 0 to 20 mm from the centre
  ring->Groups().Append(group);
  GroupWindow& window = OpenWindow();

  // Nobody follows: the cancel changes nothing.
  Key(OpenWidthEditor(window), "Esc", "\x1b");
  ASSERT_EQ(group->GetProperty(kWidth), nullptr);
  EXPECT_FALSE(doc->IsDirty());

  HWND editor = OpenWidthEditor(window);
  ASSERT_NE(group->GetProperty(kWidth), nullptr);
  // The ring follows the new value, 0 mm, as the property pop-up makes a
  // member follow its group's width and tells its block.
  ring->width.Follow(group->GetProperty(kWidth));
  sheet->MemberChanged(ring);
  // A close-up 17 mm above the centre, where only the wide ring shows,
  // drawn twice: the second pass builds the block's index.
  const VPt spot(100, 67);
  view->ZoomToBox(BoundingBox(spot - VPt(1, 1), spot + VPt(1, 1)));
  for (int pass = 0; pass < 2; ++pass) {
    view->RenderAgain();
    Repaint();
  }
  const owl::TPoint pixel = view->WorldToScreen(spot);
  ASSERT_EQ(BackPixel(pixel.x, pixel.y), RGB(255, 255, 255)) << "the thin ring lies beyond the close-up";
  ASSERT_FALSE(doc->IsDirty());

  Key(editor, "Esc", "\x1b");
  ASSERT_EQ(group->GetProperty(kWidth), nullptr);
  ASSERT_TRUE(ring->width.IsOwn());
  EXPECT_NE(BackPixel(pixel.x, pixel.y), RGB(255, 255, 255)) << "the view shows the ring wide again";
  EXPECT_TRUE(doc->IsDirty()) << "the ring's width changed";
}

// Closing a drawing takes its views down, with a groups window whose
// editor made a value for an empty cell: the editor's cancel drops the
// value while every part of the drawing is still there.
TEST_F(GroupValueHolders, ADrawingClosesWhileAnEditorHoldsAValueItMade) {
  Group* group = AddGroup("G");
  lines[0]->AddToGroup(typeid(DLine), group, &supervisor);
  doc->defaultObject.Groups().Append(group);
  GroupWindow& window = OpenWindow();
  OpenWidthEditor(window);
  ASSERT_NE(group->GetProperty(kWidth), nullptr);
  // The document owns its views, as the document manager leaves them.
  view.release();
  doc.reset();
  platform::ProcessPendingMessages();
  EXPECT_TRUE(OpenGroupWindows().empty());
}

}  // namespace
}  // namespace groups_test
