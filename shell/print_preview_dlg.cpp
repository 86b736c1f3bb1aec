/*
 * Runs the print settings dialog. The constructor takes the application's printer, reads its page
 * and creates the edits, check boxes and miniature, with the settings record as transfer buffer.
 * Each typed change repaints the miniature and clears Fit and Center; Fit and Center compute
 * numbers through FitScale and CenterOrigin and write them back with settingTexts_ set, so the
 * change handler ignores them. The miniature reads the controls through CurrentValues at each
 * paint and places the drawing with the same PlaceDrawing that Print uses, so what it shows
 * matches what Print writes into the caller's output before closing with OK.
 */
#include "shell/print_preview_dlg.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/language_module.h"
#include "platform/owl/application.h"
#include "platform/owl/controls/button.h"
#include "platform/owl/controls/edit.h"
#include "platform/owl/frame_window.h"
#include "platform/owl/gdi_objects.h"
#include "platform/owl/validators.h"
#include "platform/win/codepage.h"
#include "shell/program_messages.h"

namespace {

constexpr int kDialog = 800;
constexpr int kPrinterName = 1101;
constexpr int kPrinterSetup = 1102;
// An edit's control ID is kFirstNumber plus its Number index, the same index TextOf and
// numberEdits use.
constexpr int kFirstNumber = 1103;  // 1103 to 1109: margins, origin, scale
constexpr int kFit = 1110;
constexpr int kBlack = 1111;
constexpr int kReadSettings = 1112;
constexpr int kWriteSettings = 1113;
constexpr int kPrint = 1114;
constexpr int kPreview = 1115;
constexpr int kFrame = 1116;
constexpr int kCenter = 1117;
constexpr int kPaperSize = 1118;
enum Number { Left, Right, Top, Bottom, X, Y, Scale };

// Digits, optionally a point and more digits; origins may also begin with a minus sign, while
// margins and scale may not.
constexpr const char* kLengthPicture = "*#[;.][*#]";
constexpr const char* kOriginPicture = "[-]*#[;.][*#]";

// A function-local static, so it exists before any caller touches it; the dialog never deletes it.
owl::TPrinter*& FallbackPrinter() {
  static owl::TPrinter* printer = nullptr;
  return printer;
}

// One action shared by every dialog, kept until replaced through SetOnShown.
std::function<void(PrintPreviewDlg&)>& OnShown() {
  static std::function<void(PrintPreviewDlg&)> action;
  return action;
}

// Maps a Number index to the record's seven text fields in Left, Right, Top, Bottom, X, Y, Scale
// order; the index must lie in 0 to 6.
char (&TextOf(PrintSettings& settings, int index))[PrintSettings::kNumberLength] {
  char(*texts[])[PrintSettings::kNumberLength] = {&settings.leftMargin, &settings.rightMargin, &settings.topMargin,
                                                  &settings.bottomMargin, &settings.x, &settings.y, &settings.scale};
  return *texts[index];
}

// A name of the toolkit (UTF-8) as the program's text.
std::string ProgramText(const std::string& utf8) { return cp1250::FromUtf8(utf8); }

}  // namespace

// A zero reply from the main window, or no main window at all, falls back to the printer set by
// SetFallbackPrinter, which may be null.
owl::TPrinter* ApplicationPrinter() {
  owl::TApplication* app = owl::TApplication::Current();
  owl::TFrameWindow* main = app ? app->GetMainWindow() : nullptr;
  if (main) {
    if (auto* printer = reinterpret_cast<owl::TPrinter*>(main->HandleMessage(UM_GETPRINTER))) return printer;
  }
  return FallbackPrinter();
}

void SetFallbackPrinter(owl::TPrinter* printer) { FallbackPrinter() = printer; }

// ---- The miniature --------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(PreviewRect, owl::TControl)
  EV_WM_PAINT,
END_RESPONSE_TABLE;

PreviewRect::PreviewRect(PrintPreviewDlg& dialog, int resourceId)
    : owl::TControl(&dialog, resourceId), dialog_(dialog) {}

// Paints a grey ground, the white paper, a grey outline for the margins, a red one for the
// printable area and, only while every text parses, the drawing in blue with diagonals. With a
// text that does not parse, the default PrintValues still place the paper and margins.
void PreviewRect::Paint(owl::TDC& dc, bool, owl::TRect&) {
  RECT client{};
  GetClientRect(GetHandle(), &client);
  const int width = client.right, height = client.bottom;
  owl::TPen black(owl::TColor(0, 0, 0), 1);
  owl::TBrush grey(owl::TColor(128, 128, 128));
  dc.SelectObject(black);
  dc.SelectObject(grey);
  dc.Rectangle(0, 0, width, height);
  const std::optional<PrintValues> values = dialog_.CurrentValues();
  const PageMetrics& page = dialog_.Page();
  const PrintValues shown = values ? *values : PrintValues{};
  const Placement placement = PlaceDrawing(page, shown, dialog_.drawingWidth, dialog_.drawingHeight);
  const MiniatureMap map(page, placement, width, height);
  // The paper, one pixel larger to the right and below.
  const owl::TPoint a = map.Map(0, 0), b = map.Map(page.paperWidth, page.paperHeight);
  owl::TBrush white(owl::TColor(255, 255, 255));
  dc.FillRect(owl::TRect(a.x, a.y, b.x + 1, b.y + 1), white);
  // Draws a closed rectangle through the mapped corners, both diagonals when asked, and reselects
  // the black pen before the local pen is destroyed.
  auto outline = [&](double left, double top, double right, double bottom, const owl::TColor& color, bool diagonals) {
    owl::TPen pen(color, 1);
    dc.SelectObject(pen);
    const owl::TPoint p = map.Map(left, top), q = map.Map(right, bottom);
    dc.MoveTo(p.x, p.y);
    dc.LineTo(q.x, p.y);
    dc.LineTo(q.x, q.y);
    dc.LineTo(p.x, q.y);
    dc.LineTo(p.x, p.y);
    if (diagonals) {
      dc.LineTo(q.x, q.y);
      dc.MoveTo(q.x, p.y);
      dc.LineTo(p.x, q.y);
    }
    dc.SelectObject(black);
  };
  outline(shown.left, shown.top, page.paperWidth - shown.right, page.paperHeight - shown.bottom,
          owl::TColor(192, 192, 192), false);
  outline(page.unprintableLeft, page.unprintableTop, page.paperWidth - page.unprintableRight,
          page.paperHeight - page.unprintableBottom, owl::TColor(255, 0, 0), false);
  if (values)
    outline(placement.left, placement.top, placement.left + placement.width, placement.top + placement.height,
            owl::TColor(0, 0, 255), true);
}

// ---- The dialog -----------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(PrintPreviewDlg, owl::TDialog)
  EV_BN_CLICKED(kPrinterSetup, CmPrinterSetup),
  EV_EN_CHANGE(kFirstNumber + Left, EnChange),
  EV_EN_CHANGE(kFirstNumber + Right, EnChange),
  EV_EN_CHANGE(kFirstNumber + Top, EnChange),
  EV_EN_CHANGE(kFirstNumber + Bottom, EnChange),
  EV_EN_CHANGE(kFirstNumber + X, EnChange),
  EV_EN_CHANGE(kFirstNumber + Y, EnChange),
  EV_EN_CHANGE(kFirstNumber + Scale, EnChange),
  EV_BN_CLICKED(kFit, CmFit),
  EV_BN_CLICKED(kCenter, CmCenter),
  EV_BN_CLICKED(kReadSettings, CmReadSettings),
  EV_BN_CLICKED(kWriteSettings, CmWriteSettings),
  EV_BN_CLICKED(kPrint, CmPrint),
END_RESPONSE_TABLE;

// Without a printer or with an empty device name it returns before creating any control, leaving
// every control pointer null; the dialog must then not be run, since the handlers use those
// pointers.
PrintPreviewDlg::PrintPreviewDlg(owl::TWindow* parent, PrintSettings& settings, double width, double height,
                                 PrintOutput& output)
    : owl::TWindow(parent, nullptr),
      owl::TDialog(parent, kDialog, Vexa::LanguageModuleForTexts()),
      drawingWidth(width),
      drawingHeight(height),
      settings_(settings),
      output_(output) {
  printer_ = ApplicationPrinter();
  if (!printer_ || printer_->GetDevice().empty()) {
    noPrinter_ = true;
    return;
  }
  // The printer name, converted from UTF-8, and the paper size go into the record before the
  // controls exist, so the transfer at setup shows them.
  const std::string device = ProgramText(printer_->GetDevice());
  std::snprintf(settings_.printerName, sizeof settings_.printerName, "%s", device.c_str());
  // Only the metrics are read here; paperEdit does not exist yet.
  ReadPage(nullptr);
  std::snprintf(settings_.paperSize, sizeof settings_.paperSize, "%dmm X %dmm",
                static_cast<int>(std::floor(page_.paperWidth + 0.5)), static_cast<int>(std::floor(page_.paperHeight + 0.5)));
  for (int i = 0; i < 7; ++i) {
    numberEdits[i] = new owl::TEdit(this, kFirstNumber + i, PrintSettings::kNumberLength);
    numberEdits[i]->SetValidator(new owl::TPXPictureValidator(i == X || i == Y ? kOriginPicture : kLengthPicture));
  }
  fitBox = new owl::TCheckBox(this, kFit);
  centerBox = new owl::TCheckBox(this, kCenter);
  blackBox = new owl::TCheckBox(this, kBlack);
  frameBox = new owl::TCheckBox(this, kFrame);
  printerEdit = new owl::TEdit(this, kPrinterName, PrintSettings::kNameLength);
  paperEdit = new owl::TEdit(this, kPaperSize, PrintSettings::kNameLength);
  preview = new PreviewRect(*this, kPreview);
  // OWL copies the record into the controls, in their creation order, when the window is set up.
  SetTransferBuffer(&settings_);
}

PrintPreviewDlg::~PrintPreviewDlg() = default;

void PrintPreviewDlg::SetOnShown(std::function<void(PrintPreviewDlg&)> action) { OnShown() = std::move(action); }

// A new print context for each call, so the metrics follow the device chosen in the latest setup.
// The format receives the rounded width and height as two ints.
void PrintPreviewDlg::ReadPage(const char* paperFormat) {
  owl::TPrintDC dc(*printer_);
  page_ = MetricsOf(dc.GetHDC());
  if (!paperFormat || !paperEdit) return;
  char text[PrintSettings::kNameLength];
  std::snprintf(text, sizeof text, paperFormat, static_cast<int>(std::floor(page_.paperWidth + 0.5)),
                static_cast<int>(std::floor(page_.paperHeight + 0.5)));
  paperEdit->SetText(text);
}

// Runs after the base setup so the edits hold the transferred texts; Fit comes first because it
// resets the origin to zero, which Center then replaces.
void PrintPreviewDlg::SetupWindow() {
  owl::TDialog::SetupWindow();
  if (settings_.fit) Fit();
  if (settings_.center) Center();
  if (OnShown()) OnShown()(*this);
}

// Returns nothing if the edits were never created, before any check box is touched. Before the
// edits have windows, the record's texts stand in. A text too long for the record sets wrong to
// its index; parsing and the other checks are left to ReadPrintValues.
std::optional<PrintValues> PrintPreviewDlg::CurrentValues(int* wrong) const {
  PrintSettings now{};
  for (int i = 0; i < 7; ++i) {
    if (!numberEdits[i]) return std::nullopt;
    const std::string text = numberEdits[i]->GetHandle() ? numberEdits[i]->GetText() : std::string(TextOf(settings_, i));
    if (text.size() >= PrintSettings::kNumberLength) {
      if (wrong) *wrong = i;
      return std::nullopt;
    }
    // The length check above leaves room for the terminator.
    std::strcpy(TextOf(now, i), text.c_str());
  }
  now.fit = static_cast<uint16_t>(fitBox->GetCheck() == BST_CHECKED);
  now.center = static_cast<uint16_t>(centerBox->GetCheck() == BST_CHECKED);
  now.black = static_cast<uint16_t>(blackBox->GetCheck() == BST_CHECKED);
  now.frame = static_cast<uint16_t>(frameBox->GetCheck() == BST_CHECKED);
  return ReadPrintValues(now, wrong);
}

void PrintPreviewDlg::SetNumber(int index, double value) {
  char text[PrintSettings::kNumberLength];
  FormatPrintNumber(value, text);
  numberEdits[index]->SetText(text);
}

// A focus index of -1 moves focus nowhere.
void PrintPreviewDlg::Refused(const char* text, int focusEdit) {
  MessageBox(text, "Napaka", MB_OK | MB_ICONEXCLAMATION);
  if (focusEdit >= 0 && numberEdits[focusEdit]) ::SetFocus(numberEdits[focusEdit]->GetHandle());
}

// The Center state is taken before setup and reapplied after Fit, because Fit writes zero into
// both origins and Center must recompute them for the new paper.
void PrintPreviewDlg::CmPrinterSetup() {
  const bool centered = centerBox->GetCheck() == BST_CHECKED;
  if (!printer_->Setup(this)) return;
  printerEdit->SetText("");
  printerEdit->SetText(ProgramText(printer_->GetDevice()).c_str());
  ReadPage("%d X %d mm");
  preview->Invalidate();
  // Offsets centred on the old paper would sit off-centre on the new one.
  if (fitBox->GetCheck() == BST_CHECKED) Fit();
  if (centered) Center();
}

// A typed change means the numbers no longer come from Fit or Center, so both boxes are cleared;
// texts written by Fit, Center and SetTexts pass with settingTexts_ set. The preview may not have
// a window yet, hence the handle test.
void PrintPreviewDlg::EnChange() {
  if (settingTexts_) return;
  if (preview && preview->GetHandle()) preview->Invalidate();
  fitBox->SetCheck(BST_UNCHECKED);
  centerBox->SetCheck(BST_UNCHECKED);
}

// The margins become the unprintable edges so the whole printable area is used, the scale comes
// from FitScale and the origin is reset to zero.
bool PrintPreviewDlg::Fit() {
  int wrong = -1;
  std::optional<PrintValues> values = CurrentValues(&wrong);
  if (!values) {
    Refused("Vrednost ni veljavno število.", wrong);
    return false;
  }
  values->left = page_.unprintableLeft;
  values->right = page_.unprintableRight;
  values->top = page_.unprintableTop;
  values->bottom = page_.unprintableBottom;
  const std::optional<double> scale = FitScale(page_, *values, drawingWidth, drawingHeight);
  if (!scale) {
    Refused("Risba nima velikosti, ki bi jo bilo mogoče natisniti.", -1);
    return false;
  }
  settingTexts_ = true;
  SetNumber(Left, values->left);
  SetNumber(Right, values->right);
  SetNumber(Top, values->top);
  SetNumber(Bottom, values->bottom);
  SetNumber(Scale, *scale);
  numberEdits[X]->SetText("0.0");
  numberEdits[Y]->SetText("0.0");
  settingTexts_ = false;
  fitBox->SetCheck(BST_CHECKED);
  if (preview->GetHandle()) preview->Invalidate();
  return true;
}

// Centring moves only the origin, so the margins and scale that Fit wrote stay valid and the Fit
// box keeps its earlier state.
bool PrintPreviewDlg::Center() {
  const UINT fitBefore = fitBox->GetCheck();
  int wrong = -1;
  const std::optional<PrintValues> values = CurrentValues(&wrong);
  if (!values) {
    Refused("Vrednost ni veljavno število.", wrong);
    return false;
  }
  const auto origin = CenterOrigin(page_, *values, drawingWidth, drawingHeight);
  if (!origin) {
    Refused("Risba nima velikosti, ki bi jo bilo mogoče natisniti.", -1);
    return false;
  }
  settingTexts_ = true;
  SetNumber(X, origin->first);
  SetNumber(Y, origin->second);
  settingTexts_ = false;
  centerBox->SetCheck(BST_CHECKED);
  fitBox->SetCheck(fitBefore);
  if (preview->GetHandle()) preview->Invalidate();
  return true;
}

// Acts only when the click leaves the box checked; unchecking changes no number.
void PrintPreviewDlg::CmFit() {
  if (fitBox->GetCheck() == BST_CHECKED) Fit();
}

void PrintPreviewDlg::CmCenter() {
  if (centerBox->GetCheck() == BST_CHECKED) Center();
}

// The texts are written with settingTexts_ set so EnChange does not clear the boxes that follow;
// TextOf only reads the record here.
void PrintPreviewDlg::SetTexts(const PrintSettings& settings) {
  settingTexts_ = true;
  for (int i = 0; i < 7; ++i) numberEdits[i]->SetText(TextOf(const_cast<PrintSettings&>(settings), i));
  settingTexts_ = false;
  fitBox->SetCheck(settings.fit ? BST_CHECKED : BST_UNCHECKED);
  centerBox->SetCheck(settings.center ? BST_CHECKED : BST_UNCHECKED);
  blackBox->SetCheck(settings.black ? BST_CHECKED : BST_UNCHECKED);
  frameBox->SetCheck(settings.frame ? BST_CHECKED : BST_UNCHECKED);
  preview->Invalidate();
}

void PrintPreviewDlg::CmReadSettings() {
  PrintSettings read{};
  LoadPrintSettings(read);
  SetTexts(read);
}

// Stores the texts as typed, cut by snprintf to the record's field size, without parsing them as
// CurrentValues does.
void PrintPreviewDlg::CmWriteSettings() {
  PrintSettings now{};
  for (int i = 0; i < 7; ++i) {
    const std::string text = numberEdits[i]->GetText();
    std::snprintf(TextOf(now, i), PrintSettings::kNumberLength, "%s", text.c_str());
  }
  now.fit = static_cast<uint16_t>(fitBox->GetCheck() == BST_CHECKED);
  now.center = static_cast<uint16_t>(centerBox->GetCheck() == BST_CHECKED);
  now.black = static_cast<uint16_t>(blackBox->GetCheck() == BST_CHECKED);
  now.frame = static_cast<uint16_t>(frameBox->GetCheck() == BST_CHECKED);
  WritePrintSettings(now);
}

// The caller's output is written only here, so a dialog closed any other way leaves it as it was.
void PrintPreviewDlg::CmPrint() {
  int wrong = -1;
  const std::optional<PrintValues> values = CurrentValues(&wrong);
  if (!values) {
    Refused("Vrednost ni veljavno število.", wrong);
    return;
  }
  printed_ = *values;
  output_ = PlaceDrawing(page_, printed_, drawingWidth, drawingHeight).output;
  CloseWindow(IDOK);
}
