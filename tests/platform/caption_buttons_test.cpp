/*
 * Exercises ButtonedWindow, a frame whose caption carries extra buttons that send commands,
 * through a test frame with two buttons driven by simulated mouse input. SetUp loads the resource
 * module, creates the frame at 100,100 and measures the caption height and the distance from the
 * window's top to its client area. InCaption uses that distance to turn window coordinates in the
 * caption into the client coordinates the simulated mouse takes. The tests check where the buttons
 * sit and how they are drawn, the command sent on a click, the pressed state after a release
 * elsewhere, and shrinking to a client window.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/buttoned_window.h"
#include "platform/owl/module.h"
#include "platform/simulated_input.h"
#include "platform/toolkit.h"
#include "platform/win/module.h"
#include "platform/win/non_client.h"

namespace {

namespace sim = platform::simulated;

constexpr UINT CM_OK = 1, CM_CANCEL = 2;
// No such bitmap: the buttons show their faces and edges only.
constexpr unsigned kGlyph = 9999;

class RecordingFrame : public ButtonedWindow {
 public:
  using ButtonedWindow::ButtonedWindow;
  std::vector<UINT> commands;
  // Records every command and returns true to mark it handled.
  bool EvCommand(UINT id, HWND, UINT) override {
    commands.push_back(id);
    return true;
  }
};

class CaptionButtons : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(module.GetHandle(), nullptr);
    frame = new RecordingFrame(nullptr, "Parametri", nullptr, false, &module);
    frame->Attr.X = 100;
    frame->Attr.Y = 100;
    frame->Attr.W = 200;
    frame->Attr.H = 80;
    frame->AddButton(kGlyph, CM_OK);
    frame->AddButton(kGlyph, CM_CANCEL);
    ASSERT_TRUE(frame->Create());
    // Lets the creation and layout messages run before any position is read.
    platform::ProcessPendingMessages();
    caption = GetSystemMetrics(SM_CYCAPTION);
    RECT window;
    GetWindowRect(frame->GetHandle(), &window);
    POINT client{0, 0};
    ClientToScreen(frame->GetHandle(), &client);
    // client.y is the screen y of the client origin, so subtracting the window's top gives the
    // height of the caption plus the frame edge.
    clientTop = client.y - window.top;
  }
  void TearDown() override {
    frame->Destroy();
    // The test owns the frame object as well as its window, so it destroys the window first and
    // then deletes the object.
    delete frame;
    platform::ProcessPendingMessages();
    // Balances the LoadLibrary in the initializer of the module member.
    FreeLibrary(module.GetHandle());
  }

  // A point of the caption in window coordinates, as the client point the
  // simulated mouse takes.
  POINT InCaption(const owl::TPoint& p) const { return POINT{p.x, p.y - clientTop}; }
  owl::TPoint Centre(int button) const {
    const owl::TRect& r = frame->Buttons()[static_cast<size_t>(button)]->Rect();
    // The integer midpoint of the button's rectangle, in the same window coordinates as Rect().
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void Click(const owl::TPoint& down, const owl::TPoint& up) {
    // Messages are processed between the press and the release, so the window handles the press
    // before it sees the release.
    sim::MousePress(frame->GetHandle(), InCaption(down), sim::Button::Left);
    platform::ProcessPendingMessages();
    sim::MouseRelease(frame->GetHandle(), InCaption(up), sim::Button::Left);
    platform::ProcessPendingMessages();
  }

  owl::TModule module{"vexacad.SLV", LoadLibrary("vexacad.SLV")};
  owl::TApplication app{"vexaCAD"};
  RecordingFrame* frame = nullptr;
  int caption = 0;
  int clientTop = 0;  // the caption and the frame edge above the client area
};

TEST_F(CaptionButtons, SitAtTheRightOfTheCaptionAndAreDrawnRaised) {
  // The frame has neither a minimize box nor a maximize box.
  EXPECT_EQ(GetWindowLongPtr(frame->GetHandle(), GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
  RECT window;
  GetWindowRect(frame->GetHandle(), &window);
  const int stripRight = (window.right - window.left) - GetSystemMetrics(SM_CXFRAME);
  const int top = GetSystemMetrics(SM_CYFRAME) + 1;
  for (int i = 0; i < 2; ++i) {
    // The buttons end one pixel inside the frame and are laid out right to left: with a caption of
    // 18, button 0 starts 37 pixels and button 1 starts 19 pixels left of stripRight, and each is
    // caption-1 pixels wide.
    const int left = stripRight - 1 - caption * (2 - i);
    EXPECT_EQ(frame->Buttons()[static_cast<size_t>(i)]->Rect(), owl::TRect(left, top, left + caption - 1, caption + 1));
  }
  const owl::TRect& r = frame->Buttons()[0]->Rect();
  // Top and left edges take the highlight colour and the right edge takes the shadow colour, as on
  // a raised button; the offset of 3 keeps the probe clear of the rounded corner.
  EXPECT_EQ(sim::ShownPixel(frame->GetHandle(), InCaption({r.left + 3, r.top})), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(sim::ShownPixel(frame->GetHandle(), InCaption({r.left, r.top + 3})), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(sim::ShownPixel(frame->GetHandle(), InCaption({r.right - 1, r.top + 3})), GetSysColor(COLOR_BTNSHADOW));
  // The rounded corner takes the face colour.
  EXPECT_EQ(sim::ShownPixel(frame->GetHandle(), InCaption({r.left, r.top})), GetSysColor(COLOR_BTNFACE));
}

TEST_F(CaptionButtons, AClickPostsTheButtonsCommandToTheWindow) {
  Click(Centre(1), Centre(1));
  EXPECT_EQ(frame->commands, std::vector<UINT>{CM_CANCEL});
  // Once the mouse is released over it, the button is no longer pressed.
  EXPECT_FALSE(frame->Buttons()[1]->IsPressed());
  Click(Centre(0), Centre(0));
  EXPECT_EQ(frame->commands, (std::vector<UINT>{CM_CANCEL, CM_OK}));
}

TEST_F(CaptionButtons, AReleaseElsewhereLeavesTheButtonPressedUntilTheNextReleaseOverIt) {
  // The release at (20, 8) lands away from both buttons, which sit at the right end of the
  // 200-pixel-wide window.
  Click(Centre(0), owl::TPoint{20, 8});
  EXPECT_TRUE(frame->Buttons()[0]->IsPressed());
  EXPECT_TRUE(frame->commands.empty());
  // A release over the button, with no new press, is enough to fire its command.
  sim::MouseRelease(frame->GetHandle(), InCaption(Centre(0)), sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_EQ(frame->commands, std::vector<UINT>{CM_OK});
}

TEST_F(CaptionButtons, ShrinksToItsClientWhenAsked) {
  auto* client = new owl::TWindow(nullptr);
  client->Attr.W = 150;
  client->Attr.H = 60;
  // true asks the frame to size itself to the client window's 150 by 60, overriding the 400 by 300
  // set on the next line.
  ButtonedWindow shrunk(nullptr, "Parametri", client, true, &module);
  shrunk.Attr = {shrunk.Attr.Style, shrunk.Attr.ExStyle, 300, 300, 400, 300, 0};
  ASSERT_TRUE(shrunk.Create());
  RECT rect;
  GetClientRect(shrunk.GetHandle(), &rect);
  EXPECT_EQ(rect.right, 150);
  EXPECT_EQ(rect.bottom, 60);
  GetClientRect(client->GetHandle(), &rect);
  // The client window itself is 150 wide.
  EXPECT_EQ(rect.right, 150);
  shrunk.Destroy();
}

}  // namespace
