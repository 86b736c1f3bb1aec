#include "shell/symbol_chooser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/properties/picture_rows.h"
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

}  // namespace
