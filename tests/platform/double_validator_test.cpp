/*
 * Tests DoubleValidator, which accepts edit text only as one plain decimal number within a closed
 * range and transfers between that text and a double. The cases cover full validation, filtering
 * of keystroke input, round trips of a value through its shortest text, and formatting bounded by
 * a buffer. They also cover use inside a dialog loaded from a resource module, where an
 * out-of-range entry blocks closing and shows a message naming the limits. The dialog fixture
 * routes message boxes into a recorder so their texts can be read. Afterwards it restores the
 * previous responder and clears the validator resources.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/owl/application.h"
#include "platform/owl/controls/edit.h"
#include "platform/owl/dialog.h"
#include "platform/owl/double_validator.h"
#include "platform/toolkit.h"
#include "platform/win/module.h"
#include "tests/platform/recorded_boxes.h"

namespace {

TEST(DoubleValidator, AcceptsOneNumberInTheRangeAndRefusesEverythingElse) {
  struct Case {
    double min, max;
    const char* text;
    bool valid;
  };
  // Only digits, one optional leading sign and one decimal point pass. Exponents, commas, spaces
  // and trailing signs fail even when the value would be in range. Limits are inclusive: 100
  // passes, 100.0001 fails.
  const Case cases[] = {
      {0, 100, "50", true},       {0, 100, "0", true},          {0, 100, "100", true},
      {0, 100, "100.0001", false}, {0, 100, "-1", false},       {-5, 5, "-5", true},
      {-5, 5, "-5.1", false},     {0, 100, "5.", true},         {0, 100, ".5", true},
      {0, 100, "+7", true},       {0, 100, ".", false},         {0, 100, "1.2.3", false},
      {-10, 10, "--5", false},    {-10, 10, "-", false},        {0, 100, "+", false},
      {0, 100, "5,5", false},     {0, 100, "1e2", false},       {0, 100, " 5", false},
      {0, 100, "5-", false},
      {0, 100, "", true},  // no value: whoever needs one refuses it
  };
  for (const Case& c : cases) {
    DoubleValidator validator(c.min, c.max);
    EXPECT_EQ(validator.IsValid(c.text), c.valid) << "[" << c.min << "," << c.max << "] \"" << c.text << "\"";
  }
}

TEST(DoubleValidator, TypesAMinusOnlyWhenTheMinimumIsNegative) {
  std::string minus = "-";
  // A partial entry of "-" is allowed only when the minimum is negative; with [0,10] it is refused
  // at once.
  EXPECT_FALSE(DoubleValidator(0, 10).IsValidInput(minus, false));
  EXPECT_TRUE(DoubleValidator(-5, 10).IsValidInput(minus, false));
  std::string letter = "5a";
  EXPECT_FALSE(DoubleValidator(-5, 10).IsValidInput(letter, false));
}

TEST(DoubleValidator, TransfersTheShortestTextThatReadsBackAsTheValue) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {1234.5678, "1234.5678"}, {0.1, "0.1"},     {-2.5, "-2.5"},  {1e-7, "0.0000001"},
      {1e20, "100000000000000000000"}, {0, "0"}, {DoubleValidator::kEmptyValue, ""},
  };
  // The wide range keeps every case, 1e20 included, inside the limits, so the IsValid check below
  // tests only the format.
  DoubleValidator validator(-1e30, 1e30);
  for (const Case& c : cases) {
    std::string text = "old";
    double value = c.value;
    // On tdSetData, Transfer reports sizeof(double) and overwrites the text. 1e-7 and 1e20 come
    // out as plain digits, since exponent form would fail IsValid.
    EXPECT_EQ(validator.Transfer(text, &value, owl::tdSetData), sizeof(double));
    EXPECT_EQ(text, c.text);
    // The text is the validator's own: it passes and reads back exactly.
    EXPECT_TRUE(validator.IsValid(text.c_str())) << text;
    double back = 0;
    validator.Transfer(text, &back, owl::tdGetData);
    // The empty-value sentinel round-trips too: it writes empty text, and reading empty text gives
    // it back.
    EXPECT_EQ(back, c.value) << text;
  }
  std::string comma = "12,5";
  double value = 0;
  // Reading data accepts a comma as the decimal point, although IsValid refuses "5,5".
  validator.Transfer(comma, &value, owl::tdGetData);
  EXPECT_EQ(value, 12.5);
}

TEST(DoubleValidator, FormattingStaysWithinTheBuffer) {
  char buffer[8];
  // FormatValue rounds to fit: eight bytes leave seven characters plus the terminator, so
  // 1234.5678 becomes 1234.57.
  ASSERT_TRUE(DoubleValidator::FormatValue(1234.5678, buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "1234.57");
  char tiny[3];
  // When even the integer part cannot fit, it fails and leaves an empty string rather than a
  // cut-off number; infinity fails as well.
  EXPECT_FALSE(DoubleValidator::FormatValue(1234.0, tiny, sizeof tiny));
  EXPECT_STREQ(tiny, "");
  EXPECT_FALSE(DoubleValidator::FormatValue(1.0 / 0.0, buffer, sizeof buffer));
}

class ValidatedDialog : public testing::Test {
 protected:
  void SetUp() override {
    // The dialog template and the message texts come from this resource module.
    ASSERT_NE(module, nullptr);
    previous_ = platform::SetMessageBoxResponder(&boxes);
  }
  void TearDown() override {
    platform::SetMessageBoxResponder(previous_);
    // Resources are cleared before the FreeLibrary below, so no validator is left referring to the
    // unloaded module.
    owl::TValidator::SetResources(nullptr);
    platform::ProcessPendingMessages();
    FreeLibrary(module);
  }

  HINSTANCE module = LoadLibrary("vexacad.SLV");
  BoxTexts boxes;
  owl::TApplication app{"vexaCAD"};

 private:
  platform::MessageBoxResponder* previous_ = nullptr;
};

class NumberDlg : public owl::TDialog {
 public:
  // Dialog resource 654 holds edit control 101, limited to 32 characters. The transfer buffer is
  // the caller's double, which TransferData fills from the edit and writes back into it.
  NumberDlg(HINSTANCE module, double* value) : TDialog(nullptr, 654, module) {
    edit = new owl::TEdit(this, 101, 32);
    edit->SetValidator(new DoubleValidator(0, 10000));
    SetTransferBuffer(value);
  }
  owl::TEdit* edit;
};

TEST_F(ValidatedDialog, AnUntouchedValueComesBackUnroundedAndARangeErrorNamesTheLimits) {
  owl::TValidator::SetResources(module);
  double value = 1234.5678;
  NumberDlg dialog(module, &value);
  ASSERT_TRUE(dialog.Create());
  // Creation transfers the value in full, not the rounded form.
  EXPECT_EQ(dialog.edit->GetText(), "1234.5678");
  dialog.edit->SetText("12000");
  // CanClose validates the edit; since 12000 exceeds 10000 it refuses and shows exactly one
  // message naming both limits.
  EXPECT_FALSE(dialog.CanClose());
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Vrednost ni v mejah [0,10000]."});
  dialog.edit->SetText("1234.5678");
  dialog.TransferData(owl::tdGetData);
  // Reading back the same digits gives exactly the original double.
  EXPECT_EQ(value, 1234.5678);
  dialog.edit->SetText("");
  dialog.TransferData(owl::tdGetData);
  // Empty text transfers as the empty-value sentinel.
  EXPECT_TRUE(DoubleValidator::IsEmptyValue(value));
  dialog.Destroy();
}

TEST_F(ValidatedDialog, ARangeMessageWithOtherConversionsIsNotUsed) {
  HINSTANCE testModule = LoadLibrary("test_module.so");
  ASSERT_NE(testModule, nullptr);
  owl::TValidator::SetResources(testModule);
  // This module's range message has other conversions than the validator expects, so Error uses
  // its own text with the limits -5 and 2.5.
  DoubleValidator(-5, 2.5).Error(nullptr);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Vrednost ni v mejah [-5,2.5]."});
  owl::TValidator::SetResources(nullptr);
  FreeLibrary(testModule);
}

}  // namespace
