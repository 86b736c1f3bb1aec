/*
 * Tests the command palettes in the running program. The fixture finds the program's own file
 * palette, works out gadget midpoints for simulated clicks, and counts open documents. Flyouts
 * builds a palette of its own from a one-group list of three new-drawing stencils. The list is
 * registered with the application and aimed at the frame, so the application must be destroyed
 * before the list. The tests cover a plain click running a button's command, a held button opening
 * a flyout whose choice becomes the group's current stencil, a flyout closing with no choice when
 * it loses focus, and stencil choices from groups in no list being ignored.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app_fixture.h"
#include "platform/owl/doc_manager.h"
#include "platform/owl/frames/layout_window.h"
#include "platform/simulated_input.h"
#include "platform/win/winuser.h"
#include "shell/command_panel.h"
#include "shell/command_stencil.h"
#include "shell/new_drawing_dialog.h"
#include "shell/program_messages.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_manager.h"

namespace {

namespace sim = platform::simulated;

class Palettes : public AppFixture {
 protected:
  // Returns the first child of the palette column that is a CommandPanel, or nullptr when the
  // column has none.
  CommandPanel* FilePanel() {
    for (owl::TWindow* window : application->PaletteColumn()->GetChildren()) {
      if (auto* panel = dynamic_cast<CommandPanel*>(window)) return panel;
    }
    return nullptr;
  }
  // Integer midpoint of the gadget's bounds in the panel's client coordinates; bounds 10..31 by
  // 4..24 give (20, 14).
  static POINT Centre(owl::TGadget& gadget) {
    const owl::TRect& r = gadget.GetBounds();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  size_t OpenCount() { return application->GetDocManager()->GetDocList().size(); }
};

TEST_F(Palettes, AClickStartsTheButtonsCommand) {
  StartLocal();
  CommandPanel* panel = FilePanel();
  ASSERT_NE(panel, nullptr);
  // Three ways to a new drawing, Odpri, Shrani, Tiskaj.
  ASSERT_EQ(panel->NumGadgets(), 6);
  // The buttons' enabled states are refreshed before the open button's state is asserted.
  panel->ReenableButtons();
  owl::TGadget& open = *panel->GadgetAt(3);
  EXPECT_EQ(open.GetId(), static_cast<int>(owl::CM_FILEOPEN));
  ASSERT_TRUE(open.GetEnabled());
  // Press and release fall on the same point, so the panel sees a complete click on the open
  // button.
  sim::MousePress(panel->GetHandle(), Centre(open), sim::Button::Left);
  sim::MouseRelease(panel->GetHandle(), Centre(open), sim::Button::Left);
  platform::ProcessPendingMessages();
  // The open command asked for a file.
  EXPECT_EQ(files.requests.size(), 1u);
}

// A palette of one group with the three new-drawing stencils.
class Flyouts : public Palettes {
 protected:
  CommandPanel* MakePanel() {
    StartLocal();
    // All three stencils share one caption and mask set; only the command id, also passed as the
    // int argument, tells them apart.
    auto stencil = [](uint32_t id) { return new WinCommandStencil(id, static_cast<int>(id), "Odpri nov", kFileMasks); };
    list = std::make_unique<CommandGroupList>(std::initializer_list<CommandGroup*>{new CommandGroup(
        "Nova", owl::CM_FILENEW, {stencil(owl::CM_FILENEW), stencil(CM_NEW_DEFAULT_TEMPLATE), stencil(CM_NEW_CHOSEN_TEMPLATE)})});
    list->SetTarget(application->Frame());
    // The application keeps a pointer to this list, which is why TearDown resets the application
    // first.
    application->CommandLists().Append(list.get());
    auto* panel = new CommandPanel(application->PaletteColumn(), *list);
    panel->Create();
    panel->ReenableButtons();
    return panel;
  }
  // Destroys the application while the list it points to still exists, then the list, then the
  // base fixture's own teardown.
  void TearDown() override {
    application.reset();
    list.reset();
    Palettes::TearDown();
  }
  std::unique_ptr<CommandGroupList> list;
};

TEST_F(Flyouts, HoldingAButtonOpensTheFlyoutWhoseChoiceStartsThatStencil) {
  CommandPanel* panel = MakePanel();
  auto& newButton = dynamic_cast<CommandButton&>(*panel->GadgetAt(0));
  CommandGroup* group = newButton.Group();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->Stencils().Count(), 3);
  sim::MousePress(panel->GetHandle(), Centre(newButton), sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_TRUE(newButton.IsHolding());
  // Polls for up to five seconds, pumping messages every 20 ms, until holding the button has
  // opened the flyout.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!StencilPanel::Open() && std::chrono::steady_clock::now() < end) {
    platform::ProcessPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  StencilPanel* flyout = StencilPanel::Open();
  ASSERT_NE(flyout, nullptr);
  sim::MouseRelease(panel->GetHandle(), Centre(newButton), sim::Button::Left);
  EXPECT_FALSE(newButton.IsHolding());
  ASSERT_EQ(flyout->NumGadgets(), 3);
  // The flyout opens with its first stencil's button drawn down.
  EXPECT_EQ(static_cast<owl::TButtonGadget*>(flyout->GadgetAt(0))->GetButtonState(), owl::TButtonGadget::Down);

  // The second stencil (new from the default template; there is none, so
  // the size dialog comes) is chosen and started, and the flyout goes.
  InitDrawingDlg::SetOnShown([](InitDrawingDlg& dialog) { dialog.PostMessage(WM_COMMAND, IDOK, 0); });
  owl::TGadget& second = *flyout->GadgetAt(1);
  sim::MousePress(flyout->GetHandle(), Centre(second), sim::Button::Left);
  sim::MouseRelease(flyout->GetHandle(), Centre(second), sim::Button::Left);
  platform::ProcessPendingMessages();
  platform::ProcessPendingMessages();
  EXPECT_EQ(StencilPanel::Open(), nullptr);
  // The chosen stencil is now the group's current one, and accepting the size dialog opened
  // exactly one drawing.
  EXPECT_EQ(group->CurrentStencil()->GetId(), CM_NEW_DEFAULT_TEMPLATE);
  EXPECT_EQ(OpenCount(), 1u);
}

TEST_F(Flyouts, AFlyoutClosesWithoutAChoiceWhenItLosesTheFocus) {
  CommandPanel* panel = MakePanel();
  auto& newButton = dynamic_cast<CommandButton&>(*panel->GadgetAt(0));
  const uint32_t before = newButton.Group()->CurrentStencil()->GetId();
  sim::MousePress(panel->GetHandle(), Centre(newButton), sim::Button::Left);
  platform::ProcessPendingMessages();
  // Hold is called directly, so the flyout opens without waiting for the hold to time out.
  newButton.Hold();
  ASSERT_NE(StencilPanel::Open(), nullptr);
  sim::MouseRelease(panel->GetHandle(), Centre(newButton), sim::Button::Left);
  // Taking the focus away closes the flyout; the group keeps its earlier stencil and no drawing is
  // opened.
  SetFocus(application->Frame()->GetHandle());
  platform::ProcessPendingMessages();
  EXPECT_EQ(StencilPanel::Open(), nullptr);
  EXPECT_EQ(newButton.Group()->CurrentStencil()->GetId(), before);
  EXPECT_EQ(OpenCount(), 0u);
}

TEST_F(Palettes, AChosenGroupIsCheckedAgainstThePalettesList) {
  StartLocal();
  CommandPanel* panel = FilePanel();
  // A group with no stencils that was never appended to any of the palette's lists.
  CommandGroup stranger("x", 0, {});
  // A group of no list of this palette is ignored.
  EXPECT_EQ(panel->HandleMessage(UM_STENCIL_CHOSEN, 0, reinterpret_cast<LPARAM>(&stranger)), 1);
  // An arbitrary number as lParam is answered with 1 as well, and neither message starts a command
  // or asks for a file.
  EXPECT_EQ(panel->HandleMessage(UM_STENCIL_CHOSEN, 0, 12345), 1);
  EXPECT_TRUE(files.requests.empty());
}

}  // namespace
