#include "shell/symbol_chooser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/doc_templates.h"
#include "model/properties/picture_rows.h"
#include "model/setup.h"
#include "platform/common_dialogs.h"
#include "platform/owl/doc_manager.h"
#include "platform/owl/frames/mdi.h"
#include "shell/block_window.h"
#include "shell/vexa_manager_ui.h"
#include "platform/message_box.h"
#include "shell/property_editors_setup.h"
#include "tests/shell/drawing_view_fixture.h"

namespace {

class RecordedBoxes : public platform::MessageBoxResponder {
 public:
  int Answer(HWND, std::string_view text, std::string_view, UINT) override {
    shown.emplace_back(text);
    return IDOK;
  }
  std::vector<std::string> shown;
};

class ProgramSymbolChooser : public view_test::DrawingViewTest {
 protected:
  void SetUp() override {
    DrawingViewTest::SetUp();
    InstallShellPropertyEditors();
    previous = platform::SetMessageBoxResponder(&boxes);
  }
  void TearDown() override {
    chooser.reset();
    platform::ProcessPendingMessages();
    platform::SetMessageBoxResponder(previous);
    RemoveShellPropertyEditors();
    DrawingViewTest::TearDown();
  }
  // The chooser a symbol row of the view opens, created.
  void OpenChooser() {
    row = std::make_unique<SybProperty>(144, "Simbol", &value, PropertyBox::kOwnCopy);
    row->SetWindow(view.get());
    chooser.reset(row->CreateEditor(owl::TRect(0, 0, 60, 20)));
    dialog = dynamic_cast<ShellSymbolDlg*>(chooser.get());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->Create());
  }
  void SelectAndRemove(XBlock* block) {
    HWND items = GetDlgItem(dialog->GetHandle(), SelectBlock::kList);
    const int count = static_cast<int>(SendMessage(items, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      SendMessage(items, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
      if (dialog->SelectedBlock() == block) break;
    }
    ASSERT_EQ(dialog->SelectedBlock(), block);
    dialog->SendMessage(WM_COMMAND, SelectBlock::kRemove, 0);
    platform::ProcessPendingMessages();
  }

  RecordedBoxes boxes;
  platform::MessageBoxResponder* previous = nullptr;
  XBlock* value = nullptr;
  std::unique_ptr<SybProperty> row;
  std::unique_ptr<owl::TWindow> chooser;
  ShellSymbolDlg* dialog = nullptr;
};

TEST_F(ProgramSymbolChooser, ABlockAnotherViewOfTheDrawingShowsCannotBeRemovedUntilThatViewGoes) {
  Open();
  XBlock* door = doc->masterList.EnsureOwnLibrary().NewBlock("VRATA");
  auto other = std::make_unique<VexaView>(*doc);
  other->shownBlock = door;
  OpenChooser();

  SelectAndRemove(door);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0], "Blok VRATA\nje zaseden!");
  EXPECT_EQ(dialog->SelectedBlock(), door);

  // The window the chooser opened over does not count; once the other view
  // is gone the unused block goes.
  other.reset();
  SelectAndRemove(door);
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(dialog->SelectedBlock(), nullptr);
}

// "Izloči" changes what the drawing file holds: the drawing is modified,
// so that closing asks to save it and the block does not come back on the
// next open. A removal refused as busy changes nothing.
TEST_F(ProgramSymbolChooser, RemovingABlockMarksTheDrawingModified) {
  Open();
  XBlock* door = doc->masterList.EnsureOwnLibrary().NewBlock("VRATA");
  auto other = std::make_unique<VexaView>(*doc);
  other->shownBlock = door;
  OpenChooser();
  doc->SetDirty(false);
  SelectAndRemove(door);
  ASSERT_EQ(boxes.shown.size(), 1u) << "busy";
  EXPECT_FALSE(doc->IsDirty());
  other.reset();
  SelectAndRemove(door);
  EXPECT_EQ(dialog->SelectedBlock(), nullptr);
  EXPECT_TRUE(doc->IsDirty());
  EXPECT_FALSE(doc->IsAutoSaved()) << "the autosave copy no longer holds the drawing";
}

TEST_F(ProgramSymbolChooser, TheChooserPreviewsTheSelectedBlockFittedInsideItsMargin) {
  Open();
  XBlock* door = doc->masterList.EnsureOwnLibrary().NewBlock("VRATA");
  door->extent = BoundingBox(VPt(10, 0), VPt(50, 20));
  door->Add(std::make_unique<DLine>(VPt(10, 0), VPt(50, 20)));
  OpenChooser();
  BlockWindow* preview = nullptr;
  for (owl::TWindow* child : dialog->GetChildren())
    if (auto* window = dynamic_cast<BlockWindow*>(child)) preview = window;
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->shownBlock, nullptr);
  HWND items = GetDlgItem(dialog->GetHandle(), SelectBlock::kList);
  const int count = static_cast<int>(SendMessage(items, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    SendMessage(items, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    if (dialog->SelectedBlock() == door) break;
  }
  dialog->SendMessage(WM_COMMAND, MAKEWPARAM(SelectBlock::kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(items));
  ASSERT_EQ(preview->shownBlock, door);
  RECT client{};
  GetClientRect(preview->GetHandle(), &client);
  // The sheet's corner sits on the margin, and the sheet fills the client
  // less the margin in one direction at least.
  const owl::TPoint low = preview->WorldToScreen(door->extent.min);
  const owl::TPoint high = preview->WorldToScreen(door->extent.max);
  EXPECT_EQ(low.x, 3);
  EXPECT_NEAR(low.y, client.bottom - 3, 1);
  EXPECT_TRUE(std::abs(high.x - (client.right - 3)) <= 1 || std::abs(high.y - 3) <= 1);
  EXPECT_LE(high.x, client.right - 2);
  EXPECT_GE(high.y, 2);
}

// Answers the file dialog with Cancel and keeps what it was asked.
class CancelledFileDialog : public platform::FileDialogResponder {
 public:
  bool Answer(platform::FileDialogRequest& request) override {
    requests.push_back(request);
    return false;
  }
  std::vector<platform::FileDialogRequest> requests;
};

TEST_F(ProgramSymbolChooser, AddOpensTheProgramsFileDialogInTheBlocksFolder) {
  owl::TApplication application("vexaCAD");
  if (!DocTemplates()) BuildDocumentTemplates();
  ASSERT_NE(DocTemplates(), nullptr);
  application.SetDocManager(std::make_unique<owl::TDocManager>(owl::dmMDI, DocTemplates()));
  owl::TMDIClient client;
  VexaManagerUi ui(client);
  application.GetDocManager()->SetUi(&ui);
  Vexa::String savedBlocksDir(Vexa::BlocksDir);
  Vexa::BlocksDir.Assign("/bloki");
  CancelledFileDialog files;
  platform::FileDialogResponder* previousFiles = platform::SetFileDialogResponder(&files);
  Open();
  OpenChooser();
  HWND items = GetDlgItem(dialog->GetHandle(), SelectBlock::kList);
  const LRESULT before = SendMessage(items, LB_GETCOUNT, 0, 0);

  dialog->SendMessage(WM_COMMAND, SelectBlock::kAdd, 0);
  platform::ProcessPendingMessages();
  ASSERT_EQ(files.requests.size(), 1u);
  EXPECT_EQ(files.requests[0].folder, "/bloki");
  // Drawings are offered; exchange formats give no blocks.
  std::string offered;
  for (const auto& [description, patterns] : files.requests[0].filters) offered += patterns + ";";
  EXPECT_NE(offered.find("*.DFT"), std::string::npos) << offered;
  EXPECT_EQ(offered.find("DXF"), std::string::npos) << offered;
  EXPECT_EQ(offered.find("SVG"), std::string::npos) << offered;
  EXPECT_EQ(SendMessage(items, LB_GETCOUNT, 0, 0), before);  // cancelled: nothing added

  // Other file dialogs start where they did.
  std::string path;
  owl::TDocTemplate* tpl = NativeDrawingTemplate();
  ui.SelectDocPath(std::span<owl::TDocTemplate* const>(&tpl, 1), path, 0, owl::DocPathPurpose::Open, nullptr);
  ASSERT_EQ(files.requests.size(), 2u);
  EXPECT_NE(files.requests[1].folder, "/bloki");

  chooser.reset();
  platform::SetFileDialogResponder(previousFiles);
  Vexa::BlocksDir = savedBlocksDir;
  application.GetDocManager()->SetUi(nullptr);
}

}  // namespace
