/*
 * Reports every pointer move over a menu to the window system's cursor position, in screen
 * coordinates.
 */
#include "platform/qt/menu_pointer.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>

#include "platform/qt/window_system.h"

namespace platform::qt {
namespace {

class PointerFollower : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      const QPoint screen = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      WindowSystem::Get().cursorPos = POINT{screen.x(), screen.y()};
    }
    // The move is passed on, not filtered out, so the menu still tracks the pointer itself.
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void FollowPointerOver(QMenu& menu) { menu.installEventFilter(new PointerFollower(&menu)); }

}  // namespace platform::qt
