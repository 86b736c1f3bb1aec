// Device contexts on windows: they draw into the window's screen image.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/win/gdi/bitmap_surface.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/region.h"

namespace platform::qt {
namespace {

// Finds the window on every call, a context may outlive its window and the
// image is replaced when the window is resized; in a drawing pass, once
// for the pass unless the window system freed or refitted a window since.
class WindowSurface final : public gdi::RasterSurface {
 public:
  // image: the window's screen, or the pixels of its drawn caption; origin:
  // the point of the window its first pixel shows.
  explicit WindowSurface(HWND hwnd, QImage Window::*image = &Window::screen,
                         QPoint Window::*origin = &Window::screenOrigin)
      : hwnd_(hwnd), image_(image), origin_(origin) {}
  gdi::DeviceCaps Caps() const override { return gdi::ScreenCaps(); }
  bool OnScreen() const { return image_ == &Window::screen; }
  // A released context taken again, for another window perhaps.
  void Retarget(HWND hwnd) {
    hwnd_ = hwnd;
    passes_ = 0;
  }
  // Asking the size draws nothing, so it asks for no toolkit paint.
  RECT Extent() override {
    const Window* window = FindWindow();
    if (!window || (window->*image_).isNull()) return {0, 0, 0, 0};
    const QRect area(window->*origin_, (window->*image_).size());
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
  }

  // The figures of lines and outlines say where they draw, so only that
  // part of the window is shown again: a preview drawn per mouse move then
  // costs the toolkit a small repaint instead of the whole window's.
  void Line(gdi::DcState& state, POINT from, POINT to) override {
    Figure(state, Bounds(&from, 1, to), [&] { RasterSurface::Line(state, from, to); });
  }
  void Polyline(const gdi::DcState& state, const POINT* points, int count) override {
    if (count <= 0) return RasterSurface::Polyline(state, points, count);
    Figure(state, Bounds(points, count, points[0]), [&] { RasterSurface::Polyline(state, points, count); });
  }
  void Polygon(const gdi::DcState& state, const POINT* points, int count) override {
    if (count <= 0) return RasterSurface::Polygon(state, points, count);
    Figure(state, Bounds(points, count, points[0]), [&] { RasterSurface::Polygon(state, points, count); });
  }
  void Rectangle(const gdi::DcState& state, const RECT& box) override {
    Figure(state, box, [&] { RasterSurface::Rectangle(state, box); });
  }
  void Ellipse(const gdi::DcState& state, const RECT& box) override {
    Figure(state, box, [&] { RasterSurface::Ellipse(state, box); });
  }
  void Arc(const gdi::DcState& state, const RECT& box, POINT start, POINT end) override {
    Figure(state, box, [&] { RasterSurface::Arc(state, box, start, end); });
  }

  // Drawing straight into the screen tells afterwards where it drew.
  std::optional<gdi::PixelBuffer> DirectPixels() override { return Pixels(Use::Read); }
  bool ShowsDirectDrawing() const override { return true; }
  void DirectlyDrawn(const RECT& box) override {
    if (image_ == &Window::screen && AskToShow(box, 1)) return;
    ShowAll();
  }

  // What a pass draws is shown when it ends: the box of its figures, or
  // the whole window once one drew without saying where.
  void BeginPass() override {
    if (passes_++ > 0) return;
    passKnown_ = false;
    pending_ = {INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    pendingAll_ = false;
  }
  void EndPass() override {
    if (passes_ == 0 || --passes_ > 0) return;
    if (pendingAll_) {
      ShowAll();
    } else if (pending_.left <= pending_.right) {
      if (Window* window = FindWindow(); window && window->peer) ShowClientPart(*window, pending_);
    }
  }

 protected:
  gdi::PixelBuffer Target() override { return Pixels(Use::Draw); }
  // Reading the window (a blit from it) changes nothing to show.
  gdi::PixelBuffer ReadTarget() override { return Pixels(Use::Read); }

 private:
  enum class Use { Draw, Read };
  struct Box {
    int64_t left, top, right, bottom;  // inclusive
  };

  Window* FindWindow() {
    if (passes_ == 0) return WindowSystem::Get().Find(hwnd_);
    const uint64_t generation = WindowSystem::Get().SurfaceGeneration();
    if (!passKnown_ || generation != passGeneration_) {
      passWindow_ = WindowSystem::Get().Find(hwnd_);
      passGeneration_ = generation;
      passKnown_ = true;
    }
    return passWindow_;
  }
  void ShowAll() {
    if (passes_ > 0) {
      pendingAll_ = true;
      return;
    }
    Window* window = FindWindow();
    if (window && window->peer) window->peer->ShowDrawing();
  }

  gdi::PixelBuffer Pixels(Use use) {
    gdi::PixelBuffer pixels;
    Window* window = FindWindow();
    if (!window || (window->*image_).isNull()) return pixels;
    QImage& image = window->*image_;
    // What is drawn shows without waiting for the context to be released,
    // as the program may keep one across many messages; a figure whose
    // extent is known has asked for its part already.
    if (use == Use::Draw && window->peer && !figure_) ShowAll();
    pixels.top = reinterpret_cast<uint32_t*>(image.bits());
    pixels.width = image.width();
    pixels.height = image.height();
    pixels.stride = image.bytesPerLine() / 4;
    pixels.alpha = 0xFF000000;
    pixels.origin = POINT{(window->*origin_).x(), (window->*origin_).y()};
    return pixels;
  }

  static RECT Bounds(const POINT* points, int count, POINT first) {
    RECT box{first.x, first.y, first.x, first.y};
    for (int i = 0; i < count; ++i) {
      box.left = std::min(box.left, points[i].x);
      box.top = std::min(box.top, points[i].y);
      box.right = std::max(box.right, points[i].x);
      box.bottom = std::max(box.bottom, points[i].y);
    }
    return box;
  }
  // Draws a figure inside a device box: the box, widened by the pen, is
  // what the toolkit shows again, and Target() asks for nothing more.
  template <class Draw>
  void Figure(const gdi::DcState& state, const RECT& box, Draw draw) {
    figure_ = image_ == &Window::screen && AskToShow(state, box);
    draw();
    figure_ = false;
  }
  bool AskToShow(const gdi::DcState& state, const RECT& box) {
    return AskToShow(box, (state.pen.get() ? std::max(state.pen->width, 1) : 1) + 2);
  }
  bool AskToShow(const RECT& box, int margin) {
    Window* window = FindWindow();
    if (!window || !window->peer) return false;
    const Box part{int64_t{std::min(box.left, box.right)} - margin, int64_t{std::min(box.top, box.bottom)} - margin,
                   int64_t{std::max(box.left, box.right)} + margin, int64_t{std::max(box.top, box.bottom)} + margin};
    if (passes_ > 0) {
      pending_ = {std::min(pending_.left, part.left), std::min(pending_.top, part.top),
                  std::max(pending_.right, part.right), std::max(pending_.bottom, part.bottom)};
      return true;
    }
    ShowClientPart(*window, part);
    return true;
  }
  void ShowClientPart(Window& window, const Box& part) {
    const QRect client = WindowSystem::Get().ClientRect(window);
    // Wholly outside the client area: nothing to show.
    if (part.right < client.left() || part.bottom < client.top() || part.left > client.right() ||
        part.top > client.bottom())
      return;
    const QRect area = QRect(QPoint(static_cast<int>(std::max<int64_t>(part.left, client.left())),
                                    static_cast<int>(std::max<int64_t>(part.top, client.top()))),
                             QPoint(static_cast<int>(std::min<int64_t>(part.right, client.right())),
                                    static_cast<int>(std::min<int64_t>(part.bottom, client.bottom()))));
    window.peer->ShowClientDrawing(area);
  }

  HWND hwnd_;
  QImage Window::*image_;
  QPoint Window::*origin_;
  bool figure_ = false;  // the figure being drawn has asked for its part
  // The pass under way: how deep, the window found for it, and what it drew.
  int passes_ = 0;
  bool passKnown_ = false;
  Window* passWindow_ = nullptr;
  uint64_t passGeneration_ = 0;
  Box pending_{};
  bool pendingAll_ = false;
};

}  // namespace

HDC CreateFrameDC(Window& window) {
  FitFrame(window);
  return gdi::CreateSurfaceDC(std::make_unique<WindowSurface>(window.handle, &Window::frame, &Window::frameOrigin));
}

namespace {

// Contexts on window screens given back by ReleaseDC, reset to the default
// state, for the next GetDC or BeginPaint: a preview that takes a context
// per mouse move then allocates none. Owned here until the program ends.
std::vector<std::unique_ptr<gdi::DeviceContext>>& ReleasedDCs() {
  // A default state first makes the stock objects, so that they outlive
  // the contexts kept here, which hold them.
  static const gdi::DcState defaults;
  static std::vector<std::unique_ptr<gdi::DeviceContext>> released;
  return released;
}
constexpr size_t kMaxReleasedDCs = 4;

WindowSurface* ScreenSurfaceOf(HDC dc) {
  gdi::DeviceContext* context = dynamic_cast<gdi::DeviceContext*>(dc);
  auto* surface = context ? dynamic_cast<WindowSurface*>(&context->Target()) : nullptr;
  return surface && surface->OnScreen() ? surface : nullptr;
}

HDC NewScreenDC(HWND hwnd) {
  auto& released = ReleasedDCs();
  if (released.empty()) return gdi::CreateSurfaceDC(std::make_unique<WindowSurface>(hwnd));
  gdi::DeviceContext* context = released.back().release();
  released.pop_back();
  static_cast<WindowSurface&>(context->Target()).Retarget(hwnd);
  return context;
}

}  // namespace

bool KeepReleasedDC(HDC dc) {
  if (!ScreenSurfaceOf(dc)) return false;
  auto& released = ReleasedDCs();
  if (released.size() >= kMaxReleasedDCs) return false;
  if (released.capacity() < kMaxReleasedDCs) released.reserve(kMaxReleasedDCs);
  auto* context = static_cast<gdi::DeviceContext*>(dc);
  // What the program selected is let go now, as deleting the context would.
  context->Reset();
  released.emplace_back(context);
  return true;
}

HDC WindowSystem::CreateWindowDC(Window& window, const QRegion* clip) {
  FitScreen(window);
  HDC dc = NewScreenDC(window.handle);
  if (clip) {
    gdi::Region region;
    for (const QRect& r : *clip) {
      RECT rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
      region = gdi::Region::Combine(region, gdi::Region::FromRect(rect), gdi::RegionOp::Or);
    }
    gdi::DeviceContext* context = gdi::FromHandle(dc);
    context->State().clip = std::make_shared<const gdi::Region>(std::move(region));
    context->Changed(gdi::StateItem::Clip);
  }
  return dc;
}

}  // namespace platform::qt
