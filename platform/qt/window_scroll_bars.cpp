// A window's own scroll bars (WS_HSCROLL, WS_VSCROLL) as toolkit scroll
// bars in the strips beside its client area. Like Win32's, they never move
// themselves: the user's actions are posted to the window as WM_HSCROLL /
// WM_VSCROLL (lParam 0) and the window sets the position it wants.
#include <QEvent>
#include <QScrollBar>

#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/win/controls/controls.h"

namespace platform::qt {
namespace {

// The position travels in wParam's high word, so only its low 16 bits reach the window; lParam 0
// marks the window's own bar.
void PostScroll(HWND hwnd, Qt::Orientation orientation, UINT code, int pos) {
  PostMessage(hwnd, orientation == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL,
              MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), 0);
}

// Any action not listed, SliderNoAction included, becomes SB_ENDSCROLL.
UINT CodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return SB_ENDSCROLL;
  }
}

// The end of a press on an arrow or the track.
class EndScroll : public QObject {
 public:
  // Parented to the bar, so it is deleted with it.
  EndScroll(QScrollBar* bar, HWND hwnd) : QObject(bar), hwnd_(hwnd) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* bar = static_cast<QScrollBar*>(watched);
    // A release while the thumb is held is left to sliderReleased, which posts its own
    // SB_ENDSCROLL. This filter covers presses on the arrows and the track. IsWindow skips posting
    // to a handle that is no longer a window.
    if (event->type() == QEvent::MouseButtonRelease && !bar->isSliderDown() && IsWindow(hwnd_)) {
      PostScroll(hwnd_, bar->orientation(), SB_ENDSCROLL, 0);
    }
    // Returning false lets the bar handle the release as usual.
    return false;
  }

 private:
  HWND hwnd_;
};

// Finds the bar by its object name among the peer's direct children and creates and wires it only
// when none is found, so each peer gets at most one bar per orientation.
QScrollBar* BarOf(PeerWidget& peer, Qt::Orientation orientation) {
  const char* name = orientation == Qt::Vertical ? "vexa-vscroll" : "vexa-hscroll";
  if (auto* bar = peer.findChild<QScrollBar*>(name, Qt::FindDirectChildrenOnly)) return bar;
  auto* bar = new QScrollBar(orientation, &peer);
  bar->setObjectName(name);
  HWND hwnd = peer.Handle();
  int sb = orientation == Qt::Vertical ? SB_VERT : SB_HORZ;
  // hwnd and sb are captured by value; bar is the context object, so the connection ends when the
  // bar is deleted.
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar, hwnd, sb](int action) {
    if (!IsWindow(hwnd)) return;
    PostScroll(hwnd, bar->orientation(), CodeOf(action), bar->sliderPosition());
    // Only the thumb follows the pointer; everything else waits for the window.
    if (action != QAbstractSlider::SliderMove) bar->setSliderPosition(GetScrollPos(hwnd, sb));
  });
  // A drag posts SB_THUMBTRACK for each move; the release then posts SB_THUMBPOSITION with the
  // final position, followed by SB_ENDSCROLL.
  QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [bar, hwnd] {
    if (!IsWindow(hwnd)) return;
    PostScroll(hwnd, bar->orientation(), SB_THUMBPOSITION, bar->sliderPosition());
    PostScroll(hwnd, bar->orientation(), SB_ENDSCROLL, 0);
  });
  bar->installEventFilter(new EndScroll(bar, hwnd));
  return bar;
}

// When shown is false, an existing bar is only looked up and hidden, so hiding never creates one.
void Place(Window& window, PeerWidget& peer, Qt::Orientation orientation, bool shown) {
  QScrollBar* bar = shown ? BarOf(peer, orientation) : peer.findChild<QScrollBar*>(
      orientation == Qt::Vertical ? "vexa-vscroll" : "vexa-hscroll", Qt::FindDirectChildrenOnly);
  if (!bar) return;
  if (!shown) {
    bar->hide();
    return;
  }
  // The vertical bar lies right of the client area, barRight wide and as tall as the client area.
  // The horizontal bar lies under it, barBottom high and as wide as the client area. The corner
  // between them stays bare.
  int top = peer.ClientTop();
  if (orientation == Qt::Vertical) {
    bar->setGeometry(window.ClientWidth(), top, window.barRight, window.ClientHeight());
  } else {
    bar->setGeometry(0, top + window.ClientHeight(), window.ClientWidth(), window.barBottom);
  }
  int sb = orientation == Qt::Vertical ? SB_VERT : SB_HORZ;
  // Without a stored scroll state the bar keeps whatever range and position it had.
  if (const controls::ScrollState* state = controls::WindowScrollState(window.handle, sb, false)) {
    // Signals are blocked while the state is copied in, so setting the range or position posts
    // nothing back to the window.
    QSignalBlocker quiet(bar);
    bar->setRange(state->min, state->MaxPos());
    // A page of 0 would give the bar a page step of 0, so at least 1 is used.
    bar->setPageStep(static_cast<int>(std::max<UINT>(state->page, 1)));
    // A held thumb keeps following the pointer instead of jumping back to the stored position.
    if (!bar->isSliderDown()) bar->setSliderPosition(state->pos);
    // A range with nothing to scroll disables the bar.
    bar->setEnabled(state->MaxPos() > state->min);
  }
  bar->show();
}

}  // namespace

// A strip of width 0 hides that bar, and any positive width shows it.
void AttachScrollBars(Window& window) {
  PeerWidget* peer = window.peer;
  if (!peer) return;
  Place(window, *peer, Qt::Vertical, window.barRight > 0);
  Place(window, *peer, Qt::Horizontal, window.barBottom > 0);
}

}  // namespace platform::qt

namespace platform {

// Shows or hides a window's bar; the client area changes size with it.
void ShowWindowScrollBar(HWND hwnd, int bar, bool show) {
  qt::WindowSystem& system = qt::WindowSystem::Get();
  qt::Window* window = system.Find(hwnd);
  if (!window) return;
  // strip refers into the Window, so assigning it changes the window's own strip.
  int& strip = bar == SB_VERT ? window->barRight : window->barBottom;
  DWORD flag = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  // A shown bar takes the metric's 16 pixels, and a hidden one takes 0.
  int wanted = show ? GetSystemMetrics(bar == SB_VERT ? SM_CXVSCROLL : SM_CYHSCROLL) : 0;
  // When the strip already has the wanted width, nothing is refitted or resent, but the bar is
  // still placed.
  if (strip != wanted) {
    strip = wanted;
    window->style = show ? (window->style | flag) : (window->style & ~flag);
    system.FitScreens(*window);
    // The window can be gone after the refit or after WM_SIZE, so it is looked up again each time.
    if (!(window = system.Find(hwnd))) return;
    // WM_SIZE carries the new client size in 16-bit words.
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(window->ClientWidth()), static_cast<WORD>(window->ClientHeight())));
    if (!(window = system.Find(hwnd))) return;
    // The whole client area is invalidated, since its size has changed.
    system.Invalidate(*window, system.ClientRect(*window), true);
  }
  // Bars are placed on every call, so a changed scroll state shows even when the strip stays the
  // same.
  qt::AttachScrollBars(*window);
}

}  // namespace platform
