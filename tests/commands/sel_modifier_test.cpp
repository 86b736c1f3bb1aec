// The modifiers of the marked objects in a drawing view: move (612) from a
// base point to a target point, rotate (613) and scale (615) by typed
// values about a point. Clones follow the cursor inverted and take their
// sources' places on the click, or join them in copy mode.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "commands/sel_delete.h"
#include "commands/sel_mirror.h"
#include "commands/sel_move.h"
#include "commands/sel_rotate.h"
#include "commands/sel_scale.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/point_symbol_descriptors.h"
#include "model/point_transforms.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_list_box.h"
#include "model/properties/text_property.h"
#include "platform/owl/application.h"
#include "platform/owl/command_enabler.h"
#include "platform/owl/gdi_objects.h"
#include "platform/win/clipboard.h"
#include "platform/win/accelerators.h"
#include "shell/command_group_list.h"
#include "shell/drawing_window.h"
#include "shell/palette_lists.h"
#include "tests/commands/commands_fixture.h"

namespace {

namespace sim = platform::simulated;

class SelModifierTest : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    a = AddLine(VPt(20, 20), VPt(60, 20));
    b = AddLine(VPt(20, 50), VPt(60, 50));
    c = AddLine(VPt(20, 80), VPt(60, 80));
    Open(401, 200);
    SetFocus(Hwnd());
    EditingStencils stencils;
    stencils.move = new SelMoveStencil(CM_MOVE_SELECTION, "Linearen premik");
    stencils.rotate = new SelRotateStencil(CM_ROTATE_SELECTION, "Zasuk");
    stencils.mirror = new SelMirrorStencil(CM_MIRROR_SELECTION, "Zrcaljenje");
    stencils.scale = new SelScaleStencil(CM_SCALE_SELECTION, "Povečava");
    stencils.erase = new SelDeleteStencil(CM_DELETE_SELECTION, "Brisanje");
    lists.Adopt(MakeEditingCommandList(stencils))->SetTarget(view.get());
    VexaView::CommandLists() = &lists;
    view->marked.Append(a);
    view->marked.Append(b);
    view->RedrawObjects(true, DObject::Live);
  }
  void TearDown() override {
    lists.QuitAll();
    VexaView::CommandLists() = nullptr;
    platform::ProcessPendingMessages();
    CommandsTest::TearDown();
  }
  void Command(UINT id) {
    view->HandleMessage(WM_COMMAND, id, 0);
    platform::ProcessPendingMessages();
  }
  // Client pixels where the screen differs from the back bitmap.
  int Overlaid() {
    UpdateWindow(Hwnd());
    platform::ProcessPendingMessages();
    const RECT r = Client();
    int n = 0;
    for (int y = 0; y < r.bottom; ++y)
      for (int x = 0; x < r.right; ++x) n += ScreenPixel(x, y) != BackPixel(x, y);
    return n;
  }
  bool Shows(VPt p) {
    const owl::TPoint s = view->WorldToScreen(p);
    return BackPixel(s.x, s.y) != RGB(255, 255, 255);
  }
  // The line among the sheet's members at the given index.
  const DLine* Member(int index) const {
    const DObject* m = sheet->First();
    for (int i = 0; m && i < index; ++i) m = m->Next();
    return dynamic_cast<const DLine*>(m);
  }
  SelModifier* RunningModifier() const {
    for (CommandGroupList* list = lists.Head(); list; list = list->Next())
      for (CommandGroup* group = list->Head(); group; group = group->Next())
        if (auto* m = dynamic_cast<SelModifier*>(group->RunningCommand())) return m;
    return nullptr;
  }
  // The pop-up's rows take the texts and it closes with OK, or is cancelled.
  void AnswerParams(std::initializer_list<const char*> texts, bool ok = true) {
    SelModifier* modifier = RunningModifier();
    ASSERT_NE(modifier, nullptr);
    auto* frame = dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(modifier->ParamsFrame()));
    ASSERT_NE(frame, nullptr);
    int16_t id = 1;
    for (const char* text : texts) {
      auto* row = static_cast<TextProperty*>(frame->ListBox()->List()->Find(id++));
      ASSERT_TRUE(row->SetText(text));
      row->SetModified(true);
    }
    if (ok) {
      frame->ListBox()->CloseWithOk();
    } else {
      ::SendMessage(frame->GetHandle(), WM_COMMAND, IDCANCEL, 0);  // its Cancel button
    }
    platform::ProcessPendingMessages();
  }
  // Moves the marked objects with two clicks, from and to, and returns the
  // vector of the move as the clicked pixels give it.
  VPt MoveMarked(VPt from, VPt to) {
    const POINT start = At(from), end = At(to);
    Command(CM_MOVE_SELECTION);
    Click(start);
    Click(end);
    EXPECT_FALSE(Running());
    return World(end) - World(start);
  }
  bool Running() const {
    for (CommandGroupList* list = lists.Head(); list; list = list->Next())
      for (CommandGroup* group = list->Head(); group; group = group->Next())
        if (group->RunningCommand()) return true;
    return false;
  }

  MCommandGroupList lists;
  DLine *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(SelModifierTest, TheMarkedObjectsTakeTheirNewPlacesAndStaySelected) {
  const POINT from = At(VPt(40, 20)), to = At(VPt(140, 40));
  const VPt vector = World(to) - World(from);
  Command(CM_MOVE_SELECTION);
  ASSERT_TRUE(Running());
  Click(from);
  Move(At(VPt(100, 30)));
  EXPECT_GT(Overlaid(), 50) << "the clones follow the cursor";
  Move(to);
  Click(to);
  EXPECT_FALSE(Running());
  ASSERT_EQ(sheet->Count(), 3);
  EXPECT_EQ(Member(0)->t1, VPt(20, 20) + vector);
  EXPECT_EQ(Member(1)->t2, VPt(60, 50) + vector);
  EXPECT_EQ(Member(2), c) << "in the sources' places, the unmarked line last";
  EXPECT_TRUE(Member(0)->IsLive());
  EXPECT_EQ(view->marked.Count(), 2);
  EXPECT_TRUE(view->marked.Contains(Member(0)) && view->marked.Contains(Member(1)));
  UpdateWindow(Hwnd());
  platform::ProcessPendingMessages();
  EXPECT_FALSE(Shows(VPt(40, 50))) << "the old image is gone";
  EXPECT_TRUE(Shows(VPt(40, 50) + vector));
  EXPECT_TRUE(Shows(VPt(40, 80)));
  EXPECT_EQ(Overlaid(), 0);
  EXPECT_TRUE(doc->IsDirty());
}

TEST_F(SelModifierTest, InCopyModeTheCopiesJoinTheSourcesAndBecomeTheSelection) {
  doc->switches.copy = 1;
  const POINT from = At(VPt(40, 20)), to = At(VPt(140, 20));
  Command(CM_MOVE_SELECTION);
  Click(from);
  Click(to);
  ASSERT_EQ(sheet->Count(), 5);
  EXPECT_EQ(Member(0), a);
  EXPECT_EQ(Member(1), b);
  EXPECT_EQ(Member(3)->t1.y, 20);
  EXPECT_FALSE(a->IsMarked());
  EXPECT_TRUE(view->marked.Contains(Member(3)) && view->marked.Contains(Member(4)));
  EXPECT_EQ(Overlaid(), 0);
}

// Esc at the target takes the clones out and leaves everything as it was.
TEST_F(SelModifierTest, EscapeLeavesTheDrawingAndTheSelectionAsTheyWere) {
  Command(CM_MOVE_SELECTION);
  Click(At(VPt(40, 20)));
  Move(At(VPt(120, 60)));
  ASSERT_EQ(sheet->Count(), 5) << "two clones while the target is chosen";
  sim::KeyPress(Hwnd(), "Esc", "\x1b");
  platform::ProcessPendingMessages();
  EXPECT_FALSE(Running());
  ASSERT_EQ(sheet->Count(), 3);
  EXPECT_EQ(a->t1, VPt(20, 20));
  EXPECT_TRUE(view->marked.Contains(a) && view->marked.Contains(b));
  EXPECT_EQ(Overlaid(), 0);
}

// A move started by dragging a marked object has its base point already.
TEST_F(SelModifierTest, APendingMovePointIsTheBasePoint) {
  PendingMovePoint = std::make_unique<VPt>(40, 20);
  Command(CM_MOVE_SELECTION);
  EXPECT_EQ(PendingMovePoint, nullptr);
  const POINT to = At(VPt(140, 20));
  Click(to);
  EXPECT_FALSE(Running());
  EXPECT_NEAR(Member(0)->t1.x, 20 + World(to).x - 40, 1e-9);
}

// Rotate by 90 degrees and scale by 2 and 0.5 about a clicked point.
TEST_F(SelModifierTest, RotateAndScaleAboutTheClickedPoint) {
  const struct {
    UINT id;
    std::initializer_list<const char*> values;
    VPt (*image)(VPt p, VPt centre);
  } cases[] = {
      {CM_ROTATE_SELECTION, {"90"}, [](VPt p, VPt c) { return VPt(c.x - (p.y - c.y), c.y + (p.x - c.x)); }},
      {CM_SCALE_SELECTION, {"2", "0.5"}, [](VPt p, VPt c) { return VPt(c.x + 2 * (p.x - c.x), c.y + 0.5 * (p.y - c.y)); }},
  };
  for (const auto& c : cases) {
    const VPt before = a->t2;
    const POINT at = At(VPt(30, 30));
    const VPt centre = World(at);
    Command(c.id);
    AnswerParams(c.values);
    Move(At(VPt(50, 40)));
    Click(at);
    EXPECT_FALSE(Running()) << c.id;
    ASSERT_EQ(sheet->Count(), 3) << c.id;
    const DLine* turned = Member(0);
    const VPt expected = c.image(before, centre);
    EXPECT_NEAR(turned->t2.x, expected.x, 1e-9) << c.id;
    EXPECT_NEAR(turned->t2.y, expected.y, 1e-9) << c.id;
    EXPECT_TRUE(view->marked.Contains(turned)) << c.id;
    EXPECT_EQ(Overlaid(), 0) << c.id;
    a = const_cast<DLine*>(turned);
  }
}

// An angle of many whole turns turns an arc as its remainder does: the arc
// keeps its sweep, and its ends follow its centre.
TEST_F(SelModifierTest, AnAngleOfManyTurnsTurnsAnArcByItsRemainder) {
  const struct {
    const char* typed;
    double degrees;  // the turn that must result
  } cases[] = {{"1e300", std::fmod(1e300, 360.0)}, {"-1e20", std::fmod(-1e20, 360.0)}, {"450", 90}};
  for (const auto& c : cases) {
    DCircle* arc = AddCircle(VPt(40, 60), 10);
    arc->start = Angle(0, true);
    arc->end = Angle(90, true);
    view->marked.Flush();
    view->marked.Append(arc);
    const POINT at = At(VPt(30, 30));
    const VPt centre = World(at);
    const auto end = [](const DCircle& circle, const Angle& angle) {
      return circle.centre + VPt(circle.radius * angle.Cos(), circle.radius * angle.Sin());
    };
    VPt first = end(*arc, arc->start), last = end(*arc, arc->end);
    Command(CM_ROTATE_SELECTION);
    AnswerParams({c.typed});
    Click(at);
    EXPECT_FALSE(Running()) << c.typed;
    const auto* turned = dynamic_cast<const DCircle*>(sheet->Members().Tail());
    ASSERT_NE(turned, nullptr) << c.typed;
    const Angle turn(c.degrees, true);
    RotateAbout(first, centre, turn);
    RotateAbout(last, centre, turn);
    EXPECT_NEAR(turned->radius, 10, 1e-9) << c.typed;
    const VPt startAt = end(*turned, turned->start), endAt = end(*turned, turned->end);
    EXPECT_NEAR(startAt.x, first.x, 1e-9) << c.typed;
    EXPECT_NEAR(startAt.y, first.y, 1e-9) << c.typed;
    EXPECT_NEAR(endAt.x, last.x, 1e-9) << c.typed;
    EXPECT_NEAR(endAt.y, last.y, 1e-9) << c.typed;
    view->marked.Flush();
    sheet->Remove(const_cast<DCircle*>(turned));
  }
}

// Mirror: the image shows only while the cursor is near a line; a click on
// the line mirrors the marked objects across it.
TEST_F(SelModifierTest, MirrorAcrossTheLineClicked) {
  DLine* axis = AddLine(VPt(100, 0), VPt(100, 100));
  view->RedrawObjects(true, DObject::Live);
  Command(CM_MIRROR_SELECTION);
  ASSERT_TRUE(Running());
  const int marked = Overlaid();  // the marked lines in the modify colour
  Move(At(VPt(150, 60)));
  EXPECT_EQ(Overlaid(), marked) << "no line near: no image";
  Move(At(VPt(101, 60)));
  EXPECT_GT(Overlaid(), marked + 50);
  Click(At(VPt(150, 60)));
  EXPECT_TRUE(Running()) << "a click away from lines is ignored";
  Click(At(VPt(101, 60)));
  EXPECT_FALSE(Running());
  ASSERT_EQ(sheet->Count(), 4);
  EXPECT_EQ(Member(0)->t1, VPt(180, 20));
  EXPECT_EQ(Member(1)->t2, VPt(140, 50));
  EXPECT_EQ(Member(3), axis);
  EXPECT_EQ(Overlaid(), 0);
}

// A cancelled pop-up quits the command before anything is cloned.
TEST_F(SelModifierTest, ACancelledPopupQuitsWithNothingChanged) {
  for (UINT id : {CM_ROTATE_SELECTION, CM_SCALE_SELECTION}) {
    Command(id);
    AnswerParams({}, false);
    EXPECT_FALSE(Running()) << id;
    EXPECT_EQ(sheet->Count(), 3) << id;
    EXPECT_EQ(a->t2, VPt(60, 20)) << id;
    EXPECT_TRUE(view->marked.Contains(a) && view->marked.Contains(b)) << id;
  }
}

// The drawing's window closes while a modifier runs: its clones go with the
// command, and the command touches nothing of the window once it is gone.
TEST_F(SelModifierTest, ClosingTheWindowMidCommandLeavesTheDrawingAsItWas) {
  const struct {
    UINT id;
    bool clones;  // whether the step reached has made the clones
  } cases[] = {{CM_MOVE_SELECTION, false}, {CM_MOVE_SELECTION, true}, {CM_ROTATE_SELECTION, false},
               {CM_MIRROR_SELECTION, true}};
  for (const auto& c : cases) {
    Command(c.id);
    if (c.id == CM_MOVE_SELECTION && c.clones) Click(At(VPt(40, 20)));
    Move(At(VPt(120, 60)));
    ASSERT_TRUE(Running()) << c.id;
    EXPECT_EQ(sheet->Count(), c.clones ? 5 : 3) << c.id;
    view.reset();
    platform::ProcessPendingMessages();
    EXPECT_FALSE(Running()) << c.id;
    EXPECT_EQ(sheet->Count(), 3) << c.id;
    EXPECT_EQ(a->t1, VPt(20, 20)) << c.id;
    Open(401, 200);
    SetFocus(Hwnd());
    lists.Head()->SetTarget(view.get());
    view->marked.Append(a);
    view->marked.Append(b);
  }
}

// The marked objects show in the modify colour while the command runs, also
// after the window is painted again (a zoom, another window over it).
TEST_F(SelModifierTest, TheMarkedObjectsKeepTheModifyColourThroughARepaint) {
  doc->switches.modifyColor = owl::TColor(0, 0, 255);
  const POINT source = At(VPt(40, 50));
  Command(CM_MOVE_SELECTION);
  Click(At(VPt(40, 20)));
  Move(At(VPt(120, 60)));
  EXPECT_EQ(ScreenPixel(source.x, source.y), RGB(0, 0, 255));
  const int preview = Overlaid();
  InvalidateRect(Hwnd(), nullptr, TRUE);
  EXPECT_EQ(Overlaid(), preview);
  EXPECT_EQ(ScreenPixel(source.x, source.y), RGB(0, 0, 255));
  sim::KeyPress(Hwnd(), "Esc", "\x1b");
  platform::ProcessPendingMessages();
  EXPECT_EQ(Overlaid(), 0);
}

// A second window on the same drawing.
std::unique_ptr<VexaView> OpenSecondView(VexaDoc& doc) {
  auto second = std::make_unique<VexaView>(doc);
  second->background = owl::TColor(255, 255, 255);
  second->Attr.Style = WS_POPUP | WS_VISIBLE;
  second->Attr.X = 0;
  second->Attr.Y = 250;
  second->Attr.W = 201;
  second->Attr.H = 100;
  EXPECT_TRUE(second->Create());
  platform::ProcessPendingMessages();
  return second;
}

// A moved object replaced by its clone leaves the selection of another
// window on the drawing too (that window's next unmark would read it).
TEST_F(SelModifierTest, AMovedObjectLeavesTheSelectionOfEveryWindow) {
  std::unique_ptr<VexaView> second = OpenSecondView(*doc);
  second->marked.Append(a);
  second->marked.Append(c);
  SetFocus(Hwnd());
  const VPt vector = MoveMarked(VPt(40, 20), VPt(140, 40));
  EXPECT_FALSE(second->marked.Contains(a));
  EXPECT_TRUE(second->marked.Contains(c)) << "an object that stays stays marked";
  UpdateWindow(second->GetHandle());
  platform::ProcessPendingMessages();
  const auto shows = [&](VPt p) {
    owl::TMemoryDC dc(*second->GetBackBitmap());
    return dc.GetPixel(second->WorldToScreen(p)) != RGB(255, 255, 255);
  };
  EXPECT_FALSE(shows(VPt(40, 50))) << "the other window shows the objects moved";
  EXPECT_TRUE(shows(VPt(40, 50) + vector));
  second->marked.Flush();
  second.reset();
  platform::ProcessPendingMessages();
}

// The undo of a delete brings the objects back into the picture of every
// window on the drawing, as the delete took them out of every one.
TEST_F(SelModifierTest, AnUndoneDeleteShowsInEveryWindow) {
  std::unique_ptr<VexaView> second = OpenSecondView(*doc);
  SetFocus(Hwnd());
  const auto shows = [&](VPt p) {
    UpdateWindow(second->GetHandle());
    platform::ProcessPendingMessages();
    owl::TMemoryDC dc(*second->GetBackBitmap());
    return dc.GetPixel(second->WorldToScreen(p)) != RGB(255, 255, 255);
  };
  ASSERT_TRUE(shows(VPt(40, 20)));
  Command(CM_DELETE_SELECTION);
  EXPECT_FALSE(shows(VPt(40, 20)));
  Command(600);  // undo the delete
  EXPECT_TRUE(a->IsLive());
  EXPECT_TRUE(shows(VPt(40, 20))) << "the other window shows the object again";
  second.reset();
  platform::ProcessPendingMessages();
}

// A block and one of its members both marked (the object browser marks
// members): the member moves with its block, once, and is never used after
// the block replaced it.
TEST_F(SelModifierTest, AMarkedMemberOfAMarkedBlockMovesWithItsBlock) {
  auto* block = static_cast<DBlock*>(sheet->Add(std::make_unique<DBlock>(sheet->GetDrawing())));
  block->Add(c);
  view->marked.Flush();
  view->marked.Append(c);
  view->marked.Append(block);
  const VPt vector = MoveMarked(VPt(40, 80), VPt(140, 90));
  ASSERT_EQ(sheet->Count(), 3);
  const DBlock* moved = sheet->Members().Tail()->AsBlock();
  ASSERT_NE(moved, nullptr);
  ASSERT_EQ(moved->Count(), 1);
  EXPECT_EQ(static_cast<const DLine*>(moved->First())->t1, VPt(20, 80) + vector) << "moved once";
  EXPECT_EQ(view->marked.Count(), 1);
  EXPECT_TRUE(view->marked.Contains(moved));
}

// The factors of rotate and scale must be typed; a scale factor of 0 would
// collapse the objects to a point and is refused too.
TEST_F(SelModifierTest, EmptiedOrZeroFactorsAreRefused) {
  Command(CM_SCALE_SELECTION);
  auto* frame = dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(RunningModifier()->ParamsFrame()));
  ASSERT_NE(frame, nullptr);
  for (int16_t id : {1, 2}) {
    auto* row = static_cast<TextProperty*>(frame->ListBox()->List()->Find(id));
    for (const char* text : {"", "  ", "0", "-0"}) EXPECT_FALSE(row->SetText(text)) << id << " '" << text << "'";
    EXPECT_TRUE(row->SetText("-2")) << id;
  }
  AnswerParams({}, false);
  Command(CM_ROTATE_SELECTION);
  frame = dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(RunningModifier()->ParamsFrame()));
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(static_cast<TextProperty*>(frame->ListBox()->List()->Find(1))->SetText(""));
  AnswerParams({}, false);
  EXPECT_EQ(a->t2, VPt(60, 20));
}

// The view binds "y" and "Y" to the symbol command; during a move they
// mirror the moving objects all the same.
TEST_F(SelModifierTest, YMirrorsTheMoveThoughTheViewBindsTheKey) {
  owl::TApplication app{"vexaCAD"};  // keys pass its accelerator filter
  const ACCEL keys[] = {{0, 'y', 653}, {0, 'Y', 653}};
  view->SetAcceleratorTable(CreateAcceleratorTable(keys, 2));
  const VPt t1 = Member(0)->t1, t2 = Member(0)->t2;
  Command(CM_MOVE_SELECTION);
  Click(At(VPt(40, 20)));
  Move(At(VPt(100, 60)));
  sim::KeyPress(Hwnd(), "Y", "y");
  platform::ProcessPendingMessages();
  Click(At(VPt(100, 60)));
  EXPECT_FALSE(Running());
  // Mirrored across the vertical through the target: x runs the other way.
  const DLine* moved = Member(0);
  EXPECT_NEAR(moved->t2.x - moved->t1.x, -(t2.x - t1.x), 1e-9);
  EXPECT_NEAR(moved->t2.y - moved->t1.y, t2.y - t1.y, 1e-9);
}

// Key repeat of "*" or "/" keeps the move's factors within 2^-30 to 2^30.
TEST_F(SelModifierTest, RepeatedScaleKeysStopAtTheirLimits) {
  const struct {
    const char* key;
    double factor;
  } cases[] = {{"*", 0x1p30}, {"/", 0x1p-30}};
  for (const auto& c : cases) {
    const double length = Member(0)->t1.Distance(Member(0)->t2);
    Command(CM_MOVE_SELECTION);
    Click(At(VPt(40, 20)));
    Move(At(VPt(100, 60)));
    for (int i = 0; i < 1100; ++i) sim::KeyPress(Hwnd(), c.key, c.key);
    platform::ProcessPendingMessages();
    Click(At(VPt(100, 60)));
    EXPECT_FALSE(Running()) << c.key;
    const DLine* moved = Member(0);
    EXPECT_NEAR(moved->t1.Distance(moved->t2) / length, c.factor, c.factor * 1e-9) << c.key;
  }
}

// A transform whose clone would not be finite applies nothing: a line, a
// circle, a line inside a block, and a reference point (judged by its
// box), each also after near objects of other classes in the selection.
TEST_F(SelModifierTest, AMoveThatWouldLeaveNoFiniteGeometryChangesNothing) {
  supervisor.Register(DRefPointDescriptor());
  AddDRefPointMethods(*DRefPointDescriptor());
  const struct {
    const char* name;
    std::function<DObject*()> far;
  } cases[] = {
      {"line", [&] { return AddLine(VPt(1e300, 20), VPt(1.5e300, 20)); }},
      {"circle", [&] { return AddCircle(VPt(1e300, 20), 5); }},
      {"line in a block",
       [&] {
         auto* block = static_cast<DBlock*>(sheet->Add(std::make_unique<DBlock>(sheet->GetDrawing())));
         AddLineTo(block, VPt(30, 30), VPt(40, 30));
         AddLineTo(block, VPt(1e300, 20), VPt(1.5e300, 20));
         return block;
       }},
      {"reference point", [&] { return sheet->Add(std::make_unique<DRefPoint>(VPt(1e300, 20))); }},
  };
  for (const auto& c : cases) {
    for (const bool afterOthers : {false, true}) {
      view->marked.Flush();
      while (sheet->Count() > 3) sheet->Remove(sheet->Members().Tail());
      std::vector<DObject*> marked;
      if (afterOthers) {
        marked.push_back(AddCircle(VPt(70, 70), 3));
        marked.push_back(sheet->Add(std::make_unique<DRefPoint>(VPt(80, 70))));
        marked.push_back(AddLine(VPt(90, 70), VPt(95, 75)));
      }
      marked.push_back(c.far());
      for (DObject* object : marked) view->marked.Append(object);
      const int count = sheet->Count();
      Command(CM_MOVE_SELECTION);
      Click(At(VPt(40, 20)));
      Move(At(VPt(100, 60)));
      for (int i = 0; i < 30; ++i) sim::KeyPress(Hwnd(), "*", "*");
      platform::ProcessPendingMessages();
      Click(At(VPt(100, 60)));
      EXPECT_FALSE(Running()) << c.name;
      ASSERT_EQ(sheet->Count(), count) << c.name << (afterOthers ? " after others" : "");
      EXPECT_EQ(sheet->Members().Tail(), marked.back()) << c.name;
      for (DObject* object : marked) EXPECT_TRUE(view->marked.Contains(object)) << c.name;
    }
  }
}

// A member deleted from a block (the object browser marks members) comes
// back with the undo after the block was moved, rotated, mirrored or
// scaled: the block's clone took its place and holds the member's clone.
TEST_F(SelModifierTest, AMemberDeletedBeforeItsBlockWasMovedComesBackWithTheUndo) {
  auto* block = static_cast<DBlock*>(sheet->Add(std::make_unique<DBlock>(sheet->GetDrawing())));
  DLine* kept = AddLineTo(block, VPt(100, 20), VPt(140, 20));
  AddLineTo(block, VPt(100, 30), VPt(140, 30));
  view->RedrawObjects(true, DObject::Live);
  view->marked.Flush();
  view->marked.Append(block->Members().Tail());
  Command(CM_DELETE_SELECTION);
  ASSERT_EQ(doc->undoList.Count(), 1);
  view->marked.Append(block);
  const VPt vector = MoveMarked(VPt(120, 20), VPt(120, 60));
  const DBlock* moved = sheet->Members().Tail()->AsBlock();
  ASSERT_NE(moved, nullptr);
  ASSERT_NE(moved, block);
  ASSERT_EQ(moved->Count(), 2);
  Command(600);  // undo the delete
  EXPECT_TRUE(doc->undoList.IsEmpty());
  const auto* first = static_cast<const DLine*>(moved->First());
  const auto* back = static_cast<const DLine*>(moved->Members().Tail());
  EXPECT_NE(first, kept) << "the moved block holds clones";
  EXPECT_EQ(first->t1, VPt(100, 20) + vector);
  EXPECT_TRUE(back->IsLive()) << "the deleted member is back, in the moved block";
  EXPECT_FALSE(back->flags & DObject::NotSaved);
  EXPECT_EQ(back->t1, VPt(100, 30) + vector);
  EXPECT_EQ(sheet->Count(), 4);
  UpdateWindow(Hwnd());
  platform::ProcessPendingMessages();
  EXPECT_TRUE(Shows(VPt(120, 30) + vector)) << "the member shows again";
}

// While a move runs the marked objects are its own: no symbol takes them
// into its block, no cut copies them for a delete that cannot start, and no
// paste adds objects that no move could place.
TEST_F(SelModifierTest, TheMarkedObjectsStayWithTheMoveWhileItRuns) {
  constexpr UINT kMakeSymbol = 632;
  Command(CM_EDIT_COPY);
  ASSERT_TRUE(IsClipboardFormatAvailable(CF_OWNERDISPLAY));
  const auto enabled = [&](UINT id) {
    owl::TCommandEnabler enabler(id);
    static_cast<owl::TWindow&>(*view).EvCommandEnable(enabler);
    return enabler.IsEnabled();
  };
  for (UINT id : {kMakeSymbol, CM_EDIT_CUT, CM_EDIT_PASTE}) EXPECT_TRUE(enabled(id)) << id;
  const POINT from = At(VPt(40, 20)), to = At(VPt(140, 40));
  const VPt vector = World(to) - World(from);
  Command(CM_MOVE_SELECTION);
  Click(from);
  for (UINT id : {kMakeSymbol, CM_EDIT_CUT, CM_EDIT_PASTE}) EXPECT_FALSE(enabled(id)) << id << " while the move runs";
  // A name confirmed for a symbol asked before, and a paste asked all the
  // same, change nothing.
  view->symbolName.Assign("abc");
  view->HandleMessage(UM_SYMBOLNAME_CLOSED, 1, 0);
  Command(CM_EDIT_PASTE);
  Command(CM_EDIT_CUT);
  Click(to);
  EXPECT_FALSE(Running());
  ASSERT_EQ(sheet->Count(), 3);
  EXPECT_EQ(Member(0)->t1, VPt(20, 20) + vector);
  EXPECT_EQ(Member(1)->t1, VPt(20, 50) + vector);
  EXPECT_EQ(Member(2), c);
  EXPECT_EQ(view->marked.Count(), 2);
  EXPECT_TRUE(view->marked.Contains(Member(0)) && view->marked.Contains(Member(1)));
  for (UINT id : {kMakeSymbol, CM_EDIT_CUT, CM_EDIT_PASTE}) EXPECT_TRUE(enabled(id)) << id << " once the move ended";
}

// A transform that one of the objects refuses (a turned ellipse scaled by
// 1e300 has no finite image) is applied to none of them: the line alone
// would have left the ellipse behind.
TEST_F(SelModifierTest, ATransformOneObjectRefusesChangesNone) {
  AddDEllipseMethods(*DEllipseDescriptor());
  supervisor.Register(DEllipseDescriptor());
  auto shape = std::make_unique<DEllipse>();
  shape->centre = VPt(100, 60);
  shape->a = 10;
  shape->b = 5;
  shape->rotation = Angle(30, true);
  auto* ellipse = static_cast<DEllipse*>(sheet->Add(std::move(shape)));
  view->marked.Append(ellipse);
  Command(CM_SCALE_SELECTION);
  AnswerParams({"1e300", "1e300"});
  const POINT at = At(VPt(30, 30));
  Move(At(VPt(50, 40)));
  Click(at);
  EXPECT_FALSE(Running());
  ASSERT_EQ(sheet->Count(), 4);
  ASSERT_EQ(Member(0), a) << "the line stays itself, unscaled";
  EXPECT_EQ(a->t2, VPt(60, 20));
  EXPECT_EQ(sheet->Members().Tail(), ellipse);
  EXPECT_EQ(ellipse->a, 10);
  EXPECT_TRUE(view->marked.Contains(a) && view->marked.Contains(ellipse));
}

// A during the mirror's line pick neither names a symbol nor reaches the
// command's marked objects.
TEST_F(SelModifierTest, TheSymbolKeyIsIgnoredWhileACommandRuns) {
  AddLine(VPt(100, 0), VPt(100, 100));
  view->RedrawObjects(true, DObject::Live);
  Command(CM_MIRROR_SELECTION);
  view->symbolName.Assign("kept");  // the symbol command starts by clearing it
  sim::KeyPress(Hwnd(), "A", "A");
  platform::ProcessPendingMessages();
  EXPECT_STREQ(view->symbolName.CStr(), "kept") << "no symbol name pop-up";
  Click(At(VPt(101, 60)));
  EXPECT_FALSE(Running());
  ASSERT_EQ(sheet->Count(), 4);
  EXPECT_EQ(Member(0)->t1, VPt(180, 20));
  EXPECT_EQ(view->marked.Count(), 2);
}

// An object whose class cannot be cloned stays as it is; every clone still
// takes the place of its own source.
TEST_F(SelModifierTest, AnObjectThatCannotBeClonedStaysAndTheOthersMove) {
  auto ellipse = std::make_unique<DEllipse>();  // no methods registered here
  ellipse->centre = VPt(100, 60);
  ellipse->a = 10;
  ellipse->b = 5;
  DObject* odd = sheet->Add(std::move(ellipse));
  sheet->InsertAfter(a, odd);
  view->marked.Flush();
  view->marked.Append(a);
  view->marked.Append(odd);
  view->marked.Append(b);
  const VPt vector = MoveMarked(VPt(40, 20), VPt(140, 40));
  ASSERT_EQ(sheet->Count(), 4);
  EXPECT_EQ(Member(0)->t1, VPt(20, 20) + vector);
  EXPECT_EQ(sheet->First()->Next(), odd) << "in its place, unmoved";
  EXPECT_EQ(static_cast<DEllipse*>(odd)->centre, VPt(100, 60));
  EXPECT_EQ(Member(2)->t1, VPt(20, 50) + vector) << "the second line's clone in the second line's place";
  EXPECT_EQ(Member(3), c);
  EXPECT_EQ(odd->IsMarked(), view->marked.Contains(odd));
}

}  // namespace
