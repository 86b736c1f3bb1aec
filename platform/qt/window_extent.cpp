// How much of the coordinate range and of the screen a window takes: its
// rectangle stays within the 16-bit range its messages carry, a top-level
// window is no larger than the screen, and its images hold only the part of
// it that can show. So neither a layout nor a size the program computes
// makes a window take more than a screen's worth of pixels.
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/qt/window_system.h"

namespace platform::qt {
namespace {

constexpr int64_t kLowest = -32768;
constexpr int64_t kHighest = 32767;

// Every screen together: a top-level window may lie across several. The
// list is shared, not copied: a context per mouse move allocates nothing.
QRect Desktop() {
  QRect all;
  const QList<QScreen*> screens = QGuiApplication::screens();
  for (const QScreen* screen : screens) all |= screen->geometry();
  return all.isEmpty() ? QRect(0, 0, 1024, 768) : all;
}

// Makes image hold `area` (in the coordinates origin is given in), keeping
// the pixels the old and the new area share. Returns the part of the area
// the old image did not hold.
QRegion Refit(QImage& image, QPoint& origin, const QRect& area, Qt::GlobalColor fill) {
  const QRect had(origin, image.size());
  QImage fitted(area.size(), QImage::Format_RGB32);
  if (!fitted.isNull()) {
    fitted.fill(fill);
    if (!image.isNull()) QPainter(&fitted).drawImage(had.topLeft() - area.topLeft(), image);
  }
  image = std::move(fitted);
  origin = area.topLeft();
  WindowSystem::Get().SurfacesChanged();
  return QRegion(area) - QRegion(had);
}

// The part of the whole window (caption on top) that can show, in the
// frame image's coordinates.
QRect FrameArea(const Window& window) {
  const int caption = window.captionHeight;
  const QRect whole(0, -caption, std::max(window.Width(), 0), std::max(window.Height(), 0) + caption);
  const QRect shown = WindowSystem::Get().VisibleArea(window, whole);
  return shown.isEmpty() ? QRect() : shown.translated(0, caption);
}

}  // namespace

RECT PlacedRect(int x, int y, int width, int height) {
  const int64_t left = std::clamp<int64_t>(x, kLowest, kHighest);
  const int64_t top = std::clamp<int64_t>(y, kLowest, kHighest);
  return RECT{static_cast<LONG>(left), static_cast<LONG>(top),
              static_cast<LONG>(left + std::clamp<int64_t>(width, 0, kHighest)),
              static_cast<LONG>(top + std::clamp<int64_t>(height, 0, kHighest))};
}

RECT WindowSystem::InRange(const Window& window, RECT rect) const {
  int64_t widest = kHighest, highest = kHighest;
  if (!window.IsChild()) {
    const QRect desktop = Desktop();
    widest = std::min<int64_t>(widest, desktop.width());
    highest = std::min<int64_t>(highest, desktop.height());
  }
  const int64_t left = std::clamp<int64_t>(rect.left, kLowest, kHighest);
  const int64_t top = std::clamp<int64_t>(rect.top, kLowest, kHighest);
  const int64_t width = std::clamp<int64_t>(int64_t{rect.right} - rect.left, 0, widest);
  const int64_t height = std::clamp<int64_t>(int64_t{rect.bottom} - rect.top, 0, highest);
  return RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(left + width),
              static_cast<LONG>(top + height)};
}

QRect WindowSystem::VisibleArea(const Window& window, const QRect& area) const {
  QRect shown = area;
  QPoint offset;  // from the window's client coordinates to those of w
  const Window* w = &window;
  while (w->IsChild() && w->parent) {
    offset += QPoint(w->rect.left, w->rect.top);
    w = w->parent;
    shown &= ClientRect(*w).translated(-offset);
  }
  offset += QPoint(w->rect.left, w->rect.top);
  shown &= Desktop().translated(-offset);
  return shown.isEmpty() ? QRect() : shown;
}

void WindowSystem::FitScreen(Window& window) {
  const QRect area = VisibleArea(window, ClientRect(window));
  if (window.hasScreen && area == QRect(window.screenOrigin, window.screen.size())) return;
  const bool had = window.hasScreen;
  const QRegion added = Refit(window.screen, window.screenOrigin, area, Qt::white);
  window.hasScreen = true;
  // What could not show before was never drawn.
  if (had && !added.isEmpty()) Invalidate(window, added, true);
}

void WindowSystem::FitScreens(Window& window) {
  std::vector<Window*> tree{&window};
  std::vector<HWND> captions;
  for (size_t i = 0; i < tree.size(); ++i) {
    Window& w = *tree[i];
    if (w.hasScreen) FitScreen(w);
    if (w.hasFrame && FitFrame(w)) captions.push_back(w.handle);
    // Owned top-level windows lie on the screen, not in this one.
    for (Window* child : w.children) {
      if (child->IsChild()) tree.push_back(child);
    }
  }
  for (HWND hwnd : captions) {
    if (Find(hwnd)) RepaintCaption(hwnd);
  }
}

bool FitFrame(Window& window) {
  const QRect area = FrameArea(window);
  if (window.hasFrame && area == QRect(window.frameOrigin, window.frame.size())) return false;
  Refit(window.frame, window.frameOrigin, area, Qt::lightGray);
  window.hasFrame = true;
  return true;
}

}  // namespace platform::qt
