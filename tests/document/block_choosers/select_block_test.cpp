/*
 * Tests the block chooser dialog and the symbol-rows chooser against a live drawing. The fixture
 * builds a drawing with its sheet, an own block whose name looks like a library item, and the
 * library POHISTVO.DFT holding VRATA, then shows a TestChooser over it. Every message box goes to
 * RecordedBoxes, which stores it as "caption: text" and answers OK, so the wording of a busy-block
 * report can be checked. Commands are sent as WM_COMMAND and the pending messages processed
 * afterwards, so the dialog's reactions have run before a test reads the list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/block_choosers/change_symbol_dlg.h"
#include "document/block_choosers/select_block.h"
#include "model/properties/picture_rows.h"
#include "model/blocks/ext_x_block_list.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/catalog/app_supervisor.h"
#include "model/document/drawing.h"
#include "model/objects/d_symbol.h"
#include "model/objects/point_symbol_descriptors.h"
#include "platform/message_box.h"
#include "platform/owl/application.h"
#include "platform/owl/controls/list_box.h"
#include "platform/toolkit.h"
#include "tests/common/hostile_language_module.h"
#include "tests/document/document_fixture.h"

namespace {

class RecordedBoxes : public platform::MessageBoxResponder {
 public:
  int Answer(HWND, std::string_view text, std::string_view caption, UINT) override {
    shown.push_back(std::string(caption) + ": " + std::string(text));
    return IDOK;
  }
  std::vector<std::string> shown;
};

// A chooser whose "Dodaj..." takes a prepared block.
class TestChooser : public SelectBlock {
 public:
  using SelectBlock::SelectBlock;
  // The block BlockFromFile hands to "Dodaj..."; it stays null until a test sets it.
  XBlock* fromFile = nullptr;

 protected:
  XBlock* BlockFromFile() override { return fromFile; }
};

class SymbolChooser : public doc_test::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    app.Register(DSymbolDescriptor());
    AddDSymbolMethods(*DSymbolDescriptor());
    app.MakeCurrent();
    // The earlier responder is kept so TearDown can restore it; until then every box lands in
    // boxes.shown.
    previous = platform::SetMessageBoxResponder(&boxes);
    IntXBlockList& own = drawing.masterList.EnsureOwnLibrary();
    sheet = own.NewBlock("");
    odd = own.NewBlock("VRATA@POHISTVO.DFT");  // an own block whose name looks like a library item
    auto library = std::make_unique<ExtXBlockList>("POHISTVO.DFT", "/risbe/POHISTVO.DFT", 256);
    door = library->Append(std::make_unique<XBlock>(&drawing, Vexa::String("VRATA")));
    libraryList = library.get();
    drawing.masterList.Append(std::move(library));
  }
  void TearDown() override {
    // The chooser is destroyed and its leftover messages run while the test's responder and
    // supervisor are still in place.
    chooser.reset();
    platform::ProcessPendingMessages();
    platform::SetMessageBoxResponder(previous);
    SetCurrentSupervisor(nullptr);
    DocumentTest::TearDown();
  }
  void Show(XBlock* edited = nullptr) {
    // The edited block is left out of the list. list is the chooser's list box, which Items and
    // IndexOf read.
    chooser = std::make_unique<TestChooser>(nullptr, drawing, edited, nullptr);
    ASSERT_TRUE(chooser->Create());
    list = GetDlgItem(chooser->GetHandle(), SelectBlock::kList);
  }
  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    // The two lookalike items read the same text, so tests tell them apart by SelectedBlock, not
    // by Items.
    int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[256] = {};
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      items.push_back(text);
    }
    return items;
  }
  int IndexOf(const std::string& text) const {
    std::vector<std::string> items = Items();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] == text) return static_cast<int>(i);
    return -1;
  }
  // Selects the item of the block in a chooser.
  static void Select(SelectBlock& dialog, XBlock* block) {
    // Moves the selection one item at a time and stops at the first item whose SelectedBlock is
    // the block; if none matches, the last item stays selected.
    HWND items = GetDlgItem(dialog.GetHandle(), SelectBlock::kList);
    int count = static_cast<int>(SendMessage(items, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      SendMessage(items, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
      if (dialog.SelectedBlock() == block) return;
    }
  }
  void Command(UINT id) {
    // SendMessage runs the handler at once; ProcessPendingMessages then runs whatever it posted,
    // such as the closing of the dialog.
    chooser->SendMessage(WM_COMMAND, id, 0);
    platform::ProcessPendingMessages();
  }

  owl::TApplication application{"vexaCAD"};
  AppSupervisor app;
  RecordedBoxes boxes;
  platform::MessageBoxResponder* previous = nullptr;
  Drawing drawing;
  XBlock* sheet = nullptr;
  XBlock* odd = nullptr;
  XBlock* door = nullptr;
  XBlockList* libraryList = nullptr;
  std::unique_ptr<TestChooser> chooser;
  HWND list = nullptr;
};

// The two items are the library block VRATA shown with its file and the own block whose name is
// that same text. The selection, not the text, says which block is meant, and OK keeps the block
// that was selected.
TEST_F(SymbolChooser, ListsLibraryBlocksWithTheirFileAndFindsTheRightOneOfTwoLookalikes) {
  Show();
  std::vector<std::string> items = Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], "VRATA@POHISTVO.DFT");
  EXPECT_EQ(items[1], "VRATA@POHISTVO.DFT");
  SendMessage(list, LB_SETCURSEL, 1, 0);
  XBlock* second = chooser->SelectedBlock();
  SendMessage(list, LB_SETCURSEL, 0, 0);
  XBlock* first = chooser->SelectedBlock();
  EXPECT_NE(first, second);
  EXPECT_TRUE((first == odd && second == door) || (first == door && second == odd));
  Command(IDOK);
  EXPECT_EQ(chooser->Chosen(), first);
}

// With odd as the edited block, only the library's VRATA is listed. Since nothing is selected, OK
// leaves Chosen null and still closes the window.
TEST_F(SymbolChooser, OkWithNothingSelectedIsACancelAndTheEditedBlockIsNotOffered) {
  Show(odd);
  EXPECT_EQ(Items(), std::vector<std::string>{"VRATA@POHISTVO.DFT"});
  Command(IDOK);
  EXPECT_EQ(chooser->Chosen(), nullptr);
  EXPECT_FALSE(IsWindow(chooser->GetHandle()));
}

// A symbol on the sheet places door. The first remove reports it busy in one box and keeps it;
// once the symbol lets go, the second remove on the same selection takes the block and its emptied
// library.
TEST_F(SymbolChooser, ABlockInUseIsReportedAndKeptAnUnusedOneRemoved) {
  auto* symbol = static_cast<DSymbol*>(sheet->Add(std::make_unique<DSymbol>()));
  symbol->SetBlock(door);
  Show(odd);
  SendMessage(list, LB_SETCURSEL, 0, 0);
  Command(SelectBlock::kRemove);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0], "Brisanje bloka: Blok VRATA@POHISTVO.DFT\nje zaseden!");
  EXPECT_EQ(Items().size(), 1u);
  symbol->SetBlock(nullptr);
  Command(SelectBlock::kRemove);
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(drawing.masterList.Lists().Count(), 1);  // the emptied library went
}

// A translated message that asks for more than the block's name gets the
// name and nothing else; a block name or a caption that looks like a format
// shows as it stands.
TEST_F(SymbolChooser, ABusyBlockIsNamedSafelyWhateverTheMessageAsks) {
  // With this module open, the caption itself carries format signs; the expected texts show both
  // the caption and the block name %s%n%999999d unchanged.
  HostileLanguageModule hostile;
  ASSERT_TRUE(hostile.IsOpen());
  XBlock* odd2 = drawing.masterList.EnsureOwnLibrary().NewBlock("%s%n%999999d");
  auto* symbol = static_cast<DSymbol*>(sheet->Add(std::make_unique<DSymbol>()));
  symbol->SetBlock(odd2);
  auto* other = static_cast<DSymbol*>(sheet->Add(std::make_unique<DSymbol>()));
  other->SetBlock(door);
  Show(odd);
  // Each busy block is selected by identity and removed, giving one box each, odd2 first and then
  // door; both blocks stay listed.
  for (XBlock* busy : {odd2, door}) {
    Select(*chooser, busy);
    Command(SelectBlock::kRemove);
  }
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0], "Brisanje bloka %s%n: Blok %s%n%999999d\nje zaseden!");
  EXPECT_EQ(boxes.shown[1], "Brisanje bloka %s%n: Blok VRATA@POHISTVO.DFT\nje zaseden!");
  EXPECT_EQ(Items().size(), 2u);
}

TEST_F(SymbolChooser, AddingABlockAlreadyListedSelectsIt) {
  Show();
  // Adding door, which is already listed, adds no item and only selects it. Adding window, which
  // was appended to the library after Show, adds a new item named with its file.
  chooser->fromFile = door;
  Command(SelectBlock::kAdd);
  EXPECT_EQ(Items().size(), 2u);
  EXPECT_EQ(chooser->SelectedBlock(), door);
  XBlock* window = libraryList->Append(std::make_unique<XBlock>(&drawing, Vexa::String("OKNO")));
  chooser->fromFile = window;
  Command(SelectBlock::kAdd);
  EXPECT_EQ(Items().size(), 3u);
  EXPECT_EQ(chooser->SelectedBlock(), window);
  EXPECT_GE(IndexOf("OKNO@POHISTVO.DFT"), 0);
}

TEST_F(SymbolChooser, TheSymbolRowsChooserStoresTheBlockOnOkOnlyAndSitsAtTheCell) {
  XBlock* value = odd;
  // The dialog is given &value and the cell's point (40, 50), where its top-left corner sits.
  // Cancel leaves value at odd; in the second dialog, OK writes door into value.
  ChangeSymbolDlg dialog(nullptr, drawing, nullptr, nullptr, &value, owl::TPoint(40, 50), nullptr);
  ASSERT_TRUE(dialog.Create());
  RECT rect;
  GetWindowRect(dialog.GetHandle(), &rect);
  EXPECT_EQ(rect.left, 40);
  EXPECT_EQ(rect.top, 50);
  Select(dialog, door);
  dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
  platform::ProcessPendingMessages();
  EXPECT_EQ(value, odd);

  ChangeSymbolDlg again(nullptr, drawing, nullptr, nullptr, &value, owl::TPoint(0, 0), nullptr);
  ASSERT_TRUE(again.Create());
  Select(again, door);
  again.SendMessage(WM_COMMAND, IDOK, 0);
  platform::ProcessPendingMessages();
  EXPECT_EQ(value, door);
}

// A captureless lambda cannot hold the drawing, so the installed lookup reaches it through this
// variable.
Drawing* lookupDrawing = nullptr;

TEST_F(SymbolChooser, SymbolRowsOpenTheChooserOnlyInsideADrawingWindow) {
  XBlock* value = door;
  owl::TWindow holder(nullptr, "okno");
  holder.Attr.Style = WS_POPUP;
  ASSERT_TRUE(holder.Create());
  SybProperty row(144, "Simbol", &value, PropertyBox::kOwnCopy);
  row.SetWindow(&holder);
  // A lookup that answers false, or no lookup at all, gives no editor. One that fills
  // context.drawing and returns true gives a ChangeSymbolDlg.
  InstallSymbolChooser([](owl::TWindow*, SymbolChooserContext&) { return false; });
  EXPECT_EQ(row.CreateEditor(owl::TRect(0, 0, 50, 20)), nullptr);
  lookupDrawing = &drawing;
  InstallSymbolChooser([](owl::TWindow*, SymbolChooserContext& context) {
    context.drawing = lookupDrawing;
    return true;
  });
  std::unique_ptr<owl::TWindow> editor(row.CreateEditor(owl::TRect(0, 0, 50, 20)));
  EXPECT_NE(dynamic_cast<ChangeSymbolDlg*>(editor.get()), nullptr);
  InstallSymbolChooser(nullptr);
  EXPECT_EQ(row.CreateEditor(owl::TRect(0, 0, 50, 20)), nullptr);
  holder.Destroy();
}

}  // namespace
