/*
 * Reads the named drawing sizes and the last-used size from the [DrawingSize] settings and runs a
 * dialog whose width and height edits and size list follow each other. Choosing in the list writes
 * both edits, typing in an edit reselects the matching entry, and OK is refused until both numbers
 * are above zero; AskNewDrawingSize hands back the confirmed size.
 */
#include "shell/new_drawing_dialog.h"

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/ini_file.h"
#include "model/language_module.h"
#include "platform/owl/controls/edit.h"
#include "platform/owl/double_validator.h"
#include "platform/win/c_locale.h"
#include "platform/win/winuser.h"

namespace {

constexpr const char* kSection = "DrawingSize";
constexpr int kDialog = 504;
constexpr int kWidthEdit = 101;
constexpr int kHeightEdit = 102;
constexpr int kSizeList = 103;
constexpr UINT kCustomName = 480;
constexpr size_t kNameLength = 63;

std::function<void(InitDrawingDlg&)>& OnShown() {
  static std::function<void(InitDrawingDlg&)> action;
  return action;
}

// A number of a settings value, decimal comma accepted; empty is missing.
bool ReadNumber(std::string text, double& value) {
  // Blank or whitespace-only text leaves value untouched, so the caller's default stands.
  if (text.find_first_not_of(" \t") == std::string::npos) return false;
  value = Vexa::ParseDecimal(text.data());
  return true;
}

// The part of text before the first bar and the rest after it.
std::string Cut(std::string& text) {
  const size_t bar = text.find('|');
  std::string head = text.substr(0, bar);
  // Without a bar the whole text is the head and the rest becomes empty: "A4|210|297" gives "A4",
  // leaving "210|297".
  text = bar == std::string::npos ? std::string() : text.substr(bar + 1);
  return head;
}

double NumberOf(const std::string& text) {
  std::string copy = text;
  double value = 0;
  return ReadNumber(copy, value) ? value : 0;
}

}  // namespace

DrawingSize ParseDrawingSize(const char* value) {
  std::string rest = value ? value : "";
  DrawingSize size{Cut(rest), 100, 100};
  if (size.name.size() > kNameLength) size.name.resize(kNameLength);
  // For "A4|210" the width is 210 and the empty height keeps 100; for "A4" both stay 100; a null
  // value gives an empty name and 100 x 100.
  const bool hasWidth = rest.find('|') != std::string::npos || !rest.empty();
  std::string width = Cut(rest);
  if (hasWidth) ReadNumber(width, size.width);
  ReadNumber(rest, size.height);
  return size;
}

DrawingSizes ReadDrawingSizes() {
  DrawingSizes sizes;
  char buffer[Vexa::IniStringSize];
  // Entry 0 always exists, so MatchingDrawingSize's fallback 0 is a valid index.
  sizes.table.push_back({Vexa::String(kCustomName, "Poljubno").CStr(), 1260, 1000});
  std::string last = Vexa::IniReadString(buffer, kSection, "LastTime", "210|297");
  std::string width = Cut(last);
  // A value without its bar keeps the standard height.
  if (!ReadNumber(width, sizes.lastWidth)) sizes.lastWidth = 210;
  if (!ReadNumber(last, sizes.lastHeight)) sizes.lastHeight = 297;
  // Keys run Size1 to SizeN; a missing key reads as A4, 210 by 297.
  int count = Vexa::IniReadInt(kSection, "NoSizes", 1);
  if (count < 0) count = 0;
  if (count > kMaxDrawingSizes) count = kMaxDrawingSizes;
  for (int i = 1; i <= count; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "Size%d", i);
    sizes.table.push_back(ParseDrawingSize(Vexa::IniReadString(buffer, kSection, key, "A4|210|297")));
  }
  return sizes;
}

int MatchingDrawingSize(const std::vector<DrawingSize>& table, double width, double height) {
  // Stops above entry 0, so the custom size is never matched by its numbers, and of two equal
  // entries the later wins. Comparison is exact: typed 210.00 matches 210, 210.001 does not.
  for (size_t i = table.size(); i-- > 1;) {
    if (table[i].width == width && table[i].height == height) return static_cast<int>(i);
  }
  return 0;
}

DEFINE_RESPONSE_TABLE1(InitDrawingDlg, CenterDialog)
  EV_CBN_SELCHANGE(kSizeList, CbnSelChange),
  EV_EN_CHANGE(kWidthEdit, EnChange),
  EV_EN_CHANGE(kHeightEdit, EnChange),
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

InitDrawingDlg::InitDrawingDlg(owl::TWindow* parent, owl::TFont* font)
    : owl::TWindow(parent, nullptr),
      CenterDialog(parent, kDialog, font, Vexa::LanguageModule()),
      sizes_(ReadDrawingSizes()) {
  transfer_.width = sizes_.lastWidth;
  transfer_.height = sizes_.lastHeight;
  for (const DrawingSize& size : sizes_.table) transfer_.list.AddString(size.name.c_str());
  transfer_.list.Select(MatchingDrawingSize(sizes_.table, sizes_.lastWidth, sizes_.lastHeight));
  // The children are made in the order of Transfer's fields, width, height, list, the order in
  // which the transfer buffer is matched to them.
  widthEdit = new owl::TEdit(this, kWidthEdit, 10);
  widthEdit->SetValidator(new DoubleValidator(0, DBL_MAX));
  heightEdit = new owl::TEdit(this, kHeightEdit, 10);
  heightEdit->SetValidator(new DoubleValidator(0, DBL_MAX));
  sizeList = new owl::TComboBox(this, kSizeList);
  SetTransferBuffer(&transfer_);
}

InitDrawingDlg::~InitDrawingDlg() = default;

void InitDrawingDlg::SetOnShown(std::function<void(InitDrawingDlg&)> action) { OnShown() = std::move(action); }

void InitDrawingDlg::SetupWindow() {
  CenterDialog::SetupWindow();
  // Runs after the base setup, once the controls have windows, so the action can drive them.
  if (OnShown()) OnShown()(*this);
}

void InitDrawingDlg::CbnSelChange() {
  const int index = static_cast<int>(::SendMessage(sizeList->GetHandle(), CB_GETCURSEL, 0, 0));
  if (index < 0 || index >= static_cast<int>(sizes_.table.size())) return;
  char text[64];
  // Without the guard, EnChange would run between the two SetText calls: picking A4 after 100 x
  // 100 would match 210 by 100, find nothing and jump the list back to entry 0.
  settingTexts_ = true;
  platform::FormatC(text, sizeof text, "%.2f", sizes_.table[static_cast<size_t>(index)].width);
  widthEdit->SetText(text);
  platform::FormatC(text, sizeof text, "%.2f", sizes_.table[static_cast<size_t>(index)].height);
  heightEdit->SetText(text);
  settingTexts_ = false;
}

void InitDrawingDlg::EnChange() {
  if (settingTexts_ || !sizeList->GetHandle()) return;
  // No match selects entry 0, the custom size.
  const int match = MatchingDrawingSize(sizes_.table, NumberOf(widthEdit->GetText()), NumberOf(heightEdit->GetText()));
  ::SendMessage(sizeList->GetHandle(), CB_SETCURSEL, static_cast<WPARAM>(match), 0);
}

void InitDrawingDlg::CmOk() {
  const double width = NumberOf(widthEdit->GetText());
  const double height = NumberOf(heightEdit->GetText());
  // A sheet needs both sizes; 0 or an empty edit is refused.
  if (!(width > 0) || !(height > 0)) {
    MessageBeep(MB_ICONEXCLAMATION);
    // Focus goes to the first edit that fails, the width when both do.
    owl::TEdit* refused = width > 0 ? heightEdit : widthEdit;
    ::SetFocus(refused->GetHandle());
    return;
  }
  CenterDialog::CmOk();
}

bool AskNewDrawingSize(owl::TWindow* parent, owl::TFont* font, Vexa::PaperSize& size) {
  InitDrawingDlg dialog(parent, font);
  if (dialog.Execute() != IDOK) return false;
  // Read only after IDOK, when the transfer buffer holds the edits' values.
  size = {dialog.Width(), dialog.Height()};
  return true;
}
