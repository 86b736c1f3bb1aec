/*
 * Adds a picture area to the document manager's open and save dialogs. Each change of selection
 * stores the path and restarts a timer. When the timer fires, ShowSelection calls
 * RenderDrawingPreview. That method finds the template for the shown filter and its drawing
 * stream, reads the file into a separate document, picks the block to show and draws it into
 * Picture.Bitmap within an element budget. A drawing that is only partly drawn is kept in
 * retained_ until PreviewClick finishes it or the picture is emptied. PaintBoxPaint shows the
 * bitmap centred, or scaled down when it is too large. InstallPreviewDialogs registers a maker
 * that picks the open or the save variant.
 */
#include "dialogs/open_save_preview_dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "dialogs/drawing_preview.h"
#include "dialogs/preview_form.h"
#include "document/dwg_stream.h"
#include "document/vexa_doc.h"
#include "model/blocks/x_block.h"
#include "model/language_module.h"
#include "platform/hint_window.h"
#include "platform/owl/doc_template.h"
#include "platform/win/commdlg.h"
#include "platform/win/paths.h"
#include "shell/doc_path_dialog.h"

namespace {

// Returned by PanelSize; its 169 width matches the picture panel's starting width.
constexpr SIZE kPanelSize{169, 204};

// The picture area's words, from the language module.
constexpr UINT kPictureText = 1290;
constexpr UINT kNoPictureText = 1291;
// Used both as the check box caption and as the preview button's hint.
constexpr UINT kPreviewText = 1292;

// The picture area's top below the dialog's client top.
constexpr int kPanelTop = 4;

// Declared first so the shared runner pointer can start out pointing at it.
void RunPreviewForm(TOpenPreviewDialog& dialog);
// There is one runner for the whole program, not one per dialog. SetPreviewFormRunner replaces it.
TOpenPreviewDialog::PreviewFormRunner previewFormRunner = &RunPreviewForm;

// Runs modally, so the call returns only after the enlarged form is closed.
void RunPreviewForm(TOpenPreviewDialog& dialog) {
  TPreviewForm form(nullptr, dialog.Picture.Bitmap, dialog.PicturePanel->Handle());
  form.ShowModal();
}

// A file the preview may read: an existing regular file.
bool ReadableFile(const std::string& path) {
  // The error_code overload makes a missing path or a failed status query return false instead of
  // throwing.
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(platform::HostPath(path), error);
}

}  // namespace

// The templates are copied, so filter index n later maps to templates_[n-1]. The top and bottom
// controls are aligned before the client-aligned paint panel, which then takes the height that is
// left between them.
TOpenPreviewDialog::TOpenPreviewDialog(vcl::TComponent* owner, std::span<owl::TDocTemplate* const> templates)
    : TOpenDialog(owner), templates_(templates.begin(), templates.end()) {
  PicturePanel = new vcl::TPanel(this);
  PicturePanel->SetName("PicturePanel");
  // These starting bounds are replaced by FitPicturePanel once the dialog's panel window exists.
  PicturePanel->SetBounds(204, 5, 169, 200);
  PicturePanel->BevelOuter = vcl::TBevelCut::bvNone;
  PicturePanel->BorderWidth = 6;
  PicturePanel->TabOrder = 1;

  PictureLabel = new vcl::TLabel(this);
  PictureLabel->SetName("PictureLabel");
  PictureLabel->AutoSize = false;
  PictureLabel->SetBounds(6, 6, 157, 23);
  PictureLabel->SetAlign(vcl::TAlign::alTop);
  PictureLabel->SetParent(PicturePanel);

  PreviewCheck = new vcl::TCheckBox(this);
  PreviewCheck->SetName("PreviewCheck");
  PreviewCheck->SetCaption(Vexa::LanguageText(kPreviewText, "Predogled"));
  PreviewCheck->SetBounds(6, 177, 157, 17);
  PreviewCheck->SetAlign(vcl::TAlign::alBottom);
  PreviewCheck->TabStop = true;
  PreviewCheck->OnClick = [this](vcl::TObject* sender) { PreviewCheckClick(sender); };
  PreviewCheck->SetParent(PicturePanel);

  PaintPanel = new vcl::TPanel(this);
  PaintPanel->SetName("PaintPanel");
  PaintPanel->SetBounds(6, 29, 157, 145);
  PaintPanel->BevelInner = vcl::TBevelCut::bvRaised;
  PaintPanel->BevelOuter = vcl::TBevelCut::bvLowered;
  PaintPanel->TabOrder = 0;
  PaintPanel->SetAlign(vcl::TAlign::alClient);
  PaintPanel->SetParent(PicturePanel);

  PaintBox = new vcl::TPaintBox(this);
  PaintBox->SetName("PaintBox");
  PaintBox->SetBounds(0, 0, 153, 141);
  PaintBox->SetAlign(vcl::TAlign::alClient);
  PaintBox->OnPaint = [this](vcl::TObject* sender) { PaintBoxPaint(sender); };
  // A double click on the picture does the same as the preview button.
  PaintBox->OnDblClick = [this](vcl::TObject* sender) { PreviewClick(sender); };
  PaintBox->SetParent(PaintPanel);

  // Over the label's right end, above the picture.
  PreviewButton = new vcl::TSpeedButton(this);
  PreviewButton->SetName("PreviewButton");
  // Its left edge is only a placeholder; FitPicturePanel moves the button to the paint panel's
  // right end.
  PreviewButton->SetBounds(77, 1, 23, 22);
  // Enabled only while ShowSelection has a valid picture.
  PreviewButton->SetEnabled(false);
  PreviewButton->Glyph.LoadFromResourceName(Vexa::LanguageModule(), "PREVIEWGLYPH");
  PreviewButton->Hint = Vexa::LanguageText(kPreviewText, "Predogled");
  PreviewButton->ShowHint = true;
  PreviewButton->OnClick = [this](vcl::TObject* sender) { PreviewClick(sender); };
  PreviewButton->SetParent(PicturePanel);

  // The timer starts disabled; DoSelectionChange starts it.
  PreviewTimer = new vcl::TTimer(this);
  PreviewTimer->SetName("PreviewTimer");
  PreviewTimer->SetEnabled(false);
  PreviewTimer->SetInterval(kPreviewDelay);
  PreviewTimer->OnTimer = [this](vcl::TObject* sender) { PreviewTimerTimer(sender); };
}

TOpenPreviewDialog::~TOpenPreviewDialog() = default;

// Passing null restores the built-in runner, and the change applies to every dialog.
void TOpenPreviewDialog::SetPreviewFormRunner(PreviewFormRunner runner) {
  previewFormRunner = runner ? runner : &RunPreviewForm;
}

// shownFilter_ is seeded from FilterIndex so the first previews use the filter shown at start,
// before any type change. Afterwards the picture is emptied, which also releases a retained
// document so it is not held between runs.
bool TOpenPreviewDialog::RunPreviewDialog(bool save, HWND owner) {
  shownFilter_ = FilterIndex;
  const bool chosen = Run(save, owner);
  EmptyPicture();
  return chosen;
}

bool TOpenPreviewDialog::Execute(HWND owner) { return RunPreviewDialog(false, owner); }

bool TSavePreviewDialog::Execute(HWND owner) { return RunPreviewDialog(true, owner); }

SIZE TOpenPreviewDialog::PanelSize() const { return kPanelSize; }

// Filter indices count from 1. With three templates, index 3 gives templates_[2], while 0 or 4
// gives null.
owl::TDocTemplate* TOpenPreviewDialog::TemplateAt(int filterIndex) const {
  if (filterIndex < 1 || filterIndex > static_cast<int>(templates_.size())) return nullptr;
  return templates_[static_cast<size_t>(filterIndex - 1)];
}

// host_ is kept so DoTypeChange can query the file name box. The empty path is not a readable
// file, so the area starts with its label text and the button disabled.
void TOpenPreviewDialog::DoShow(HWND panel) {
  host_ = panel;
  FitPicturePanel(panel);
  PicturePanel->SetHostWindow(panel);
  EmptyPicture();
  ShowSelection("");
}

// The paint box is redrawn because resizing can change its size and therefore the scaling of the
// picture.
void TOpenPreviewDialog::DoResize(HWND panel) {
  FitPicturePanel(panel);
  PaintBox->Invalidate();
}

void TOpenPreviewDialog::FitPicturePanel(HWND panel) {
  RECT client{};
  GetClientRect(panel, &client);
  // The height is clamped at zero for a window shorter than the top margin. For example, a 169 by
  // 204 client gives a panel at (0, 4) that is 169 by 200.
  PicturePanel->SetBounds(0, kPanelTop, client.right, std::max(0, static_cast<int>(client.bottom) - kPanelTop));
  // The button's right edge goes 2 pixels inside the paint panel's right edge. For example, with
  // the panel at left 6 and 157 wide, a 23-wide button gets left 138.
  PreviewButton->SetLeft(PaintPanel->Left() + PaintPanel->Width() - 2 - PreviewButton->Width());
}

// The timer is stopped so no read starts after closing. host_ is cleared so DoTypeChange sends no
// messages to a window that is gone.
void TOpenPreviewDialog::DoClose() {
  PreviewTimer->SetEnabled(false);
  platform::HideHintWindow();
  host_ = nullptr;
}

void TOpenPreviewDialog::DoSelectionChange(const std::string& path) {
  // The path is stored so that both the timer and the check box read the latest selection.
  selected_ = path;
  // Read once the selection rests: moving through the list reads nothing.
  PreviewTimer->SetEnabled(false);
  PreviewTimer->SetEnabled(true);
}

// The timer disables itself, so each selection is read only once.
void TOpenPreviewDialog::PreviewTimerTimer(vcl::TObject*) {
  PreviewTimer->SetEnabled(false);
  ShowSelection(selected_);
}

void TOpenPreviewDialog::PreviewCheckClick(vcl::TObject*) {
  // Ticked, the file already selected is shown too.
  DoSelectionChange(selected_);
}

// shownFilter_ changes first so the next preview uses the new type's reader. An index with no
// template leaves DefaultExt as it was, but the picture is still emptied.
void TOpenPreviewDialog::DoTypeChange(int filterIndex) {
  shownFilter_ = filterIndex;
  if (owl::TDocTemplate* tpl = TemplateAt(filterIndex)) {
    DefaultExt = tpl->GetDefaultExt();
    if (host_) {
      // The typed name loses its old type's extension, so that confirming
      // it takes the new one.
      const auto needed = static_cast<size_t>(SendMessage(host_, CDM_GETSPEC, 0, 0));
      // The first CDM_GETSPEC, sent with no buffer, returns the size needed including the
      // terminator. At least one byte is allocated so the second call always gets a buffer.
      std::string typed(std::max<size_t>(needed, 1), '\0');
      SendMessage(host_, CDM_GETSPEC, typed.size(), reinterpret_cast<LPARAM>(typed.data()));
      // Cuts the text at the first terminator the dialog wrote.
      typed.resize(std::strlen(typed.c_str()));
      const std::string cut = WithoutTemplateExtension(typed, templates_);
      // The text is written back only when the extension was actually removed; edt1 is the file
      // name box.
      if (cut != typed) SendMessage(host_, CDM_SETCONTROLTEXT, edt1, reinterpret_cast<LPARAM>(cut.c_str()));
    }
  }
  // The shown picture came from the old type's reader, so it is dropped. The next selection change
  // reads the file again.
  EmptyPicture();
  PaintBox->Invalidate();
}

// Resetting retained_ destroys a partial preview together with its document. The empty bitmap
// makes PaintBoxPaint show the "none" text.
void TOpenPreviewDialog::EmptyPicture() {
  retained_.reset();
  Picture.Bitmap.Assign(nullptr, 0, 0);
}

// An unreadable path, including the empty one, skips reading and goes straight to the label text
// with the button disabled.
void TOpenPreviewDialog::ShowSelection(const std::string& path) {
  bool valid = false;
  if (ReadableFile(path)) {
    EmptyPicture();
    valid = RenderDrawingPreview(path);
  }
  if (valid) {
    char text[64];
    // For a 150 by 120 picture the label reads " (150x120)".
    std::snprintf(text, sizeof text, " (%dx%d)", Picture.Bitmap.Width(), Picture.Bitmap.Height());
    PictureLabel->SetCaption(text);
    PreviewButton->SetEnabled(true);
  } else {
    PictureLabel->SetCaption(Vexa::LanguageText(kPictureText, "Slika:"));
    PreviewButton->SetEnabled(false);
    EmptyPicture();
  }
  PaintBox->Invalidate();
}

// The picture is emptied first, so every false return leaves no picture. The checks run in this
// order: the check box, the template, the stream, the file, the document, the block, and then the
// size.
bool TOpenPreviewDialog::RenderDrawingPreview(const std::string& path) {
  EmptyPicture();
  if (!PreviewCheck->Checked()) return false;
  owl::TDocTemplate* tpl = TemplateAt(shownFilter_);
  TplDwgStream* stream = tpl ? TplDwgStream::FindForTemplate(tpl) : nullptr;
  if (!stream || !ReadableFile(path)) return false;
  // The block lives inside doc. Moving the unique_ptr into the preview keeps the object it points
  // to, so *block stays valid.
  std::unique_ptr<VexaDoc> doc = ReadPreviewDocument(*stream, path);
  XBlock* block = doc ? PreviewBlock(*doc) : nullptr;
  const std::optional<PreviewSize> size = block ? PreviewBitmapSize(block->extent) : std::nullopt;
  if (!size) return false;
  auto preview = std::make_unique<DrawingPreview>(std::move(doc), *block, *size);
  if (!preview->MakeBitmap(Picture.Bitmap)) return false;
  // Draw returns true when the budget ran out with elements left. Only then is the preview kept;
  // otherwise it is destroyed here together with its document.
  if (preview->Draw(Picture.Bitmap, DrawingPreview::kElementBudget)) retained_ = std::move(preview);
  return true;
}

// A retained drawing is finished into the bitmap and released before the enlarged form shows the
// bitmap, so PreviewIncomplete becomes false.
void TOpenPreviewDialog::PreviewClick(vcl::TObject*) {
  if (retained_) {
    retained_->Draw(Picture.Bitmap, -1);
    retained_.reset();
    PaintBox->Invalidate();
  }
  // This runs even when there is no picture, because a double click on the paint box also comes
  // here.
  previewFormRunner(*this);
}

// The box is filled with its own colour first. With no picture, the "none" text is centred. A
// picture that fits is centred at its own size.
void TOpenPreviewDialog::PaintBoxPaint(vcl::TObject*) {
  vcl::TCanvas& canvas = PaintBox->Canvas;
  const int boxWidth = PaintBox->Width(), boxHeight = PaintBox->Height();
  canvas.Brush.Color = PaintBox->Color();
  canvas.FillRect(RECT{0, 0, boxWidth, boxHeight});
  const vcl::TBitmap& bitmap = Picture.Bitmap;
  if (bitmap.Empty()) {
    const std::string none = Vexa::LanguageText(kNoPictureText, "(brez)");
    canvas.TextOut((boxWidth - canvas.TextWidth(none)) / 2, (boxHeight - canvas.TextHeight(none)) / 2, none);
    return;
  }
  RECT target{};
  if (bitmap.Width() <= boxWidth && bitmap.Height() <= boxHeight) {
    const int left = (boxWidth - bitmap.Width()) / 2, top = (boxHeight - bitmap.Height()) / 2;
    target = RECT{left, top, left + bitmap.Width(), top + bitmap.Height()};
  } else {
    // Scaled into the box from its top left corner, in proportion.
    const double scale = std::min(static_cast<double>(boxWidth) / bitmap.Width(),
                                  static_cast<double>(boxHeight) / bitmap.Height());
    // For example, a 300 by 100 bitmap in a 153 by 141 box has scale min(0.51, 1.41) = 0.51, so it
    // is drawn 153 by 51 from the top left.
    target = RECT{0, 0, static_cast<LONG>(bitmap.Width() * scale), static_cast<LONG>(bitmap.Height() * scale)};
  }
  canvas.StretchDraw(target, bitmap);
}

namespace {

// The save purpose gets the save variant and every other purpose the open one, both without an
// owner.
std::unique_ptr<vcl::TOpenDialog> MakePreviewDialog(std::span<owl::TDocTemplate* const> templates,
                                                    owl::DocPathPurpose purpose) {
  if (purpose == owl::DocPathPurpose::Save) return std::make_unique<TSavePreviewDialog>(nullptr, templates);
  return std::make_unique<TOpenPreviewDialog>(nullptr, templates);
}

}  // namespace

// From now on the document manager's path dialogs are built by MakePreviewDialog.
void InstallPreviewDialogs() { SetDocPathDialogMaker(&MakePreviewDialog); }
void RemovePreviewDialogs() { SetDocPathDialogMaker(nullptr); }
