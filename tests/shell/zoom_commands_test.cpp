#include <algorithm>
#include <string>

#include "model/ini_file.h"
#include "tests/common/temp_folder.h"
#include "tests/shell/drawing_view_fixture.h"

namespace view_test {
namespace {

// The view with a settings file of the test's own.
class ZoomCommands : public DrawingViewTest {
 protected:
  void SetUp() override {
    DrawingViewTest::SetUp();
    savedIni_ = Vexa::IniFile();
    Vexa::IniSetFile(folder_.File("VEXACAD.INI").c_str());
  }
  void TearDown() override {
    DrawingViewTest::TearDown();
    Vexa::IniSetFile(savedIni_.c_str());
  }

  bool Enabled(UINT id) {
    owl::TCommandEnabler e(id, Hwnd());
    view->HandleMessage(owl::WM_COMMAND_ENABLE, id, reinterpret_cast<LPARAM>(&e));
    return e.IsEnabled();
  }
  // Input, each handled before the next.
  void Press(POINT at, sim::Button button, UINT keys = 0) {
    sim::MousePress(Hwnd(), at, button, keys);
    platform::ProcessPendingMessages();
  }
  void Release(POINT at, sim::Button button, UINT keys = 0) {
    sim::MouseRelease(Hwnd(), at, button, keys);
    platform::ProcessPendingMessages();
  }
  void Move(POINT at, UINT keys = 0) {
    sim::MouseMove(Hwnd(), at, keys);
    platform::ProcessPendingMessages();
  }
  void Command(UINT id) {
    view->HandleMessage(WM_COMMAND, id, 0);
    platform::ProcessPendingMessages();
  }
  void Settle() {
    platform::ProcessPendingMessages();
    UpdateWindow(Hwnd());
    platform::ProcessPendingMessages();
  }
  // Pixels where the screen differs from the back bitmap, in the part of
  // the client area where the tests draw bands.
  int Overlaid() {
    Settle();
    int n = 0;
    for (int y = 10; y < 140; ++y)
      for (int x = 50; x < 230; ++x) n += ScreenPixel(x, y) != BackPixel(x, y);
    return n;
  }
  // The world box between two client points.
  BoundingBox Box(owl::TPoint a, owl::TPoint b) const {
    const VPt p = view->ScreenToWorld(a), q = view->ScreenToWorld(b);
    return BoundingBox(VPt(std::min(p.x, q.x), std::min(p.y, q.y)), VPt(std::max(p.x, q.x), std::max(p.y, q.y)));
  }
  // The world rectangle and scale that ZoomToBox gives for box, from the
  // whole sheet.
  std::pair<VPt, double> ZoomedTo(const BoundingBox& box) {
    view->ZoomWhole();
    Settle();
    view->ZoomToBox(box);
    Settle();
    const std::pair<VPt, double> result(view->world.min, view->scale);
    view->ZoomWhole();
    Settle();
    return result;
  }

  TempFolder folder_;
  std::string savedIni_;
};

TEST_F(ZoomCommands, AreAlwaysEnabled) {
  Open(401, 200);
  for (UINT id : {401u, 403u, 404u, 405u}) EXPECT_TRUE(Enabled(id)) << id;
}

// Press, drag beyond 10 pixels, release: the view shows the dragged box, as
// ZoomToBox fits it, and the band is gone from the screen.
TEST_F(ZoomCommands, ADraggedBandZoomsToItsBox) {
  AddLine(VPt(0, 50), VPt(200, 50));
  Open(401, 200);
  const double fitted = view->scale;
  const BoundingBox box = Box({100, 40}, {220, 130});
  const auto expected = ZoomedTo(box);
  ASSERT_GT(expected.second, fitted * 1.5);

  Command(403);
  Press({100, 40}, sim::Button::Left);
  Move({150, 90}, MK_LBUTTON);
  Move({220, 130}, MK_LBUTTON);
  platform::ProcessPendingMessages();
  EXPECT_GT(Overlaid(), 100) << "the band shows while dragging";
  Release({220, 130}, sim::Button::Left);
  EXPECT_EQ(view->world.min, expected.first);
  EXPECT_DOUBLE_EQ(view->scale, expected.second);
  EXPECT_EQ(Overlaid(), 0);
  EXPECT_EQ(GetCapture(), nullptr);

  // The zoom ended with it: the next press starts an ordinary gesture.
  Press({10, 10}, sim::Button::Left);
  EXPECT_TRUE(view->buttonDown);
  Release({10, 10}, sim::Button::Left);
}

// F4 while a zoom runs starts it afresh: after one zoom the next press is
// an ordinary gesture again, and no band of the first zoom stays behind.
TEST_F(ZoomCommands, ASecondF4RestartsTheZoom) {
  Open(401, 200);
  const auto expected = ZoomedTo(Box({100, 40}, {220, 130}));
  Command(403);
  Press({60, 20}, sim::Button::Left);
  Move({90, 60}, MK_LBUTTON);
  Command(403);
  EXPECT_EQ(Overlaid(), 0) << "the first zoom's band went with it";
  Release({90, 60}, sim::Button::Left);
  Press({100, 40}, sim::Button::Left);
  Move({220, 130}, MK_LBUTTON);
  Release({220, 130}, sim::Button::Left);
  EXPECT_EQ(view->world.min, expected.first);
  EXPECT_DOUBLE_EQ(view->scale, expected.second);
  Press({10, 10}, sim::Button::Left);
  EXPECT_TRUE(view->buttonDown) << "no second zoom waits for a press";
  Release({10, 10}, sim::Button::Left);
}

// A click leaves the band following the mouse; the second click zooms.
TEST_F(ZoomCommands, TwoClicksZoomToTheBoxBetweenThem) {
  Open(401, 200);
  const auto expected = ZoomedTo(Box({60, 20}, {160, 120}));
  Command(403);
  Press({60, 20}, sim::Button::Left);
  Release({60, 20}, sim::Button::Left);
  Move({120, 80});
  Move({160, 120});
  platform::ProcessPendingMessages();
  EXPECT_GT(Overlaid(), 100);
  Press({160, 120}, sim::Button::Left);
  EXPECT_EQ(view->world.min, expected.first);
  EXPECT_DOUBLE_EQ(view->scale, expected.second);
  Release({160, 120}, sim::Button::Left);
  EXPECT_EQ(Overlaid(), 0);
}

// Esc, the right button or a second click on the starting point end the
// zoom without zooming and without a mark on the screen.
TEST_F(ZoomCommands, EndingWithoutABoxChangesNothing) {
  Open(401, 200);
  const double fitted = view->scale;
  const struct {
    const char* id;
    void (*end)(HWND);
  } cases[] = {
      {"Esc", [](HWND h) { sim::KeyPress(h, "Esc", "\x1b"); }},
      {"right button", [](HWND h) { sim::MousePress(h, {150, 100}, sim::Button::Right); }},
      {"second click on the start",
       [](HWND h) {
         sim::MouseMove(h, {100, 60});
         platform::ProcessPendingMessages();
         sim::MousePress(h, {100, 60}, sim::Button::Left);
       }},
  };
  for (const auto& c : cases) {
    Command(403);
    Press({100, 60}, sim::Button::Left);
    Release({100, 60}, sim::Button::Left);
    Move({150, 100});
    c.end(Hwnd());
    platform::ProcessPendingMessages();
    EXPECT_DOUBLE_EQ(view->scale, fitted) << c.id;
    EXPECT_TRUE(view->fitWhole) << c.id;
    EXPECT_EQ(Overlaid(), 0) << c.id;
    EXPECT_EQ(GetCapture(), nullptr) << c.id;
    Release({100, 60}, sim::Button::Left);
    Release({150, 100}, sim::Button::Right);
    platform::ProcessPendingMessages();
  }
  // Esc while the button is held within 10 pixels: nothing was drawn.
  Command(403);
  Press({100, 60}, sim::Button::Left);
  Move({108, 66}, MK_LBUTTON);
  sim::KeyPress(Hwnd(), "Esc", "\x1b");
  EXPECT_EQ(Overlaid(), 0);
  Release({108, 66}, sim::Button::Left);
  EXPECT_TRUE(view->fitWhole);
}

// The window is painted again while the band shows (another window went
// from over it): the band is shown again, and ending the zoom leaves no
// mark. A window that goes with the zoom open takes it along.
TEST_F(ZoomCommands, TheBandOutlivesARepaintAndTheZoomItsWindow) {
  Open(401, 200);
  Command(403);
  Press({100, 40}, sim::Button::Left);
  Move({180, 120}, MK_LBUTTON);
  const int band = Overlaid();
  ASSERT_GT(band, 100);
  InvalidateRect(Hwnd(), nullptr, TRUE);
  EXPECT_EQ(Overlaid(), band);
  Move({200, 130}, MK_LBUTTON);
  sim::KeyPress(Hwnd(), "Esc", "\x1b");
  EXPECT_EQ(Overlaid(), 0);
  Release({200, 130}, sim::Button::Left);

  Command(403);
  Press({100, 40}, sim::Button::Left);
  Move({180, 120}, MK_LBUTTON);
  view.reset();
  platform::ProcessPendingMessages();
  EXPECT_EQ(GetCapture(), nullptr);
}

// Zoom by factor keeps the centre; the factors come from the settings file
// and a missing one leaves the command without effect.
TEST_F(ZoomCommands, FactorsZoomAboutTheCentre) {
  Open(401, 200);
  const double fitted = view->scale;
  Command(404);
  Command(405);
  EXPECT_DOUBLE_EQ(view->scale, fitted);
  EXPECT_TRUE(view->fitWhole);

  ASSERT_TRUE(Vexa::IniWriteDouble("Defaults", "zoom_in_factor", 2));
  ASSERT_TRUE(Vexa::IniWriteDouble("Defaults", "zoom_out_factor", 0.5));
  view->ZoomToBox(BoundingBox(VPt(40, 20), VPt(120, 60)));
  Settle();
  const BoundingBox before = view->world;
  const VPt centre((before.min.x + before.max.x) / 2, (before.min.y + before.max.y) / 2);
  const double scale = view->scale;
  Command(404);
  EXPECT_NEAR(view->scale, 2 * scale, 1e-9 * scale);
  // Within a pixel: the world rectangle reaches one pixel beyond the last
  // column of the client area.
  EXPECT_NEAR((view->world.min.x + view->world.max.x) / 2, centre.x, 1 / view->scale);
  EXPECT_NEAR(view->world.min.y, centre.y - (before.max.y - before.min.y) / 4, 1 / view->scale);
  Command(405);
  EXPECT_NEAR(view->scale, scale, 1e-9 * scale);
  EXPECT_NEAR(view->world.min.x, before.min.x, 1 / scale);
  EXPECT_NEAR(view->world.min.y, before.min.y, 1 / scale);
}

}  // namespace
}  // namespace view_test
