/*
 * Tests gadget windows. A tool box of exclusive, non-exclusive and plain button gadgets is docked
 * on the left of a decorated frame. Its buttons are enabled by IdleAction through the frame's
 * command-enable handlers, and they respond to simulated mouse input. Status bars are tested for
 * hints, layout and mode indicators, text gadgets for width and drawing, and gadget ownership for
 * borrowed gadgets. The fixture builds and shows a fresh frame for each test, and TPaletteFrame
 * records the commands it receives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/frames/decorated_frame.h"
#include "platform/owl/gadgets/gadget_window.h"
#include "platform/owl/module.h"
#include "platform/simulated_input.h"
#include "platform/toolkit.h"

namespace {

namespace sim = platform::simulated;
using owl::TButtonGadget;

// CM_OFF has no handler anywhere, so its button must stay disabled.
constexpr int CM_PEN = 201, CM_CURSOR = 202, CM_END = 203, CM_GRID = 204, CM_OFF = 205;

class TPaletteFrame : public owl::TDecoratedFrame {
 public:
  TPaletteFrame() : TDecoratedFrame(nullptr, "frame", nullptr, true) {}
  std::vector<int> commands;
  bool grid = false;

 private:
  void CmPen() { commands.push_back(CM_PEN); }
  void CmCursor() { commands.push_back(CM_CURSOR); }
  void CmEnd() { commands.push_back(CM_END); }
  void CmGrid() { grid = !grid; }
  // Mirrors `grid` into the check state, which the grid button shows as Down after the next idle
  // pass.
  void CeGrid(owl::TCommandEnabler& ce) { ce.SetCheck(grid ? owl::TCommandEnabler::Checked : owl::TCommandEnabler::Unchecked); ce.Enable(true); }
  DECLARE_RESPONSE_TABLE(TPaletteFrame);
};
DEFINE_RESPONSE_TABLE1(TPaletteFrame, owl::TDecoratedFrame)
  EV_COMMAND(CM_PEN, CmPen),
  EV_COMMAND(CM_CURSOR, CmCursor),
  EV_COMMAND(CM_END, CmEnd),
  EV_COMMAND(CM_GRID, CmGrid),
  EV_COMMAND_ENABLE(CM_GRID, CeGrid),
END_RESPONSE_TABLE;

class Gadgets : public testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<TPaletteFrame>();
    frame = owned.get();
    // With 2, the buttons go two to a row: the layout test finds CM_CURSOR beside CM_PEN and
    // CM_END under it.
    box = new owl::TToolBox(nullptr, 2);
    for (int id : {CM_PEN, CM_CURSOR, CM_END}) box->Insert(*new TButtonGadget(nullptr, 0, id, TButtonGadget::Exclusive));
    box->Insert(*new TButtonGadget(nullptr, 0, CM_GRID, TButtonGadget::NonExclusive));
    box->Insert(*new TButtonGadget(nullptr, 0, CM_OFF));
    // Docked before the frame is created, so it is laid out with the frame.
    frame->Insert(*box, owl::TDecoratedFrame::Left);
    app.SetMainWindow(std::move(owned));
    ASSERT_TRUE(frame->Create());
    frame->Show(SW_SHOW);
    // Lets creation, showing and layout finish before any test reads gadget bounds.
    platform::ProcessPendingMessages();
  }

  // Assumes a button gadget with that id exists; any other gadget would give a null dereference.
  TButtonGadget& Button(int id) { return *dynamic_cast<TButtonGadget*>(box->GadgetWithId(id)); }
  // Presses and releases at the button's centre in the tool box's client coordinates, then
  // processes messages so the command reaches the frame.
  void Click(int id) {
    const owl::TRect& r = Button(id).GetBounds();
    const POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    sim::MousePress(box->GetHandle(), p, sim::Button::Left);
    sim::MouseRelease(box->GetHandle(), p, sim::Button::Left);
    platform::ProcessPendingMessages();
  }

  owl::TApplication app{"vexaCAD"};
  TPaletteFrame* frame = nullptr;
  owl::TToolBox* box = nullptr;
};

TEST_F(Gadgets, IdleTimeEnablesButtonsByTheCommandChain) {
  // Until an idle pass, no button is enabled, not even the handled ones.
  for (int id : {CM_PEN, CM_CURSOR, CM_END, CM_GRID, CM_OFF}) EXPECT_FALSE(Button(id).GetEnabled()) << id;
  frame->IdleAction(0);
  for (int id : {CM_PEN, CM_CURSOR, CM_END, CM_GRID}) EXPECT_TRUE(Button(id).GetEnabled()) << id;
  EXPECT_FALSE(Button(CM_OFF).GetEnabled());  // nobody handles it
}

TEST_F(Gadgets, AToolBoxLaysItsButtonsOutInColumnsAndKeepsOneExclusiveButtonDown) {
  EXPECT_EQ(Button(CM_CURSOR).GetBounds().top, Button(CM_PEN).GetBounds().top);
  EXPECT_EQ(Button(CM_END).GetBounds().left, Button(CM_PEN).GetBounds().left);
  EXPECT_GT(Button(CM_END).GetBounds().top, Button(CM_PEN).GetBounds().top);
  frame->IdleAction(0);
  Click(CM_PEN);
  // The buttons are exclusive, so pressing CM_END lifts CM_PEN; each click sends its command once.
  Click(CM_END);
  EXPECT_EQ(Button(CM_PEN).GetButtonState(), TButtonGadget::Up);
  EXPECT_EQ(Button(CM_END).GetButtonState(), TButtonGadget::Down);
  Click(CM_OFF);  // disabled: nothing happens
  EXPECT_EQ(frame->commands, (std::vector<int>{CM_PEN, CM_END}));
  // Clicking toggles `grid`, and the idle pass then pushes the Checked state to the button as
  // Down.
  Click(CM_GRID);
  frame->IdleAction(0);
  EXPECT_EQ(Button(CM_GRID).GetButtonState(), TButtonGadget::Down);
  EXPECT_TRUE(frame->grid);
}

TEST_F(Gadgets, LayingOutAgainKeepsEveryButtonsSize) {
  const owl::TRect before = Button(CM_PEN).GetBounds();
  // Laying out several times must not grow or shrink the buttons.
  for (int i = 0; i < 3; ++i) box->LayoutSession();
  EXPECT_EQ(Button(CM_PEN).GetBounds().Width(), before.Width());
  EXPECT_EQ(Button(CM_PEN).GetBounds().Height(), before.Height());
}

TEST_F(Gadgets, PointingAtAButtonShowsItsHintInTheStatusBar) {
  HINSTANCE module = LoadLibrary("test_module.so");
  owl::TModule resources("test_module", module);
  // The frame reads hint strings from this module for the command ids of its gadgets.
  frame->SetModule(&resources);
  auto* status = new owl::TStatusBar;
  frame->Insert(*status, owl::TDecoratedFrame::Bottom);
  // With EnterHints, a hint is shown as soon as the pointer enters a button.
  box->SetHintMode(owl::TGadgetWindow::EnterHints);
  box->Insert(*new TButtonGadget(nullptr, 0, 151));  // string 151 is its hint
  frame->IdleAction(0);
  const owl::TRect& r = box->GadgetWithId(151)->GetBounds();
  sim::MouseMove(box->GetHandle(), POINT{r.left + 2, r.top + 2});
  platform::ProcessPendingMessages();
  ASSERT_NE(status->GetHintText(), nullptr);
  EXPECT_STREQ(status->GetHintText(), "Napaka");
  // Leaving every button clears the hint to null.
  sim::MouseMove(box->GetHandle(), POINT{r.right + 50, r.bottom + 50});  // off every button
  platform::ProcessPendingMessages();
  EXPECT_EQ(status->GetHintText(), nullptr);
  // `resources` is a local that dies before the frame, so the frame's pointer to it is cleared
  // before the library is freed.
  frame->SetModule(nullptr);
  FreeLibrary(module);
}

// The message field takes the status bar's width; the gadgets after it sit
// at the bar's right end, also after the frame is sized again, so a long
// hint has the room the bar has.
TEST_F(Gadgets, TheStatusBarsMessageFieldTakesTheRoomAndTheOthersGoRight) {
  auto* status = new owl::TStatusBar;
  auto* coordinates = new owl::TTextGadget(7, owl::TGadget::Plain, owl::TTextGadget::Center, 12);
  status->Insert(*coordinates);
  frame->Insert(*status, owl::TDecoratedFrame::Bottom);
  // Checked at two widths so the layout after a later resize is tested too.
  for (int width : {700, 450}) {
    MoveWindow(frame->GetHandle(), 0, 0, width, 300, TRUE);
    platform::ProcessPendingMessages();
    RECT bar{};
    GetClientRect(status->GetHandle(), &bar);
    // The bar must be wide enough that a misplaced gadget would be seen.
    ASSERT_GT(bar.right, 300) << width;
    const owl::TRect message = status->GadgetWithId(owl::TMessageBar::IDG_MESSAGE)->GetBounds();
    const owl::TRect last = coordinates->GetBounds();
    // The message field ends exactly where the coordinates gadget begins, and that gadget reaches
    // to within 4 pixels of the bar's right edge.
    EXPECT_EQ(message.right, last.left) << width;
    EXPECT_GE(last.right, bar.right - 4) << width << ": the last gadget ends at the bar's right";
  }
}

TEST_F(Gadgets, APressReleasedOutsideTheButtonRunsNothing) {
  frame->IdleAction(0);
  const owl::TRect& r = Button(CM_PEN).GetBounds();
  sim::MousePress(box->GetHandle(), POINT{r.left + 2, r.top + 2}, sim::Button::Left);
  sim::MouseMove(box->GetHandle(), POINT{r.right + 40, r.top + 2}, MK_LBUTTON);
  sim::MouseRelease(box->GetHandle(), POINT{r.right + 40, r.top + 2}, sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_TRUE(frame->commands.empty());
  EXPECT_FALSE(Button(CM_PEN).IsPressed());
}

TEST_F(Gadgets, ARepeatingButtonSendsItsCommandWhileItIsHeld) {
  box->Insert(*new TButtonGadget(nullptr, 0, CM_PEN, TButtonGadget::RepeatCmd, true));
  // The repeating button also sends CM_PEN; it was inserted last, so it is the last gadget.
  TButtonGadget& repeat = *dynamic_cast<TButtonGadget*>(box->GadgetAt(box->NumGadgets() - 1));
  const owl::TRect& r = repeat.GetBounds();
  const POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  sim::MousePress(box->GetHandle(), p, sim::Button::Left);
  platform::ProcessPendingMessages();
  // The first command goes out on the press itself, before any repeat.
  EXPECT_EQ(frame->commands.size(), 1u);  // at once
  // Repeats are timed, so messages are pumped with 1 ms sleeps, up to about 2000 times, until at
  // least three commands have arrived.
  for (int i = 0; i < 2000 && frame->commands.size() < 3; ++i) {
    platform::ProcessPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GE(frame->commands.size(), 3u);
  sim::MouseRelease(box->GetHandle(), p, sim::Button::Left);
  platform::ProcessPendingMessages();
  const size_t released = frame->commands.size();
  // A 250 ms wait after the release: any further command would mean the repeat kept running.
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  platform::ProcessPendingMessages();
  EXPECT_EQ(frame->commands.size(), released);  // stopped with the release
}

TEST(TextGadget, ShowsItsTextInTheWindowsFontAndIsAsWideAsItsCharacters) {
  owl::TApplication app("vexaCAD");
  owl::TStatusBar bar;
  bar.Attr.Style = WS_VISIBLE;  // a window of its own for the test
  bar.SetFont(std::make_unique<owl::TGadgetWindowFont>(10));
  auto* narrow = new owl::TTextGadget(1, owl::TGadget::Recessed, owl::TTextGadget::Left, 4);
  auto* wide = new owl::TTextGadget(2, owl::TGadget::Recessed, owl::TTextGadget::Center, 12);
  bar.Insert(*narrow);
  bar.Insert(*wide);
  ASSERT_TRUE(bar.Create());
  // A width of 12 characters against 4 must give more than twice the width.
  EXPECT_GT(wide->GetBounds().Width(), 2 * narrow->GetBounds().Width());
  wide->SetText("WWWWWWWW");
  UpdateWindow(bar.GetHandle());
  platform::ProcessPendingMessages();
  const owl::TRect& r = wide->GetBounds();
  int dark = 0;
  for (int x = r.left + 2; x < r.right - 2; ++x) {
    // Counts pixels in button-text colour inside the gadget, 2 pixels in from its edges.
    for (int y = r.top + 2; y < r.bottom - 2; ++y) dark += sim::ShownPixel(bar.GetHandle(), POINT{x, y}) == GetSysColor(COLOR_BTNTEXT);
  }
  EXPECT_GT(dark, 20);  // the letters are there
  // Hint text can be set and read back on a bar that is not in a frame.
  bar.SetHintText("hint");
  EXPECT_STREQ(bar.GetHintText(), "hint");
}

TEST(StatusBar, ModeIndicatorsShowTheLockKeysAndTheProgramsModes) {
  owl::TApplication app("vexaCAD");
  owl::TStatusBar bar(nullptr, owl::TGadget::Recessed, owl::TStatusBar::CapsLock | owl::TStatusBar::Overtype);
  bar.Attr.Style = WS_VISIBLE;
  ASSERT_TRUE(bar.Create());
  // Only the indicators asked for, after the message field; empty while off.
  ASSERT_EQ(bar.NumGadgets(), 3);
  owl::TTextGadget* caps = bar.GetModeGadget(owl::TStatusBar::CapsLock);
  owl::TTextGadget* overtype = bar.GetModeGadget(owl::TStatusBar::Overtype);
  ASSERT_TRUE(caps && overtype);
  EXPECT_EQ(bar.GetModeGadget(owl::TStatusBar::NumLock), nullptr);
  EXPECT_GT(caps->GetBounds().left, bar.GadgetAt(0)->GetBounds().left);
  // Each idle pass reads the lock keys' state into the indicators.
  bar.IdleAction(0);
  EXPECT_STREQ(caps->GetText(), "");
  sim::KeyPress(bar.GetHandle(), "CapsLock");
  sim::KeyRelease(bar.GetHandle(), "CapsLock");
  platform::ProcessPendingMessages();
  bar.IdleAction(0);
  EXPECT_STREQ(caps->GetText(), "CAPS");
  // A press alone toggles CapsLock off again, so the indicator goes back to empty.
  sim::KeyPress(bar.GetHandle(), "CapsLock");
  platform::ProcessPendingMessages();
  bar.IdleAction(0);
  EXPECT_STREQ(caps->GetText(), "");
  // Overtype is a program mode, set by toggling the indicator directly rather than from the
  // keyboard.
  bar.ToggleModeIndicator(owl::TStatusBar::Overtype);
  EXPECT_STREQ(overtype->GetText(), "OVR");
  EXPECT_TRUE(bar.GetModeIndicator(owl::TStatusBar::Overtype));
}

TEST(GadgetOwnership, BorrowedGadgetsOutliveTheirWindowAndOwnedOnesGoWithIt) {
  owl::TTextGadget borrowed(1);
  {
    owl::TControlBar bar;
    // A borrowed gadget is not deleted with the bar; when the bar goes it only detaches, leaving
    // the gadget's window null.
    bar.InsertBorrowed(borrowed);
    bar.Insert(*new owl::TSeparatorGadget);
    EXPECT_EQ(bar.NumGadgets(), 2);
    EXPECT_EQ(borrowed.GetGadgetWindow(), &bar);
  }
  EXPECT_EQ(borrowed.GetGadgetWindow(), nullptr);
  owl::TControlBar bar;
  bar.InsertBorrowed(borrowed);
  // RemoveAll detaches the borrowed gadget, which keeps working afterwards.
  bar.RemoveAll();  // a shared bar hands its gadgets back
  EXPECT_EQ(bar.NumGadgets(), 0);
  borrowed.SetText("still here");
  EXPECT_STREQ(borrowed.GetText(), "still here");
}

}  // namespace
