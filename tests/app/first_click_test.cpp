// The first click in the drawing after a tool is chosen is its first point,
// whatever held the mouse or the keyboard just before: a palette button
// released beside itself, another window of the program with the focus (the
// object browser, a flyout). Real windows of the running program, driven by
// simulated clicks as the toolkit delivers them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app_fixture.h"
#include "commands/line_commands.h"
#include "dialogs/object_browser.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_line.h"
#include "platform/owl/doc_manager.h"
#include "platform/owl/frames/layout_window.h"
#include "platform/simulated_input.h"
#include "platform/win/winuser.h"
#include "shell/command.h"
#include "shell/command_panel.h"
#include "shell/vexa_manager.h"
#include "shell/vexa_mdi.h"
#include "shell/vexa_view.h"

namespace {

namespace sim = platform::simulated;

// Longer than the palette's press-and-hold time.
constexpr std::chrono::milliseconds kPastTheHold(700);

void RunFor(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < end) {
    platform::ProcessPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

POINT Centre(const owl::TGadget& gadget) {
  const owl::TRect& r = gadget.GetBounds();
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class FirstClick : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartLocal();
    NewNativeDrawing(*application->GetDocManager());
    platform::ProcessPendingMessages();
    view = dynamic_cast<VexaView*>(CurrentDrawingView());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(GetFocus(), view->GetHandle());
    panel = DrawingPalette();
    ASSERT_NE(panel, nullptr);
    line = LineButton();
    ASSERT_NE(line, nullptr);
  }

  // The palette of the drawing commands, the second one.
  CommandPanel* DrawingPalette() {
    int index = 0;
    for (owl::TWindow* window : application->PaletteColumn()->GetChildren())
      if (auto* found = dynamic_cast<CommandPanel*>(window); found && index++ == 1) return found;
    return nullptr;
  }
  CommandButton* LineButton() {
    for (int i = 0; i < panel->NumGadgets(); ++i) {
      auto* button = dynamic_cast<CommandButton*>(panel->GadgetAt(i));
      if (button && button->Group() == &LineCommandGroup()) return button;
    }
    return nullptr;
  }
  // What the idle time does between two inputs: the palette asks anew
  // which of its commands may start.
  void Idle() { panel->ReenableButtons(); }

  void Click(HWND hwnd, POINT at) {
    sim::MouseMove(hwnd, at);
    sim::MousePress(hwnd, at, sim::Button::Left);
    sim::MouseRelease(hwnd, at, sim::Button::Left);
    platform::ProcessPendingMessages();
    Idle();
  }
  void ClickLineButton() { Click(panel->GetHandle(), Centre(*line)); }

  // The finished lines of the drawing, from and to in window pixels.
  std::vector<std::pair<owl::TPoint, owl::TPoint>> Lines() {
    std::vector<std::pair<owl::TPoint, owl::TPoint>> lines;
    for (DObject* m = view->doc.OwnBlocks()->First()->First(); m; m = m->Next()) {
      if (auto* l = dynamic_cast<DLine*>(m); l && l->IsLive())
        lines.emplace_back(view->WorldToScreen(l->t1), view->WorldToScreen(l->t2));
    }
    return lines;
  }
  // Two clicks in the drawing make one line from the first to the second.
  void ExpectALineFromTwoClicks(POINT a, POINT b) {
    ASSERT_NE(LineCommandGroup().RunningCommand(), nullptr) << "no line tool chosen";
    Click(view->GetHandle(), a);
    Click(view->GetHandle(), b);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u) << "the first click was not taken as a point";
    EXPECT_EQ(lines[0].first, owl::TPoint(a.x, a.y));
    EXPECT_EQ(lines[0].second, owl::TPoint(b.x, b.y));
  }

  VexaView* view = nullptr;
  CommandPanel* panel = nullptr;
  CommandButton* line = nullptr;
};

// A press on a palette button that ends beside it (the hand moved on its
// way to the drawing) starts nothing, and leaves neither the mouse captured
// for the button, which would take the next click in the drawing, nor its
// hold time running, which would open the flyout afterwards.
TEST_F(FirstClick, APaletteButtonReleasedBesideItLeavesTheMouseToTheDrawing) {
  Idle();
  ASSERT_TRUE(line->GetEnabled());
  RECT palette{};
  GetClientRect(panel->GetHandle(), &palette);
  // The toolkit gives the release to the window pressed, in its own
  // coordinates, wherever the mouse went.
  const POINT beside{palette.right + 150, Centre(*line).y + 40};
  sim::MousePress(panel->GetHandle(), Centre(*line), sim::Button::Left);
  sim::MouseMove(panel->GetHandle(), beside, MK_LBUTTON);
  sim::MouseRelease(panel->GetHandle(), beside, sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(line->IsHolding());
  RunFor(kPastTheHold);
  EXPECT_EQ(StencilPanel::Open(), nullptr) << "the flyout opened after the button was let go";
  EXPECT_EQ(LineCommandGroup().RunningCommand(), nullptr);

  view->HandleMessage(WM_COMMAND, CM_LINE_2PTS, 0);
  ExpectALineFromTwoClicks({120, 100}, {260, 180});
}

// While another window of the program has the keyboard (the object
// browser), the palette still offers the commands of the drawing shown: the
// click on a button that brings the main window back starts its command.
TEST_F(FirstClick, ThePaletteAnswersWhileTheObjectBrowserHasTheFocus) {
  view->HandleMessage(WM_COMMAND, kObjectBrowser, 0);
  platform::ProcessPendingMessages();
  ASSERT_TRUE(ObjectBrowser() && ObjectBrowser()->Visible());
  ASSERT_TRUE(GetFocus() && GetFocus() != view->GetHandle()) << "the browser did not take the focus";
  Idle();
  EXPECT_TRUE(line->GetEnabled());
  ClickLineButton();
  EXPECT_EQ(GetFocus(), view->GetHandle());
  ExpectALineFromTwoClicks({120, 100}, {260, 180});
}

// A click in the drawing brings the keyboard back to it from a window that
// had it without the desktop making that window active (a flyout is shown
// without activation; without a window manager nothing is activated by a
// click): the flyout closes, and the crosshair and the preview, drawn only
// while the drawing has the focus, show from the first point on.
TEST_F(FirstClick, AClickInTheDrawingTakesTheFocusFromTheProgramsOtherWindows) {
  struct Case {
    const char* name;
    std::function<void()> takeFocus;
  };
  const std::vector<Case> cases = {
      {"a flyout",
       [&] {
         sim::MousePress(panel->GetHandle(), Centre(*line), sim::Button::Left);
         platform::ProcessPendingMessages();
         line->Hold();
         sim::MouseRelease(panel->GetHandle(), Centre(*line), sim::Button::Left);
         platform::ProcessPendingMessages();
         ASSERT_NE(StencilPanel::Open(), nullptr);
       }},
      {"the object browser",
       [&] {
         view->HandleMessage(WM_COMMAND, kObjectBrowser, 0);
         platform::ProcessPendingMessages();
         ASSERT_TRUE(ObjectBrowser() && ObjectBrowser()->Visible());
       }},
  };
  LONG y = 60;
  size_t made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->HandleMessage(WM_COMMAND, CM_LINE_2PTS, 0);
    ASSERT_NE(LineCommandGroup().RunningCommand(), nullptr);
    c.takeFocus();
    ASSERT_NE(GetFocus(), view->GetHandle());
    Click(view->GetHandle(), {100, y});
    EXPECT_EQ(GetFocus(), view->GetHandle());
    platform::ProcessPendingMessages();
    EXPECT_EQ(StencilPanel::Open(), nullptr);
    Click(view->GetHandle(), {240, y + 50});
    EXPECT_EQ(Lines().size(), ++made);
    LineCommandGroup().RunningCommand()->Quit();
    platform::ProcessPendingMessages();
    y += 120;
  }
}

}  // namespace
