// Keys reach the drawing view along the user's paths: a new drawing from
// the keyboard, a modal dialog closed, a line drawn from the palette.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app_fixture.h"
#include "commands/line_commands.h"
#include "document/constr_doc.h"
#include "platform/owl/controls/edit.h"
#include "platform/owl/doc_manager.h"
#include "platform/owl/frames/layout_window.h"
#include "platform/simulated_input.h"
#include "platform/win/winuser.h"
#include "shell/command_panel.h"
#include "shell/new_drawing_dialog.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_manager.h"
#include "shell/vexa_mdi.h"
#include "shell/vexa_view.h"

namespace {

namespace sim = platform::simulated;

class KeyboardFocus : public AppFixture {
 protected:
  HWND Frame() { return application->Frame()->GetHandle(); }
  // A key as the toolkit hands it on: to the main window, whichever of the
  // program's windows has the focus.
  void Key(const char* key, const char* text = "") {
    sim::KeyPress(Frame(), key, text);
    sim::KeyRelease(Frame(), key);
    platform::ProcessPendingMessages();
  }
  static std::string Text(HWND hwnd) {
    char text[256] = {};
    GetWindowText(hwnd, text, sizeof text);
    return text;
  }
  static POINT Centre(owl::TGadget& gadget) {
    const owl::TRect& r = gadget.GetBounds();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

// Ctrl+N, Enter in the size dialog, F7: the grid goes on and off. The
// toolkit gives the releases of Ctrl and N to the main window, disabled
// under the dialog by then.
TEST_F(KeyboardFocus, ANewDrawingFromTheKeyboardTakesItsKeys) {
  StartLocal();
  InitDrawingDlg::SetOnShown([this](InitDrawingDlg& dialog) {
    sim::KeyRelease(Frame(), "Ctrl+N", sim::Delivery::Pending);
    sim::KeyRelease(Frame(), "Control", sim::Delivery::Pending);
    sim::KeyPress(dialog.GetHandle(), "Return", "\r", false, sim::Delivery::Pending);
    sim::KeyRelease(dialog.GetHandle(), "Return", sim::Delivery::Pending);
  });
  SetFocus(Frame());
  sim::KeyPress(Frame(), "Control");
  sim::KeyPress(Frame(), "Ctrl+N");
  platform::ProcessPendingMessages();
  auto* view = dynamic_cast<VexaView*>(CurrentDrawingView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(GetFocus(), view->GetHandle());
  EXPECT_EQ(Text(Frame()), "vexaCAD - [Risba]");
  const bool before = view->document->grid.active;
  Key("F7");
  EXPECT_NE(view->document->grid.active, before);
  Key("F7");
  EXPECT_EQ(view->document->grid.active, before);
}

// The dialog gives the focus back to the view that had it, also when it
// is cancelled with Escape; the view's keys work again.
TEST_F(KeyboardFocus, AModalDialogGivesTheFocusBackWhenItEnds) {
  StartLocal();
  NewNativeDrawing(*application->GetDocManager());
  platform::ProcessPendingMessages();
  auto* view = dynamic_cast<VexaView*>(CurrentDrawingView());
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(GetFocus(), view->GetHandle());
  HWND shown = nullptr;
  InitDrawingDlg::SetOnShown([&shown](InitDrawingDlg& dialog) {
    shown = dialog.GetHandle();
    sim::KeyPress(dialog.GetHandle(), "Esc", "\x1b", false, sim::Delivery::Pending);
    sim::KeyRelease(dialog.GetHandle(), "Esc", sim::Delivery::Pending);
  });
  application->Frame()->HandleMessage(WM_COMMAND, owl::CM_FILENEW, 0);
  platform::ProcessPendingMessages();
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(IsWindow(shown));
  EXPECT_EQ(application->GetDocManager()->GetDocList().size(), 1u);
  EXPECT_EQ(GetFocus(), view->GetHandle());
  const bool before = view->document->grid.active;
  Key("F7");
  EXPECT_NE(view->document->grid.active, before);
}

// The palette's line button, two clicks in the view: the next line waits
// for its first point, and Escape ends the command there.
TEST_F(KeyboardFocus, EscapeEndsALineStartedFromThePaletteAtItsFirstPoint) {
  TestApp& app = StartLocal();
  NewNativeDrawing(*app.GetDocManager());
  platform::ProcessPendingMessages();
  auto* view = dynamic_cast<VexaView*>(CurrentDrawingView());
  ASSERT_NE(view, nullptr);
  CommandPanel* linePanel = nullptr;
  CommandButton* lineButton = nullptr;
  for (owl::TWindow* window : app.PaletteColumn()->GetChildren()) {
    auto* panel = dynamic_cast<CommandPanel*>(window);
    for (int i = 0; panel && !lineButton && i < panel->NumGadgets(); ++i) {
      auto* button = dynamic_cast<CommandButton*>(panel->GadgetAt(i));
      if (button && button->Group() == &LineCommandGroup()) linePanel = panel, lineButton = button;
    }
  }
  ASSERT_NE(lineButton, nullptr);
  app.GetMainWindow()->IdleAction(0);  // the palette's buttons follow their commands' states
  sim::MousePress(linePanel->GetHandle(), Centre(*lineButton), sim::Button::Left);
  sim::MouseRelease(linePanel->GetHandle(), Centre(*lineButton), sim::Button::Left);
  platform::ProcessPendingMessages();
  ASSERT_NE(LineCommandGroup().RunningCommand(), nullptr);
  HWND hwnd = view->GetHandle();
  for (POINT p : {POINT{60, 80}, POINT{260, 80}}) {
    sim::MouseMove(hwnd, p);
    sim::MousePress(hwnd, p, sim::Button::Left);
    sim::MouseRelease(hwnd, p, sim::Button::Left);
    platform::ProcessPendingMessages();
  }
  ASSERT_NE(LineCommandGroup().RunningCommand(), nullptr);
  EXPECT_EQ(GetFocus(), hwnd);
  Key("Esc", "\x1b");
  EXPECT_EQ(LineCommandGroup().RunningCommand(), nullptr);
}

// Saved under a name, the drawing's window and the main window's caption
// show the file's name in place of "Risba".
TEST_F(KeyboardFocus, TheCaptionFollowsTheFileADrawingIsSavedAs) {
  TestApp& app = StartLocal();
  owl::TDocument* doc = NewNativeDrawing(*app.GetDocManager());
  platform::ProcessPendingMessages();
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(app.Client()->GetChildrenInOrder().size(), 1u);
  HWND child = app.Client()->GetChildrenInOrder()[0]->GetHandle();
  EXPECT_EQ(Text(child), "Risba");
  EXPECT_EQ(Text(Frame()), "vexaCAD - [Risba]");
  files.answer = [this](platform::FileDialogRequest& request) {
    request.chosen = {(folder / "risba1.DFT").string()};
    request.filterIndex = 1;
    return true;
  };
  app.Frame()->HandleMessage(WM_COMMAND, owl::CM_FILESAVEAS, 0);
  platform::ProcessPendingMessages();
  ASSERT_TRUE(std::filesystem::exists(folder / "risba1.DFT"));
  EXPECT_EQ(Text(child), "risba1.DFT");
  EXPECT_EQ(Text(Frame()), "vexaCAD - [risba1.DFT]");
  EXPECT_STREQ(doc->GetTitle(), "risba1.DFT");
}

}  // namespace
