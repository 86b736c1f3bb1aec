// The two-object modifiers in a drawing view driven by clicks, keys and
// pop-up text: join, trim, fillet, chamfer, interrupt, dynamic extension
// and split. The click leaves the objects exactly as the last preview
// showed them; Esc steps back; a cancel or a closed window leaves every
// record as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "commands/two_object_commands.h"
#include "document/dwg_stream.h"
#include "model/groups/group.h"
#include "model/memory_record.h"
#include "model/obj_file.h"
#include "model/objects/d_circle.h"
#include "model/properties/pd_list.h"
#include "model/properties/property_descriptor.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_ids.h"
#include "model/properties/property_list_box.h"
#include "model/properties/text_property.h"
#include "platform/owl/application.h"
#include "shell/command_group_list.h"
#include "shell/palette_lists.h"
#include "tests/commands/commands_fixture.h"
#include "tests/common/temp_folder.h"

namespace {

namespace sim = platform::simulated;

// The shape of a line or an arc as numbers, for comparisons.
std::vector<double> ShapeOf(const DObject* object) {
  if (auto* line = dynamic_cast<const DLine*>(object)) return {line->t1.x, line->t1.y, line->t2.x, line->t2.y};
  if (auto* arc = dynamic_cast<const DCircle*>(object))
    return {arc->centre.x, arc->centre.y, arc->radius, arc->start.Degrees(), arc->end.Degrees()};
  return {};
}

class TwoObjectModifierTest : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    BuildDrawing();
    Open(401, 200);
    SetFocus(Hwnd());
    EditingStencils stencils;
    stencils.join = new JoinStencil(CM_JOIN, "Stik");
    stencils.trim = new TrimStencil(CM_TRIM, "Rezanje");
    stencils.round = new RoundStencil(CM_ROUND, "Zaokrožanje");
    stencils.chamfer = new ChamferStencil(CM_CHAMFER, "Odrez");
    stencils.interrupt = new InterruptStencil(CM_INTERRUPT, "Prekinitev");
    stencils.dynExtend = new DynExtendStencil(CM_DYN_EXTEND, "Dinamično podaljšanje");
    stencils.split = new SplitStencil(CM_SPLIT, "Razdelitev");
    lists.Adopt(MakeEditingCommandList(stencils))->SetTarget(view.get());
    VexaView::CommandLists() = &lists;
    doc->switches.fastIsection = 0;
    view->RedrawObjects(true, DObject::Live);
  }
  void TearDown() override {
    lists.QuitAll();
    VexaView::CommandLists() = nullptr;
    platform::ProcessPendingMessages();
    CommandsTest::TearDown();
  }

  // A long horizontal line crossed by two verticals, a short line off to
  // the side, a whole circle and a polyline of two lines (a block).
  void BuildDrawing() {
    while (DObject* member = sheet->First()) sheet->Remove(member);
    h = AddLine(VPt(20, 40), VPt(140, 40));
    v1 = AddLine(VPt(50, 10), VPt(50, 60));
    v2 = AddLine(VPt(100, 30), VPt(100, 60));
    s = AddLine(VPt(110, 10), VPt(130, 10));
    circle = AddCircle(VPt(170, 70), 10);
    auto* polyline = static_cast<DBlock*>(sheet->Add(std::make_unique<DBlock>(sheet->GetDrawing())));
    p1 = AddLineTo(polyline, VPt(20, 80), VPt(60, 80));
    p2 = AddLineTo(polyline, VPt(60, 80), VPt(60, 95));
  }
  void Reset(const std::function<void(TwoObjectModifierTest&)>& draw = nullptr) {
    lists.QuitAll();
    platform::ProcessPendingMessages();
    view->marked.Flush();
    BuildDrawing();
    if (draw) {
      while (DObject* member = sheet->First()) sheet->Remove(member);
      draw(*this);
    }
    view->RedrawObjects(true, DObject::Live);
    Repaint();
  }

  void Command(UINT id) {
    view->HandleMessage(WM_COMMAND, id, 0);
    platform::ProcessPendingMessages();
  }
  void Key(const char* name, const char* text) {
    sim::KeyPress(Hwnd(), name, text);
    platform::ProcessPendingMessages();
  }
  MyBase* Running() const {
    for (CommandGroupList* list = lists.Head(); list; list = list->Next())
      for (CommandGroup* group = list->Head(); group; group = group->Next())
        if (auto* command = dynamic_cast<MyBase*>(group->RunningCommand())) return command;
    return nullptr;
  }
  // The pop-up's rows take the texts and it closes with OK, or is cancelled.
  void AnswerParams(std::initializer_list<const char*> texts, bool ok = true) {
    ASSERT_NE(Running(), nullptr);
    auto* frame = dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(Running()->ParamsFrame()));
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
      ::SendMessage(frame->GetHandle(), WM_COMMAND, IDCANCEL, 0);
    }
    platform::ProcessPendingMessages();
  }
  // Every object of the drawing, blocks and their members.
  std::vector<DObject*> AllObjects() const {
    std::vector<DObject*> all;
    std::function<void(const DBlock&)> walk = [&](const DBlock& block) {
      for (DObject* m = block.First(); m; m = m->Next()) {
        all.push_back(m);
        if (const DBlock* inner = m->AsBlock()) walk(*inner);
      }
    };
    walk(*sheet);
    return all;
  }
  // The memory record of every member, nested ones included.
  std::vector<unsigned char> Records() const {
    std::vector<unsigned char> bytes;
    Vexa::MemoryWriter out(bytes);
    for (const DObject* m : AllObjects()) {
      out.WriteValue(static_cast<int32_t>(bytes.size()));
      m->Store(out);
    }
    return bytes;
  }
  void ExpectMarkedFlagsMatchTheSelection() {
    for (const DObject* object : AllObjects())
      EXPECT_EQ(object->IsMarked(), view->marked.Contains(object)) << "flag and list differ";
  }
  // Pixels where the screen differs from the back bitmap, in the client
  // rectangle of a drawing box (reading the whole screen pixel by pixel
  // would take seconds).
  int Overlaid(VPt low, VPt high) {
    UpdateWindow(Hwnd());
    platform::ProcessPendingMessages();
    const RECT r = Client();
    const POINT a = At(low), b = At(high);
    int n = 0;
    for (int y = std::max<LONG>(0, std::min(a.y, b.y)); y < std::min<LONG>(r.bottom, std::max(a.y, b.y)); ++y)
      for (int x = std::max<LONG>(0, std::min(a.x, b.x)); x < std::min<LONG>(r.right, std::max(a.x, b.x)); ++x)
        n += ScreenPixel(x, y) != BackPixel(x, y);
    return n;
  }
  // The same around the picks.
  int OverlaidNear(const std::vector<VPt>& picks) {
    VPt low = picks.front(), high = picks.front();
    for (const VPt& p : picks) {
      low = VPt(std::min(low.x, p.x), std::min(low.y, p.y));
      high = VPt(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    return Overlaid(low - VPt(30, 12), high + VPt(30, 12));
  }

  MCommandGroupList lists;

 public:
  // Drawings of circles about c, the point a click at (100, 50) gives:
  // a line ending inside circle a, or circles a and b of radius 20 whose
  // centres lie 30 apart. A pick at (x, 50) lands on c's height.
  void LineIntoCircle(VPt from, VPt to) {
    c = World(At(VPt(100, 50)));
    l = AddLine(c + from, c + to);
    a = AddCircle(c, 20);
  }
  void TwoCircles() {
    c = World(At(VPt(100, 50)));
    a = AddCircle(c, 20);
    b = AddCircle(c + VPt(30, 0), 20);
  }
  DObject* LastMember() const { return sheet->Members().Tail(); }
  // Whether the back bitmap shows something at a drawing point.
  bool ShowsInBack(VPt p) {
    const POINT at = At(p);
    return BackPixel(at.x, at.y) != RGB(255, 255, 255);
  }
  DLine *h = nullptr, *v1 = nullptr, *v2 = nullptr, *s = nullptr, *p1 = nullptr, *p2 = nullptr;
  DCircle* circle = nullptr;
  VPt c;
  DLine* l = nullptr;
  DCircle *a = nullptr, *b = nullptr;
};

double Degrees(double y, double x) { return std::atan2(y, x) * 180 / 3.141592653589793; }

// An arc (or whole circle) of the centre and radius from start to end
// degrees, angles in [0, 360).
void ExpectArc(const DObject* object, VPt centre, double radius, double start, double end, const char* what) {
  auto* arc = dynamic_cast<const DCircle*>(object);
  ASSERT_NE(arc, nullptr) << what;
  EXPECT_NEAR(arc->centre.x, centre.x, 1e-9) << what;
  EXPECT_NEAR(arc->centre.y, centre.y, 1e-9) << what;
  EXPECT_NEAR(arc->radius, radius, 1e-9) << what;
  EXPECT_NEAR(arc->start.Degrees(), start, 1e-9) << what;
  EXPECT_NEAR(arc->end.Degrees(), end, 1e-9) << what;
}

void ExpectLine(const DObject* object, VPt a, VPt b, const char* what) {
  auto* line = dynamic_cast<const DLine*>(object);
  ASSERT_NE(line, nullptr) << what;
  EXPECT_NEAR(line->t1.x, a.x, 1e-9) << what;
  EXPECT_NEAR(line->t1.y, a.y, 1e-9) << what;
  EXPECT_NEAR(line->t2.x, b.x, 1e-9) << what;
  EXPECT_NEAR(line->t2.y, b.y, 1e-9) << what;
}

// Each command over the small drawing: the picks (the last one is hovered,
// then clicked), the typed values and what the drawing holds afterwards.
TEST_F(TwoObjectModifierTest, EachCommandEditsTheObjectsExactlyAsItsLastPreviewShowed) {
  struct Case {
    const char* name;
    UINT id;
    std::initializer_list<const char*> values;
    std::vector<VPt> picks;
    int added;  // objects the edit adds to the drawing
    std::function<void(TwoObjectModifierTest&)> expect;
    std::function<void(TwoObjectModifierTest&)> draw = nullptr;  // in place of the small drawing
  };
  // Circles of radius 20 with centres 30 apart cross at 41.4 degrees of
  // either side of their centre line; fillets of radius 5 stand on 3-4-5
  // triangles.
  const double cross = Degrees(std::sqrt(175.0), 15);
  const double tangent = Degrees(20, 15);
  const double fillet = Degrees(5, -std::sqrt(600.0));
  const Case cases[] = {
      {"join two crossing lines", CM_JOIN, {}, {VPt(30, 40), VPt(50, 55)}, 0,
       [](TwoObjectModifierTest& t) {
         ExpectLine(t.h, VPt(20, 40), VPt(50, 40), "the horizontal keeps its picked part");
         ExpectLine(t.v1, VPt(50, 40), VPt(50, 60), "the vertical too");
         EXPECT_TRUE(t.ShowsInBack(VPt(100, 40))) << "no gap where the removed part crossed another line";
       }},
      {"trim a short line up to a boundary", CM_TRIM, {}, {VPt(100, 50), VPt(115, 10)}, 0,
       [](TwoObjectModifierTest& t) {
         ExpectLine(t.s, VPt(100, 10), VPt(130, 10), "extended to the boundary's carrier");
         ExpectLine(t.v2, VPt(100, 30), VPt(100, 60), "the boundary stays");
       }},
      {"fillet a corner", CM_ROUND, {"5"}, {VPt(30, 40), VPt(50, 55)}, 1,
       [](TwoObjectModifierTest& t) {
         ExpectLine(t.h, VPt(20, 40), VPt(45, 40), "trimmed to the arc");
         ExpectLine(t.v1, VPt(50, 45), VPt(50, 60), "trimmed to the arc");
         auto* arc = dynamic_cast<DCircle*>(t.LastMember()->Prev());
         ASSERT_NE(arc, nullptr) << "the arc, then the next corner's";
         EXPECT_TRUE(arc->IsLive());
         EXPECT_NEAR(arc->centre.x, 45, 1e-9);
         EXPECT_NEAR(arc->centre.y, 45, 1e-9);
         EXPECT_EQ(arc->radius, 5);
       }},
      {"fillet a polyline's corner", CM_ROUND, {"5"}, {VPt(40, 80), VPt(60, 90)}, 1,
       [](TwoObjectModifierTest& t) {
         ExpectLine(t.p1, VPt(20, 80), VPt(55, 80), "trimmed to the arc");
         ExpectLine(t.p2, VPt(60, 85), VPt(60, 95), "trimmed to the arc");
         auto* arc = dynamic_cast<DCircle*>(t.p2->Next());
         ASSERT_NE(arc, nullptr) << "the arc joins the polyline";
         EXPECT_NEAR(arc->centre.x, 55, 1e-9);
         EXPECT_NEAR(arc->centre.y, 85, 1e-9);
       }},
      {"chamfer a corner", CM_CHAMFER, {"45", "5"}, {VPt(30, 40), VPt(50, 55)}, 1,
       [](TwoObjectModifierTest& t) {
         ExpectLine(t.h, VPt(20, 40), VPt(45, 40), "trimmed to the chamfer");
         ExpectLine(t.v1, VPt(50, 45), VPt(50, 60), "trimmed to the chamfer");
         auto* chamfer = dynamic_cast<DLine*>(t.LastMember()->Prev());
         ASSERT_NE(chamfer, nullptr);
         EXPECT_NEAR(chamfer->t1.Distance(chamfer->t2), 5 * std::sqrt(2.0), 1e-9);
       }},
      {"interrupt a line between two crossings", CM_INTERRUPT, {}, {VPt(75, 40)}, 1,
       [](TwoObjectModifierTest& t) {
         ExpectLine(t.h, VPt(20, 40), VPt(50, 40), "the part before the first crossing");
         ExpectLine(t.LastMember(), VPt(100, 40), VPt(140, 40), "the part after the second");
       }},
      {"extend a line towards a point", CM_DYN_EXTEND, {}, {VPt(128, 10), VPt(150, 5)}, 0,
       [](TwoObjectModifierTest& t) {
         EXPECT_EQ(t.s->t1, VPt(110, 10));
         EXPECT_GT(t.s->t2.x, 149);
         EXPECT_EQ(t.s->t2.y, 10);
       }},
      {"extend a circle into an arc", CM_DYN_EXTEND, {}, {VPt(180, 70), VPt(170, 85)}, 0,
       [](TwoObjectModifierTest& t) { EXPECT_NE(t.circle->end.Degrees() - t.circle->start.Degrees(), 360); }},
      {"split a line where another crosses it", CM_SPLIT, {}, {VPt(30, 40), VPt(50, 55)}, 1,
       [](TwoObjectModifierTest& t) {
         ExpectLine(t.h, VPt(20, 40), VPt(50, 40), "the part from its start");
         ExpectLine(t.LastMember(), VPt(50, 40), VPt(140, 40), "the rest");
         ExpectLine(t.v1, VPt(50, 10), VPt(50, 60), "the cutting line stays");
       }},
      // The circle is hovered exactly between the crossings: the one the
      // line reaches.
      {"join a line and a circle", CM_JOIN, {}, {VPt(60, 50), VPt(100, 70)}, 0,
       [](TwoObjectModifierTest& t) {
         ExpectLine(t.l, t.c + VPt(-60, 0), t.c + VPt(-20, 0), "up to the crossing it reaches");
         ExpectArc(t.a, t.c, 20, 0, 180, "the half on the side of its pick");
       },
       [](TwoObjectModifierTest& t) { t.LineIntoCircle(VPt(-60, 0), VPt(-10, 0)); }},
      {"join two circles", CM_JOIN, {}, {VPt(82.5, 60), VPt(147.5, 60)}, 0,
       [cross](TwoObjectModifierTest& t) {
         ExpectArc(t.a, t.c, 20, cross, 360 - cross, "the first outside the second");
         ExpectArc(t.b, t.c + VPt(30, 0), 20, 180 + cross, 180 - cross, "the second outside the first");
       },
       [](TwoObjectModifierTest& t) { t.TwoCircles(); }},
      {"trim a line up to a circle", CM_TRIM, {}, {VPt(100, 70), VPt(50, 50)}, 0,
       [](TwoObjectModifierTest& t) {
         ExpectLine(t.l, t.c + VPt(-60, 0), t.c + VPt(-20, 0), "extended to the circle");
         ExpectArc(t.a, t.c, 20, 0, 360, "the boundary stays whole");
       },
       [](TwoObjectModifierTest& t) { t.LineIntoCircle(VPt(-60, 0), VPt(-30, 0)); }},
      {"trim a circle to a line", CM_TRIM, {}, {VPt(50, 50), VPt(110, 68)}, 0,
       [](TwoObjectModifierTest& t) {
         ExpectLine(t.l, t.c + VPt(-60, 0), t.c + VPt(40, 0), "the boundary stays");
         ExpectArc(t.a, t.c, 20, 0, 180, "the half on the side of its pick");
       },
       [](TwoObjectModifierTest& t) { t.LineIntoCircle(VPt(-60, 0), VPt(40, 0)); }},
      {"trim a circle to a circle", CM_TRIM, {}, {VPt(82.5, 60), VPt(147.5, 60)}, 0,
       [cross](TwoObjectModifierTest& t) {
         ExpectArc(t.a, t.c, 20, 0, 360, "the boundary stays whole");
         ExpectArc(t.b, t.c + VPt(30, 0), 20, 180 + cross, 180 - cross, "outside the boundary");
       },
       [](TwoObjectModifierTest& t) { t.TwoCircles(); }},
      {"fillet a line and a circle", CM_ROUND, {"5"}, {VPt(60, 50), VPt(90, 68)}, 1,
       [fillet](TwoObjectModifierTest& t) {
         const VPt centre = t.c + VPt(-std::sqrt(600.0), 5);
         ExpectLine(t.l, t.c + VPt(-60, 0), t.c + VPt(-std::sqrt(600.0), 0), "trimmed to the arc");
         ExpectArc(t.a, t.c, 20, 0, fillet, "trimmed to the arc");
         ExpectArc(t.LastMember()->Prev(), centre, 5, 270, fillet + 180, "the arc, then the next corner's");
         EXPECT_TRUE(t.LastMember()->Prev()->IsLive());
       },
       [](TwoObjectModifierTest& t) { t.LineIntoCircle(VPt(-60, 0), VPt(0, 0)); }},
      {"fillet two circles", CM_ROUND, {"5"}, {VPt(82.5, 60), VPt(147.5, 60)}, 1,
       [cross, tangent](TwoObjectModifierTest& t) {
         ExpectArc(t.a, t.c, 20, tangent, 360 - cross, "up to the arc on the side of the picks");
         ExpectArc(t.b, t.c + VPt(30, 0), 20, 180 + cross, 180 - tangent, "up to the arc");
         ExpectArc(t.LastMember()->Prev(), t.c + VPt(15, 20), 5, 180 + tangent, 360 - tangent, "the arc between");
       },
       [](TwoObjectModifierTest& t) { t.TwoCircles(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset(c.draw);
    const size_t before = AllObjects().size();
    Command(c.id);
    ASSERT_NE(Running(), nullptr);
    if (c.values.size()) AnswerParams(c.values);
    for (size_t i = 0; i + 1 < c.picks.size(); ++i) Click(At(c.picks[i]));
    const POINT last = At(c.picks.back());
    Move(last);
    MyBase* command = Running();
    ASSERT_NE(command, nullptr);
    if (!command->IsReady()) {
      ADD_FAILURE() << "no preview before the click";
      continue;
    }
    EXPECT_TRUE(command->PreviewShown());
    EXPECT_GT(OverlaidNear(c.picks), 20) << "the preview is on the screen";
    DObject* first = command->Picked().first;
    DObject* second = command->Picked().second;
    const std::vector<double> shown1 = ShapeOf(command->FirstClone());
    const std::vector<double> shown2 = ShapeOf(command->SecondClone());
    Click(last);
    ASSERT_EQ(Running(), command) << "the command repeats";
    EXPECT_FALSE(command->IsReady());
    EXPECT_EQ(ShapeOf(first), shown1) << "as previewed";
    if (c.id == CM_JOIN || c.id == CM_TRIM || c.id == CM_ROUND || c.id == CM_CHAMFER) {
      EXPECT_EQ(ShapeOf(second), shown2) << "as previewed";
    }
    if (c.id == CM_INTERRUPT || c.id == CM_SPLIT) {
      EXPECT_EQ(ShapeOf(sheet->Members().Tail()), shown2) << "the piece";
    }
    EXPECT_EQ(AllObjects().size(), before + static_cast<size_t>(c.added) + (c.id == CM_ROUND || c.id == CM_CHAMFER))
        << "the next corner's piece waits unfinished";
    c.expect(*this);
    // The sheet's spatial index, built for the picks, holds the new shapes
    // without being built again: a search at each corner of a member's box,
    // where a grown shape reaches beyond its old box, offers the member
    // (debug builds also stop when it leaves out one that meets the area).
    for (DObject* member = sheet->First(); member; member = member->Next()) {
      const BoundingBox box = member->GetBoundingRect(VirtCoordSystem());
      for (const VPt corner : {box.min, box.max, VPt(box.min.x, box.max.y), VPt(box.max.x, box.min.y)}) {
        bool offered = false;
        sheet->ForEachMayMeet(VirtCoordSystem(), BoundingBox(corner, corner),
                              [&](DObject& candidate) { offered = offered || &candidate == member; });
        EXPECT_TRUE(offered) << "a member where it lies now";
      }
    }
    EXPECT_TRUE(doc->IsDirty());
    UpdateWindow(Hwnd());
    platform::ProcessPendingMessages();
    EXPECT_EQ(OverlaidNear(c.picks), 0) << "the picture is rendered again, no preview left";
    ExpectMarkedFlagsMatchTheSelection();
    Key("Esc", "\x1b");
    if (c.id == CM_ROUND || c.id == CM_CHAMFER) AnswerParams({}, false);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(AllObjects().size(), before + static_cast<size_t>(c.added)) << "no unfinished piece stays";
    for (const DObject* object : AllObjects()) EXPECT_TRUE(object->IsLive());
    ExpectMarkedFlagsMatchTheSelection();
  }
}

// Pairs and picks the commands refuse: a chamfer has no method for
// circles, and an object is taken only nearer than 16 pixels to its pick
// (8 mm here). No preview shows; the click changes nothing and the pick is
// asked for again.
TEST_F(TwoObjectModifierTest, RefusedPairsAndPicksAtSixteenPixelsChangeNothing) {
  struct Case {
    const char* name;
    UINT id;
    std::initializer_list<const char*> values;
    std::vector<VPt> picks;
    std::function<void(TwoObjectModifierTest&)> draw;
    bool ready;
  } cases[] = {
      {"chamfer a line and a circle", CM_CHAMFER, {"45", "5"}, {VPt(60, 50), VPt(100, 70)},
       [](TwoObjectModifierTest& t) { t.LineIntoCircle(VPt(-60, 0), VPt(-10, 0)); }, false},
      {"chamfer two circles", CM_CHAMFER, {"45", "5"}, {VPt(82.5, 60), VPt(147.5, 60)},
       [](TwoObjectModifierTest& t) { t.TwoCircles(); }, false},
      // The circle's right-hand point lies at c + (20, 0); the picks land on
      // c's height.
      {"join, the circle 15 pixels away", CM_JOIN, {}, {VPt(60, 50), VPt(127.5, 50)},
       [](TwoObjectModifierTest& t) { t.LineIntoCircle(VPt(-60, 0), VPt(-10, 0)); }, true},
      {"join, the circle 16 pixels away", CM_JOIN, {}, {VPt(60, 50), VPt(128, 50)},
       [](TwoObjectModifierTest& t) { t.LineIntoCircle(VPt(-60, 0), VPt(-10, 0)); }, false},
      {"fillet, the first circle 16 pixels away", CM_ROUND, {"5"}, {VPt(52, 50), VPt(147.5, 60)},
       [](TwoObjectModifierTest& t) { t.TwoCircles(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset(c.draw);
    Command(c.id);
    if (c.values.size()) AnswerParams(c.values);
    const std::vector<unsigned char> before = Records();  // with a corner's unfinished piece
    for (size_t i = 0; i + 1 < c.picks.size(); ++i) Click(At(c.picks[i]));
    Move(At(c.picks.back()));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->IsReady(), c.ready);
    if (c.ready) continue;
    EXPECT_FALSE(Running()->PreviewShown());
    Click(At(c.picks.back()));
    ASSERT_NE(Running(), nullptr) << "the pick is asked for again";
    EXPECT_EQ(Records(), before);
  }
}

// A fillet radius or chamfer distance that counts as zero would leave
// every pick without an effect: the pop-up refuses it and stays open until
// a length is typed.
TEST_F(TwoObjectModifierTest, AZeroFilletRadiusOrChamferDistanceKeepsThePopUpOpen) {
  owl::TApplication app{"vexaCAD"};  // pop-ups take their keys through its message filter
  const auto key = [](const char* name, const char* text) {
    const HWND focus = GetFocus();
    sim::KeyPress(focus, name, text);
    sim::KeyRelease(focus, name);
    platform::ProcessPendingMessages();
  };
  const auto type = [&](const char* text) {
    for (const char* c = text; *c; ++c) {
      const char typed[2] = {*c, 0};
      key(typed, typed);
    }
  };
  // The chamfer's angle comes first; the length row then has the caret.
  const struct {
    UINT id;
    const char* angle;
  } cases[] = {{CM_ROUND, nullptr}, {CM_CHAMFER, "45"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Command(c.id);
    ASSERT_NE(Running(), nullptr);
    const HWND frame = Running()->ParamsFrame();
    PropertyListBox* list = dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(frame))->ListBox();
    SetFocus(list->GetHandle());
    platform::ProcessPendingMessages();
    if (c.angle) {
      type(c.angle);
      key("Tab", "\t");
    }
    // Nothing typed (the 0 it came with), zero, a millionth, a negative.
    for (const char* zero : {"", "0", "0.000001", "-3"}) {
      SCOPED_TRACE(zero);
      type(zero);
      key("Return", "\r");
      ASSERT_NE(Running(), nullptr);
      EXPECT_TRUE(IsWindow(frame)) << "the pop-up stays";
      EXPECT_EQ(Running()->CurrentStep(), 0);
      if (list->Editor()) key("Esc", "\x1b");  // leaves the refused text, the pop-up stays
      ASSERT_TRUE(IsWindow(frame));
    }
    type("0.5");
    key("Return", "\r");
    EXPECT_FALSE(IsWindow(frame));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->CurrentStep(), 1) << "the corner is picked next";
    lists.QuitAll();
    platform::ProcessPendingMessages();
  }
}

// Esc steps back: from the pick of a corner to its pop-up, from the target
// of an extension to choosing the object, from the second object of a
// split to the first; without an earlier step the command quits. Nothing
// of the drawing changes on the way.
TEST_F(TwoObjectModifierTest, EscapeStepsBackAndACancelLeavesEveryRecordAsItWas) {
  struct Case {
    const char* name;
    UINT id;
    std::initializer_list<const char*> values;
    std::vector<VPt> picks;  // clicked, then the last one hovered
    std::vector<int> stepsAfterEsc;  // -1: the command has quit
  };
  const Case cases[] = {
      {"join", CM_JOIN, {}, {VPt(30, 40), VPt(50, 55)}, {-1}},
      {"fillet", CM_ROUND, {"5"}, {VPt(30, 40), VPt(50, 55)}, {0}},
      {"chamfer", CM_CHAMFER, {"45", "5"}, {VPt(30, 40), VPt(50, 55)}, {0}},
      {"interrupt", CM_INTERRUPT, {}, {VPt(75, 40)}, {-1}},
      {"extend", CM_DYN_EXTEND, {}, {VPt(128, 10), VPt(150, 5)}, {0, -1}},
      {"split", CM_SPLIT, {}, {VPt(30, 40), VPt(50, 55)}, {0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    const std::vector<unsigned char> before = Records();
    Command(c.id);
    if (c.values.size()) AnswerParams(c.values);
    for (size_t i = 0; i + 1 < c.picks.size(); ++i) Click(At(c.picks[i]));
    Move(At(c.picks.back()));
    ASSERT_NE(Running(), nullptr);
    EXPECT_TRUE(Running()->IsReady());
    for (int step : c.stepsAfterEsc) {
      Key("Esc", "\x1b");
      if (step < 0) {
        EXPECT_EQ(Running(), nullptr);
        continue;
      }
      ASSERT_NE(Running(), nullptr);
      EXPECT_EQ(Running()->CurrentStep(), step);
      EXPECT_FALSE(Running()->PreviewShown());
      if (c.values.size()) {
        EXPECT_NE(Running()->ParamsFrame(), nullptr) << "the pop-up again";
        AnswerParams({}, false);
        EXPECT_EQ(Running(), nullptr) << "a cancelled pop-up quits";
      }
    }
    EXPECT_EQ(Records(), before);
    EXPECT_EQ(OverlaidNear(c.picks), 0);
  }
}

// The drawing's window closes while a command shows its preview: the
// command goes with it, its clones and its unfinished piece too, and the
// drawing stays as it was.
TEST_F(TwoObjectModifierTest, ClosingTheWindowMidCommandLeavesTheDrawingAsItWas) {
  const struct {
    UINT id;
    std::initializer_list<const char*> values;
    std::vector<VPt> picks;
  } cases[] = {
      {CM_JOIN, {}, {VPt(30, 40), VPt(50, 55)}},         {CM_TRIM, {}, {VPt(100, 50), VPt(115, 10)}},
      {CM_ROUND, {"5"}, {VPt(30, 40), VPt(50, 55)}},     {CM_CHAMFER, {"45", "5"}, {VPt(30, 40), VPt(50, 55)}},
      {CM_INTERRUPT, {}, {VPt(75, 40)}},                 {CM_DYN_EXTEND, {}, {VPt(128, 10), VPt(150, 5)}},
      {CM_SPLIT, {}, {VPt(30, 40), VPt(50, 55)}},        {CM_ROUND, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const std::vector<unsigned char> before = Records();
    const size_t count = AllObjects().size();
    Command(c.id);
    if (c.values.size()) AnswerParams(c.values);
    for (size_t i = 0; i + 1 < c.picks.size(); ++i) Click(At(c.picks[i]));
    if (!c.picks.empty()) Move(At(c.picks.back()));
    ASSERT_NE(Running(), nullptr);
    view.reset();
    platform::ProcessPendingMessages();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(AllObjects().size(), count);
    EXPECT_EQ(Records(), before);
    Open(401, 200);
    SetFocus(Hwnd());
    lists.Head()->SetTarget(view.get());
  }
}

// The click's picks decide, not the last preview's: when the join then
// fails for the second object, neither object changes and the pick is
// asked for again.
TEST_F(TwoObjectModifierTest, AJoinThatFailsOnTheClickChangesNeitherObject) {
  // Lines through the very point a click at (50, 40) gives: the click lies
  // on both, on no side of either.
  const VPt c = World(At(VPt(50, 40)));
  h->t1 = VPt(20, c.y);
  h->t2 = VPt(140, c.y);
  v1->t1 = VPt(c.x, 10);
  v1->t2 = VPt(c.x, 60);
  view->RedrawObjects(true, DObject::Live);
  const std::vector<unsigned char> before = Records();
  Command(CM_JOIN);
  Click(At(VPt(50, 55)));  // the vertical
  Move(At(VPt(30, 40)));
  ASSERT_TRUE(Running()->IsReady()) << "the hovered pair joins";
  Click(At(VPt(50, 40)));  // the horizontal, exactly at the crossing
  EXPECT_EQ(Records(), before);
  ASSERT_NE(Running(), nullptr);
  EXPECT_FALSE(Running()->IsReady());
}

// The unfinished arc leaves the block that holds it, also when the window
// shows another block by then.
TEST_F(TwoObjectModifierTest, TheUnfinishedArcLeavesItsOwnBlockWhenTheCommandQuits) {
  const size_t count = AllObjects().size();
  Command(CM_ROUND);
  EXPECT_EQ(AllObjects().size(), count + 1);
  XBlock* other = doc->masterList.EnsureOwnLibrary().NewBlock(nullptr);
  view->shownBlock = other;
  AnswerParams({}, false);
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(AllObjects().size(), count);
  EXPECT_EQ(other->Count(), 0);
  view->shownBlock = sheet;
}

// A fillet saved and opened again: the arc's record as the file holds it.
TEST_F(TwoObjectModifierTest, AFilletArcIsSavedAndReadBackWithItsRecord) {
  h->color.SetOwn(3);
  Command(CM_ROUND);
  AnswerParams({"5"});
  Click(At(VPt(30, 40)));
  Click(At(VPt(50, 55)));
  lists.QuitAll();
  platform::ProcessPendingMessages();
  TempFolder folder;
  const std::string path = folder.File("fillet.DFT");
  DwgStream& stream = *FindDwgStream(NativeDrawingStreamId);
  ASSERT_TRUE(stream.Write(path.c_str(), doc.get()));
  VexaDoc read(nullptr);
  ASSERT_TRUE(stream.Read(path.c_str(), &read));
  ASSERT_NE(read.OwnBlocks(), nullptr);
  const DCircle* arc = nullptr;
  for (const DObject* m = read.OwnBlocks()->First()->First(); m; m = m->Next())
    if (auto* circle = dynamic_cast<const DCircle*>(m); circle && circle->radius == 5) arc = circle;
  ASSERT_NE(arc, nullptr);
  DwgFile file;
  const std::string recordPath = folder.File("arc.bin");
  ASSERT_TRUE(file.Create(recordPath.c_str(), 0x00010003));
  ASSERT_EQ(file.Open(recordPath.c_str()), 1);
  arc->Write(file);
  ASSERT_EQ(file.Close(), 1);
  const std::vector<unsigned char> all = TempFolder::ReadBytes(recordPath);
  const std::vector<unsigned char> record(all.begin() + 8, all.end());  // behind the file's header
  const std::vector<unsigned char> golden = {
#include "tests/commands/fillet_arc_record.inc"
  };
  EXPECT_EQ(record, golden);
}

// A crossing right under a pixel-exact pick is a crossing all the same:
// the input says whether it found one, the pick point does not.
TEST_F(TwoObjectModifierTest, ACrossingUnderAPixelExactPickIsTaken) {
  const VPt c = World(At(VPt(120, 70)));
  DLine* line = AddLine(VPt(c.x - 4, c.y), VPt(c.x + 30, c.y));  // first: it wins the tie at c
  AddCircle(VPt(c.x - 8, c.y), 8);
  view->RedrawObjects(true, DObject::Live);
  Command(CM_TRIM);
  Click(At(VPt(c.x - 8, c.y + 8)));  // the circle, the boundary
  Move(At(VPt(120, 70)));            // the line's carrier, exactly at the crossing
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->Picked().secondPick, c);
  EXPECT_TRUE(Running()->Picked().crossing);
  EXPECT_EQ(Running()->Picked().second, line);
  EXPECT_EQ(Running()->Intersection(), c) << "the crossing is the pick point itself";
  EXPECT_TRUE(Running()->IsReady());
}

// The fillet arc takes the first object's colour. The first object follows
// a group's colour that the arc has no part in: the arc shows that colour
// as its own (a saved arc could not name the group, and would come back in
// another colour).
TEST_F(TwoObjectModifierTest, AFilletArcKeepsTheColourItShowsAsItsOwn) {
  auto* group = new Group("Osi", 0);
  auto* colour = static_cast<int16_t*>(GroupPDList().Find(prop::Color.id)->NewValue());
  *colour = 6;
  group->SetProperty(prop::Color.id, colour, true);
  doc->groups.Append(group);
  h->Groups().Append(group);
  h->color.Follow(group->GetProperty(prop::Color.id));
  Command(CM_ROUND);
  AnswerParams({"5"});
  Click(At(VPt(30, 40)));
  Click(At(VPt(50, 55)));
  auto* arc = dynamic_cast<DCircle*>(LastMember()->Prev());
  ASSERT_NE(arc, nullptr);
  EXPECT_TRUE(arc->color.IsOwn());
  EXPECT_EQ(*arc->color.Value(), 6);
}

// A line that the command lengthens is found where it reaches now, by the
// index that the picks built: tiny lines far off fill the index's first
// leaves, so that the leaf of the large objects bounds them closely.
TEST_F(TwoObjectModifierTest, AnExtendedLineIsFoundWhereItReachesNow) {
  for (int i = 0; i < 64; ++i) AddLine(VPt(300 + i % 8, 300 + i / 8), VPt(300.2 + i % 8, 300 + i / 8));
  Command(CM_DYN_EXTEND);
  Click(At(VPt(50, 13)));
  Move(At(VPt(52, 3)));
  Click(At(VPt(52, 3)));
  ASSERT_LT(v1->t1.y, 4) << "the line reaches below every other object";
  ASSERT_NE(sheet->IndexForArea(VirtCoordSystem(), BoundingBox(VPt(0, 0), VPt(1, 1)), false), nullptr)
      << "the index that the picks built is still current";
  bool offered = false;
  sheet->ForEachMayMeet(VirtCoordSystem(), BoundingBox(v1->t1, v1->t1),
                        [&](DObject& candidate) { offered = offered || &candidate == v1; });
  EXPECT_TRUE(offered);
}

// A frozen object may be trim's boundary, never an object that changes.
TEST_F(TwoObjectModifierTest, OnlyTrimTakesAFrozenObjectAndOnlyAsItsBoundary) {
  v2->flags |= DObject::Frozen;
  Command(CM_JOIN);
  Click(At(VPt(100, 50)));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->Picked().first, nullptr) << "join does not pick it";
  lists.QuitAll();
  platform::ProcessPendingMessages();
  Command(CM_TRIM);
  Click(At(VPt(115, 10)));  // the short line first: then the frozen one would change
  Move(At(VPt(100, 50)));
  EXPECT_FALSE(Running()->IsReady());
  Key("Esc", "\x1b");
  Command(CM_TRIM);
  Click(At(VPt(100, 50)));
  Click(At(VPt(115, 10)));
  ExpectLine(s, VPt(100, 10), VPt(130, 10), "trimmed to the frozen boundary");
}

}  // namespace
