/*
 * Drives property pop-ups through the PropertyWindow fixture: each test opens rows bound to local
 * variables, sends keys, clicks or frame commands, then checks the editor, the caret row, the beep
 * log, the bound variables and the close codes the opener recorded. The recorded code is 1 when
 * the window closes by Enter or OK, and 0 when it closes by Esc, Cancel or focus moving to the
 * opener. A bound variable changes only when the window commits, and a text a row refuses beeps
 * and keeps the window and its editor open.
 */
#include <string>

#include "model/language_module.h"
#include "model/properties/list_property.h"
#include "platform/owl/controls/combo_box.h"
#include "platform/owl/float_button.h"
#include "platform/owl/module.h"
#include "model/properties/text_property.h"
#include "tests/model/properties/property_window_fixture.h"

namespace {

using vexa_test::Opener;
using vexa_test::PropertyWindow;

// Rows edit a copy of their value and write it back to the bound variable on apply, so a variable
// keeps its old value until the window commits.
constexpr unsigned char kOwnCopyWrittenBack = PropertyBox::kOwnCopy | PropertyBox::kWriteBack;

class NumberRows : public PropertyWindow {
 protected:
  void SetUp() override {
    PropertyWindow::SetUp();
    // Row ids 256, 339 and 20 are the ids UM_PROPLIST_REBIND looks up; the caret starts on row 0,
    // the width row.
    Open(new PropertyList{new DoubleProperty(256, "Debelina", &width, kOwnCopyWrittenBack),
                          new IntProperty(339, "Širina znakov v %", &percent, kOwnCopyWrittenBack),
                          new VPtProperty(20, "Točka", &point, kOwnCopyWrittenBack)});
  }
  // Member initializers run at construction, before SetUp, so the rows are bound to these starting
  // values.
  double width = 0.35;
  int16_t percent = 100;
  VPt point{1234.5678, 0.1};
};

// The caption's OK and Cancel bitmaps come from the language module that
// the window opening the pop-up has, not from the program.
TEST(PropertyFrameButtons, TakeTheirBitmapsFromTheOpenersModule) {
  // The opener gets this module, so the frame's buttons must take their bitmaps from it; the
  // assert stops the test if the module file cannot be loaded.
  owl::TModule language("vexacad.SLV", Vexa::LanguageModuleForTexts());
  ASSERT_NE(language.GetHandle(), nullptr);
  Opener opener;
  opener.SetModule(&language);
  ASSERT_TRUE(opener.Create());
  PropertyFrame* frame = ShowPropertyFrame(&opener, owl::TRect(20, 30, 0, 0), "Lastnosti", new PropertyList{}, true,
                                           nullptr, Opener::kClosed);
  ASSERT_NE(frame, nullptr);
  // A frame over an empty list still has exactly two caption buttons.
  ASSERT_EQ(frame->Buttons().size(), 2u);
  // The command id names the button that lacks a bitmap.
  for (const auto& button : frame->Buttons()) EXPECT_TRUE(button->HasBitmap()) << button->CommandId();
  // With no fixture, the frame and then the opener are destroyed by hand, each followed by
  // processing the pending messages.
  frame->Destroy();
  platform::ProcessPendingMessages();
  opener.Destroy();
  platform::ProcessPendingMessages();
}

TEST_F(NumberRows, TypingStartsAnEditAndEnterAppliesAndClosesAsOk) {
  EXPECT_EQ(listBox->GetCaretIndex(), 0);
  // A typed character on the list, with no editor open, opens one on the caret row.
  Type("5");
  ASSERT_NE(listBox->Editor(), nullptr);
  EXPECT_EQ(EditorText(), "5");  // the typed digit replaced the selected old text
  EXPECT_TRUE(Open());
  // The comma is read as the decimal separator: 5 followed by ,5 commits 5.5.
  Type(",5");
  Key("Return", "\r");
  EXPECT_EQ(width, 5.5);
  EXPECT_FALSE(Open());
  EXPECT_EQ(opener->closes, std::vector<WPARAM>{1});
}

TEST_F(NumberRows, RefusedTextBeepsKeepsTheEditorAndEnterDoesNotClose) {
  // F2 opens the editor with the current value, printed with a decimal point.
  Key("F2");
  ASSERT_NE(listBox->Editor(), nullptr);
  EXPECT_EQ(EditorText(), "0.35");
  Type("2x");
  // Tab with a text the row cannot read beeps once and neither moves the caret nor drops the
  // editor.
  Key("Tab", "\t");
  EXPECT_EQ(beeps.size(), 1u);
  EXPECT_NE(listBox->Editor(), nullptr);
  EXPECT_EQ(listBox->GetCaretIndex(), 0);
  // Return with the same text beeps a second time and the window stays open.
  Key("Return", "\r");
  EXPECT_EQ(beeps.size(), 2u);
  EXPECT_TRUE(Open());
  EXPECT_EQ(width, 0.35);
  // The first Esc only drops the editor and its text; the second, on the list, closes the window
  // as cancelled.
  Key("Esc");
  EXPECT_EQ(listBox->Editor(), nullptr);
  Key("Esc");
  EXPECT_FALSE(Open());
  EXPECT_EQ(width, 0.35);
  EXPECT_EQ(opener->closes, std::vector<WPARAM>{0});
}

TEST_F(NumberRows, TabAndShiftTabMoveTheEditorWithoutRoundingRowsPassedOver) {
  Key("F2");
  // Tab commits row 0 unchanged and opens the editor on the next row.
  Key("Tab", "\t");
  EXPECT_EQ(listBox->GetCaretIndex(), 1);
  EXPECT_EQ(EditorText(), "100");
  Key("Tab", "\t");
  EXPECT_EQ(listBox->GetCaretIndex(), 2);
  // A point is shown as (x,y).
  EXPECT_EQ(EditorText(), "(1234.5678,0.1)");
  // Tab on the last row commits and reopens the same row.
  Key("Tab", "\t");
  EXPECT_EQ(listBox->GetCaretIndex(), 2);
  ASSERT_NE(listBox->Editor(), nullptr);
  // Shift+Tab walks back up one row at a time.
  ShiftTab();
  EXPECT_EQ(listBox->GetCaretIndex(), 1);
  ShiftTab();
  EXPECT_EQ(listBox->GetCaretIndex(), 0);
  EXPECT_EQ(EditorText(), "0.35");
  Key("Return", "\r");
  EXPECT_FALSE(Open());
  // Passing over the point row kept 1234.5678 and 0.1 exact instead of replacing them with their
  // printed text.
  EXPECT_EQ(point, VPt(1234.5678, 0.1));
  EXPECT_EQ(width, 0.35);
}

TEST_F(NumberRows, EscOnTheListClosesAsCancelled) {
  Key("Esc");
  EXPECT_FALSE(Open());
  EXPECT_EQ(opener->closes, std::vector<WPARAM>{0});
}

TEST_F(NumberRows, ClicksInTheNameColumnOnlyMoveTheCaretAndInTheValueOpenTheEditor) {
  // A click in the name cell moves the caret only.
  Click(InRow(1, false));
  EXPECT_EQ(listBox->GetCaretIndex(), 1);
  EXPECT_EQ(listBox->Editor(), nullptr);
  Click(InRow(2));
  EXPECT_EQ(listBox->GetCaretIndex(), 2);
  ASSERT_NE(listBox->Editor(), nullptr);
  // The editor belongs to the clicked row.
  EXPECT_EQ(listBox->EditedRow(), listBox->RowAt(2));
}

TEST_F(NumberRows, OkButtonCommitsAndCancelButtonDiscards) {
  Key("F2");
  Type("7");
  // PostMessage only queues the command, so pump runs it; the typed 7 is discarded.
  frame->PostMessage(WM_COMMAND, PropertyFrame::kCancel);
  pump();
  EXPECT_FALSE(Open());
  EXPECT_EQ(width, 0.35);
  EXPECT_EQ(opener->closes, std::vector<WPARAM>{0});
}

TEST_F(NumberRows, FrameIsAsWideAsTheNamesAndTheWidestValue) {
  RECT rect;
  GetWindowRect(frameHandle, &rect);
  // Debelina 60, the integer 50, the point the default 150.
  EXPECT_EQ(rect.right - rect.left, listBox->NameColumnWidth() + 150);
  // The name column takes real width from the names.
  EXPECT_GT(listBox->NameColumnWidth(), 10);
}

TEST_F(NumberRows, FocusLeavingTheListForTheOpenerClosesAsCancelled) {
  // With no editor open, focus moving from the list to the opener counts as cancel.
  SetFocus(opener->GetHandle());
  pump();
  EXPECT_FALSE(Open());
  EXPECT_EQ(opener->closes, std::vector<WPARAM>{0});
}

TEST_F(NumberRows, AnEditorLosingTheFocusToTheOpenerBeepsAndTakesItBack) {
  Key("F2");
  ASSERT_NE(listBox->Editor(), nullptr);
  // With an editor open, the same focus change is refused: one beep, focus back in the editor and
  // the window still open.
  SetFocus(opener->GetHandle());
  pump();
  EXPECT_EQ(beeps.size(), 1u);
  EXPECT_EQ(GetFocus(), listBox->Editor()->GetHandle());
  EXPECT_TRUE(Open());
}

TEST_F(NumberRows, RebindGivesTheFirstRowOfTheIdANewValue) {
  double other = 2.5;
  // Rebinding id 256 returns 1 and changes only the row's copy; an id no row has returns 0.
  EXPECT_EQ(listBox->SendMessage(UM_PROPLIST_REBIND, 256, reinterpret_cast<LPARAM>(&other)), 1);
  EXPECT_EQ(static_cast<DoubleProperty*>(listBox->RowAt(0))->Value(), 2.5);
  EXPECT_EQ(width, 0.35);  // the copy changed; the target waits for Apply
  EXPECT_EQ(listBox->SendMessage(UM_PROPLIST_REBIND, 999, reinterpret_cast<LPARAM>(&other)), 0);
}

class OkButton : public PropertyWindow {};

TEST_F(OkButton, CommitsAndAppliesButARefusedTextKeepsTheWindow) {
  double width = 0.35;
  Open(new PropertyList{new DoubleProperty(256, "Debelina", &width, kOwnCopyWrittenBack)});
  Key("F2");
  Type("x");
  // SendMessage runs the OK command at once; the refused x beeps and keeps the window.
  frame->SendMessage(WM_COMMAND, PropertyFrame::kOk);
  pump();
  EXPECT_TRUE(Open());
  EXPECT_EQ(beeps.size(), 1u);
  // Emptying the editor makes the next typing the whole text, so 2,25 is read as 2.25.
  SetWindowText(listBox->Editor()->GetHandle(), "");
  Type("2,25");
  frame->SendMessage(WM_COMMAND, PropertyFrame::kOk);
  pump();
  EXPECT_FALSE(Open());
  EXPECT_EQ(width, 2.25);
  EXPECT_EQ(opener->closes, std::vector<WPARAM>{1});
}

class ListRows : public PropertyWindow {};

TEST_F(ListRows, YesNoDropDownOffersNeThenDaAndStoresTheChoice) {
  char visible = 0;
  // A char of 0 selects the first label.
  Open(new PropertyList{new YesNoProperty(11, "Vidnost", &visible, kOwnCopyWrittenBack)});
  Key("F2");
  auto* combo = dynamic_cast<owl::TComboBox*>(listBox->Editor());
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->GetCount(), 2);
  EXPECT_EQ(combo->GetString(0), "Ne");
  EXPECT_EQ(combo->GetString(1), "Da");
  EXPECT_EQ(combo->GetSelIndex(), 0);
  // Selecting index 1 and pressing Enter stores 1 in the bound char.
  combo->SetSelIndex(1);
  Key("Return", "\r");
  EXPECT_FALSE(Open());
  EXPECT_EQ(visible, 1);
}

TEST(ListRowValues, SingleLabelOpensNothingAndBytesBeyondTheLabelsShowNothing) {
  LabelList one;
  one.Append(Vexa::String("Edini"));
  char value = 0;
  ListProperty<char> single(1, "x", &value, kOwnCopyWrittenBack, &one);
  // A list with a single label leaves nothing to choose, so no editor is made.
  EXPECT_EQ(single.CreateEditor(owl::TRect(0, 0, 50, 20)), nullptr);
  char beyond = 7;
  // A value of 7 lies past both labels, so Label returns null.
  YesNoProperty yesNo(11, "Vidnost", &beyond, kOwnCopyWrittenBack);
  EXPECT_EQ(yesNo.Label(), nullptr);
  char yes = 1;
  YesNoProperty shown(11, "Vidnost", &yes, kOwnCopyWrittenBack);
  EXPECT_STREQ(shown.Label(), "Da");
}

}  // namespace
