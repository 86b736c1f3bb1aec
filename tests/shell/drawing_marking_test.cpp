#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "model/geometry_constants.h"
#include "model/objects/d_circle.h"

#include "tests/shell/drawing_view_fixture.h"

namespace view_test {
namespace {

class Marking : public DrawingViewTest {
 protected:
  void SetUp() override {
    DrawingViewTest::SetUp();
    // Three short lines side by side at y = 50.
    for (int i = 0; i < 3; ++i) lines[i] = AddLine(VPt(20 + 40 * i, 50), VPt(40 + 40 * i, 50));
    Open(401, 200);
  }
  owl::TPoint At(double x, double y) const { return view->WorldToScreen(VPt(x, y)); }
  void Click(owl::TPoint p, UINT keys = 0) {
    sim::MousePress(Hwnd(), {p.x, p.y}, sim::Button::Left, keys);
    sim::MouseRelease(Hwnd(), {p.x, p.y}, sim::Button::Left, keys);
    platform::ProcessPendingMessages();
  }
  void Band(owl::TPoint from, owl::TPoint to, UINT keys = 0) {
    sim::MousePress(Hwnd(), {from.x, from.y}, sim::Button::Left, keys);
    sim::MouseMove(Hwnd(), {to.x, to.y}, keys | MK_LBUTTON);
    platform::ProcessPendingMessages();
    sim::MouseRelease(Hwnd(), {to.x, to.y}, sim::Button::Left, keys);
    platform::ProcessPendingMessages();
  }
  // The marked lines as a string of 0/1 flags, checked against membership.
  std::string Marks() const {
    std::string s;
    for (DLine* line : lines) {
      EXPECT_EQ(line->IsMarked(), view->marked.Contains(line));
      s += line->IsMarked() ? '1' : '0';
    }
    return s;
  }
  DLine* lines[3] = {};
};

TEST_F(Marking, ClickPicksWithinSixteenPixelsAndToggles) {
  const double px = 1 / view->scale;
  Click(At(30, 50 + 14 * px));
  EXPECT_EQ(Marks(), "100");
  Click(At(70, 50));
  EXPECT_EQ(Marks(), "010");  // a click without Shift replaces the selection
  Click(At(110, 50), MK_SHIFT);
  EXPECT_EQ(Marks(), "011");
  Click(At(110, 50), MK_SHIFT);
  EXPECT_EQ(Marks(), "010");  // a marked object toggles off
  Click(At(30, 50 + 17.5 * px));
  EXPECT_EQ(Marks(), "000");  // too far: nothing, and the selection is cleared
  const owl::TPoint red = At(70, 50);
  Click(red);
  EXPECT_EQ(BackPixel(red.x, red.y), RGB(255, 0, 0)) << "marked objects show in the selection colour";
}

TEST_F(Marking, BandMarksWhatLiesInsideAndShiftBandOverMarkedUnmarks) {
  Band(At(10, 60), At(90, 40));
  EXPECT_EQ(Marks(), "110");
  Band(At(10, 60), At(50, 40), MK_SHIFT);
  EXPECT_EQ(Marks(), "010");  // only marked objects under a Shift band: they go
  Band(At(50, 60), At(130, 40), MK_SHIFT);
  EXPECT_EQ(Marks(), "011");  // one unmarked: it joins, the marked one stays
  lines[0]->flags |= DObject::Frozen;
  Band(At(10, 60), At(130, 40));
  EXPECT_EQ(Marks(), "011");  // frozen objects are never marked
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Marking, SevenPixelsStayAClickAndEightDrawTheBand) {
  const owl::TPoint p = At(70, 50);
  sim::MousePress(Hwnd(), {p.x, p.y}, sim::Button::Left);
  sim::MouseMove(Hwnd(), {p.x + 7, p.y + 7}, MK_LBUTTON);
  platform::ProcessPendingMessages();
  EXPECT_FALSE(view->bandShown);
  sim::MouseMove(Hwnd(), {p.x + 8, p.y}, MK_LBUTTON);
  platform::ProcessPendingMessages();
  EXPECT_TRUE(view->bandShown);
  // Losing the mouse mid-gesture ends it without marking.
  SetCapture(nullptr);
  ReleaseCapture();
  platform::ProcessPendingMessages();
  EXPECT_FALSE(view->buttonDown);
  EXPECT_FALSE(view->bandShown);
  EXPECT_EQ(Marks(), "000");
}

// Stands for the move command: notes the base point handed to it.
class MoveTaker : public CEventHandler {
 public:
  explicit MoveTaker(CEHOwner* window) : CEventHandler(window) {}
  std::optional<VPt> seen;

 private:
  void CmMove() {
    if (PendingMovePoint) seen = *PendingMovePoint;
    Decline();
  }
  DECLARE_RESPONSE_TABLE(MoveTaker);
};

DEFINE_RESPONSE_TABLE1(MoveTaker, CEventHandler)
  EV_COMMAND(CM_EDIT_MOVE, CmMove),
END_RESPONSE_TABLE;

TEST_F(Marking, DraggingAPickedObjectStartsTheMoveFromThePressPoint) {
  doc->switches.dragEnabled = 1;
  MoveTaker& move = *new MoveTaker(view.get());
  Click(At(110, 50));
  const owl::TPoint p = At(30, 50);
  sim::MousePress(Hwnd(), {p.x, p.y}, sim::Button::Left);
  sim::MouseMove(Hwnd(), {p.x + 8, p.y}, MK_LBUTTON);
  platform::ProcessPendingMessages();
  EXPECT_EQ(Marks(), "100");  // the drag replaces the selection
  ASSERT_TRUE(move.seen.has_value());
  EXPECT_EQ(*move.seen, view->ScreenToWorld(p));
  EXPECT_EQ(PendingMovePoint, nullptr) << "the base point does not outlive its move";
  EXPECT_FALSE(view->buttonDown);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(KillTimer(Hwnd(), IDT_AUTOMARK)) << "the marking timer stops with the gesture";
  sim::MouseRelease(Hwnd(), {p.x + 8, p.y}, sim::Button::Left);
  move.Close();
  platform::ProcessPendingMessages();
}

TEST_F(Marking, SelectAllMarksVisibleMembersAndUnmarkForgetsOne) {
  lines[2]->visibility.SetOwn(0);
  view->HandleMessage(WM_COMMAND, 625, 0);
  EXPECT_EQ(Marks(), "110");
  VexaView second(*doc);
  second.marked.Append(lines[0]);
  VexaView::UnmarkEverywhere(*doc, lines[0]);
  EXPECT_FALSE(view->Unmark(lines[0]));
  EXPECT_FALSE(second.Unmark(lines[0]));
  EXPECT_EQ(Marks(), "010");
  doc->editingAllowed = 0;
  view->marked.Flush();
  view->HandleMessage(WM_COMMAND, 625, 0);
  Click(At(30, 50));
  EXPECT_EQ(Marks(), "000");  // a drawing locked for viewing marks nothing
}

// Clearing the selection draws each marked object over the picture in
// marking order: shown ones in their own colours, hidden ones in the
// background colour. Hidden twins of shown lines and circles marked
// before and after them, and crossing objects of other colours, make the
// picture depend on that order.
TEST_F(Marking, ClearingTheSelectionRedrawsTheMarkedObjectsInMarkingOrder) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> x(0, 200), y(0, 100), r(2, 30);
  std::vector<DObject*> objects;
  for (int i = 0; i < 40; ++i) {
    const VPt a(x(random), y(random)), b(x(random), y(random));
    const double radius = r(random);
    // Every third object has a hidden twin.
    for (int copy = 0; copy < (i % 3 == 0 ? 2 : 1); ++copy) {
      DObject* object = nullptr;
      if (i % 2 == 0) {
        object = AddLine(a, b);
      } else {
        auto circle = std::make_unique<DCircle>();
        circle->centre = a;
        circle->radius = radius;
        circle->end = Angle360;
        object = sheet->Add(std::move(circle));
      }
      object->color.SetOwn(static_cast<int16_t>(1 + i % 14));
      if (copy == 1) object->visibility.SetOwn(0);
      objects.push_back(object);
    }
  }
  std::shuffle(objects.begin(), objects.end(), random);
  const RECT client = Client();
  auto picture = [&] {
    std::vector<COLORREF> pixels;
    owl::TMemoryDC dc(*view->GetBackBitmap());
    for (int py = 0; py < client.bottom; ++py)
      for (int px = 0; px < client.right; ++px) pixels.push_back(dc.GetPixel(owl::TPoint(px, py)));
    return pixels;
  };
  auto renderMarked = [&] {
    view->marked.Flush();
    for (DObject* object : objects) view->marked.Append(object);
    view->reRender = true;
    Repaint();
    return picture();
  };

  const std::vector<COLORREF> marked = renderMarked();
  {
    BackBitmapEnv paint(*view, view->background);
    DrawEnv& env = paint.Env();
    const DrawEnv::ColorOverride background = env.RestoreColorOverride({});
    for (DObject* object : objects) {
      env.RestoreColorOverride(object->IsVisible() ? DrawEnv::ColorOverride{} : background);
      object->Draw(env);
    }
  }
  const std::vector<COLORREF> eachInTurn = picture();
  ASSERT_NE(eachInTurn, marked);

  EXPECT_EQ(renderMarked(), marked);
  {
    BackBitmapEnv paint(*view, view->background);
    view->ClearSelection(paint.Env());
  }
  EXPECT_TRUE(view->marked.IsEmpty());
  const std::vector<COLORREF> cleared = picture();
  EXPECT_EQ(std::mismatch(cleared.begin(), cleared.end(), eachInTurn.begin()).first - cleared.begin(),
            static_cast<ptrdiff_t>(cleared.size()))
      << "the first pixel that differs, counted row by row";
}

}  // namespace
}  // namespace view_test
