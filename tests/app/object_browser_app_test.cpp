// The object browser in the running program: Alt+D's command shows it on the
// active drawing, turning to another drawing lists that one, and its pick
// button finds an object clicked in the drawing window.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "dialogs/object_browser.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_line.h"
#include "platform/owl/doc_manager.h"
#include "platform/owl/frames/mdi.h"
#include "platform/simulated_input.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_manager.h"
#include "shell/vexa_mdi.h"
#include "shell/vexa_view.h"

namespace {

namespace sim = platform::simulated;

class ObjectBrowserApp : public AppFixture {
 protected:
  VexaView* OpenDrawing() {
    NewNativeDrawing(*application->GetDocManager());
    platform::ProcessPendingMessages();
    return dynamic_cast<VexaView*>(CurrentDrawingView());
  }
  static DLine* AddLine(VexaView& view, VPt a, VPt b) {
    XBlock* sheet = view.doc.OwnBlocks()->First();
    auto* line = static_cast<DLine*>(sheet->Add(std::make_unique<DLine>(a, b)));
    line->flags |= DObject::Live;
    return line;
  }
  static std::vector<const void*> Listed() {
    std::vector<const void*> objects;
    for (int i = 1; i <= ObjectBrowser()->ObjectTree->ItemCount(); ++i)
      objects.push_back(ObjectBrowser()->ObjectTree->Item(i)->Data);
    return objects;
  }
};

TEST_F(ObjectBrowserApp, TheBrowserListsTheActiveDrawingAndFindsAPickedObject) {
  StartLocal();
  VexaView* first = OpenDrawing();
  ASSERT_NE(first, nullptr);
  DLine* inFirst = AddLine(*first, VPt(20, 20), VPt(120, 20));
  VexaView* second = OpenDrawing();
  ASSERT_NE(second, nullptr);
  DLine* inSecond = AddLine(*second, VPt(20, 40), VPt(120, 40));
  second->RenderAgain();

  second->HandleMessage(WM_COMMAND, kObjectBrowser, 0);
  platform::ProcessPendingMessages();
  ASSERT_NE(ObjectBrowser(), nullptr);
  EXPECT_TRUE(ObjectBrowser()->Visible());
  EXPECT_EQ(Listed(), std::vector<const void*>{inSecond});

  // The window list's first entry: the first drawing becomes active.
  application->Frame()->HandleMessage(WM_COMMAND, owl::IDW_FIRSTMDICHILD, 0);
  platform::ProcessPendingMessages();
  ASSERT_EQ(CurrentDrawingView(), first);
  EXPECT_EQ(Listed(), std::vector<const void*>{inFirst});

  // The pick, with the object server the program installed.
  ObjectBrowser()->ObjectTree->SetSelectedItem(0);
  ObjectBrowser()->PickButton->Click();
  UpdateWindow(first->GetHandle());
  platform::ProcessPendingMessages();
  const owl::TPoint at = first->WorldToScreen(VPt(70, 20));
  sim::MouseMove(first->GetHandle(), {at.x, at.y});
  sim::MousePress(first->GetHandle(), {at.x, at.y}, sim::Button::Left);
  sim::MouseRelease(first->GetHandle(), {at.x, at.y}, sim::Button::Left);
  platform::ProcessPendingMessages();
  ASSERT_NE(ObjectBrowser()->ObjectTree->Selected(), nullptr);
  EXPECT_EQ(ObjectBrowser()->ObjectTree->Selected()->Data, inFirst);
  EXPECT_EQ(first->marked.Count(), 1);
  ObjectBrowser()->CloseButtonClick(nullptr);
}

// Shown already but lying under the main window (as it does once the user
// has clicked in the main window), the browser comes back to the front with
// the keys when the command is chosen again.
TEST_F(ObjectBrowserApp, ChosenAgainTheBrowserComesToTheFrontWithTheKeys) {
  StartLocal();
  VexaView* view = OpenDrawing();
  ASSERT_NE(view, nullptr);
  DLine* line = AddLine(*view, VPt(20, 20), VPt(120, 20));
  view->HandleMessage(WM_COMMAND, kObjectBrowser, 0);
  platform::ProcessPendingMessages();
  ASSERT_TRUE(ObjectBrowser()->Visible());
  const HWND browser = ObjectBrowser()->Handle();
  EXPECT_EQ(GetForegroundWindow(), browser);

  const HWND frame = application->Frame()->GetHandle();
  SetForegroundWindow(frame);
  ::SetFocus(view->GetHandle());
  platform::ProcessPendingMessages();
  ASSERT_EQ(GetForegroundWindow(), frame);

  view->HandleMessage(WM_COMMAND, kObjectBrowser, 0);
  platform::ProcessPendingMessages();
  EXPECT_EQ(GetForegroundWindow(), browser);
  EXPECT_EQ(GetFocus(), ObjectBrowser()->ObjectTree->Handle());
  EXPECT_EQ(Listed(), std::vector<const void*>{line});
  ObjectBrowser()->CloseButtonClick(nullptr);
}

}  // namespace
