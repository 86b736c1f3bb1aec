#include "shell/symbol_chooser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/doc_templates.h"
#include "model/objects/d_symbol.h"
#include "model/objects/point_symbol_descriptors.h"
#include "model/properties/picture_rows.h"
#include "model/setup.h"
#include "platform/common_dialogs.h"
#include "platform/owl/doc_manager.h"
#include "platform/owl/frames/mdi.h"
#include "shell/block_window.h"
#include "shell/vexa_manager_ui.h"
#include "platform/message_box.h"
#include "shell/property_editors_setup.h"
#include "tests/platform/recorded_boxes.h"
#include "tests/shell/drawing_view_fixture.h"

namespace {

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

  BoxTexts boxes;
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
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Blok VRATA\nje zaseden!");
  EXPECT_EQ(dialog->SelectedBlock(), door);

  // The window the chooser opened over does not count; once the other view
  // is gone the unused block goes.
  other.reset();
  SelectAndRemove(door);
  EXPECT_EQ(boxes.texts.size(), 1u);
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
  ASSERT_EQ(boxes.texts.size(), 1u) << "busy";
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

// Blocks made from objects of a drawing keep its sheet as their extent: a
// small circle far from the sheet's middle, and a block that only places it
// by a symbol. Each shows fitted into the preview, the nested one too.
TEST_F(ProgramSymbolChooser, ThePreviewFitsWhatTheBlockDrawsNestedSymbolsIncluded) {
  supervisor.Register(DSymbolDescriptor());
  Open();
  const BoundingBox sheetExtent(VPt(0, 0), VPt(200, 100));
  XBlock* circle = doc->masterList.EnsureOwnLibrary().NewBlock("KROG");
  circle->extent = sheetExtent;
  // A square of 10 mm around (20, 20).
  const VPt corners[] = {VPt(15, 15), VPt(25, 15), VPt(25, 25), VPt(15, 25)};
  for (int i = 0; i < 4; ++i) circle->Add(std::make_unique<DLine>(corners[i], corners[(i + 1) % 4]));
  XBlock* nest = doc->masterList.EnsureOwnLibrary().NewBlock("NEST");
  nest->extent = sheetExtent;
  auto symbol = std::make_unique<DSymbol>();
  symbol->position = VPt(190, 90);  // the square lies past the sheet's corner
  symbol->SetBlock(circle);
  nest->Add(std::move(symbol));
  OpenChooser();
  BlockWindow* preview = nullptr;
  for (owl::TWindow* child : dialog->GetChildren())
    if (auto* window = dynamic_cast<BlockWindow*>(child)) preview = window;
  ASSERT_NE(preview, nullptr);
  HWND items = GetDlgItem(dialog->GetHandle(), SelectBlock::kList);
  RECT client{};
  GetClientRect(preview->GetHandle(), &client);
  const COLORREF background = preview->BackgroundRGB();
  for (XBlock* block : {circle, nest}) {
    SCOPED_TRACE(block->name.CStr());
    const int count = static_cast<int>(SendMessage(items, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      SendMessage(items, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
      if (dialog->SelectedBlock() == block) break;
    }
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(SelectBlock::kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(items));
    ASSERT_EQ(preview->shownBlock, block);
    UpdateWindow(preview->GetHandle());
    platform::ProcessPendingMessages();
    // Where the square shows: it fills the client less the margin across.
    RECT drawn{client.right, client.bottom, -1, -1};
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x)
        if (platform::simulated::ShownPixel(preview->GetHandle(), POINT{x, y}) != background) {
          drawn.left = std::min<LONG>(drawn.left, x);
          drawn.top = std::min<LONG>(drawn.top, y);
          drawn.right = std::max<LONG>(drawn.right, x + 1);
          drawn.bottom = std::max<LONG>(drawn.bottom, y + 1);
        }
    ASSERT_GE(drawn.right, 0) << "nothing shows";
    EXPECT_GE(drawn.left, 2);
    EXPECT_GE(drawn.top, 2);
    EXPECT_LE(drawn.right, client.right - 2);
    EXPECT_LE(drawn.bottom, client.bottom - 2);
    // A square: as high as the client less the margin (the client is wider).
    EXPECT_GE(drawn.bottom - drawn.top, client.bottom - 8);
  }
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
