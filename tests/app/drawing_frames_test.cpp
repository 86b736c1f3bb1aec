#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "commands/line_commands.h"
#include "platform/owl/doc_manager.h"
#include "platform/simulated_input.h"
#include "platform/win/winuser.h"
#include "shell/command_group_list.h"
#include "shell/command_panel.h"
#include "shell/control_bar_owner.h"
#include "shell/palette_lists.h"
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
  void Command(UINT id) {
    application->Frame()->HandleMessage(WM_COMMAND, id, 0);
    platform::ProcessPendingMessages();
  }
  // The ids of the context bar's gadgets.
  static std::vector<int> BarIds() {
    std::vector<int> ids;
    TVarControlBar* bar = TVarControlBar::Instance();
    for (int i = 0; bar && i < bar->NumGadgets(); ++i) ids.push_back(bar->GadgetAt(i)->GetId());
    return ids;
  }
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

TEST_F(DrawingFrames, TheActiveDrawingsViewFillsTheContextBarAndTheClientWhenNoneIsLeft) {
  TestApp& app = StartLocal();
  const std::vector<int> client = BarIds();
  ASSERT_EQ(client, (std::vector<int>{103, 0, 106}));
  VexaView* first = OpenDrawing();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TVarControlBar::Instance()->Owner(), first);
  const std::vector<int> view = BarIds();
  ASSERT_EQ(view.size(), 28u);
  EXPECT_EQ(view.front(), 402);
  EXPECT_EQ(view.back(), 106);
  VexaView* second = OpenDrawing();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(TVarControlBar::Instance()->Owner(), second);
  EXPECT_EQ(BarIds(), view);  // the views share one list of gadgets
  // Every drawing closed ("Zapri vse").
  Command(24365);
  EXPECT_EQ(OpenCount(), 0u);
  EXPECT_EQ(TVarControlBar::Instance()->Owner(), app.Client());
  EXPECT_EQ(BarIds(), client);
}

TEST_F(DrawingFrames, AClosedViewIsNoLongerTheTargetOfTheDrawingCommands) {
  TestApp& app = StartLocal();
  VexaView* view = OpenDrawing();
  ASSERT_NE(view, nullptr);
  CommandGroupList* drawing = app.CommandLists().Head()->Next();
  CommandGroupList* editing = drawing->Next();
  EXPECT_EQ(drawing->Target(), view);
  EXPECT_EQ(editing->Target(), view);
  // A line still asks for its first point when the drawing closes.
  view->HandleMessage(WM_COMMAND, CM_LINE_2PTS, 0);
  ASSERT_NE(LineCommandGroup().RunningCommand(), nullptr);
  Command(owl::CM_FILECLOSE);
  ASSERT_EQ(OpenCount(), 0u);
  EXPECT_EQ(LineCommandGroup().RunningCommand(), nullptr);
  EXPECT_EQ(drawing->Target(), nullptr);
  EXPECT_EQ(editing->Target(), nullptr);
  // The palette's line button starts nothing now.
  EXPECT_EQ(LineCommandGroup().Activate(), nullptr);
  platform::ProcessPendingMessages();
}

// The properties of nothing marked, asked from the menu, change nothing,
// and the drawing stays unmodified: the palette's command that only
// issues the menu command does not count as a change.
TEST_F(DrawingFrames, MenuCommandsThatChangeNothingLeaveTheDrawingUnmodified) {
  StartLocal();
  VexaView* view = OpenDrawing();
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->doc.IsDirty());
  Command(CM_PROPERTIES);
  EXPECT_EQ(view->OpenPopupList(), nullptr);
  EXPECT_FALSE(view->doc.IsDirty());
}

// Leaving the program takes the drawings down with the main window: the
// current drawing view is forgotten with its view, so nothing can reach a
// view that is gone, whichever way its window went.
TEST_F(DrawingFrames, TheCurrentDrawingViewIsForgottenWhenItsViewGoes) {
  StartLocal();
  ASSERT_NE(OpenDrawing(), nullptr);
  Command(owl::CM_EXIT);
  ASSERT_FALSE(IsWindow(application->Frame()->GetHandle()));
  platform::RunMessageLoop(nullptr, nullptr);  // takes the quit the main window posted
  EXPECT_EQ(OpenCount(), 0u);
  EXPECT_EQ(CurrentDrawingView(), nullptr);
}

// A palette button's hint goes when the mouse leaves the palette, also
// straight into a drawing whose running command takes every mouse move.
TEST_F(DrawingFrames, AButtonsHintGoesWhenTheMouseLeavesThePalette) {
  StartLocal();
  VexaView* view = OpenDrawing();
  ASSERT_NE(view, nullptr);
  auto* button = dynamic_cast<CommandButton*>(LineCommandGroup().Button());
  ASSERT_NE(button, nullptr);
  HWND palette = button->GetGadgetWindow()->GetHandle();
  const owl::TRect bounds = button->GetBounds();
  const POINT over{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  auto hint = [] { return std::string(static_cast<owl::TTextGadget*>(StatusBar::Instance()->GadgetAt(0))->GetText()); };
  for (bool running : {false, true}) {
    SCOPED_TRACE(running);
    if (running) view->HandleMessage(WM_COMMAND, CM_LINE_2PTS, 0);
    sim::MouseMove(palette, over);
    platform::ProcessPendingMessages();
    EXPECT_EQ(hint(), "Nariši črto med dvema točkama");
    sim::MouseMove(view->GetHandle(), {120, 90});
    platform::ProcessPendingMessages();
    EXPECT_EQ(hint(), "");
  }
  ASSERT_NE(LineCommandGroup().RunningCommand(), nullptr);
  // Into the empty client, with no drawing left.
  Command(owl::CM_FILECLOSE);
  sim::MouseMove(palette, over);
  platform::ProcessPendingMessages();
  EXPECT_NE(hint(), "");
  sim::MouseMove(application->Client()->GetHandle(), {200, 200});
  platform::ProcessPendingMessages();
  EXPECT_EQ(hint(), "");
}

}  // namespace
