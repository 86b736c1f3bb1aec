// The program's Open command runs the dialog with the drawing preview: the
// drawing under the cursor shows in the dialog's panel, and the file
// chosen opens.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app_fixture.h"
#include "dialogs/open_save_preview_dlg.h"
#include "document/dwg_stream.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_line.h"
#include "platform/owl/doc_manager.h"
#include "platform/vcl/control.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_manager.h"

namespace {

// Uses AppFixture unchanged; the test works through its files and boxes members.
class PreviewOpen : public AppFixture {};

TEST_F(PreviewOpen, TheOpenCommandPreviewsTheDrawingUnderTheCursor) {
  TestApp& app = StartLocal();
  owl::TDocManager& manager = *app.GetDocManager();
  const std::string path = (folder / "plan.DFT").string();
  {
    auto* doc = dynamic_cast<VexaDoc*>(NewNativeDrawing(manager));
    ASSERT_NE(doc, nullptr);
    XBlock* sheet = doc->OwnBlocks()->First();
    // The sheet's 400 by 300 extent is what the dialog's label reports below as " (400x300)".
    sheet->extent = BoundingBox(VPt(0, 0), VPt(400, 300));
    sheet->Add(std::make_unique<DLine>(VPt(0, 0), VPt(400, 300)));
    ASSERT_TRUE(FindDwgStream(NativeDrawingStreamId)->Write(path.c_str(), doc));
    // The drawing is marked clean and removed, so the document list is empty when Open runs and
    // the single document counted afterwards is the reopened file.
    doc->SetDirty(false);
    manager.DeleteDoc(*doc);
  }
  std::string label;
  // Answers the file dialog that Open requests; returning false when the request has no extension
  // or host leaves it unanswered.
  files.answer = [&](platform::FileDialogRequest& request) {
    if (!request.extension || !request.extensionHost) return false;
    // The panel's check box and label, found as the user sees them.
    vcl::TControl* panel = nullptr;
    // Walks the extension host's child windows until one maps to a control; that control's owner
    // must be the preview dialog.
    for (HWND child = GetWindow(request.extensionHost, GW_CHILD); child && !panel; child = GetWindow(child, GW_HWNDNEXT))
      panel = vcl::TControl::FromHandle(child);
    auto* dialog = panel ? dynamic_cast<TOpenPreviewDialog*>(panel->Owner()) : nullptr;
    if (!dialog) return false;
    dialog->PreviewCheck->SetChecked(true);
    // Reports the saved drawing as the file under the cursor, which should make the dialog render
    // its preview.
    request.extension->SelectionChanged(path);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Waits up to two seconds, pumping every 5 ms, for the preview bitmap to fill before reading
    // the label.
    while (dialog->Picture.Bitmap.Empty() && std::chrono::steady_clock::now() < end) {
      platform::ProcessPendingMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    label = dialog->PictureLabel->Caption();
    request.chosen = {path};
    return true;
  };
  app.Frame()->HandleMessage(WM_COMMAND, owl::CM_FILEOPEN, 0);
  platform::ProcessPendingMessages();
  EXPECT_EQ(label, " (400x300)");
  ASSERT_EQ(manager.GetDocList().size(), 1u);
  EXPECT_EQ(std::string(manager.GetDocList()[0]->GetDocPath()), path);
  // No message box was shown while the file was opened.
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
