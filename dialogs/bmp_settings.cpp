/*
 * Implements the bitmap-size form and the prompt that the picture export asks through it. The form
 * is built from a text layout, either the built-in one or the language module's, and a table that
 * binds control names and event names to members. Edits filter keystrokes to integers as they
 * change. Leaving one field recomputes the other from the proportion when the aspect check is on.
 * Closing with OK is refused until both sides and their product lie within the limits.
 * FormBitmapSizePrompt runs the form modally and writes the accepted sizes back to its caller.
 */
#include "dialogs/bmp_settings.h"

#include <charconv>
#include <cmath>

#include "dialogs/char_filters.h"
#include "shell/bitmap_size_prompt.h"

namespace {

const char* const kLayout = R"(object BmpSettingsFrm: TBmpSettingsFrm
  Caption = 'Bitmap Settings'
  BorderStyle = bsDialog
  Width = 225
  Height = 202
  Position = poScreenCenter
  ActiveControl = WidthE
  OnCloseQuery = FormCloseQuery
  object Label1: TLabel
    Left = 16
    Top = 20
    Caption = 'Width :'
  end
  object Label2: TLabel
    Left = 16
    Top = 44
    Caption = 'Height :'
  end
  object WidthE: TEdit
    Left = 56
    Top = 16
    Width = 113
    Height = 21
    OnChange = OnChange_IntValidator
    OnExit = WidthEExit
  end
  object HeightE: TEdit
    Left = 56
    Top = 40
    Width = 113
    Height = 21
    OnChange = OnChange_IntValidator
    OnExit = HeightEExit
  end
  object AspectRatioCheck: TCheckBox
    Left = 40
    Top = 72
    Width = 145
    Caption = 'Maintain aspect ratio'
    Checked = True
    Enabled = False
  end
  object Button1: TButton
    Left = 24
    Top = 128
    Caption = 'Ok'
    Default = True
    ModalResult = mrOk
  end
  object Button2: TButton
    Left = 120
    Top = 128
    Caption = 'Cancel'
    Cancel = True
    ModalResult = mrCancel
    OnClick = Button2Click
  end
end
)";

// value + 0.5 cut to a whole number, kept in a range any later check can
// hold.
int64_t Rounded(double value) {
  // !(value >= 0) also catches NaN, so NaN and negative values give 0. The 1e12 cap keeps the cast
  // to int64_t in range. Example: 299.6 becomes 300.1, which gives 300.
  if (!(value >= 0)) return 0;
  return static_cast<int64_t>(std::min(value + 0.5, 1e12));
}

}  // namespace

std::optional<int64_t> ParseWholeInteger(const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // A leading '+' is skipped because from_chars does not accept it; a '-' is left for from_chars.
  // An empty text, or a text that is only '+', fails through begin == end.
  if (begin != end && *begin == '+') ++begin;
  int64_t value = 0;
  auto [stop, error] = std::from_chars(begin, end, value);
  // stop != end rejects trailing characters, as in "12a". Values out of the int64_t range come
  // back as an error code.
  if (error != std::errc() || stop != end || begin == end) return std::nullopt;
  return value;
}

std::string_view TBmpSettingsFrm::BuiltInLayout() { return kLayout; }

TBmpSettingsFrm::TBmpSettingsFrm(vcl::TComponent* owner, double ratio, HWND parentWindow) : TForm(owner, parentWindow) {
  // A ratio that is zero, negative, NaN or infinite leaves ratio_ empty, which turns off the
  // proportional update in both exit handlers.
  if (std::isfinite(ratio) && ratio > 0) ratio_ = ratio;
  vcl::TFormTable table;
  table.Add("Label1", Label1);
  table.Add("Label2", Label2);
  table.Add("WidthE", WidthE);
  table.Add("HeightE", HeightE);
  table.Add("AspectRatioCheck", AspectRatioCheck);
  table.Add("Button1", Button1);
  table.Add("Button2", Button2);
  table.On("FormCloseQuery", this, &TBmpSettingsFrm::FormCloseQuery);
  table.On("OnChange_IntValidator", this, &TBmpSettingsFrm::OnChange_IntValidator);
  table.On("WidthEExit", this, &TBmpSettingsFrm::WidthEExit);
  table.On("HeightEExit", this, &TBmpSettingsFrm::HeightEExit);
  table.On("Button2Click", this, &TBmpSettingsFrm::Button2Click);
  // The table ties the layout's control and event names to these members, so the names here must
  // match those in the layout text.
  InitializeForm("TBmpSettingsFrm", BuiltInLayout(), table);
}

void TBmpSettingsFrm::OnChange_IntValidator(vcl::TObject* sender) {
  if (auto* edit = dynamic_cast<vcl::TEdit*>(sender)) FilterEdit(*edit, NumberKind::Integer);
}

void TBmpSettingsFrm::WidthEExit(vcl::TObject*) {
  std::optional<int64_t> width = ParseWholeInteger(WidthE->Text());
  if (!width || !ratio_ || !AspectRatioCheck->Checked()) return;
  // Example: width 400 with ratio 0.75 gives height 300. An unparsable width, a missing ratio or
  // an unchecked box leaves the other field alone.
  HeightE->SetText(std::to_string(Rounded(static_cast<double>(*width) * *ratio_)));
}

void TBmpSettingsFrm::HeightEExit(vcl::TObject*) {
  std::optional<int64_t> height = ParseWholeInteger(HeightE->Text());
  if (!height || !ratio_ || !AspectRatioCheck->Checked()) return;
  WidthE->SetText(std::to_string(Rounded(static_cast<double>(*height) / *ratio_)));
}

void TBmpSettingsFrm::Button2Click(vcl::TObject*) {}

void TBmpSettingsFrm::FormCloseQuery(vcl::TObject*, bool& canClose) {
  canClose = true;
  // Only an OK close is checked; Cancel and any other close always go through.
  if (ModalResult() != vcl::mrOk) return;
  std::optional<int64_t> width = ParseWholeInteger(WidthE->Text());
  std::optional<int64_t> height = ParseWholeInteger(HeightE->Text());
  auto side = [](const std::optional<int64_t>& v) { return v && *v >= 1 && *v <= kMaxSide; };
  vcl::TEdit* wrong = nullptr;
  // Width is checked first, so the focus goes to the first wrong field. A too-large area is blamed
  // on the height. Example: 16384 x 8192 is 134217728, which is more than 67108864, so HeightE
  // gets the focus. Both sides are at most kMaxSide here, so the product cannot overflow.
  if (!side(width)) {
    wrong = WidthE;
  } else if (!side(height) || *width * *height > kMaxArea) {
    wrong = HeightE;
  }
  if (!wrong) return;
  canClose = false;
  MessageBeep(MB_ICONEXCLAMATION);
  wrong->SetFocus();
}

namespace {

class FormBitmapSizePrompt final : public BitmapSizePrompt {
 public:
  bool Ask(int& width, int& height) override {
    // A zero or negative width gives ratio 0, which the form discards, so no proportional update
    // happens.
    double ratio = width > 0 ? static_cast<double>(height) / width : 0;
    TBmpSettingsFrm form(nullptr, ratio);
    form.WidthE->SetText(std::to_string(width));
    form.HeightE->SetText(std::to_string(height));
    if (form.ShowModal() != vcl::mrOk) return false;
    // Both values are present here. An OK close passes FormCloseQuery only when both fields parse
    // and lie in 1..kMaxSide, so the cast to int keeps them.
    width = static_cast<int>(*ParseWholeInteger(form.WidthE->Text()));
    height = static_cast<int>(*ParseWholeInteger(form.HeightE->Text()));
    return true;
  }
};

// A single static prompt object. InstallBitmapSizePrompt hands out its address, and
// RemoveBitmapSizePrompt sets the prompt back to null.
FormBitmapSizePrompt bitmapPrompt;

}  // namespace

void InstallBitmapSizePrompt() { SetBitmapSizePrompt(&bitmapPrompt); }
void RemoveBitmapSizePrompt() { SetBitmapSizePrompt(nullptr); }
