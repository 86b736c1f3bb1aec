// TDialog on the language module's templates: controls bound by id,
// transfer buffers, validators, owner drawing reflected to the control and
// a dialog that closes and deletes itself from its own button.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/owl/application.h"
#include "platform/owl/controls/button.h"
#include "platform/owl/controls/combo_box.h"
#include "platform/owl/controls/edit.h"
#include "platform/owl/controls/list_box.h"
#include "platform/owl/dialog.h"
#include "platform/simulated_input.h"
#include "platform/toolkit.h"
#include "platform/win/windows.h"

namespace {

// Installed as the message-box responder so boxes never wait for a user: each text is kept and
// IDOK is returned.
class RecordedBoxes : public platform::MessageBoxResponder {
 public:
  int Answer(HWND, std::string_view text, std::string_view, UINT) override {
    texts.emplace_back(text);
    return IDOK;
  }
  std::vector<std::string> texts;
};

class OwlDialogs : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(module, nullptr);
    // The previous responder is saved so TearDown can put it back.
    previous_ = platform::SetMessageBoxResponder(&boxes);
  }
  // Order matters: restore the responder and drop the validators' resource module before pending
  // messages run. Only then is the library freed.
  void TearDown() override {
    platform::SetMessageBoxResponder(previous_);
    owl::TValidator::SetResources(nullptr);
    platform::ProcessPendingMessages();
    if (module) FreeLibrary(module);
  }

  // Member initializers run before SetUp, so each test loads its own copy of the language module,
  // and SetUp asserts that it loaded.
  HINSTANCE module = LoadLibrary("vexacad.SLV");
  RecordedBoxes boxes;
  owl::TApplication app{"vexaCAD"};

 private:
  platform::MessageBoxResponder* previous_ = nullptr;
};

// One member for the one transfer-enabled control, a list box.
struct ListTransfer {
  owl::TListBoxData list;
};

// The list chooser: a double click takes the row and closes with OK.
class TListDlg : public owl::TDialog {
 public:
  // The list is bound to control 101 of the template, and the transfer buffer moves its data in
  // when the dialog is set up and out when it closes with OK.
  TListDlg(HINSTANCE module, ListTransfer& transfer, int clickRow) : TDialog(nullptr, 652, module), clickRow_(clickRow) {
    list = new owl::TListBox(this, 101);
    SetTransferBuffer(&transfer);
  }
  owl::TListBox* list;

 protected:
  // Once the base setup has filled the controls, input is posted for the modal loop in Execute to
  // process. A row index of 0 or more gets a press and a double click 2 pixels in and 1 pixel
  // below that row's top, and a negative index gets Escape.
  void SetupWindow() override {
    TDialog::SetupWindow();
    RECT row;
    ::SendMessage(list->GetHandle(), LB_GETITEMRECT, static_cast<WPARAM>(clickRow_), reinterpret_cast<LPARAM>(&row));
    if (clickRow_ >= 0) {
      list->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, row.top + 1));
      list->PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, row.top + 1));
    } else {
      list->PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    }
  }

 private:
  // Closing with IDOK is what makes the dialog copy the list's state back into the transfer
  // buffer.
  void LbnDblClk() { CloseWindow(IDOK); }
  int clickRow_;

  DECLARE_RESPONSE_TABLE(TListDlg);
};

DEFINE_RESPONSE_TABLE1(TListDlg, owl::TDialog)
  EV_LBN_DBLCLK(101, LbnDblClk),
END_RESPONSE_TABLE;

TEST_F(OwlDialogs, ModalDialogTransfersItsListInAndOutOnOk) {
  ListTransfer transfer;
  for (const char* item : {"Prva", "Druga", "Tretja"}) transfer.list.AddString(item);
  // Row 1 is the initial selection; the double click on row 2 must replace it.
  transfer.list.Select(1);
  {
    TListDlg dialog(module, transfer, 2);
    EXPECT_EQ(dialog.Execute(), IDOK);
  }
  EXPECT_EQ(transfer.list.GetStrings(), (std::vector<std::string>{"Prva", "Druga", "Tretja"}));
  EXPECT_EQ(transfer.list.GetSelIndices(), std::vector<int>{2});
  EXPECT_EQ(transfer.list.GetSelString(), "Tretja");

  // Escape cancels and leaves the data as it was.
  TListDlg cancelled(module, transfer, -1);
  EXPECT_EQ(cancelled.Execute(), IDCANCEL);
  EXPECT_EQ(transfer.list.GetSelIndices(), std::vector<int>{2});
}

// Members as the controls are made: the compiler's padding is followed.
struct MixedTransfer {
  // Five bytes, then one byte of padding so the 2-byte `italic` sits at offset 6, which puts
  // `alignment` at offset 8 as the static_assert checks.
  char height[5];
  uint16_t italic;
  owl::TComboBoxData alignment;
};

class TMixedDlg : public owl::TDialog {
 public:
  // Controls are made in the buffer's member order: edit, check 108, combo. Check 109 has transfer
  // disabled and takes no slot.
  TMixedDlg(HINSTANCE module, MixedTransfer& transfer) : TDialog(nullptr, 653, module) {
    // A text limit of sizeof height, 5, includes the terminator, so the edit reports a limit of 4
    // below.
    new owl::TEdit(this, 102, sizeof transfer.height);
    new owl::TCheckBox(this, 108);
    auto* proportional = new owl::TCheckBox(this, 109);
    proportional->DisableTransfer();
    // Checked before the window exists; the state must still show once it is created, as the
    // BM_GETCHECK of 109 confirms.
    proportional->Check();  // before the dialog exists
    new owl::TComboBox(this, 106);
    SetTransferBuffer(&transfer);
  }
};

TEST_F(OwlDialogs, TransferBuffersFollowTheMembersPadding) {
  static_assert(offsetof(MixedTransfer, alignment) == 8);
  MixedTransfer transfer{};
  std::strcpy(transfer.height, "12.5");
  transfer.italic = BST_CHECKED;
  for (const char* item : {"levo", "sredina", "desno"}) transfer.alignment.AddString(item);
  transfer.alignment.Select(1);
  TMixedDlg dialog(module, transfer);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.SendDlgItemMessage(108, BM_GETCHECK), BST_CHECKED);
  EXPECT_EQ(dialog.SendDlgItemMessage(109, BM_GETCHECK), BST_CHECKED);
  EXPECT_EQ(dialog.SendDlgItemMessage(102, EM_GETLIMITTEXT), 4);
  EXPECT_EQ(dialog.SendDlgItemMessage(106, CB_GETCURSEL), 1);
  char text[8];
  GetDlgItemText(dialog.GetHandle(), 102, text, sizeof text);
  EXPECT_STREQ(text, "12.5");
  // The limit leaves room for the terminator.
  SetDlgItemText(dialog.GetHandle(), 102, "123456789");
  // Clicking the checked box 108 unchecks it, which the get transfer then stores as BST_UNCHECKED.
  dialog.SendDlgItemMessage(108, BM_CLICK);
  dialog.SendDlgItemMessage(106, CB_SETCURSEL, 2);
  dialog.TransferData(owl::tdGetData);
  EXPECT_STREQ(transfer.height, "1234");
  EXPECT_EQ(transfer.italic, BST_UNCHECKED);
  EXPECT_EQ(transfer.alignment.GetSelection(), "desno");
  dialog.Destroy();
}

class TValidatedDlg : public owl::TDialog {
 public:
  // The validator is created with new by the caller and attached to edit 101, whose text limit is
  // 16.
  TValidatedDlg(HINSTANCE module, owl::TValidator* validator) : TDialog(nullptr, 654, module) {
    edit = new owl::TEdit(this, 101, 16);
    edit->SetValidator(validator);
  }
  owl::TEdit* edit;
};

TEST_F(OwlDialogs, ValidatorsRefuseInputWithTheirMessages) {
  // Validator error texts are loaded from the language module, so the boxes hold its strings.
  owl::TValidator::SetResources(module);
  TValidatedDlg digits(module, new owl::TFilterValidator("0-9"));
  ASSERT_TRUE(digits.Create());
  HWND edit = digits.edit->GetHandle();
  // Characters are sent one at a time; the filter refuses the 'a' while typing, keeps "42" and
  // shows one box.
  for (char c : std::string("4a2")) SendMessage(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
  EXPECT_EQ(digits.edit->GetText(), "42");
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Napačen znak v vhodu"});
  digits.Destroy();

  boxes.texts.clear();
  TValidatedDlg range(module, new owl::TRangeValidator(1, 10));
  ASSERT_TRUE(range.Create());
  range.edit->SetText("42");
  // The range validator is checked when closing: 42 is outside 1 to 10, so closing is refused with
  // one box.
  EXPECT_FALSE(range.CanClose());
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Vrednost ni med 1 in 10."});
  // After a refused close the focus is put on the edit that failed.
  EXPECT_EQ(GetFocus(), range.edit->GetHandle());
  range.edit->SetText("10");
  EXPECT_TRUE(range.CanClose());
  range.Destroy();
}

// Each case checks a picture against a whole text (IsValid) and against text typed so far
// (IsValidInput). For "###-####", "555-12" is incomplete, so it is invalid as a whole but fine as
// input, while "55a" fails both. "*2#" with "123" has one digit too many, and "n" is only a valid
// start of "ne".
TEST_F(OwlDialogs, PictureMasks) {
  struct Case {
    const char* picture;
    const char* text;
    bool valid;       // the whole text
    bool validInput;  // as typed so far
  };
  const Case cases[] = {
      {"###-####", "555-1234", true, true},
      {"###-####", "555-12", false, true},
      {"###-####", "55a", false, false},
      {"&&", "ab", true, true},
      {"#[#]", "7", true, true},
      {"*#", "", true, true},
      {"*#", "12345", true, true},
      {"*2#", "123", false, false},
      {"{da,ne}", "NE", true, true},
      {"{da,ne}", "n", false, true},
      {";#@", "#x", true, true},
      {"*{#,?}", "a1b2", true, true},
  };
  for (const Case& c : cases) {
    owl::TPXPictureValidator validator(c.picture);
    std::string typed = c.text;
    EXPECT_EQ(validator.IsValid(c.text), c.valid) << c.picture << " " << c.text;
    // IsValidInput takes the string by reference because it may rewrite it; passing true here
    // keeps it from adding fill characters.
    EXPECT_EQ(validator.IsValidInput(typed, true), c.validInput) << c.picture << " " << c.text;
  }
  owl::TPXPictureValidator upper("&&");
  std::string typed = "ab";
  ASSERT_TRUE(upper.IsValidInput(typed, true));
  // "&" turns typed letters to upper case, so "ab" comes back as "AB".
  EXPECT_EQ(typed, "AB");
  owl::TPXPictureValidator fill("###-####", true);
  typed = "555";
  // With auto-fill on and suppression off, the literal "-" that must follow "555" is added to the
  // text.
  ASSERT_TRUE(fill.IsValidInput(typed, false));
  EXPECT_EQ(typed, "555-");
  // Long texts against open repetitions.
  owl::TPXPictureValidator digits("*#");
  EXPECT_TRUE(digits.IsValid(std::string(3000, '7').c_str()));
  owl::TPXPictureValidator mixed("*{#,?}");
  EXPECT_FALSE(mixed.IsValid((std::string(3000, 'a') + "-").c_str()));
}

// The two-list chooser's lists are owner-drawn: the dialog hands the
// measuring and drawing back to the list objects.
class TDrawnList : public owl::TListBox {
 public:
  TDrawnList(owl::TWindow* parent, int id) : TListBox(parent, id) {}
  // Gives every row a fixed height of 18 and counts the calls, which the test uses to see the
  // dialog forwarded the measuring.
  void MeasureItem(MEASUREITEMSTRUCT& measure) override {
    measure.itemHeight = 18;
    ++measured;
  }
  void ODADrawEntire(DRAWITEMSTRUCT& draw) override { drawn.push_back(draw.itemID); }
  // Orders rows by their item data, which is all a list without strings keeps.
  int CompareItem(COMPAREITEMSTRUCT& compare) override {
    return compare.itemData1 < compare.itemData2 ? -1 : (compare.itemData1 > compare.itemData2 ? 1 : 0);
  }
  int measured = 0;
  std::vector<UINT> drawn;
};

class TSelectDlg : public owl::TDialog {
 public:
  // Loaded by template name; the two lists are bound to controls 101 and 102.
  explicit TSelectDlg(HINSTANCE module) : TDialog(nullptr, "SELECT_FROM_LIST", module) {
    chosen = new TDrawnList(this, 101);
    all = new TDrawnList(this, 102);
  }
  TDrawnList* chosen;
  TDrawnList* all;
};

TEST_F(OwlDialogs, OwnerDrawingReachesTheListObjects) {
  TSelectDlg dialog(module);
  ASSERT_TRUE(dialog.Create());
  // Each list is measured once, at creation, and the height it gave is the one the list box uses.
  EXPECT_EQ(dialog.chosen->measured, 1);
  EXPECT_EQ(dialog.all->measured, 1);
  EXPECT_EQ(::SendMessage(dialog.all->GetHandle(), LB_GETITEMHEIGHT, 0, 0), 18);
  // Rows without strings: the item data is what the list keeps.
  ::SendMessage(dialog.all->GetHandle(), LB_ADDSTRING, 0, 20);
  ::SendMessage(dialog.all->GetHandle(), LB_ADDSTRING, 0, 10);
  ShowWindow(dialog.GetHandle(), SW_SHOW);
  InvalidateRect(dialog.all->GetHandle(), nullptr, TRUE);
  UpdateWindow(dialog.all->GetHandle());
  // Painting the shown list draws rows 0 and 1 through the list object, and row 0 now holds 10
  // because 10 sorts before 20. The empty "chosen" list draws nothing.
  EXPECT_EQ(dialog.all->drawn, (std::vector<UINT>{0, 1}));
  EXPECT_EQ(dialog.all->GetItemData(0), 10u);  // sorted by CompareItem
  EXPECT_TRUE(dialog.chosen->drawn.empty());
  dialog.Destroy();
}

// Set by the dialog's destructor, so the test can see the object was deleted without touching it.
bool deleted = false;

class TClosingDlg : public owl::TDialog {
 public:
  // With delete-on-close, closing both destroys the window and deletes the object; the test never
  // deletes it.
  explicit TClosingDlg(HINSTANCE module) : TDialog(nullptr, 652, module) { SetDeleteOnClose(true); }
  ~TClosingDlg() override { deleted = true; }
};

TEST_F(OwlDialogs, AModelessDialogClosesAndDeletesItselfFromItsOwnButton) {
  deleted = false;
  auto* dialog = new TClosingDlg(module);
  ASSERT_TRUE(dialog->Create());
  // The handle is kept because `dialog` must not be used after the close.
  HWND hwnd = dialog->GetHandle();
  ShowWindow(hwnd, SW_SHOW);
  HWND cancel = GetDlgItem(hwnd, IDCANCEL);
  platform::simulated::MousePress(cancel, POINT{3, 3}, platform::simulated::Button::Left);
  platform::simulated::MouseRelease(cancel, POINT{3, 3}, platform::simulated::Button::Left);
  // The press and release on Cancel run here, closing the dialog and deleting it.
  platform::ProcessPendingMessages();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(deleted);
}

TEST_F(OwlDialogs, ControlsMadeByTheirParentKeepTheirOwnHandling) {
  owl::TWindow parent(nullptr, "okno");
  parent.Attr.Style = WS_POPUP;
  parent.Attr.W = 300;
  parent.Attr.H = 200;
  // The edit's last argument, 6, is a text limit that counts the terminator. Typing "defgh" after
  // "abc" therefore keeps only "abcde".
  auto* edit = new owl::TEdit(&parent, 10, "abc", 5, 5, 100, 20, 6);
  auto* list = new owl::TListBox(&parent, 11, 5, 30, 100, 100);
  auto* check = new owl::TCheckBox(&parent, 12, "Kvačica", 5, 140, 100, 20);
  check->Check();  // before the window exists
  ASSERT_TRUE(parent.Create());
  char name[16];
  GetClassName(edit->GetHandle(), name, sizeof name);
  EXPECT_STREQ(name, "Edit");
  EXPECT_EQ(owl::TWindow::FromHandle(edit->GetHandle()), edit);
  EXPECT_EQ(GetDlgCtrlID(edit->GetHandle()), 10);
  SendMessage(edit->GetHandle(), EM_SETSEL, 3, 3);
  for (char c : std::string("defgh")) SendMessage(edit->GetHandle(), WM_CHAR, static_cast<unsigned char>(c), 1);
  EXPECT_EQ(edit->GetText(), "abcde");  // a limit of 6 counts the terminator
  EXPECT_TRUE(edit->IsModified());
  for (const char* item : {"b", "a"}) list->AddString(item);
  // "b" was added first, but the list sorts, so "a" is row 0 and "b" is row 1.
  EXPECT_EQ(list->GetString(0), "a");  // the framework's list sorts
  EXPECT_EQ(list->SetSelString("b"), 1);
  EXPECT_EQ(list->GetSelIndexes(), std::vector<int>{1});
  EXPECT_EQ(check->GetCheck(), BST_CHECKED);
  check->Toggle();
  EXPECT_EQ(check->GetCheck(), BST_UNCHECKED);
  // Destroying the parent destroys its controls and clears their handles.
  parent.Destroy();
  EXPECT_EQ(edit->GetHandle(), nullptr);
}

class TPanel : public owl::TWindow {
 public:
  TPanel() : TWindow(nullptr, "panel") {
    Attr.Style = WS_POPUP;
    Attr.W = 20;
    Attr.H = 20;
  }
  // The framework registers and uses this class name, which the test reads back from the created
  // window.
  const char* GetClassName() override { return "VexaTestPanel"; }
};

TEST_F(OwlDialogs, FrameworkWindowsHaveTheClassTheyNameAndTheirBackground) {
  TPanel panel;
  ASSERT_TRUE(panel.Create());
  char name[32];
  GetClassName(panel.GetHandle(), name, sizeof name);
  EXPECT_STREQ(name, "VexaTestPanel");
  EXPECT_EQ(owl::TWindow::FromHandle(panel.GetHandle()), &panel);
  panel.SetBkgndColor(RGB(10, 20, 30));
  panel.Show(SW_SHOW);
  UpdateWindow(panel.GetHandle());
  HDC dc = GetDC(panel.GetHandle());
  // After SetBkgndColor and a paint, a client pixel inside the 20x20 panel shows that colour.
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(10, 20, 30));
  ReleaseDC(panel.GetHandle(), dc);
  panel.CloseWindow();
  EXPECT_EQ(panel.GetHandle(), nullptr);
}

}  // namespace
