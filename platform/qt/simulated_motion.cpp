#include "platform/simulated_motion.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>

#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"

namespace platform::simulated {
namespace {

qt::PeerWidget* PeerOf(HWND hwnd) {
  qt::Window* window = qt::WindowSystem::Get().Find(hwnd);
  return window ? qt::WindowSystem::Get().EnsurePeer(*window) : nullptr;
}

}  // namespace

// All the toolkit calls that need the program's thread are made here or in
// the calls Move() queues, which any thread may queue.
struct QueuedPointer::Target {
  qt::PeerWidget* peer = nullptr;
  const QPointingDevice* device = nullptr;
  QPoint globalOffset;  // the peer's origin on the screen
  int clientTop = 0;
};

QueuedPointer::QueuedPointer(HWND hwnd) {
  qt::PeerWidget* peer = PeerOf(hwnd);
  if (!peer) return;
  target_ = std::make_unique<Target>();
  target_->peer = peer;
  target_->device = QPointingDevice::primaryPointingDevice();
  target_->globalOffset = peer->mapToGlobal(QPoint(0, 0));
  target_->clientTop = peer->ClientTop();
}

QueuedPointer::~QueuedPointer() = default;

void QueuedPointer::Move(POINT point, UINT keys) const {
  if (!target_) return;
  Qt::MouseButtons buttons;
  if (keys & MK_LBUTTON) buttons |= Qt::LeftButton;
  if (keys & MK_RBUTTON) buttons |= Qt::RightButton;
  if (keys & MK_MBUTTON) buttons |= Qt::MiddleButton;
  Qt::KeyboardModifiers modifiers;
  if (keys & MK_SHIFT) modifiers |= Qt::ShiftModifier;
  if (keys & MK_CONTROL) modifiers |= Qt::ControlModifier;
  const QPointF local(point.x, point.y + target_->clientTop);
  const QPointF global = local + target_->globalOffset;
  const QPointingDevice* device = target_->device;
  qt::PeerWidget* peer = target_->peer;
  // A mouse event takes its point from the device's own list of points,
  // which only the program's thread may touch: the motion waits in the
  // queue as a call that makes the event where it is delivered.
  QMetaObject::invokeMethod(
      peer,
      [=] {
        QMouseEvent event(QEvent::MouseMove, local, global, Qt::NoButton, buttons, modifiers, device);
        QCoreApplication::sendEvent(peer, &event);
      },
      Qt::QueuedConnection);
}

// Counts the peer's paints: each puts the window's picture on the screen.
class ShownPictures::Counter : public QObject {
 public:
  Counter(ShownPictures& owner, qt::PeerWidget* peer) : owner_(owner), peer_(peer) {
    if (peer) peer->installEventFilter(this);
  }
  ~Counter() override {
    if (peer_) peer_->removeEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++owner_.count_;
      owner_.last_ = Clock::now();
    }
    return false;
  }

 private:
  ShownPictures& owner_;
  QPointer<qt::PeerWidget> peer_;
};

ShownPictures::ShownPictures(HWND hwnd) : counter_(std::make_unique<Counter>(*this, PeerOf(hwnd))) {}

ShownPictures::~ShownPictures() = default;

}  // namespace platform::simulated
