// The picture export (514) and the metafile that copy puts on the
// clipboard. Files are written beside their target and replace it only
// when complete, so a failed export never costs the old file.
#include "shell/picture_export.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/blocks/x_block.h"
#include "model/file_error_text.h"
#include "model/vexa_string.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "platform/owl/dc.h"
#include "platform/win/bmp_file.h"
#include "platform/win/commdlg.h"
#include "platform/win/file_replacement.h"
#include "platform/win/paths.h"
#include "shell/bitmap_size_prompt.h"
#include "shell/drawing_window.h"

namespace {

// Caps: the metafile's origin offset 30000, the bitmap's 20000; a bitmap side up to 16384 pixels
// and its area up to 64 Mi pixels, 256 MiB at 32 bits each.
constexpr int kMaxOriginY = 30000;
constexpr int kMaxBitmapOriginY = 20000;
constexpr int kMaxBitmapSide = 16384;
constexpr int64_t kMaxBitmapPixels = int64_t{64} << 20;
constexpr size_t kCommentCapacity = 200;

std::time_t SystemClock() { return std::time(nullptr); }
// Replaceable through SetPictureClock, so the comment's time can be fixed.
PictureClock pictureClock = &SystemClock;

std::string WindowTitle(HWND window) {
  char title[256] = {};
  GetWindowText(window, title, sizeof title);
  // A window whose own title is empty takes its parent's, such as the frame around it.
  if (!title[0] && GetParent(window)) GetWindowText(GetParent(window), title, sizeof title);
  return title;
}

// "Created by ... on <date>.", NUL, the window's title, NUL, NUL; at most
// 200 bytes.
std::vector<BYTE> Comment(HWND window) {
  const std::time_t now = pictureClock();
  std::tm local{};
  localtime_r(&now, &local);
  char date[96];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  std::string text = std::string("Created by \"vexaCAD  ver. 2.5+\" on ") + date + ".";
  text.push_back('\0');
  text += WindowTitle(window);
  text.push_back('\0');
  text.push_back('\0');
  if (text.size() > kCommentCapacity) text.resize(kCommentCapacity);
  return std::vector<BYTE>(text.begin(), text.end());
}

// The file and, when the system gave one (errno), the reason.
void ShowExportError(HWND owner, const char* fileName, int error) {
  std::string text = std::string("Slike ni mogoče zapisati v datoteko \"") + fileName + "\".";
  if (error != 0) text += "\n\n" + FileErrorText(error, FileAccess::Write);
  MessageBox(owner, text.c_str(), Vexa::String(151, "Napaka").CStr(), MB_OK | MB_ICONEXCLAMATION);
}

void ShowSheetError(HWND owner) {
  MessageBox(owner, "Risba nima veljavne velikosti lista, zato je ni mogoče zapisati kot sliko.",
             Vexa::String(151, "Napaka").CStr(), MB_OK | MB_ICONEXCLAMATION);
}

// The picture height b from the window's display and client height; a
// window without client area takes the display's height.
int PictureHeight(HWND window, int& factor) {
  HDC dc = GetDC(window);
  const int vertSize = GetDeviceCaps(dc, VERTSIZE);
  const int vertRes = GetDeviceCaps(dc, VERTRES);
  ReleaseDC(window, dc);
  // Hundredths of a millimetre per screen pixel: 300 mm over 1080 pixels gives 27; a screen
  // reporting no rows gives 0.
  factor = vertRes > 0 ? vertSize * 100 / vertRes : 0;
  RECT client{};
  GetClientRect(window, &client);
  return client.bottom > 0 ? client.bottom : vertRes;
}

// Sets up a view of the shown block that maps the sheet onto a picture of
// the given scale, origin and current page.
void SetUpPictureView(DrawingView& view, const BoundingBox& sheet, double scale, int originY, Group* page) {
  view.world = sheet;
  view.scale = scale;
  view.origin = owl::TPoint(0, originY);
  view.yDown = false;
  view.pageFilter = page;
  // Scale and origin are set first, since the corners are mapped through them; the window
  // rectangle then covers exactly the sheet.
  const owl::TPoint topLeft = view.WorldToScreen(VPt(sheet.min.x, sheet.max.y));
  const owl::TPoint bottomRight = view.WorldToScreen(VPt(sheet.max.x, sheet.min.y));
  view.windowRect = owl::TRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

}  // namespace

// Returns the clock in use so a caller can put it back; null restores the system clock.
PictureClock SetPictureClock(PictureClock clock) {
  const PictureClock previous = pictureClock;
  pictureClock = clock ? clock : &SystemClock;
  return previous;
}

bool IsPicturableSheet(const BoundingBox& sheet) {
  // NaN or infinite bounds and a sheet of zero or negative width or height are rejected.
  const double W = sheet.max.x - sheet.min.x, H = sheet.max.y - sheet.min.y;
  return std::isfinite(sheet.min.x) && std::isfinite(sheet.min.y) && std::isfinite(W) && std::isfinite(H) && W > 0 &&
         H > 0;
}

std::optional<MetafileUnits> MetafileUnitsFor(int verticalFactor, int clientHeight, const BoundingBox& sheet) {
  if (!IsPicturableSheet(sheet)) return std::nullopt;
  const double W = sheet.max.x - sheet.min.x, H = sheet.max.y - sheet.min.y;
  MetafileUnits units;
  // For an A4 sheet, 210 by 297, factor 27 and client height 800: b = 27*800/10 = 2160, frame
  // height 2160*31.5 = 68040, frame width 210*68040/297 = 48109, scale 2160/297 ≈ 7.27 and originY
  // 2160. Since b is at least 1, a factor of 0 still gives a frame.
  units.b = std::max(1, static_cast<int>(int64_t{verticalFactor} * clientHeight / 10));
  const double height = units.b * 31.5;
  const double width = W * height / H;
  // A frame that does not fit a 32-bit rectangle, as a very flat sheet would give, yields no
  // picture.
  if (!(width < INT32_MAX) || !(height < INT32_MAX)) return std::nullopt;
  units.frame = {0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  units.scale = units.b / H;
  units.originY = std::min(units.b, kMaxOriginY);
  return units;
}

void FitToSheet(const BoundingBox& sheet, int& width, int& height) {
  const double W = sheet.max.x - sheet.min.x, H = sheet.max.y - sheet.min.y;
  // Keeps the sheet's proportions by shrinking one side: for 210 by 297 in 1000 by 600, 210*600 <
  // 297*1000, so width becomes 210/297*600 = 424 and height stays 600. Neither side ever grows,
  // and each stays at least 1.
  if (W * height >= H * width) height = static_cast<int>(H / W * width);
  else width = static_cast<int>(W / H * height);
  width = std::max(width, 1);
  height = std::max(height, 1);
}

std::optional<PictureFrame> PictureFrameOf(DrawingWindow& window, PictureUse use) {
  if (!window.shownBlock) return std::nullopt;
  PictureFrame frame;
  frame.sheet = window.Sheet();
  int factor = 0;
  const int clientHeight = PictureHeight(window.GetHandle(), factor);
  const std::optional<MetafileUnits> units = MetafileUnitsFor(factor, clientHeight, frame.sheet);
  if (!units) return std::nullopt;
  frame.units = *units;
  frame.comment = Comment(window.GetHandle());
  // The file takes the window's page filter and its file fill setting; the clipboard copy passes a
  // null page and its own fill setting.
  frame.allFills = use == PictureUse::File ? window.emfAllToFile : window.emfAllToClipboard;
  frame.page = use == PictureUse::File ? window.pageFilter : nullptr;
  frame.coordSystem = window.coordSystem;
  return frame;
}

HENHMETAFILE DrawPicture(const PictureFrame& frame, XBlock& shown, ObjectSupervisor* supervisor,
                         const char* fileName) {
  // The metafile's device is the screen, as a window's context would give.
  static const char kDescription[] = "vexaCAD 2.5+\0EMF Export\0";
  // A null file name gives a metafile in memory; the description holds two NUL-ended strings, the
  // application-name and picture-name form CreateEnhMetaFile expects.
  HDC dc = CreateEnhMetaFileA(nullptr, fileName, &frame.units.frame, kDescription);
  if (!dc) return nullptr;
  SetEnhMetaFileUnit(dc, kPictureUnitMillimetres);
  GdiComment(dc, static_cast<UINT>(frame.comment.size()), frame.comment.data());
  {
    DrawingView view(&shown);
    view.SetSupervisor(supervisor);
    SetUpPictureView(view, frame.sheet, frame.units.scale, frame.units.originY, frame.page);
    owl::TDC picture(dc);
    VirtCoordSystem coordSystem = frame.coordSystem;
    DrawEnv env(&view, &picture, &coordSystem, frame.allFills ? DrawMode::Picture : DrawMode::PictureSolidHatches);
    shown.Draw(env);
  }
  return CloseEnhMetaFile(dc);
}

HENHMETAFILE MetafilePicture(DrawingWindow& window, PictureUse use, const char* fileName) {
  const std::optional<PictureFrame> frame = PictureFrameOf(window, use);
  // Null when there is no frame or the metafile cannot be made; otherwise the caller owns the
  // handle and deletes it, as WriteEnhMetafile does.
  return frame ? DrawPicture(*frame, *window.shownBlock, window.GetSupervisor(), fileName) : nullptr;
}

bool DrawingWindow::WriteEnhMetafile(const char* fileName) {
  if (!IsPicturableSheet(Sheet())) {
    ShowSheetError(GetHandle());
    return false;
  }
  platform::FileReplacement replacement(fileName);
  // Cleared so that a value left after a failed draw belongs to this export.
  errno = 0;
  HENHMETAFILE picture = replacement.IsReady() ? MetafilePicture(*this, PictureUse::File, replacement.TempPath().c_str()) : nullptr;
  // Until a picture exists, the error is errno from drawing, or the replacement's own error when
  // it could not even start.
  int error = replacement.IsReady() ? errno : replacement.Error();
  const bool written = picture && replacement.Commit();
  if (picture) {
    // Deleting the handle leaves the file on disk; the reported error is then the replacement's,
    // from Commit.
    DeleteEnhMetaFile(picture);
    error = replacement.Error();
  }
  if (!written) ShowExportError(GetHandle(), fileName, error);
  return written;
}

bool DrawingWindow::WriteBitmap(const char* fileName) {
  const BoundingBox sheet = Sheet();
  if (!shownBlock || !IsPicturableSheet(sheet)) {
    ShowSheetError(GetHandle());
    return false;
  }
  RECT client{};
  GetClientRect(GetHandle(), &client);
  int width = client.right, height = client.bottom;
  // A client area under 3 pixels either way starts from 10 by 10 instead.
  if (width < 3 || height < 3) width = height = 10;
  FitToSheet(sheet, width, height);
  // Cancelling the prompt ends the export without any message; with no prompt installed the fitted
  // size is used as it is.
  if (BitmapSizePrompt* prompt = GetBitmapSizePrompt(); prompt && !prompt->Ask(width, height)) return false;
  if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
      int64_t{width} * height > kMaxBitmapPixels) {
    ::MessageBox(nullptr, "Fatal error - extensions not integer. \nCanceling...", nullptr, MB_OK);
    return false;
  }
  // Fitting again after the checks only shrinks a side, so the size stays within the limits just
  // checked.
  FitToSheet(sheet, width, height);

  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, with row 0 at the top.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool written = false;
  int error = 0;
  if (bitmap) {
    HGDIOBJ previous = SelectObject(dc, bitmap);
    // A new bitmap is white; nothing else is painted under the drawing.
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    {
      DrawingView view(shownBlock);
      view.SetSupervisor(GetSupervisor());
      const double W = sheet.max.x - sheet.min.x;
      // Pixels per sheet unit come from the width alone, as FitToSheet made both sides agree.
      SetUpPictureView(view, sheet, width / W, std::min(height, kMaxBitmapOriginY), pageFilter);
      // A default-constructed coordinate system, unlike the metafile, which takes the window's.
      VirtCoordSystem identity;
      owl::TDC picture(dc);
      DrawEnv env(&view, &picture, &identity, DrawMode::Normal);
      shownBlock->Draw(env);
    }
    // The bitmap is taken out of the DC before BitmapFileBytes reads it.
    SelectObject(dc, previous);
    const std::vector<unsigned char> bytes = BitmapFileBytes(bitmap);
    platform::FileReplacement replacement(fileName);
    error = replacement.Error();
    // With no bytes or no temporary file nothing is written, and the message shows the
    // replacement's error, if any.
    if (replacement.IsReady() && !bytes.empty()) {
      if (std::FILE* file = std::fopen(platform::HostPath(replacement.TempPath()).c_str(), "wb")) {
        const bool complete = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        const bool closed = std::fclose(file) == 0;
        // A short write or a failing close reports errno; after a clean write, a failed Commit
        // reports the replacement's error.
        error = complete && closed ? 0 : errno;
        written = complete && closed && replacement.Commit();
        if (complete && closed && !written) error = replacement.Error();
      } else {
        error = errno;
      }
    }
    DeleteObject(bitmap);
  }
  DeleteDC(dc);
  if (!written) ShowExportError(GetHandle(), fileName, error);
  return written;
}

void DrawingWindow::SaveAsPicture() {
  static const char kFilter[] = "Windows Enhanced Metafiles(*.emf)\0*.emf\0Windows Bitmaps(*.bmp)\0*.bmp\0";
  char file[MAX_PATH * 4] = {};
  const Vexa::String title(483, "Shrani kot");
  OPENFILENAME ofn;
  ofn.hwndOwner = GetHandle();
  ofn.lpstrFilter = kFilter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrTitle = title.CStr();
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  ofn.lpstrDefExt = "emf";
  // The dialog adds the chosen kind's extension to a name without one.
  if (!GetSaveFileName(&ofn)) return;
  // Filter index 1 is the metafile entry; any other choice writes a bitmap.
  if (ofn.nFilterIndex == 1) WriteEnhMetafile(file);
  else WriteBitmap(file);
}
