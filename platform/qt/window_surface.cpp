// Device contexts on windows: they draw into the window's screen image.
#include <QPainter>

#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/win/gdi/bitmap_surface.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/region.h"

namespace platform::qt {
namespace {

// Finds the window on every call: a context may outlive its window, and
// the image is replaced when the window is resized.
class WindowSurface final : public gdi::RasterSurface {
 public:
  // image: the window's screen, or the pixels of its drawn caption.
  explicit WindowSurface(HWND hwnd, QImage Window::*image = &Window::screen) : hwnd_(hwnd), image_(image) {}
  gdi::DeviceCaps Caps() const override { return gdi::ScreenCaps(); }

 protected:
  gdi::PixelBuffer Target() override {
    gdi::PixelBuffer pixels;
    Window* window = WindowSystem::Get().Find(hwnd_);
    if (!window || (window->*image_).isNull()) return pixels;
    QImage& image = window->*image_;
    // What is drawn shows without waiting for the context to be released,
    // as the program may keep one across many messages.
    if (window->peer) window->peer->ShowDrawing();
    pixels.top = reinterpret_cast<uint32_t*>(image.bits());
    pixels.width = image.width();
    pixels.height = image.height();
    pixels.stride = image.bytesPerLine() / 4;
    pixels.alpha = 0xFF000000;
    return pixels;
  }

 private:
  HWND hwnd_;
  QImage Window::*image_;
};

}  // namespace

void WindowSystem::FitScreen(Window& window) {
  QSize size(window.ClientWidth(), window.ClientHeight());
  if (!window.screen.isNull() && window.screen.size() == size) return;
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (!window.screen.isNull()) QPainter(&image).drawImage(0, 0, window.screen);
  window.screen = std::move(image);
}

HDC CreateFrameDC(Window& window) {
  const QSize size(std::max(window.Width(), 0), std::max(window.Height(), 0) + window.captionHeight);
  if (window.frame.size() != size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::lightGray);
    if (!window.frame.isNull()) QPainter(&image).drawImage(0, 0, window.frame);
    window.frame = std::move(image);
  }
  return gdi::CreateSurfaceDC(std::make_unique<WindowSurface>(window.handle, &Window::frame));
}

HDC WindowSystem::CreateWindowDC(Window& window, const QRegion* clip) {
  FitScreen(window);
  HDC dc = gdi::CreateSurfaceDC(std::make_unique<WindowSurface>(window.handle));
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
