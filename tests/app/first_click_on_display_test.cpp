// The first click after a tool is chosen, on a real X display (a test X
// server, the program on the toolkit's X11 platform, the mouse and keys
// through XTest): whatever the user did just before (a palette button let
// go beside itself, the object browser in front, a flyout opened), two
// clicks in the drawing make a line from the first to the second.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "app_fixture.h"
#include "commands/line_commands.h"
#include "dialogs/object_browser.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_line.h"
#include "platform/owl/doc_manager.h"
#include "platform/owl/frames/layout_window.h"
#include "platform/win/winuser.h"
#include "shell/command.h"
#include "shell/command_panel.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_manager.h"
#include "shell/vexa_mdi.h"
#include "shell/vexa_view.h"
#include "tests/common/real_x_driver.h"
#include "tests/common/x_input.h"
#include "tests/common/xvfb_server.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class FirstClickOnDisplay : public AppFixture {
 protected:
  // Runs the program until done() or the time is up; meanwhile the palette
  // asks which of its commands may start, as it does when the program idles.
  template <class Done>
  bool RunUntil(Done done, milliseconds limit = milliseconds(3000)) {
    const auto end = Clock::now() + limit;
    for (;;) {
      platform::ProcessPendingMessages();
      if (palette) palette->ReenableButtons();
      if (done()) return true;
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(milliseconds(5));
    }
  }
  void Settle(milliseconds time = milliseconds(150)) {
    RunUntil([] { return false; }, time);
  }

  POINT InView(POINT client) {
    ClientToScreen(view->GetHandle(), &client);
    return client;
  }
  POINT LineButton() {
    for (int i = 0; i < palette->NumGadgets(); ++i) {
      auto* button = dynamic_cast<CommandButton*>(palette->GadgetAt(i));
      if (!button || button->Group() != &LineCommandGroup()) continue;
      const owl::TRect& r = button->GetBounds();
      POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      ClientToScreen(palette->GetHandle(), &p);
      return p;
    }
    ADD_FAILURE() << "no line button";
    return {0, 0};
  }
  void ClickAt(POINT screen) {
    x.MoveTo(screen.x, screen.y);
    Settle(milliseconds(60));
    x.Click(1);
    Settle();
  }
  int Lines() {
    int count = 0;
    for (DObject* m = view->doc.OwnBlocks()->First()->First(); m; m = m->Next())
      if (dynamic_cast<DLine*>(m) && m->IsLive()) ++count;
    return count;
  }
  // Two clicks in the drawing make one more line.
  void ExpectALine(POINT a, POINT b) {
    ASSERT_NE(LineCommandGroup().RunningCommand(), nullptr) << "no line tool chosen";
    const int before = Lines();
    ClickAt(InView(a));
    EXPECT_EQ(GetFocus(), view->GetHandle());
    EXPECT_EQ(StencilPanel::Open(), nullptr);
    ClickAt(InView(b));
    EXPECT_EQ(Lines(), before + 1) << "the first click was not taken as a point";
    x.Key("Escape");
    EXPECT_TRUE(RunUntil([] { return LineCommandGroup().RunningCommand() == nullptr; }));
  }

  XInput x;
  VexaView* view = nullptr;
  CommandPanel* palette = nullptr;  // the drawing commands'
};

// Run by the test below in a process of its own on the test X server.
TEST_F(FirstClickOnDisplay, DISABLED_AfterWhatCameBefore) {
  if (!real_x::RunByParent()) GTEST_SKIP() << "run by TwoClicksMakeALineWhateverCameBefore";
  ASSERT_TRUE(x.Ok());
  StartLocal();
  ASSERT_TRUE(platform::WaitUntilOnScreen(application->Frame()->GetHandle(), 10000));
  NewNativeDrawing(*application->GetDocManager());
  Settle(milliseconds(300));
  view = dynamic_cast<VexaView*>(CurrentDrawingView());
  ASSERT_NE(view, nullptr);
  int index = 0;
  for (owl::TWindow* window : application->PaletteColumn()->GetChildren())
    if (auto* panel = dynamic_cast<CommandPanel*>(window); panel && index++ == 1) palette = panel;
  ASSERT_NE(palette, nullptr);

  {
    SCOPED_TRACE("the line button let go over the drawing, then the line key");
    const POINT button = LineButton();
    x.MoveTo(button.x, button.y);
    Settle(milliseconds(60));
    x.Press(1);
    Settle(milliseconds(60));
    const POINT away = InView({400, 400});
    x.MoveTo(away.x, away.y);
    Settle(milliseconds(60));
    x.Release(1);
    Settle(milliseconds(700));  // past the hold time
    EXPECT_EQ(StencilPanel::Open(), nullptr);
    x.Key("t");
    ASSERT_TRUE(RunUntil([] { return LineCommandGroup().RunningCommand() != nullptr; }));
    ExpectALine({100, 100}, {220, 160});
  }
  {
    SCOPED_TRACE("the object browser in front, then the line button");
    view->HandleMessage(WM_COMMAND, kObjectBrowser, 0);
    ASSERT_TRUE(RunUntil([] { return ObjectBrowser() && ObjectBrowser()->Visible(); }));
    Settle();
    ClickAt(LineButton());
    ExpectALine({100, 200}, {220, 260});
  }
  {
    SCOPED_TRACE("the line key, then the line button's flyout left open");
    x.Key("t");
    ASSERT_TRUE(RunUntil([] { return LineCommandGroup().RunningCommand() != nullptr; }));
    const POINT button = LineButton();
    x.MoveTo(button.x, button.y);
    Settle(milliseconds(60));
    x.Press(1);
    const bool opened = RunUntil([] { return StencilPanel::Open() != nullptr; });
    x.Release(1);
    ASSERT_TRUE(opened);
    Settle();
    ExpectALine({100, 300}, {220, 360});
  }
}

TEST(FirstClickOnDisplayRun, TwoClicksMakeALineWhateverCameBefore) {
  XvfbServer server("1024x768x24", true);
  if (server.Display().empty()) GTEST_SKIP() << "no test X server (Xvfb, see tools/install-deps.sh)";
  const real_x::ChildRun run =
      real_x::RunTestOnDisplay(server.Display(), "FirstClickOnDisplay.DISABLED_AfterWhatCameBefore", {},
                               std::chrono::seconds(120));
  EXPECT_TRUE(run.passed) << run.report;
}

}  // namespace
