#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "commands/line_commands.h"
#include "platform/owl/doc_manager.h"
#include "platform/simulated_input.h"
#include "platform/win/winuser.h"
#include "shell/coordinate_text.h"
#include "shell/status_bar.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_manager.h"
#include "shell/vexa_mdi.h"
#include "shell/vexa_view.h"

namespace {

namespace sim = platform::simulated;

class DrawingFrames : public AppFixture {
 protected:
  owl::TDocManager& Manager() { return *application->GetDocManager(); }
  size_t OpenCount() { return Manager().GetDocList().size(); }
  VexaView* OpenDrawing() {
    NewNativeDrawing(Manager());
    platform::ProcessPendingMessages();
    return dynamic_cast<VexaView*>(CurrentDrawingView());
  }
};

TEST_F(DrawingFrames, CoordinatesFollowTheMouseWhileACommandAsksForAPoint) {
  StartLocal();
  VexaView* view = OpenDrawing();
  ASSERT_NE(view, nullptr);
  HWND window = view->GetHandle();
  // No command asks for a point: the mouse shows nothing.
  sim::MouseMove(window, {120, 90});
  platform::ProcessPendingMessages();
  EXPECT_STREQ(CoordGadget::Instance()->GetText(), "");

  view->HandleMessage(WM_COMMAND, CM_LINE_2PTS, 0);
  sim::MouseMove(window, {120, 90});
  platform::ProcessPendingMessages();
  const VPt point = view->ScreenToWorld({120, 90});
  char expected[20];
  FormatCoordinates(point.x, point.y, expected, sizeof expected);
  EXPECT_STRNE(expected, "");
  EXPECT_STREQ(CoordGadget::Instance()->GetText(), expected);

  // Escape ends the point input, and the coordinates go with it.
  SetFocus(window);
  sim::KeyPress(window, "Esc", "\x1b");
  sim::KeyRelease(window, "Esc");
  platform::ProcessPendingMessages();
  EXPECT_STREQ(CoordGadget::Instance()->GetText(), "");
}

}  // namespace
