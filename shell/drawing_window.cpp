/*
 * Drives one drawing's view: the mapping from a world box to the client area through zoom, resize
 * and scroll, painting the shown block inside a red sheet frame, and marking objects by click or
 * rubber band. Mapping changes first erase overlays with UM_FEEDBACK_ERASE, then set reRender or
 * resize and post CM_VIEW_REFRESH instead of painting at once. Marking draws straight onto the
 * back bitmap through BackBitmapEnv, in the selection colour to mark and without override or in
 * the background colour to unmark. A gesture runs from press through moves to release or capture
 * change, holding capture and the auto-mark timer until EndGesture.
 */
#include "shell/drawing_window.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "model/blocks/x_block.h"
#include "model/ini_file.h"
#include "model/objects/display_list.h"
#include "platform/owl/application.h"
#include "platform/owl/frame_window.h"
#include "platform/owl/gdi_objects.h"
#include "platform/owl/window_dc.h"
#include "platform/win/winctrl.h"
#include "shell/command.h"
#include "shell/live_set.h"
#include "shell/program_messages.h"
#include "shell/wait_for_many.h"
#include "shell/zoom_eh.h"

using Vexa::IniReadInt;
using Vexa::IniReadLong;

// The world point where a drag on an object began; it is set just before CM_EDIT_MOVE is posted.
std::unique_ptr<VPt> PendingMovePoint;

namespace {

// Largest screen distance, in pixels, at which PickAt still returns the nearest object.
constexpr double PickPixels = 16.0;
// A press becomes a band once the mouse moves more than this many pixels on either axis.
constexpr int BandThreshold = 7;

// Rejects zero, negatives, NaN and infinities, so an unusable ratio never becomes the scale.
bool FinitePositive(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

// Without a back bitmap the environment gets a null DC; env_ points into dc_, so the DC must live
// as long as the environment is used.
BackBitmapEnv::BackBitmapEnv(DrawingView& view, owl::TColor color) {
  owl::TBitmap* bitmap = view.GetBackBitmap();
  if (bitmap) dc_.emplace(*bitmap);
  env_.emplace(&view, dc_ ? &*dc_ : nullptr, &view.coordSystem, color);
}

DEFINE_RESPONSE_TABLE1(DrawingWindow, DrawingWindowView)
  EV_WM_SIZE,
  EV_MESSAGE(WM_HSCROLL, EvHScroll),
  EV_MESSAGE(WM_VSCROLL, EvVScroll),
  EV_WM_LBUTTONDOWN,
  EV_WM_LBUTTONUP,
  EV_WM_MOUSEMOVE,
  EV_WM_CAPTURECHANGED,
  EV_MESSAGE(UM_FEEDBACK_RESET, UmFeedbackReset),
  EV_COMMAND(CM_EDIT_COPY, CmEditCopy),
  EV_COMMAND(CM_EDIT_CUT, CmEditCut),
  EV_COMMAND(CM_EDIT_PASTE, CmEditPaste),
  EV_COMMAND_ENABLE(CM_EDIT_PASTE, CePaste),
END_RESPONSE_TABLE;

DrawingWindow::DrawingWindow(owl::TWindow* parent, XBlock* shownBlock)
    : DrawingWindowView(parent, shownBlock),
      selectedColor(static_cast<COLORREF>(IniReadLong("Colors", "selected", 0))),
      emfAllToFile(IniReadInt("Defaults", "OutputAllToEmfFile", 1) != 0),
      emfAllToClipboard(IniReadInt("Defaults", "OutputAllToEmfClipboard", 1) != 0) {
  Attr.Style |= WS_HSCROLL | WS_VSCROLL;
  // Without a settings file both colours are black: marked objects, a new
  // object among them, would not show at all.
  if (static_cast<COLORREF>(selectedColor) == BackgroundRGB())
    selectedColor = BackgroundRGB() == RGB(255, 0, 0) ? owl::TColor(0, 0, 255) : owl::TColor(255, 0, 0);
  // Registered in LiveSet<DrawingWindow> for the window's lifetime; the destructor takes it out
  // again.
  LiveSet<DrawingWindow>::Add(this);
}

DrawingWindow::~DrawingWindow() { LiveSet<DrawingWindow>::Remove(this); }

// Without a shown block the sheet is a default-constructed box.
BoundingBox DrawingWindow::Sheet() const { return shownBlock ? shownBlock->extent : BoundingBox(); }

void DrawingWindow::SetupWindow() {
  DrawingWindowView::SetupWindow();
  RECT client{};
  GetClientRect(GetHandle(), &client);
  // Here the rectangle is the full client area; EvSize later takes one pixel off its width.
  windowRect = owl::TRect(0, 0, client.right, client.bottom);
  reRender = resize = true;
  if (shownBlock) {
    ZoomTo(Sheet());
    // The fit shrinks the rectangle to the sheet's shape; the picture still
    // covers the whole client area.
    windowRect = owl::TRect(0, 0, client.right, client.bottom);
    // Screen y grows downwards, so world y is anchored at the bottom edge of the client area.
    origin.y = windowRect.bottom;
  }
}

void DrawingWindow::EvSize(UINT, const owl::TSize& size) {
  // A minimised window has no client area: the mapping stays as it was.
  if (!shownBlock || size.cx <= 0 || size.cy <= 0) return;
  RECT client{};
  GetClientRect(GetHandle(), &client);
  // A client area of one pixel width or less is skipped too, because the rectangle below takes one
  // pixel off the width.
  if (client.right <= 1 || client.bottom <= 0) return;
  // Overlays are erased while their old screen positions are still valid under the old mapping.
  SendMessage(UM_FEEDBACK_ERASE);
  windowRect = owl::TRect(0, 0, client.right - 1, client.bottom);
  reRender = resize = true;
  UpdateScrollBars();
  origin.y = windowRect.Height();
  const double width = windowRect.Width();
  const double height = windowRect.Height();
  // world.max follows from window size and scale: 800 pixels at scale 0.5 give 1600 world units. A
  // scale near zero or not finite gives a fixed 1000000-unit square instead.
  if (std::fabs(scale) > 1e-100 && std::isfinite(scale)) {
    world.max = VPt(world.min.x + width / scale, world.min.y + height / scale);
  } else {
    world.max = VPt(world.min.x + 1000000, world.min.y + 1000000);
  }
  // Fit-whole mode takes the smaller of the two axis ratios so that the whole sheet fits. For
  // example, 800x600 pixels over a 1600x600 sheet give 0.5 by width and 1 by height, so the scale
  // becomes 0.5.
  if (fitWhole) {
    BoundingBox& sheet = shownBlock->extent;
    // A sheet of zero or NaN width or height is widened to 1500000 by 1000000 so the ratios stay
    // finite; this writes into the block's own extent.
    if (!(std::fabs(sheet.max.x - sheet.min.x) > 1e-100)) sheet.max.x = sheet.min.x + 1500000;
    if (!(std::fabs(sheet.max.y - sheet.min.y) > 1e-100)) sheet.max.y = sheet.min.y + 1000000;
    const double byWidth = width / (sheet.max.x - sheet.min.x);
    const double byHeight = height / (sheet.max.y - sheet.min.y);
    const double fitted = byHeight >= byWidth ? byWidth : byHeight;
    if (FinitePositive(fitted)) scale = fitted;
    world.max = VPt(world.min.x + width / scale, world.min.y + height / scale);
  } else {
    // Otherwise the scale stays, and the box is only pushed back inside the sheet on both axes
    // (mask 3).
    ClampToDrawing(3);
  }
  PostMessage(WM_COMMAND, CM_VIEW_REFRESH);
}

void DrawingWindow::UpdateScrollBars() {
  if (!GetHandle()) return;
  // Scroll bars show only on an axis where the sheet at the current scale is larger than the
  // window; fit-whole mode shows none.
  if (fitWhole || !shownBlock) {
    ShowScrollBar(GetHandle(), SB_BOTH, FALSE);
    return;
  }
  const BoundingBox sheet = Sheet();
  ShowScrollBar(GetHandle(), SB_HORZ, windowRect.Width() < (sheet.max.x - sheet.min.x) * scale);
  ShowScrollBar(GetHandle(), SB_VERT, windowRect.Height() < (sheet.max.y - sheet.min.y) * scale);
}

// axes is a bit mask, 1 for x and 2 for y. On each chosen axis the world box is shifted without
// resizing to lie inside the sheet, and the thumb is set from the box's place in the free room.
void DrawingWindow::ClampToDrawing(int axes) {
  if (!shownBlock) return;
  const BoundingBox sheet = Sheet();
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axes & (axis == 0 ? 1 : 2))) continue;
    const bool x = axis == 0;
    double& wMin = x ? world.min.x : world.min.y;
    double& wMax = x ? world.max.x : world.max.y;
    const double sMin = x ? sheet.min.x : sheet.min.y;
    const double sMax = x ? sheet.max.x : sheet.max.y;
    const int windowExtent = x ? windowRect.Width() : windowRect.Height();
    // A sheet that fits in the window on this axis leaves the box and thumb alone.
    if (!(windowExtent < (sMax - sMin) * scale)) continue;
    if (sMin > wMin) {
      const double d = sMin - wMin;
      wMin += d;
      wMax += d;
    }
    if (wMax > sMax) {
      const double d = wMax - sMax;
      wMin -= d;
      wMax -= d;
    }
    const double free = (sMax - sMin) - (wMax - wMin);
    if (free > 0 && GetHandle()) {
      int m = 0, M = 100;
      GetScrollRange(GetHandle(), x ? SB_HORZ : SB_VERT, &m, &M);
      // part runs from 0 at the sheet's low edge to 1 at its high edge; the vertical thumb is
      // inverted because the top of the bar is the largest y. With range 0..100 and part 0.25, the
      // horizontal thumb is 25 and the vertical one 75.
      const double part = (wMin - sMin) / free;
      const int thumb = x ? static_cast<int>((M - m) * part) : static_cast<int>(M - (M - m) * part);
      SetScrollPos(GetHandle(), x ? SB_HORZ : SB_VERT, thumb, TRUE);
    }
  }
}

LRESULT DrawingWindow::EvHScroll(WPARAM wParam, LPARAM) {
  Scroll(true, LOWORD(wParam), HIWORD(wParam));
  return 0;
}

LRESULT DrawingWindow::EvVScroll(WPARAM wParam, LPARAM) {
  Scroll(false, LOWORD(wParam), HIWORD(wParam));
  return 0;
}

void DrawingWindow::Scroll(bool horizontal, UINT code, UINT thumb) {
  if (!shownBlock) return;
  const int bar = horizontal ? SB_HORZ : SB_VERT;
  int m = 0, M = 100;
  GetScrollRange(GetHandle(), bar, &m, &M);
  // At either end of the range, line and page moves toward that end do nothing.
  const int p = GetScrollPos(GetHandle(), bar);
  // SB_LINELEFT = SB_LINEUP and so on: the codes are shared.
  const double extent = horizontal ? world.max.x - world.min.x : world.max.y - world.min.y;
  const double towardsMin = horizontal ? -1.0 : 1.0;  // vertical: up is larger y
  double shift = 0;
  switch (code) {
    case SB_LINEUP:
      if (p == m) return;
      // A line moves a tenth of the visible extent and a page nine tenths; towardsMin flips the
      // sign for y so that "up" shows larger y.
      shift = 0.1 * extent * towardsMin;
      break;
    case SB_LINEDOWN:
      if (p == M) return;
      shift = -0.1 * extent * towardsMin;
      break;
    case SB_PAGEUP:
      if (p == m) return;
      shift = 0.9 * extent * towardsMin;
      break;
    case SB_PAGEDOWN:
      if (p == M) return;
      shift = -0.9 * extent * towardsMin;
      break;
    case SB_THUMBPOSITION: {
      // A thumb already at the position changes nothing, and an empty range is skipped because it
      // would divide by zero below.
      if (static_cast<int>(thumb) == p || M == m) return;
      // Overlays are erased where they were drawn, before the mapping moves.
      SendMessage(UM_FEEDBACK_ERASE);
      const BoundingBox sheet = Sheet();
      if (horizontal) {
        // The thumb maps linearly onto the sheet's free room: with range 0..100, thumb 40 puts the
        // left edge 40% of (sheet width minus visible width) in from the sheet's left. For y the
        // thumb counts from the top, hence M - thumb.
        world.min.x = sheet.min.x + (sheet.max.x - sheet.min.x - extent) * static_cast<int>(thumb) / (M - m);
        world.max.x = world.min.x + extent;
      } else {
        world.min.y = sheet.min.y + (sheet.max.y - sheet.min.y - extent) * (M - static_cast<int>(thumb)) / (M - m);
        world.max.y = world.min.y + extent;
      }
      break;
    }
    default:
      return;
  }
  // A thumb drag has erased already and keeps a shift of zero, so the additions below leave its
  // new box unchanged.
  if (code != SB_THUMBPOSITION) SendMessage(UM_FEEDBACK_ERASE);
  if (horizontal) {
    world.min.x += shift;
    world.max.x += shift;
  } else {
    world.min.y += shift;
    world.max.y += shift;
  }
  // Only the scrolled axis is clamped, which also moves that thumb to the new position.
  ClampToDrawing(horizontal ? 1 : 2);
  reRender = true;
  PostMessage(WM_COMMAND, CM_VIEW_REFRESH);
}

void DrawingWindow::ZoomToBox(const BoundingBox& box) {
  RECT client{};
  if (GetHandle()) GetClientRect(GetHandle(), &client);
  const double W = client.right;
  const double H = client.bottom;
  // With no window size or no shown block there is no mapping; an empty, inverted or non-finite
  // box is ignored as well.
  if (!shownBlock || W <= 0 || H <= 0) return;
  if (!FinitePositive(box.max.x - box.min.x) || !FinitePositive(box.max.y - box.min.y) ||
      !std::isfinite(box.min.x) || !std::isfinite(box.min.y)) {
    return;
  }
  SendMessage(UM_FEEDBACK_ERASE);
  world = box;
  // max_zoom_factor limits zooming in: the box is widened to at least 1/n of the sheet on each
  // axis. With n 16 on a 1600-wide sheet, at least 100 units stay visible; zero or missing means
  // 16.
  int n = IniReadInt("Defaults", "max_zoom_factor", 0);
  if (n <= 0) n = 16;
  const BoundingBox sheet = Sheet();
  if (sheet.max.x - sheet.min.x > (world.max.x - world.min.x) * n) world.max.x = world.min.x + (sheet.max.x - sheet.min.x) / n;
  if (sheet.max.y - sheet.min.y > (world.max.y - world.min.y) * n) world.max.y = world.min.y + (sheet.max.y - sheet.min.y) / n;
  // An explicit box leaves fit-whole mode, so later resizes keep this scale.
  fitWhole = false;
  const double byWidth = W / (world.max.x - world.min.x);
  const double byHeight = H / (world.max.y - world.min.y);
  const double fitted = byHeight >= byWidth ? byWidth : byHeight;
  if (FinitePositive(fitted)) scale = fitted;
  // One scale serves both axes, so the box grows on the axis with room to spare until it fills the
  // client area.
  world.max = VPt(world.min.x + W / scale, world.min.y + H / scale);
  // A box that ends past the sheet's high edge while starting inside its low edge moves back by
  // the smaller overshoot, so it never crosses the low edge.
  for (int axis = 0; axis < 2; ++axis) {
    double& wMin = axis == 0 ? world.min.x : world.min.y;
    double& wMax = axis == 0 ? world.max.x : world.max.y;
    const double overMax = wMax - (axis == 0 ? sheet.max.x : sheet.max.y);
    const double overMin = wMin - (axis == 0 ? sheet.min.x : sheet.min.y);
    if (overMax > 0 && overMin > 0) {
      const double d = std::min(overMax, overMin);
      wMin -= d;
      wMax -= d;
    }
  }
  UpdateScrollBars();
  reRender = resize = true;
  PostMessage(WM_COMMAND, CM_VIEW_REFRESH);
}

void DrawingWindow::ZoomWhole() {
  fitWhole = true;
  if (!shownBlock) return;
  // The box is anchored at the sheet's low corner, and EvSize, given the current client size, does
  // the fitting.
  world.min = Sheet().min;
  RECT client{};
  GetClientRect(GetHandle(), &client);
  EvSize(SIZE_RESTORED, owl::TSize(client.right, client.bottom));
}

void DrawingWindow::ZoomByFactor(double factor) {
  // The factor must be positive and finite; anything else leaves the view unchanged.
  if (!(factor > 0) || !std::isfinite(factor)) return;
  BoundingBox box = world;
  // For factors up to 1, the box starts from the view cut to the sheet, so margins outside the
  // sheet are not enlarged.
  if (factor <= 1) {
    const BoundingBox sheet = Sheet();
    box = BoundingBox(VPt(std::max(world.min.x, sheet.min.x), std::max(world.min.y, sheet.min.y)),
                      VPt(std::min(world.max.x, sheet.max.x), std::min(world.max.y, sheet.max.y)));
  }
  const double width = (box.max.x - box.min.x) / factor;
  const double height = (box.max.y - box.min.y) / factor;
  // The new box keeps the old centre: a box from 0 to 1000 and factor 2 give one from 250 to 750.
  box.min = VPt((box.max.x + box.min.x - width) * 0.5, (box.max.y + box.min.y - height) * 0.5);
  box.max = VPt(box.min.x + width, box.min.y + height);
  ZoomToBox(box);
}

void DrawingWindow::CmZoomWindow() {
  // F4 again starts the zoom afresh instead of stacking a second one.
  if (ZoomEH* running = ZoomEH::RunningIn(*this)) running->Cancel();
  new ZoomEH(*this);
}

// A missing setting reads as 0, which ZoomByFactor ignores.
void DrawingWindow::CmZoomIn() { ZoomByFactor(Vexa::IniReadDouble("Defaults", "zoom_in_factor", 0)); }

void DrawingWindow::CmZoomOut() { ZoomByFactor(Vexa::IniReadDouble("Defaults", "zoom_out_factor", 0)); }

void DrawingWindow::RenderPicture(owl::TDC& dc) {
  if (!shownBlock) return;
  const BoundingBox sheet = Sheet();
  const owl::TPoint a = WorldToScreen(sheet.min);
  const owl::TPoint b = WorldToScreen(sheet.max);
  // The sheet frame is a one-pixel red rectangle through the sheet's corners mapped to screen; the
  // block is drawn over it afterwards.
  owl::TPen red(owl::TColor(255, 0, 0), 1);
  dc.SelectObject(red);
  dc.MoveTo(a.x, a.y);
  dc.LineTo(b.x, a.y);
  dc.LineTo(b.x, b.y);
  dc.LineTo(a.x, b.y);
  dc.LineTo(a.x, a.y);
  dc.RestorePen();
  DrawEnv env(this, &dc, &coordSystem, DrawMode::Normal);
  shownBlock->Draw(env);
}

void DrawingWindow::Paint(owl::TDC& dc, bool, owl::TRect&) {
  if (!shownBlock) return;
  dc.SetBkColor(BackgroundRGB());
  RenderPicture(dc);
  // The band, drawn by inverting pixels, is drawn again over the fresh picture.
  SendMessage(UM_FEEDBACK_RESET);
}

LRESULT DrawingWindow::UmFeedbackReset(WPARAM, LPARAM) {
  ResetFeedback();
  return 1;
}

void DrawingWindow::ResetFeedback() {
  if (bandShown) DrawBand();
}

// ---- Marking ---------------------------------------------------------------

bool DrawingWindow::InPage(const DObject& object) const {
  // Without a page filter every object counts as on the page.
  return !pageFilter || DBlock::InGroup(object, pageFilter);
}

DObject* DrawingWindow::NearestAt(const owl::TPoint& point, double& pixels) const {
  // DBL_MAX when nothing is found; otherwise the world distance is turned into pixels by
  // multiplying by scale.
  pixels = DBL_MAX;
  if (!shownBlock) return nullptr;
  double distance = 0;
  DObject* nearest = shownBlock->FindNearest(coordSystem, ScreenToWorld(point), distance, nullptr, Nesting::Members,
                                             pageFilter, FrozenMembers::Skip);
  if (nearest) pixels = distance * scale;
  return nearest;
}

DObject* DrawingWindow::PickAt(const owl::TPoint& point, double* pixels) const {
  double distance = 0;
  DObject* nearest = NearestAt(point, distance);
  if (pixels) *pixels = distance;
  // Returns the nearest object only within 16 pixels; pixels, when given, receives the distance
  // even on a miss.
  return nearest && distance < PickPixels ? nearest : nullptr;
}

void DrawingWindow::SetMarked(DrawEnv& env, DObject* object, bool toggle) {
  // Toggling a marked object unmarks it and redraws it without colour override, in its own colour.
  // Otherwise the object is appended and drawn in whatever override the environment carries.
  if (toggle && marked.Contains(object)) {
    marked.Remove(object);
    // The swap returns the previous override so it can be put back after this one drawing.
    const DrawEnv::ColorOverride saved = env.RestoreColorOverride({});
    object->Draw(env);
    env.RestoreColorOverride(saved);
    return;
  }
  marked.Append(object);
  object->Draw(env);
}

void DrawingWindow::ClearSelection(DrawEnv& env) {
  // background keeps the caller's override from entry; it is used to draw invisible objects away
  // and is restored at the end.
  const DrawEnv::ColorOverride background = env.RestoreColorOverride({});
  // Each run of objects drawn alike (visible ones in their own colours,
  // the others in the background colour) in one pass of a list, in marking
  // order: the pixels of drawing each in turn.
  std::vector<DObject*> run;
  bool runVisible = true;
  const auto drawRun = [&] {
    if (run.empty()) return;
    env.RestoreColorOverride(runVisible ? DrawEnv::ColorOverride{} : background);
    DisplayList(run).DrawObjects(env);
    run.clear();
  };
  // A change of visibility closes the current run: visible, visible, hidden, visible gives three
  // passes.
  for (MarkedObject* m = marked.Head(); m; m = m->Next()) {
    const bool visible = m->object->IsVisible();
    if (visible != runVisible) {
      drawRun();
      runVisible = visible;
    }
    run.push_back(m->object);
  }
  drawRun();
  env.RestoreColorOverride(background);
  // The marks are dropped only after every marked object has been redrawn.
  marked.Flush();
}

bool DrawingWindow::Unmark(DObject* object) {
  // Unmarking a single object repaints the whole window rather than redrawing just that object.
  if (!marked.Contains(object)) return false;
  marked.Remove(object);
  reRender = true;
  Invalidate(true);
  return true;
}

void DrawingWindow::CmSelectAll() {
  if (IsLocked() || !shownBlock) return;
  // WaitForMany lasts for the whole fill and is sized by the member count.
  const WaitForMany wait(static_cast<size_t>(shownBlock->Count()));
  std::vector<DObject*> shown;
  shown.reserve(static_cast<size_t>(shownBlock->Count()));
  for (DObject* member = shownBlock->First(); member; member = member->Next()) {
    // Only visible members on the current page are marked.
    if (member->IsVisible() && InPage(*member)) shown.push_back(member);
  }
  marked.Refill(shown.size());
  marked.AppendAll(shown);
  // Every object the picture shows is marked now, and a new picture draws
  // each of them in the selection colour: the same pixels as drawing each
  // one over the old picture, in one pass instead of one per object.
  reRender = true;
  PictureChanged();
}

void DrawingWindow::DrawBand() {
  owl::TClientDC dc(GetHandle());
  // R2_NOT inverts pixels, so drawing the same rectangle twice removes it; each erase relies on
  // the band corners being unchanged since the last drawing.
  dc.SetROP2(R2_NOT);
  dc.MoveTo(bandStart.x, bandStart.y);
  dc.LineTo(bandEnd.x, bandStart.y);
  dc.LineTo(bandEnd.x, bandEnd.y);
  dc.LineTo(bandStart.x, bandEnd.y);
  dc.LineTo(bandStart.x, bandStart.y);
}

void DrawingWindow::EndGesture() {
  // Capture is released only if a press was in progress and this window still holds it.
  const bool hadButton = buttonDown;
  buttonDown = false;
  bandShown = false;
  KillTimer(GetHandle(), IDT_AUTOMARK);
  if (hadButton && GetCapture() == GetHandle()) ReleaseCapture();
}

void DrawingWindow::EvLButtonDown(UINT, const owl::TPoint& point) {
  if (IsLocked()) return;
  buttonDown = true;
  bandShown = false;
  bandStart = point;
  // Capture keeps moves and the release coming to this window even outside its area.
  SetCapture(GetHandle());
}

void DrawingWindow::EvMouseMove(UINT keys, const owl::TPoint& point) {
  if (owl::TApplication* app = GetApplication(); app && app->GetMainWindow()) {
    // The main window gets these two messages on every move, whether or not the button is down.
    app->GetMainWindow()->HandleMessage(WM_MENUSELECT, 0, 0xFFFF);
    app->GetMainWindow()->HandleMessage(WM_ENTERIDLE, 2, 0);
  }
  if (!buttonDown) return;
  // Moving a shown band: erase it at the old corner, then draw it at the new one.
  if (bandShown) {
    DrawBand();
    bandEnd = point;
    DrawBand();
    return;
  }
  // Past 7 pixels on either axis a band starts; below that the press can still end as a click.
  bandShown = std::abs(point.x - bandStart.x) > BandThreshold || std::abs(point.y - bandStart.y) > BandThreshold;
  // A drag that starts on an object becomes a move. The object is marked, with old marks cleared
  // unless Shift is held, the gesture ends, and CM_EDIT_MOVE is posted with the press point kept.
  if (bandShown && DragEnabled()) {
    if (DObject* picked = PickAt(bandStart)) {
      if (!marked.Contains(picked)) {
        if (!(keys & MK_SHIFT)) {
          BackBitmapEnv paint(*this, owl::TColor(BackgroundRGB()));
          ClearSelection(paint.Env());
          PictureChanged();
        }
        marked.Append(picked);
      }
      EndGesture();
      PendingMovePoint = std::make_unique<VPt>(ScreenToWorld(bandStart));
      PostMessage(WM_COMMAND, CM_EDIT_MOVE);
      return;
    }
  }
  // Each move with the button down sets the auto-mark timer again, to 500 ms.
  SetTimer(GetHandle(), IDT_AUTOMARK, 500, nullptr);
  // The band is drawn here only once, when the threshold is first passed; later moves take the
  // branch above.
  if (bandShown) {
    bandEnd = point;
    DrawBand();
  }
}

void DrawingWindow::EvLButtonUp(UINT keys, const owl::TPoint& point) {
  if (!buttonDown) return;
  const bool shift = (keys & MK_SHIFT) != 0;
  // The band's last drawing is erased before its final corner is taken and marked.
  if (bandShown) {
    DrawBand();
    bandEnd = point;
    MarkBand(shift);
  } else {
    BackBitmapEnv paint(*this, owl::TColor(BackgroundRGB()));
    if (!shift) ClearSelection(paint.Env());
    paint.Env().SetColorOverride(selectedColor);
    // A click toggles the object under it; without Shift it first clears every mark, so a click on
    // empty space only clears.
    if (DObject* picked = PickAt(point)) SetMarked(paint.Env(), picked, true);
  }
  // PictureChanged runs for band and click alike, before the gesture state is reset.
  PictureChanged();
  EndGesture();
}

void DrawingWindow::MarkBand(bool shift) {
  BackBitmapEnv paint(*this, owl::TColor(BackgroundRGB()));
  if (!shift) ClearSelection(paint.Env());
  paint.Env().SetColorOverride(selectedColor);
  if (!shownBlock) return;
  const VPt a = ScreenToWorld(bandStart);
  const VPt b = ScreenToWorld(bandEnd);
  // The corners come in any order and y flips between screen and world, so the box takes min and
  // max per axis.
  const BoundingBox box(VPt(std::min(a.x, b.x), std::min(a.y, b.y)), VPt(std::max(a.x, b.x), std::max(a.y, b.y)));
  std::vector<DObject*> already;
  std::vector<DObject*> fresh;
  shownBlock->ForEachMayMeet(coordSystem, box, [&](DObject& member) {
    if (!InPage(member)) return;
    // Candidates must be on the page, visible, not frozen, and pass IsInRect for the box.
    if (!member.IsVisible() || member.IsFrozen() || !member.IsInRect(coordSystem, box)) return;
    (member.IsMarked() ? already : fresh).push_back(&member);
  });
  // A band over only marked objects unmarks them all; if it holds any new object, only the new
  // ones are marked and the old marks stay.
  if (fresh.empty()) {
    for (DObject* object : already) SetMarked(paint.Env(), object, true);
  }
  for (DObject* object : fresh) SetMarked(paint.Env(), object, false);
}

LRESULT DrawingWindow::EvCaptureChanged(WPARAM, LPARAM lParam) {
  // Another window took the mouse in the middle of a gesture: the band goes
  // and the gesture ends without marking.
  if (buttonDown && reinterpret_cast<HWND>(lParam) != GetHandle()) {
    // The band is erased while its corners are still known; capture is not released, because it
    // has already moved elsewhere.
    if (bandShown) DrawBand();
    buttonDown = false;
    bandShown = false;
    KillTimer(GetHandle(), IDT_AUTOMARK);
  }
  return 0;
}

bool DrawingWindow::CommandRunning() const {
  // Looking changes no handler; the list is only reachable unconst.
  const CEventHandler* handler = const_cast<DrawingWindow*>(this)->Handlers().Head();
  // Only an active handler that is a Command counts; other active handlers do not.
  for (; handler; handler = handler->Next())
    if (handler->IsActive() && dynamic_cast<const Command*>(handler)) return true;
  return false;
}
