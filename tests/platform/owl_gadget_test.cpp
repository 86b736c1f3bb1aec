#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/frames/decorated_frame.h"
#include "platform/owl/gadgets/gadget_window.h"
#include "platform/simulated_input.h"
#include "platform/toolkit.h"

namespace {

namespace sim = platform::simulated;
using owl::TButtonGadget;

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
    box = new owl::TToolBox(nullptr, 2);
    for (int id : {CM_PEN, CM_CURSOR, CM_END}) box->Insert(*new TButtonGadget(nullptr, 0, id, TButtonGadget::Exclusive));
    box->Insert(*new TButtonGadget(nullptr, 0, CM_GRID, TButtonGadget::NonExclusive));
    box->Insert(*new TButtonGadget(nullptr, 0, CM_OFF));
    frame->Insert(*box, owl::TDecoratedFrame::Left);
    app.SetMainWindow(std::move(owned));
    ASSERT_TRUE(frame->Create());
    frame->Show(SW_SHOW);
    platform::ProcessPendingMessages();
  }

  TButtonGadget& Button(int id) { return *dynamic_cast<TButtonGadget*>(box->GadgetWithId(id)); }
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
  Click(CM_END);
  EXPECT_EQ(Button(CM_PEN).GetButtonState(), TButtonGadget::Up);
  EXPECT_EQ(Button(CM_END).GetButtonState(), TButtonGadget::Down);
  Click(CM_OFF);  // disabled: nothing happens
  EXPECT_EQ(frame->commands, (std::vector<int>{CM_PEN, CM_END}));
  Click(CM_GRID);
  frame->IdleAction(0);
  EXPECT_EQ(Button(CM_GRID).GetButtonState(), TButtonGadget::Down);
  EXPECT_TRUE(frame->grid);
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

TEST(GadgetOwnership, BorrowedGadgetsOutliveTheirWindowAndOwnedOnesGoWithIt) {
  owl::TTextGadget borrowed(1);
  {
    owl::TControlBar bar;
    bar.InsertBorrowed(borrowed);
    bar.Insert(*new owl::TSeparatorGadget);
    EXPECT_EQ(bar.NumGadgets(), 2);
    EXPECT_EQ(borrowed.GetGadgetWindow(), &bar);
  }
  EXPECT_EQ(borrowed.GetGadgetWindow(), nullptr);
  owl::TControlBar bar;
  bar.InsertBorrowed(borrowed);
  bar.RemoveAll();  // a shared bar hands its gadgets back
  EXPECT_EQ(bar.NumGadgets(), 0);
  borrowed.SetText("still here");
  EXPECT_STREQ(borrowed.GetText(), "still here");
}

}  // namespace
