#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "commands/line_commands.h"
#include "commands/object_server.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_ids.h"
#include "model/properties/property_list_box.h"
#include "model/properties/text_property.h"
#include "shell/command_group_list.h"
#include "shell/constructing_window.h"
#include "tests/commands/commands_fixture.h"

namespace {

namespace sim = platform::simulated;

class LineCommands : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    Open();
    view->autoMark = false;
    DODList::Instance().SetTarget(view.get());
    SetFocus(Hwnd());
    platform::ProcessPendingMessages();
  }
  void TearDown() override {
    DODList::Instance().Stop(&LineCommandGroup());
    platform::ProcessPendingMessages();
    DODList::Instance().SetTarget(nullptr);
    doc->switches = ConstructionSwitches();
    CommandsTest::TearDown();
  }

  template <class C>
  C* Start(uint32_t id) {
    DObjectConstDesc& group = LineCommandGroup();
    for (CommandStencil* s = group.Stencils().Head(); s; s = s->Next())
      if (s->GetId() == id) group.SetCurrentStencil(s);
    auto* command = dynamic_cast<C*>(DODList::Instance().Start(&group));
    platform::ProcessPendingMessages();
    return command;
  }
  Command* Running() { return LineCommandGroup().RunningCommand(); }
  void ClickAt(VPt p) { Click(At(p)); }
  void MoveTo(VPt p) { Move(At(p)); }
  void Key(const char* key, const char* text) {
    sim::KeyPress(Hwnd(), key, text);
    platform::ProcessPendingMessages();
  }
  // The pop-up's rows take the texts and it closes with OK.
  void AnswerParams(DObjectConstructor* command, const char* angle, const char* length) {
    auto* frame = dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(command->ParamsFrame()));
    ASSERT_NE(frame, nullptr);
    PropertyList* rows = frame->ListBox()->List();
    for (auto [id, text] : {std::pair<int16_t, const char*>{1, angle}, {2, length}}) {
      auto* row = static_cast<TextProperty*>(rows->Find(id));
      ASSERT_TRUE(row->SetText(text));
      row->SetModified(true);
    }
    frame->ListBox()->CloseWithOk();
    platform::ProcessPendingMessages();
  }
  // Every line of the drawing, in blocks too, live or not.
  std::vector<DLine*> Lines(bool live, DBlock* block = nullptr) const {
    std::vector<DLine*> lines;
    for (DObject* o = (block ? block : static_cast<DBlock*>(sheet))->First(); o; o = o->Next()) {
      if (DBlock* inner = o->AsBlock()) {
        for (DLine* l : Lines(live, inner)) lines.push_back(l);
      } else if (auto* l = dynamic_cast<DLine*>(o); l && o->IsLive() == live) {
        lines.push_back(l);
      }
    }
    return lines;
  }
  DLine* Made() const {
    const std::vector<DLine*> live = Lines(true);
    return live.empty() ? nullptr : live.back();
  }
  // Whether the screen shows the back bitmap along a segment and around
  // both of its ends.
  bool ScreenIsBackBitmap(VPt a, VPt b) {
    std::vector<POINT> points;
    for (int i = 0; i <= 40; ++i) points.push_back(At(VPt(a.x + (b.x - a.x) * i / 40, a.y + (b.y - a.y) * i / 40)));
    for (VPt end : {a, b})
      for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) points.push_back({At(end).x + dx, At(end).y + dy});
    for (POINT p : points)
      if (ScreenPixel(p.x, p.y) != BackPixel(p.x, p.y)) return false;
    return true;
  }
  static void ExpectNear(VPt got, VPt want, double tolerance = 0.6) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
  }
};

// Each command drawn by clicks (and the pop-up): the line it makes, and
// it asks for the next one.
TEST_F(LineCommands, EachCommandDrawsItsLineFromClicks) {
  DLine* base = AddLine(VPt(20, 50), VPt(180, 50));
  DCircle* circle = AddCircle(VPt(100, 40), 20);
  DCircle* other = AddCircle(VPt(160, 40), 10);
  (void)base;

  {
    SCOPED_TRACE("perpendicular");
    auto* c = Start<DOCLinePerpend>(CM_LINE_PERPEND);
    ASSERT_NE(c, nullptr);
    ClickAt(VPt(40, 50));  // the base line
    ClickAt(VPt(40, 85));
    ASSERT_NE(Made(), nullptr);
    ExpectNear(Made()->t1, VPt(40, 50));
    ExpectNear(Made()->t2, VPt(40, 85));
    EXPECT_EQ(c->CurrentStepValue(), 1);  // the same object, the next point
    EXPECT_EQ(c->picked, base);
  }
  {
    SCOPED_TRACE("tangent through a point");
    auto* c = Start<DOCLinePtArc>(CM_LINE_PT_ARC);
    ASSERT_NE(c, nullptr);
    const size_t before = Lines(true).size();
    ClickAt(VPt(100, 60));  // the circle's top
    ClickAt(VPt(40, 60));
    ASSERT_EQ(Lines(true).size(), before + 1);
    // The touching point nearer the pick, and the line touches the circle.
    EXPECT_GT(Made()->t1.y, 40);
    EXPECT_NEAR((Made()->t1 - circle->centre).x * (Made()->t1 - Made()->t2).x +
                    (Made()->t1 - circle->centre).y * (Made()->t1 - Made()->t2).y,
                0, 1e-6);
    ExpectNear(Made()->t2, VPt(40, 60));
  }
  {
    SCOPED_TRACE("angle and length");
    auto* c = Start<DOCLinePtAngLen>(CM_LINE_PT_ANGLEN);
    ASSERT_NE(c, nullptr);
    AnswerParams(c, "90", "25");
    ClickAt(VPt(10, 10));
    ExpectNear(Made()->t1, VPt(10, 10));
    ExpectNear(Made()->t2, VPt(10, 35));
    EXPECT_NE(c->ParamsFrame(), nullptr);  // the next line: the pop-up again
  }
  {
    SCOPED_TRACE("tangent in a direction");
    auto* c = Start<DOCLineAngLenArc>(CM_LINE_ANGLEN_ARC);
    ASSERT_NE(c, nullptr);
    AnswerParams(c, "0", "30");
    ClickAt(VPt(100, 60));
    ExpectNear(Made()->t1, VPt(100, 60), 1e-9);
    ExpectNear(Made()->t2, VPt(130, 60), 1e-9);
    EXPECT_EQ(c->CurrentStepValue(), 1);  // the next circle, same direction
  }
  {
    SCOPED_TRACE("tangent of two circles");
    auto* c = Start<DOCLineArcArc>(CM_LINE_ARC_ARC);
    ASSERT_NE(c, nullptr);
    ClickAt(VPt(100, 60));
    ClickAt(VPt(160, 50));
    DLine* made = Made();
    ASSERT_NE(made, nullptr);
    // Touches both: the upper outer tangent.
    EXPECT_NEAR(made->DistanceToCarrier(circle->centre), 20, 1e-6);
    EXPECT_NEAR(made->DistanceToCarrier(other->centre), 10, 1e-6);
    EXPECT_GT(made->t1.y, 40);
    EXPECT_EQ(c->CurrentStepValue(), 0);
    EXPECT_EQ(Running(), c);
  }
}

TEST_F(LineCommands, PolylineChainsLinesIntoOneBlockAndSpaceClosesIt) {
  doc->switches.polyline = 1;
  DLine* unrelated = AddLine(VPt(5, 5), VPt(10, 5));
  auto* c = Start<DOCLine2Pts>(CM_LINE_2PTS);
  ClickAt(VPt(20, 20));
  ClickAt(VPt(60, 20));
  // One line: Space does nothing (no chain block yet, and never the
  // drawing's unrelated first line).
  Key("Space", " ");
  EXPECT_EQ(Lines(true).size(), 2u);
  EXPECT_EQ(c->CurrentStepValue(), 1);
  ClickAt(VPt(60, 60));
  ClickAt(VPt(20, 60));
  // Three lines in one block where the chain began.
  DBlock* chain = Made()->Owner();
  ASSERT_NE(chain, static_cast<DBlock*>(sheet));
  EXPECT_EQ(chain->Owner(), static_cast<DBlock*>(sheet));
  EXPECT_EQ(Lines(true, chain).size(), 3u);
  ExpectNear(Made()->t1, VPt(60, 60));  // each starts where the last ended

  Key("Space", " ");
  ASSERT_EQ(Lines(true, chain).size(), 4u);
  ExpectNear(Made()->t1, VPt(20, 60));
  ExpectNear(Made()->t2, VPt(20, 20));
  EXPECT_FALSE(view->penDown);
  EXPECT_EQ(view->lastChainLine, nullptr);
  // The next line starts from a new first point, outside the block.
  EXPECT_EQ(c->CurrentStepValue(), 0);
  ClickAt(VPt(100, 20));
  ClickAt(VPt(140, 20));
  EXPECT_EQ(Made()->Owner(), static_cast<DBlock*>(sheet));
  EXPECT_EQ(unrelated->t1, VPt(5, 5));
}

TEST_F(LineCommands, EscapeInAChainAndPenUpEndTheChain) {
  doc->switches.polyline = 1;
  auto* c = Start<DOCLine2Pts>(CM_LINE_2PTS);
  ClickAt(VPt(20, 20));
  ClickAt(VPt(60, 20));
  EXPECT_EQ(c->CurrentStepValue(), 1);  // chained: the first point is given
  Key("Esc", "");
  EXPECT_FALSE(view->penDown);
  EXPECT_EQ(c->CurrentStepValue(), 0);
  ClickAt(VPt(100, 20));
  ClickAt(VPt(140, 20));
  ExpectNear(Made()->t1, VPt(100, 20));

  // Pen up (command 626) ends the line command and the chain.
  SendMessage(Hwnd(), WM_COMMAND, CM_PEN_UP, 0);
  platform::ProcessPendingMessages();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_FALSE(view->penDown);
  EXPECT_TRUE(Lines(false).empty());
}

TEST_F(LineCommands, RefusedLinesAskAgainAndNeverRunPastTheTable) {
  AddLine(VPt(20, 50), VPt(180, 50));
  // A perpendicular from a point on the line (snapped onto it by the
  // grid): the point is asked again.
  doc->grid.active = 1;
  doc->grid.dx = doc->grid.dy = 5;
  auto* perpend = Start<DOCLinePerpend>(CM_LINE_PERPEND);
  ClickAt(VPt(40, 50));
  ClickAt(VPt(60, 50));
  EXPECT_EQ(Lines(true).size(), 1u);  // the base line only
  EXPECT_EQ(perpend->CurrentStepValue(), 1);
  ClickAt(VPt(60, 70));
  EXPECT_EQ(Lines(true).size(), 2u);
  doc->grid.active = 0;
  const size_t made = 1;  // besides the base line

  // Chained angle-and-length of length 0: the start is given, so the step
  // would finish again at once; the pop-up is asked instead.
  doc->switches.polyline = 1;
  view->penDown = true;
  auto* angLen = Start<DOCLinePtAngLen>(CM_LINE_PT_ANGLEN);
  AnswerParams(angLen, "0", "0");
  EXPECT_EQ(Lines(true).size(), 1 + made);
  EXPECT_EQ(angLen->CurrentStepValue(), 0);
  EXPECT_NE(angLen->ParamsFrame(), nullptr);
  AnswerParams(angLen, "0", "10");
  EXPECT_EQ(Lines(true).size(), 2 + made);

  // A direction tangent of length 0: every pick asks for the circle again.
  doc->switches.polyline = 0;
  AddCircle(VPt(100, 20), 10);
  auto* dir = Start<DOCLineAngLenArc>(CM_LINE_ANGLEN_ARC);
  AnswerParams(dir, "0", "0");
  ClickAt(VPt(100, 30));
  EXPECT_EQ(Lines(true).size(), 2 + made);
  EXPECT_EQ(dir->CurrentStepValue(), 1);
  EXPECT_EQ(Running(), dir);
}

TEST_F(LineCommands, ArcArcQuitsWhenTheFirstObjectHasNoPartner) {
  DLine* notACircle = AddLine(VPt(20, 20), VPt(60, 20));
  auto* c = Start<DOCLineArcArc>(CM_LINE_ARC_ARC);
  c->first = notACircle;
  PostMessage(Hwnd(), UM_OS_PICKED, 0, reinterpret_cast<LPARAM>(static_cast<CEHOwner*>(c)));
  platform::ProcessPendingMessages();
  // The group knows it ended; starting and stopping again is safe.
  EXPECT_EQ(Running(), nullptr);
  EXPECT_TRUE(Lines(false).empty());
  Start<DOCLineArcArc>(CM_LINE_ARC_ARC);
  EXPECT_TRUE(DODList::Instance().Stop(&LineCommandGroup()));
  platform::ProcessPendingMessages();
  EXPECT_EQ(Running(), nullptr);
}

TEST_F(LineCommands, ThePopUpBelongsToItsCommand) {
  auto* c = Start<DOCLinePtAngLen>(CM_LINE_PT_ANGLEN);
  c->length = 7;
  HWND frame = c->ParamsFrame();
  ASSERT_NE(frame, nullptr);
  // A close message of another opener is not this command's.
  PostMessage(Hwnd(), UM_PARAMS_CLOSED, 1, 0);
  platform::ProcessPendingMessages();
  EXPECT_EQ(c->CurrentStepValue(), 0);
  // The command ends first: the frame goes, nothing is written back.
  auto* row = static_cast<TextProperty*>(
      dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(frame))->ListBox()->List()->Find(2));
  row->SetText("99");
  row->SetModified(true);
  DODList::Instance().Stop(&LineCommandGroup());
  platform::ProcessPendingMessages();
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(Running(), nullptr);
  // A second command is not advanced by anything the first one left.
  auto* next = Start<DOCLinePtAngLen>(CM_LINE_PT_ANGLEN);
  platform::ProcessPendingMessages();
  EXPECT_EQ(next->CurrentStepValue(), 0);
  EXPECT_NE(next->length, 99);
}

// Opened at a cursor near a corner, the pop-up is moved inside the window
// on every side, as the typed-point pop-ups are.
TEST_F(LineCommands, ThePopUpAtTheCursorStaysInsideTheWindow) {
  RECT window{};
  GetWindowRect(Hwnd(), &window);
  const RECT client = Client();
  for (POINT corner : {POINT{2, 2}, POINT{client.right - 2, client.bottom - 2}}) {
    SCOPED_TRACE(corner.x);
    Move(corner);
    auto* c = Start<DOCLinePtAngLen>(CM_LINE_PT_ANGLEN);
    ASSERT_NE(c->ParamsFrame(), nullptr);
    RECT frame{};
    GetWindowRect(c->ParamsFrame(), &frame);
    EXPECT_GE(frame.left, window.left);
    EXPECT_GE(frame.top, window.top);
    EXPECT_LE(frame.right, window.right);
    EXPECT_LE(frame.bottom, window.bottom);
    DODList::Instance().Stop(&LineCommandGroup());
    platform::ProcessPendingMessages();
  }
}

// Construction aids made while they are hidden are neither drawn nor
// marked; shown, they are.
TEST_F(LineCommands, HiddenConstructionAidsAreNotDrawnOnCommit) {
  auto* aids = new Group("Pomožne črte", 1);
  doc->groups.Append(aids);
  doc->switches.constAid = 1;
  view->autoMark = true;
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    doc->showConstAid = shown ? 1 : 0;
    Start<DOCLine2Pts>(CM_LINE_2PTS);
    ClickAt(VPt(30, 20 + (shown ? 40 : 0)));
    ClickAt(VPt(70, 20 + (shown ? 40 : 0)));
    DLine* made = Made();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->flags & DObject::ConstructionAid, 0);
    EXPECT_EQ(made->t1.x, -10000);  // across the whole sheet
    // The next line's cursor cross lies on the clicked row until it ends.
    DODList::Instance().Stop(&LineCommandGroup());
    platform::ProcessPendingMessages();
    const POINT mid = At(VPt(100, made->t1.y));
    EXPECT_EQ(BackPixel(mid.x, mid.y) != RGB(255, 255, 255), shown);
    EXPECT_EQ(ScreenPixel(mid.x, mid.y) != RGB(255, 255, 255), shown);
    EXPECT_EQ(view->marked.Contains(made), shown);
  }
}

// After every overlay is erased the screen is the back bitmap: previews of
// each command, moved and erased, leave nothing behind (line ends too).
TEST_F(LineCommands, ErasedPreviewsLeaveTheScreenAsTheBackBitmap) {
  AddLine(VPt(20, 50), VPt(180, 50));
  AddCircle(VPt(100, 20), 10);

  auto* two = Start<DOCLine2Pts>(CM_LINE_2PTS);
  ClickAt(VPt(30, 70));
  MoveTo(VPt(90, 90));
  MoveTo(VPt(80, 85));
  ASSERT_TRUE(two->PreviewShown());
  EXPECT_FALSE(ScreenIsBackBitmap(VPt(30, 70), VPt(80, 85)));
  SendMessage(Hwnd(), UM_FEEDBACK_ERASE, 0, 0);
  EXPECT_TRUE(ScreenIsBackBitmap(VPt(30, 70), VPt(80, 85)));
  EXPECT_TRUE(ScreenIsBackBitmap(VPt(30, 70), VPt(90, 90)));

  auto* perpend = Start<DOCLinePerpend>(CM_LINE_PERPEND);
  ClickAt(VPt(40, 50));
  MoveTo(VPt(45, 80));
  MoveTo(VPt(40, 90));
  ASSERT_TRUE(perpend->PreviewShown());
  SendMessage(Hwnd(), UM_FEEDBACK_ERASE, 0, 0);
  EXPECT_TRUE(ScreenIsBackBitmap(VPt(40, 50), VPt(40, 90)));
  EXPECT_TRUE(ScreenIsBackBitmap(VPt(45, 50), VPt(45, 80)));

  auto* dir = Start<DOCLineAngLenArc>(CM_LINE_ANGLEN_ARC);
  AnswerParams(dir, "0", "30");
  MoveTo(VPt(100, 30));  // on the circle: the tangent
  MoveTo(VPt(150, 80));  // away: a free line
  ASSERT_TRUE(dir->PreviewShown());
  SendMessage(Hwnd(), UM_FEEDBACK_ERASE, 0, 0);
  EXPECT_TRUE(ScreenIsBackBitmap(VPt(100, 30), VPt(130, 30)));
  EXPECT_TRUE(ScreenIsBackBitmap(VPt(150, 80), VPt(180, 80)));
}

// A line drawn with two clicks ends on the clicked pixels, fitted, zoomed
// and scrolled: neither its points nor its picture lie a row off.
TEST_F(LineCommands, ALineDrawnByClicksEndsOnTheClickedPixels) {
  const struct {
    const char* id;
    std::function<void()> view;
  } states[] = {
      {"fitted", [] {}},
      {"zoomed", [this] { view->ZoomToBox(BoundingBox(VPt(10, 10), VPt(47, 31))); }},
      {"scrolled", [this] { view->HandleMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0); }},
  };
  int row = 0;
  for (const auto& state : states) {
    SCOPED_TRACE(state.id);
    state.view();
    platform::ProcessPendingMessages();
    Repaint();
    const POINT from{57, 43 + row}, to{203, 131 + row};
    row += 17;
    Start<DOCLine2Pts>(CM_LINE_2PTS);
    Click(from);
    Click(to);
    DLine* made = Made();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(At(made->t1).x, from.x);
    EXPECT_EQ(At(made->t1).y, from.y);
    EXPECT_EQ(At(made->t2).x, to.x);
    EXPECT_EQ(At(made->t2).y, to.y);
    EXPECT_NE(BackPixel(from.x, from.y), RGB(255, 255, 255)) << "the line starts on the clicked pixel";
    DODList::Instance().Stop(&LineCommandGroup());
    platform::ProcessPendingMessages();
  }
}

// Without a settings file the background, the selection colour and every
// colour of an empty palette would all be black.
TEST_F(LineCommands, ACommittedLineShowsOnAnUnconfiguredBlackView) {
  VexaView fresh(*doc);
  EXPECT_NE(static_cast<COLORREF>(fresh.selectedColor), fresh.BackgroundRGB());

  view->background = owl::TColor(0, 0, 0);
  view->selectedColor = fresh.selectedColor;
  view->autoMark = true;
  view->reRender = true;
  Repaint();
  ASSERT_EQ(doc->palette.Count(), 0);
  Start<DOCLine2Pts>(CM_LINE_2PTS);
  ClickAt(VPt(20, 20));
  ClickAt(VPt(120, 20));
  ASSERT_NE(Made(), nullptr);
  EXPECT_EQ(*Made()->color.Value(), *doc->defaultObject.color.Value());
  const POINT mid = At(World(At(VPt(70, 20))));
  EXPECT_NE(BackPixel(mid.x, mid.y), RGB(0, 0, 0));  // marked
  Repaint();
  EXPECT_NE(ScreenPixel(mid.x, mid.y), RGB(0, 0, 0));
  {
    BackBitmapEnv paint(*view, owl::TColor(view->BackgroundRGB()));
    view->ClearSelection(paint.Env());
  }
  EXPECT_EQ(BackPixel(mid.x, mid.y), RGB(255, 255, 255));  // unmarked
}


// A new line takes the document's defaults: a group-held colour keeps
// following the group, an own width is copied, the page shown joins its
// groups.
TEST_F(LineCommands, NewLinesTakeTheDefaultsAndThePageShown) {
  auto* red = new Group("Rdeče");
  red->SetProperty(prop::Color.id, new int16_t(3), true);
  auto* page = new Group("Stran 2");
  doc->groups.Append(red);
  doc->groups.Append(page);
  doc->defaultObject.Groups().Append(red);
  doc->defaultObject.color.Ref().Follow(red->GetProperty(prop::Color.id));
  doc->defaultObject.width.SetOwn(0.5);
  view->pageFilter = page;

  auto* c = Start<DOCLine2Pts>(CM_LINE_2PTS);
  const DLine* line = c->Line();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->color.Value(), red->GetProperty(prop::Color.id));
  EXPECT_EQ(*line->width.Value(), 0.5);
  EXPECT_TRUE(line->width.IsOwn());
  EXPECT_NE(line->width.Value(), doc->defaultObject.width.Value());
  EXPECT_TRUE(line->Groups().Contains(red));
  EXPECT_TRUE(line->Groups().Contains(page));
  view->pageFilter = nullptr;
}

}  // namespace
