#include "dialogs/about.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "model/language_module.h"
#include "platform/win/shellapi.h"

namespace {

const char* const kLayout = R"(object AboutForm: TAboutForm
  Caption = 'About'
  BorderStyle = bsDialog
  ClientWidth = 273
  ClientHeight = 189
  Position = poScreenCenter
  ShowHint = True
  Font.Name = 'MS Sans Serif'
  Font.Size = 8
  OnCreate = FormInit
  OnShow = FormShow
  object Panel1: TPanel
    Left = 16
    Top = 8
    Width = 241
    Height = 113
    BevelOuter = bvLowered
    object Label1: TLabel
      Left = 8
      Top = 8
      Caption = 'vexaCAD'
      Font.Style = [fsBold]
    end
    object Label2: TLabel
      Left = 56
      Top = 8
      Caption = 'v2.5 SP3'
    end
    object Image1: TImage
      Left = 201
      Top = 8
      Width = 32
      Height = 32
      Stretch = True
    end
    object Label3: TLabel
      Left = 8
      Top = 32
      Caption = 'Web:'
    end
    object Label6: TLabel
      Left = 104
      Top = 32
      Caption = 'vexacad.example'
      Hint = 'https://vexacad.example/'
      Cursor = crHandPoint
      Font.Color = clBlue
      Font.Style = [fsUnderline]
      OnClick = Label6Click
    end
    object Label4: TLabel
      Left = 8
      Top = 48
      Caption = 'Mail:'
    end
    object Label7: TLabel
      Left = 104
      Top = 48
      Caption = 'info@vexacad.example'
      Hint = 'mailto:info@vexacad.example'
      Cursor = crHandPoint
      Font.Color = clBlue
      Font.Style = [fsUnderline]
      OnClick = Label6Click
    end
    object Label5: TLabel
      Left = 8
      Top = 80
      Caption = 'Drafting for everyone'
    end
  end
  object Label8: TLabel
    Left = 16
    Top = 127
    Caption = 'Program:'
  end
  object lAppDate: TLabel
    Left = 64
    Top = 127
    Caption = 'APP_DATE'
  end
  object Label9: TLabel
    Left = 152
    Top = 127
    Caption = 'Okolje:'
  end
  object lDllDate: TLabel
    Left = 192
    Top = 127
    Caption = 'DLL_DATE'
  end
  object Button1: TButton
    Left = 99
    Top = 152
    Caption = 'OK'
    Default = True
    Cancel = True
    ModalResult = mrOk
  end
end
)";

constexpr UINT kAboutCaption = 960;
constexpr WORD kAboutGlyph = 103;  // the About command's tool glyph
constexpr size_t kMaxDateLength = 64;

std::unique_ptr<TAboutForm> runForm;

// The pixels a label keeps free before the next control on its line.
constexpr int kLabelGap = 2;
// A squeezed label gets no smaller than this (pixels of character height).
constexpr int kSmallestLabelHeight = 8;
// The outline face the layout's bitmap face is drawn with, at any size.
constexpr const char* kOutlineFace = "Arial";

// Where a label must end: before the next control to its right on its line
// (a label, or the picture that reaches down beside the first link) or the
// container's edge.
int RoomEnd(const vcl::TWinControl& container, const vcl::TLabel& label) {
  int end = container.ClientRect().right - kLabelGap;
  for (const vcl::TControl* other : container.Controls()) {
    const bool sameLine = other->Top() < label.Top() + label.Height() && label.Top() < other->Top() + other->Height();
    if (other != &label && other->Visible() && sameLine && other->Left() > label.Left())
      end = std::min(end, other->Left() - kLabelGap);
  }
  return end;
}

// The layout was made for a narrow bitmap face; the face drawn in its place
// is wider. A label that would run into the control after it, or over its
// container's edge, keeps its place and takes the outline face at the
// largest size that fits.
void FitLabels(vcl::TWinControl& container) {
  for (vcl::TControl* control : container.Controls()) {
    if (auto* inner = dynamic_cast<vcl::TWinControl*>(control)) FitLabels(*inner);
    auto* label = dynamic_cast<vcl::TLabel*>(control);
    if (!label || !label->Visible() || !label->AutoSize || label->Alignment != vcl::TAlignment::taLeftJustify) continue;
    const int end = RoomEnd(container, *label);
    for (int height = std::abs(label->Font().Height);
         label->Left() + label->Width() > end && height >= kSmallestLabelHeight; --height) {
      label->SetParentFont(false);
      label->Font().Name = kOutlineFace;
      label->Font().Height = -height;
      label->FontChanged();
      label->AdjustSize();
    }
  }
}

}  // namespace

std::optional<std::string> ModuleBuildDate(HINSTANCE module) {
  if (!module) return std::nullopt;
  using GetDateFunction = const char* (*)();
  auto getDate = reinterpret_cast<GetDateFunction>(GetProcAddress(module, "GetDate"));
  if (!getDate) return std::nullopt;
  const char* text = getDate();
  std::string date;
  // Read no further than a date can be, and only what can be shown.
  for (size_t i = 0; text && i < kMaxDateLength && text[i]; ++i) {
    if (static_cast<unsigned char>(text[i]) < 0x20 || text[i] == 0x7F) break;
    date.push_back(text[i]);
  }
  return date;
}

bool OpensAsLink(const std::string& address) {
  for (const char* scheme : {"http://", "https://", "mailto:"}) {
    std::string prefix = scheme;
    if (address.size() > prefix.size() && address.compare(0, prefix.size(), prefix) == 0) {
      // One address, no blanks or control characters in it.
      for (char c : address) {
        if (static_cast<unsigned char>(c) <= 0x20) return false;
      }
      return true;
    }
  }
  return false;
}

std::string_view TAboutForm::BuiltInLayout() { return kLayout; }

TAboutForm::TAboutForm(vcl::TComponent* owner, HINSTANCE languageModule, HINSTANCE program, HWND parentWindow)
    : TForm(owner, parentWindow), languageModule_(languageModule), program_(program) {
  vcl::TFormTable table;
  table.Add("Panel1", Panel1);
  table.Add("Label1", Label1);
  table.Add("Label2", Label2);
  table.Add("Image1", Image1);
  table.Add("Label6", Label6);
  table.Add("Label7", Label7);
  table.Add("lAppDate", lAppDate);
  table.Add("lDllDate", lDllDate);
  table.Add("Button1", Button1);
  table.On("FormInit", this, &TAboutForm::FormInit);
  table.On("FormShow", this, &TAboutForm::FormShow);
  table.On("Label6Click", this, &TAboutForm::Label6Click);
  InitializeForm("TAboutForm", BuiltInLayout(), table);
}

void TAboutForm::FormInit(vcl::TObject*) {
  lDllDate->SetCaption(ModuleBuildDate(languageModule_).value_or("N/A"));
  lAppDate->SetCaption(ModuleBuildDate(program_).value_or("Aug 21 2002"));
  char caption[200] = {};
  if (!languageModule_ || LoadString(languageModule_, kAboutCaption, caption, sizeof caption) == 0) {
    std::snprintf(caption, sizeof caption, "%s", "O programu");
  }
  SetCaption(caption);
  Image1->Picture.Bitmap.LoadFromResourceName(languageModule_, MAKEINTRESOURCE(kAboutGlyph));
  FitLabels(*this);
}

void TAboutForm::FormShow(vcl::TObject*) {}

void TAboutForm::Label6Click(vcl::TObject* sender) {
  auto* label = dynamic_cast<vcl::TLabel*>(sender);
  // The address comes from the layout, which the language module may
  // replace: only a web page or a mail is opened.
  if (!label || !OpensAsLink(label->Hint)) return;
  ShellExecute(nullptr, "open", label->Hint.c_str(), nullptr, nullptr, SW_SHOW);
}

void ShowAboutForm(HWND parentWindow) {
  if (!runForm) {
    runForm = std::make_unique<TAboutForm>(nullptr, Vexa::LanguageModule(), GetModuleHandle(nullptr), parentWindow);
  }
  runForm->SetParentWindow(parentWindow);
  runForm->ShowModal();
}

void FreeAboutForm() { runForm.reset(); }
