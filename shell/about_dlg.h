#pragma once
// The start-up box (dialog 700 "Podatki o programu"): a logo that keeps
// flipping between two pictures with a rolling animation, two fixed
// pictures and OK. Closing it may start a short sound ([USER] play and
// mmFile), which plays on its own while the program goes on.

#include <functional>
#include <memory>
#include <utility>

#include "platform/owl/control.h"
#include "shell/center_dialog.h"
#include "platform/owl/gdi_objects.h"

// A picture of a module's bitmap, copied unscaled; one that did not load
// draws nothing.
class MyBitmap : public owl::TControl {
 public:
  MyBitmap(owl::TWindow* parent, int resourceId, HINSTANCE module, int bitmapId);
  const owl::TBitmap* Picture() const { return picture_.get(); }

 protected:
  void EvPaint() { owl::TWindow::EvPaint(); }
  void Paint(owl::TDC& dc, bool erase, owl::TRect& rect) override;

 private:
  std::unique_ptr<owl::TBitmap> picture_;
  DECLARE_RESPONSE_TABLE(MyBitmap);
};

// The rolling logo: each tick squeezes the picture towards its middle
// line (steps 0 to 9) or lets it grow back; at the thinnest it turns into
// the other picture.
class Roller : public owl::TControl {
 public:
  static constexpr int kFirstPicture = 3051;
  static constexpr int kSecondPicture = 3052;

  Roller(owl::TWindow* parent, int resourceId, HINSTANCE module);

  // One tick: the next step, the other picture past the last step, and
  // the control painted again.
  void Step();
  int CurrentStep() const { return step_; }
  int PictureId() const { return pictureId_; }
  const owl::TBitmap* Picture() const { return picture_.get(); }
  // The rows a picture of that height covers at a step: top, bottom.
  static std::pair<int, int> Rows(int step, int height);

 protected:
  void EvPaint() { owl::TWindow::EvPaint(); }
  void Paint(owl::TDC& dc, bool erase, owl::TRect& rect) override;

 private:
  void Load();

  HINSTANCE module_;
  std::unique_ptr<owl::TBitmap> picture_;
  int step_ = 0;
  int pictureId_ = kFirstPicture;
  int direction_ = 1;
  DECLARE_RESPONSE_TABLE(Roller);
};

class TAboutDlg : public CenterDialog {
 public:
  static constexpr int kLogoTimer = 4;  // IDT_LOGO

  TAboutDlg(owl::TWindow* parent, int resourceId, HINSTANCE module);
  ~TAboutDlg() override;

  Roller* roller = nullptr;
  MyBitmap* pictures[2] = {};

  // Plays the sound of [USER] when play is exactly "1"; a file named
  // without a folder is found beside the program.
  void CloseWindow(int result = IDCANCEL) override;

  // Called once the box is set up (tests drive it).
  static void SetOnShown(std::function<void(TAboutDlg&)> action);

 protected:
  void SetupWindow() override;
  void EvTimer(UINT id);

 private:
  DECLARE_RESPONSE_TABLE(TAboutDlg);
};
