// The area hatch commands on a drawing view: a pick inside lines makes a
// hatch from the document's settings, the command waits for the next pick
// with a new unfinished hatch, and however it ends no unfinished hatch
// stays behind.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "annotation/hatch/d_sraf.h"
#include "annotation/hatch/hatch_module.h"
#include "commands/hatch_commands.h"
#include "model/model_messages.h"
#include "model/objects/d_symbol.h"
#include "shell/command_group_list.h"
#include "shell/program_messages.h"
#include "tests/model/recorded_messages.h"
#include "tests/platform/recorded_boxes.h"
#include "tests/commands/commands_fixture.h"

namespace {

namespace sim = platform::simulated;

class HatchCommandTest : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    BuildHatchModule();
    supervisor.Register(DSrafDescriptor());
    Open();
    view->autoMark = false;
    DODList::Instance().SetTarget(view.get());
    SetFocus(Hwnd());
    settings().lineDistance = 4.0;
    settings().dx = 7.0;
    settings().dy = 9.0;
    settings().angle = Angle(30, true);
  }
  void TearDown() override {
    DODList::Instance().Stop(&HatchCommandGroup());
    platform::ProcessPendingMessages();
    HatchCommandGroup().SetCurrentStencil(Stencil(CM_HATCH_LINES));
    DODList::Instance().SetTarget(nullptr);
    SetEscapePoll(nullptr);
    view.reset();
    platform::ProcessPendingMessages();
    doc.reset();
    ReleaseHatchModule();
    CommandsTest::TearDown();
  }

  Info::SrafInfo& settings() { return doc->srafInfo; }

  static CommandStencil* Stencil(uint32_t id) {
    for (CommandStencil* s = HatchCommandGroup().Stencils().Head(); s; s = s->Next())
      if (s->GetId() == id) return s;
    return nullptr;
  }
  DOCSrafArea* Start(uint32_t id = CM_HATCH_LINES) {
    HatchCommandGroup().SetCurrentStencil(Stencil(id));
    DODList::Instance().Start(&HatchCommandGroup());
    platform::ProcessPendingMessages();
    return Running();
  }
  static DOCSrafArea* Running() { return static_cast<DOCSrafArea*>(HatchCommandGroup().RunningCommand()); }

  // A click where the point lands on the screen; the command's pick is
  // the drawing point of that pixel.
  void Pick(VPt at) {
    const owl::TPoint s = view->WorldToScreen(at);
    const POINT p{s.x, s.y};
    sim::MousePress(Hwnd(), p, sim::Button::Left);
    sim::MouseRelease(Hwnd(), p, sim::Button::Left);
    platform::ProcessPendingMessages();
  }
  void Escape() {
    sim::KeyPress(Hwnd(), "Esc", "");
    platform::ProcessPendingMessages();
  }

  void Rectangle(double x0, double y0, double x1, double y1) {
    AddLine(VPt(x0, y0), VPt(x1, y0));
    AddLine(VPt(x1, y0), VPt(x1, y1));
    AddLine(VPt(x1, y1), VPt(x0, y1));
    AddLine(VPt(x0, y1), VPt(x0, y0));
  }
  std::vector<DSraf*> Hatches(bool live) const {
    std::vector<DSraf*> found;
    for (DObject* o = sheet->First(); o; o = o->Next())
      if (auto* h = dynamic_cast<DSraf*>(o); h && h->IsLive() == live) found.push_back(h);
    return found;
  }
  std::vector<VPt> Vertices(const DSraf& hatch) const {
    std::vector<VPt> points;
    for (int i = 0; i < hatch.contour.Count(); ++i) {
      EXPECT_EQ(hatch.contour[i].Kind(), 1);
      points.push_back(hatch.contour[i].start);
    }
    return points;
  }
  static std::set<std::pair<double, double>> Corners(const std::vector<VPt>& points, size_t from, size_t n) {
    std::set<std::pair<double, double>> corners;
    for (size_t i = from; i < from + n; ++i) corners.insert({points[i].x, points[i].y});
    return corners;
  }
};

TEST_F(HatchCommandTest, PickBetweenTwoRectanglesHatchesTheRingAndWaitsForTheNext) {
  Group* hatchGroup = new Group("Šrafure", 3);
  doc->groups.Append(hatchGroup);
  Rectangle(20, 10, 180, 90);
  Rectangle(80, 40, 120, 60);
  DOCSrafArea* command = Start();
  ASSERT_NE(command, nullptr);
  DSraf* first = command->Hatch();
  ASSERT_EQ(sheet->First(), first);
  EXPECT_FALSE(first->IsLive());

  Pick(VPt(40, 50));

  ASSERT_EQ(Hatches(true).size(), 1u);
  DSraf* made = Hatches(true)[0];
  EXPECT_EQ(made, first);
  // a0 a1 a2 a3 a0 a0 b0 b1 b2 b3 b0 a0
  const std::vector<VPt> v = Vertices(*made);
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(Corners(v, 0, 4), (std::set<std::pair<double, double>>{{20, 10}, {180, 10}, {180, 90}, {20, 90}}));
  EXPECT_EQ(Corners(v, 6, 4), (std::set<std::pair<double, double>>{{80, 40}, {120, 40}, {120, 60}, {80, 60}}));
  EXPECT_EQ(v[4], v[0]);
  EXPECT_EQ(v[5], v[0]);
  EXPECT_EQ(v[10], v[6]);
  EXPECT_EQ(v[11], v[0]);
  EXPECT_EQ(made->Distance(VirtCoordSystem(), VPt(40, 50)), 0.0);
  EXPECT_EQ(made->Distance(VirtCoordSystem(), VPt(100, 50)), DBL_MAX);  // the island

  // The settings' fill, with their distances and angle over the template's.
  EXPECT_EQ(made->fillType, DSraf::Lines);
  ASSERT_NE(dynamic_cast<DLine*>(made->Template()), nullptr);
  EXPECT_NE(made->Template(), &settings().line);
  EXPECT_EQ(made->ySpacing, 4.0);
  EXPECT_EQ(made->xSpacing, 7.0);
  EXPECT_DOUBLE_EQ(made->angle.Degrees(), 30.0);
  ASSERT_EQ(made->Groups().Count(), 1);
  EXPECT_EQ(made->Groups()[0], hatchGroup);

  // The next round: a new unfinished hatch in front, the same command.
  EXPECT_EQ(Running(), command);
  EXPECT_EQ(command->CurrentStepValue(), 0);
  ASSERT_NE(command->Hatch(), nullptr);
  EXPECT_NE(command->Hatch(), made);
  EXPECT_EQ(sheet->First(), command->Hatch());
  EXPECT_EQ(Hatches(false).size(), 1u);
}

// A finished hatch is told to its block: the next snap searches the
// sheet's spatial index as it stood and finds the hatch inside its area.
TEST_F(HatchCommandTest, AFinishedHatchLeavesTheIndexStandingAndIsFoundInsideIt) {
  Rectangle(20, 10, 180, 90);
  Snap(VPt(0, 0), 1);
  ASSERT_TRUE(IndexStands());
  ASSERT_NE(Start(), nullptr);
  Pick(VPt(40, 50));
  ASSERT_EQ(Hatches(true).size(), 1u);
  EXPECT_TRUE(IndexStands()) << "the next snap builds the whole index anew";
  EXPECT_EQ(Snap(VPt(100, 50), 1), Hatches(true)[0]);
}

// The unfinished hatch already belongs to the page shown, so the search
// and the finished hatch see it there.
TEST_F(HatchCommandTest, NewHatchesJoinThePageShown) {
  Group* page = new Group("Stran 2");
  doc->groups.Append(page);
  view->pageFilter = page;
  DOCSrafArea* command = Start();
  ASSERT_NE(command, nullptr);
  ASSERT_EQ(command->Hatch()->Groups().Count(), 1);
  EXPECT_EQ(command->Hatch()->Groups()[0], page);
  view->pageFilter = nullptr;
}

TEST_F(HatchCommandTest, EachFillTypeTakesItsOwnSettings) {
  XBlock* body = doc->masterList.EnsureOwnLibrary().NewBlock("kvadrat");
  body->Add(std::make_unique<DLine>(VPt(0, 0), VPt(3, 0)));
  settings().symbol.SetBlock(body);
  settings().symbol.rotation = Angle(10, true);
  struct Case {
    uint32_t id;
    unsigned char fill;
    double ySpacing;
  };
  const Case cases[] = {
      {CM_HATCH_SOLID, DSraf::Solid, 4.0},
      {CM_HATCH_LINES, DSraf::Lines, 4.0},
      {CM_HATCH_SYMBOLS, DSraf::Symbols, 9.0},
  };
  Rectangle(20, 10, 180, 90);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    DOCSrafArea* command = Start(c.id);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Hatch()->fillType, c.fill);
    Pick(VPt(40, 50));
    DSraf* made = Hatches(true).front();
    EXPECT_EQ(made->fillType, c.fill);
    EXPECT_EQ(made->ySpacing, c.ySpacing);
    EXPECT_EQ(made->xSpacing, 7.0);
    EXPECT_EQ(made->Template() != nullptr, c.fill != DSraf::Solid);
    if (c.fill == DSraf::Solid) {
      // Shown at once and kept in the back bitmap, without a repaint.
      const owl::TPoint inside = view->WorldToScreen(VPt(100, 50));
      EXPECT_NE(BackPixel(inside.x, inside.y), RGB(255, 255, 255));
      EXPECT_NE(ScreenPixel(inside.x, inside.y), RGB(255, 255, 255));
    }
    DODList::Instance().Stop(&HatchCommandGroup());
    platform::ProcessPendingMessages();
  }
  // The symbol hatch keeps its own copy: changing the settings later does
  // not reach it.
  DSraf* symbolHatch = Hatches(true).front();
  auto* templ = dynamic_cast<DSymbol*>(symbolHatch->Template());
  ASSERT_NE(templ, nullptr);
  EXPECT_NE(templ, &settings().symbol);
  settings().symbol.SetBlock(doc->masterList.EnsureOwnLibrary().NewBlock("drug"));
  settings().symbol.rotation = Angle(45, true);
  EXPECT_EQ(templ->Block(), body);
  EXPECT_DOUBLE_EQ(templ->rotation.Degrees(), 10.0);
}

// Settings whose spacings are not above zero (a damaged drawing, a zero or
// empty value in the settings file) hatch with the spacings of a new
// installation: the lines show.
TEST_F(HatchCommandTest, UnusableSpacingsHatchWithTheDefaultOnes) {
  XBlock* body = doc->masterList.EnsureOwnLibrary().NewBlock("kvadrat");
  body->Add(std::make_unique<DLine>(VPt(0, 0), VPt(3, 0)));
  settings().symbol.SetBlock(body);
  Rectangle(20, 10, 180, 90);
  const double spacings[] = {0.0, -3.0, 1e-9, std::nan("")};
  for (int i = 0; i < 4; ++i) {
    const double spacing = spacings[i];
    SCOPED_TRACE(spacing);
    settings().lineDistance = settings().dx = settings().dy = spacing;
    ASSERT_NE(Start(CM_HATCH_LINES), nullptr);
    Pick(VPt(40, 50));
    DSraf* lines = Hatches(true).front();
    EXPECT_EQ(lines->ySpacing, 3.0);
    // A column of the back bitmap through the hatch, one of its own each
    // round, crosses its lines.
    const double x = 60 + 30 * i;
    const owl::TPoint top = view->WorldToScreen(VPt(x, 85)), bottom = view->WorldToScreen(VPt(x, 15));
    int inked = 0;
    for (int y = top.y; y <= bottom.y; ++y) inked += BackPixel(top.x, y) != RGB(255, 255, 255);
    EXPECT_GT(inked, 5);
    DODList::Instance().Stop(&HatchCommandGroup());
    platform::ProcessPendingMessages();

    ASSERT_NE(Start(CM_HATCH_SYMBOLS), nullptr);
    Pick(VPt(40, 50));
    DSraf* symbols = Hatches(true).front();
    EXPECT_EQ(symbols->xSpacing, 1.0);
    EXPECT_EQ(symbols->ySpacing, 1.0);
    DODList::Instance().Stop(&HatchCommandGroup());
    platform::ProcessPendingMessages();
    sheet->Remove(symbols);
    sheet->Remove(lines);
  }
}

TEST_F(HatchCommandTest, TwoPicksMakeTwoHatchesEachInFrontOfWhatWasThere) {
  Rectangle(10, 10, 90, 90);
  Rectangle(110, 10, 190, 90);
  DObject* firstLine = sheet->First();
  DOCSrafArea* command = Start();
  Pick(VPt(50, 50));
  DSraf* left = Hatches(true)[0];
  Pick(VPt(150, 50));
  ASSERT_EQ(Hatches(true).size(), 2u);
  DSraf* right = Hatches(true)[0];
  EXPECT_NE(right, left);
  EXPECT_EQ(right->Distance(VirtCoordSystem(), VPt(150, 50)), 0.0);
  // Unfinished, right, left, then the lines.
  DObject* o = sheet->First();
  EXPECT_EQ(o, command->Hatch());
  EXPECT_EQ(o->Next(), right);
  EXPECT_EQ(o->Next()->Next(), left);
  EXPECT_EQ(o->Next()->Next()->Next(), firstLine);
}

TEST_F(HatchCommandTest, HatchGoesToTheBlockShownAtThePick) {
  XBlock* other = doc->masterList.EnsureOwnLibrary().NewBlock("druga");
  other->extent = sheet->extent;
  DOCSrafArea* command = Start();
  ASSERT_NE(command, nullptr);
  XBlock* first = sheet;
  view->shownBlock = sheet = other;
  Rectangle(10, 10, 90, 90);
  Pick(VPt(50, 50));
  EXPECT_EQ(Hatches(true).size(), 1u);
  EXPECT_EQ(first->Count(), 0);
  DODList::Instance().Stop(&HatchCommandGroup());
  platform::ProcessPendingMessages();
  EXPECT_EQ(first->Count(), 0);
  view->shownBlock = sheet = first;
}

TEST_F(HatchCommandTest, PickInEmptySpaceMakesNothingAndEnds) {
  Rectangle(10, 10, 90, 90);
  ASSERT_NE(Start(), nullptr);
  Pick(VPt(150, 50));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_TRUE(Hatches(true).empty());
  EXPECT_TRUE(Hatches(false).empty());
  EXPECT_EQ(sheet->Count(), 4);
}

TEST_F(HatchCommandTest, SymbolHatchWithoutSymbolSaysSoAndQuits) {
  RecordedBoxes boxes;
  Rectangle(10, 10, 90, 90);
  Start(CM_HATCH_SYMBOLS);
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0], "Napaka: Noben simbol ni izbran (Nastavitve - Šrafure...)");
  EXPECT_TRUE(Hatches(false).empty());
}

// A symbol unchosen while the command waits: no hatch that shows nothing.
TEST_F(HatchCommandTest, SymbolUnchosenBeforeThePickQuitsWithTheMessage) {
  RecordedBoxes boxes;
  settings().symbol.SetBlock(doc->masterList.EnsureOwnLibrary().NewBlock("kvadrat"));
  Rectangle(10, 10, 90, 90);
  DOCSrafArea* command = Start(CM_HATCH_SYMBOLS);
  ASSERT_NE(command, nullptr);
  settings().symbol.SetBlock(nullptr);
  Pick(VPt(50, 50));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(Hatches(true).empty());
  EXPECT_TRUE(Hatches(false).empty());
}

TEST_F(HatchCommandTest, EscapeDuringTheSearchKeepsWaitingWithTheSameHatch) {
  Rectangle(10, 10, 90, 90);
  DOCSrafArea* command = Start();
  DSraf* unfinished = command->Hatch();
  SetEscapePoll([] { return true; });
  Pick(VPt(50, 50));
  EXPECT_EQ(Running(), command);
  EXPECT_EQ(command->CurrentStepValue(), 0);
  EXPECT_EQ(command->Hatch(), unfinished);
  EXPECT_EQ(unfinished->contour.Count(), 0);
  EXPECT_TRUE(Hatches(true).empty());
  EXPECT_EQ(Hatches(false).size(), 1u);

  SetEscapePoll(nullptr);
  Pick(VPt(50, 50));
  EXPECT_EQ(Hatches(true).size(), 1u);
}

// The refused contour (more parts than a hatch holds) ends the command
// with the search's message; nothing escapes the message handler.
TEST_F(HatchCommandTest, TooLargeContourIsRefusedWithAMessage) {
  RecordedMessages messages;
  Rectangle(0, 0, 1000, 1000);
  for (int i = 0; i < 450; ++i) AddCircle(VPt(20 + (i % 30) * 32, 20 + (i / 30) * 32), 10);
  ASSERT_NE(Start(), nullptr);
  Pick(VPt(5, 990));
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Titles()[0], "Napaka");
  EXPECT_TRUE(Hatches(true).empty());
  EXPECT_TRUE(Hatches(false).empty());
}

// However the command ends, the unfinished hatch leaves the drawing.
TEST_F(HatchCommandTest, NoUnfinishedHatchStaysAfterAnyEnd) {
  enum class End { Escape, PaletteButton, OtherCommand, WindowClosed };
  for (End end : {End::Escape, End::PaletteButton, End::OtherCommand, End::WindowClosed}) {
    SCOPED_TRACE(static_cast<int>(end));
    if (!view) Open();
    DODList::Instance().SetTarget(view.get());
    Rectangle(10, 10, 90, 90);
    DOCSrafArea* command = Start();
    ASSERT_NE(command, nullptr);
    Pick(VPt(50, 50));  // one finished hatch stays in any case
    switch (end) {
      case End::Escape:
        Escape();
        break;
      case End::PaletteButton:
        DODList::Instance().Stop(&HatchCommandGroup());
        break;
      case End::OtherCommand:
        DODList::Instance().QuitConflicting(&HatchCommandGroup());
        break;
      case End::WindowClosed:
        DODList::Instance().SetTarget(nullptr);
        view.reset();
        break;
    }
    platform::ProcessPendingMessages();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(Hatches(true).size(), 1u);
    EXPECT_TRUE(Hatches(false).empty());
    while (sheet->First()) sheet->Remove(sheet->First());
  }
}

TEST_F(HatchCommandTest, GroupHoldsThreeStencilsWithTheLineHatchCurrent) {
  std::vector<uint32_t> ids;
  for (CommandStencil* s = HatchCommandGroup().Stencils().Head(); s; s = s->Next()) ids.push_back(s->GetId());
  EXPECT_EQ(ids, (std::vector<uint32_t>{702, 703, 704}));
  EXPECT_EQ(HatchCommandGroup().CurrentStencil()->GetId(), 703u);
  EXPECT_TRUE(HatchCommandGroup().CurrentStencil()->IsRepeatable());
  EXPECT_EQ(std::string(HatchCommandGroup().Caption().CStr()), "Šrafiranje");
  EXPECT_TRUE(DODList::Instance().Contains(&HatchCommandGroup()));
}

}  // namespace
