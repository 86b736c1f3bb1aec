#pragma once
// TOpenPreviewDialog and TSavePreviewDialog: the document manager's open
// and save dialogs with a picture area right of the list of files. While
// "Predogled" is ticked, the drawing under the cursor is read into a
// document of its own a moment after the selection settles and drawn
// small; the button beside the picture enlarges it.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/owl/doc_manager_ui.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/common_dialogs.h"
#include "platform/vcl/panels.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/timer.h"

class DrawingPreview;

namespace owl {
class TDocTemplate;
}

class TOpenPreviewDialog : public vcl::TOpenDialog {
 public:
  // The templates the filters are made of, in the same order (not owned).
  TOpenPreviewDialog(vcl::TComponent* owner, std::span<owl::TDocTemplate* const> templates);
  ~TOpenPreviewDialog() override;

  // How long the selection must rest before the file is read.
  static constexpr unsigned kPreviewDelay = 300;  // milliseconds

  vcl::TPicture Picture;
  vcl::TPanel* PicturePanel = nullptr;
  vcl::TLabel* PictureLabel = nullptr;
  vcl::TSpeedButton* PreviewButton = nullptr;
  vcl::TPanel* PaintPanel = nullptr;
  vcl::TPaintBox* PaintBox = nullptr;
  vcl::TCheckBox* PreviewCheck = nullptr;
  vcl::TTimer* PreviewTimer = nullptr;

  bool Execute(HWND owner = nullptr) override;

  // Draws the drawing in the file into the picture; false (and no picture)
  // when "Predogled" is not ticked, the shown type has no drawing reader, or
  // the file gives no drawing with a paper.
  bool RenderDrawingPreview(const std::string& path);
  // Whether part of the drawing is still left out of the picture.
  bool PreviewIncomplete() const { return retained_ != nullptr; }

  void PreviewClick(vcl::TObject* sender);
  void PaintBoxPaint(vcl::TObject* sender);
  void PreviewCheckClick(vcl::TObject* sender);
  void PreviewTimerTimer(vcl::TObject* sender);

  // Runs the enlarged picture's form modally; tests replace it.
  using PreviewFormRunner = void (*)(TOpenPreviewDialog& dialog);
  static void SetPreviewFormRunner(PreviewFormRunner runner);

 protected:
  SIZE PanelSize() const override;
  void DoShow(HWND panel) override;
  void DoResize(HWND panel) override;
  void DoClose() override;
  void DoSelectionChange(const std::string& path) override;
  void DoTypeChange(int filterIndex) override;
  // Runs the dialog from the filter shown first.
  bool RunPreviewDialog(bool save, HWND owner);

 private:
  owl::TDocTemplate* TemplateAt(int filterIndex) const;
  void ShowSelection(const std::string& path);
  // The picture area fills the panel's window below a small margin.
  void FitPicturePanel(HWND panel);
  void EmptyPicture();

  std::vector<owl::TDocTemplate*> templates_;
  int shownFilter_ = 1;
  HWND host_ = nullptr;
  std::string selected_;
  // The drawing whose picture is still partial, kept to complete it.
  std::unique_ptr<DrawingPreview> retained_;
};

class TSavePreviewDialog : public TOpenPreviewDialog {
 public:
  using TOpenPreviewDialog::TOpenPreviewDialog;
  bool Execute(HWND owner = nullptr) override;
  const char* ClassName() const override { return "TSavePreviewDialog"; }
};

// The document manager's file dialogs (installed at start-up).
void InstallPreviewDialogs();
void RemovePreviewDialogs();
