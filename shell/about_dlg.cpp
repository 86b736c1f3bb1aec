/*
 * The start-up box's behaviour. The constructor puts a Roller and two MyBitmap controls over the
 * template's controls. SetupWindow starts a 10 ms timer, and each tick advances the Roller, which
 * repaints only itself. The Roller keeps the step, the direction and the current picture, and its
 * Paint stretches that picture between the rows that Rows gives for the step. Closing kills the
 * timer first and may then play the configured sound. The test hook is one static shared by every
 * box.
 */
#include "shell/about_dlg.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "model/ini_file.h"
#include "platform/owl/dc.h"
#include "platform/win/dib.h"
#include "platform/sound.h"
#include "platform/win/paths.h"
#include "platform/win/profile.h"

namespace {

// Control ids of the dialog template and bitmap resource ids; the two arrays are paired by index
// in TAboutDlg's constructor.
constexpr int kRollerControl = 101;
constexpr int kPictureControls[] = {102, 103};
constexpr int kPictureBitmaps[] = {3053, 3054};
constexpr UINT kTickMs = 10;
constexpr int kLastStep = 9;

// A null module or a failed load gives null, and the control then paints nothing. The TBitmap
// deletes the handle it is given.
std::unique_ptr<owl::TBitmap> LoadPicture(HINSTANCE module, int id) {
  HBITMAP bitmap = module ? LoadBitmap(module, MAKEINTRESOURCE(id)) : nullptr;
  return bitmap ? std::make_unique<owl::TBitmap>(bitmap, owl::AutoDelete::Yes) : nullptr;
}

// How far the picture is squeezed from top and bottom at each step: from
// nothing at step 0 to half its height at the last.
double Squeeze(int step) { return 0.5 - 0.5 * std::cos(10.0 * step * std::numbers::pi / 180.0); }

// Halves round up: 6.5 gives 7, and -0.5 gives 0.
int Round(double value) { return static_cast<int>(std::floor(value + 0.5)); }

// A function-local static, so one hook serves every TAboutDlg until SetOnShown replaces it.
std::function<void(TAboutDlg&)>& OnShown() {
  static std::function<void(TAboutDlg&)> action;
  return action;
}

}  // namespace

// ---- MyBitmap ----------------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(MyBitmap, owl::TControl)
  EV_WM_PAINT,
END_RESPONSE_TABLE;

MyBitmap::MyBitmap(owl::TWindow* parent, int resourceId, HINSTANCE module, int bitmapId)
    : owl::TControl(parent, resourceId), picture_(LoadPicture(module, bitmapId)) {}

// Drawn at the control's corner at the bitmap's own size, whatever the control's size.
void MyBitmap::Paint(owl::TDC& dc, bool, owl::TRect&) {
  if (!picture_) return;
  owl::TMemoryDC memory(*picture_);
  dc.BitBlt(owl::TRect(0, 0, picture_->Width(), picture_->Height()), memory, owl::TPoint(0, 0), SRCCOPY);
}

// ---- Roller ------------------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(Roller, owl::TControl)
  EV_WM_PAINT,
END_RESPONSE_TABLE;

Roller::Roller(owl::TWindow* parent, int resourceId, HINSTANCE module)
    : owl::TControl(parent, resourceId), module_(module) {
  Load();
}

void Roller::Load() { picture_ = LoadPicture(module_, pictureId_); }

// At step 3 with height 100, Squeeze is 0.067, so squeeze is 6.7 and the rows are {7, 93}; at step
// 9 they are {50, 50}.
std::pair<int, int> Roller::Rows(int step, int height) {
  const double squeeze = Squeeze(step) * height;
  return {Round(squeeze), Round(height - squeeze)};
}

// Steps run 0,1,…,9,8,…,0,1,…: 10 becomes 8 with the other picture loaded, and -1 becomes 1. Each
// end step is shown once, and the picture changes every 18 ticks, just after the thinnest step.
void Roller::Step() {
  step_ += direction_;
  if (step_ < 0) {
    direction_ = 1;
    step_ = 1;
  }
  if (step_ > kLastStep) {
    direction_ = -1;
    step_ = kLastStep - 1;
    pictureId_ = pictureId_ == kFirstPicture ? kSecondPicture : kFirstPicture;
    Load();
  }
  // Only the logo's own control is painted again.
  if (GetHandle()) Invalidate(true);
}

void Roller::Paint(owl::TDC& dc, bool, owl::TRect&) {
  if (!picture_) return;
  const int width = picture_->Width(), height = picture_->Height();
  const auto [top, bottom] = Rows(step_, height);
  // The rows the picture does not cover are cleared, whichever steps
  // were painted before.
  owl::TBrush white(owl::TColor(255, 255, 255));
  dc.FillRect(owl::TRect(0, 0, width, top), white);
  dc.FillRect(owl::TRect(0, bottom, width, height), white);
  // An empty band, such as {50, 50}, leaves the control all white and skips the blit.
  if (bottom <= top) return;
  owl::TMemoryDC memory(*picture_);
  // COLORONCOLOR drops the rows that are squeezed out instead of blending them.
  SetStretchBltMode(dc.GetHDC(), COLORONCOLOR);
  dc.StretchBlt(owl::TRect(0, top, width, bottom), memory, owl::TRect(0, 0, width, height), SRCCOPY);
}

// ---- TAboutDlg ---------------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(TAboutDlg, CenterDialog)
  EV_WM_TIMER,
END_RESPONSE_TABLE;

// TWindow is a virtual base, so this most-derived constructor is the one that builds it.
TAboutDlg::TAboutDlg(owl::TWindow* parent, int resourceId, HINSTANCE module)
    : owl::TWindow(parent, nullptr), CenterDialog(parent, resourceId, nullptr, module) {
  roller = new Roller(this, kRollerControl, module);
  for (int i = 0; i < 2; ++i) pictures[i] = new MyBitmap(this, kPictureControls[i], module, kPictureBitmaps[i]);
  SetBkgndColor(RGB(255, 255, 255));
}

TAboutDlg::~TAboutDlg() = default;

void TAboutDlg::SetOnShown(std::function<void(TAboutDlg&)> action) { OnShown() = std::move(action); }

// The base setup runs first so that the handle exists for SetTimer; the hook sees a box whose
// timer is already running.
void TAboutDlg::SetupWindow() {
  CenterDialog::SetupWindow();
  SetTimer(GetHandle(), kLogoTimer, kTickMs, nullptr);
  if (OnShown()) OnShown()(*this);
}

// The timer id is ignored: every WM_TIMER that reaches the dialog advances the roller.
void TAboutDlg::EvTimer(UINT) { roller->Step(); }

// The timer is stopped before anything else, so no tick steps the roller while the box closes.
void TAboutDlg::CloseWindow(int result) {
  if (GetHandle()) KillTimer(GetHandle(), kLogoTimer);
  char play[Vexa::IniStringSize];
  Vexa::IniReadString(play, "USER", "play", "0");
  if (std::strcmp(play, "1") == 0) {
    // The whole name, however long.
    std::vector<char> name(4096);
    // A name longer than the buffer is cut to fit.
    GetPrivateProfileString("USER", "mmFile", "zvizg.wav", name.data(), static_cast<DWORD>(name.size()),
                            Vexa::IniFile());
    const std::string file = name.data();
    std::string path = platform::HostPath(file);
    // A name without a folder lies beside the program, wherever it was started.
    if (!path.empty() && path.front() != '/') path = platform::HostPath(platform::ProgramFolder() + "/" + file);
    // The sound is started before the base class closes the dialog.
    platform::PlaySoundFile(path);
  }
  CenterDialog::CloseWindow(result);
}
