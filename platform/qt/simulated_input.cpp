/*
 * Feeds made-up mouse, keyboard, menu, drop and close input to the Qt widgets behind program
 * windows, as if the user had acted. Each call looks up the window's peer, moves client points
 * below any menu bar, turns the MK_ key flags into Qt buttons and modifiers and delivers a Qt
 * event. Mouse events are sent at once; key events are sent or posted as the caller asks.
 * ShownPixel reads one pixel back from the peer's rendered picture.
 */
#include "platform/simulated_input.h"

#include <QCloseEvent>
#include <QMimeData>
#include <QUrl>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPixmap>
#include <QWheelEvent>

#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/win/codepage.h"

namespace platform::simulated {
namespace {

// Null when the handle names no window the window system knows.
qt::PeerWidget* PeerOf(HWND hwnd) {
  qt::Window* window = qt::WindowSystem::Get().Find(hwnd);
  return window ? qt::WindowSystem::Get().EnsurePeer(*window) : nullptr;
}

Qt::MouseButton QtButton(Button button) {
  switch (button) {
    case Button::Left: return Qt::LeftButton;
    case Button::Right: return Qt::RightButton;
    case Button::Middle: return Qt::MiddleButton;
  }
  // Reached only for a value outside the enum's three buttons.
  return Qt::NoButton;
}

// Only Shift and Control are carried over; other flags are ignored.
Qt::KeyboardModifiers QtModifiers(UINT keys) {
  Qt::KeyboardModifiers modifiers;
  if (keys & MK_SHIFT) modifiers |= Qt::ShiftModifier;
  if (keys & MK_CONTROL) modifiers |= Qt::ControlModifier;
  return modifiers;
}

Qt::MouseButtons QtButtons(UINT keys) {
  Qt::MouseButtons buttons;
  if (keys & MK_LBUTTON) buttons |= Qt::LeftButton;
  if (keys & MK_RBUTTON) buttons |= Qt::RightButton;
  if (keys & MK_MBUTTON) buttons |= Qt::MiddleButton;
  return buttons;
}

// A posted event goes to Qt's queue, which then owns it; a sent one is handled before sendEvent
// returns and deleted here.
void Deliver(QWidget* peer, QEvent* event, Delivery delivery) {
  if (delivery == Delivery::Pending) {
    QCoreApplication::postEvent(peer, event);
  } else {
    QCoreApplication::sendEvent(peer, event);
    delete event;
  }
}

// A client point in the peer, below any menu bar.
QPointF Local(const qt::PeerWidget& peer, POINT point) { return QPointF(point.x, point.y + peer.ClientTop()); }

void Mouse(HWND hwnd, QEvent::Type type, POINT point, Qt::MouseButton button, Qt::MouseButtons buttons, UINT keys) {
  qt::PeerWidget* peer = PeerOf(hwnd);
  if (!peer) return;
  QPointF local = Local(*peer, point);
  Deliver(peer, new QMouseEvent(type, local, peer->mapToGlobal(local), button, buttons, QtModifiers(keys)),
          Delivery::Now);
}

void Key(HWND hwnd, QEvent::Type type, const char* key, const char* text, bool autoRepeat, Delivery delivery) {
  QWidget* peer = PeerOf(hwnd);
  QKeySequence sequence = QKeySequence::fromString(QString::fromUtf8(key));
  // An unknown key name gives an empty sequence, and nothing is delivered.
  if (!peer || sequence.isEmpty()) return;
  // Only the first combination of the sequence is used; the text is converted from code page 1250.
  QKeyCombination combination = sequence[0];
  Deliver(peer,
          new QKeyEvent(type, combination.key(), combination.keyboardModifiers(),
                        QString::fromStdU16String(cp1250::ToUtf16(text)), autoRepeat),
          delivery);
}

}  // namespace

void MousePress(HWND hwnd, POINT point, Button button, UINT keys) {
  // After a press the held buttons include the pressed one, after a release they exclude it.
  Mouse(hwnd, QEvent::MouseButtonPress, point, QtButton(button), QtButtons(keys) | QtButton(button), keys);
}

void MouseRelease(HWND hwnd, POINT point, Button button, UINT keys) {
  Mouse(hwnd, QEvent::MouseButtonRelease, point, QtButton(button), QtButtons(keys) & ~QtButton(button), keys);
}

void MouseDoubleClick(HWND hwnd, POINT point, Button button, UINT keys) {
  Mouse(hwnd, QEvent::MouseButtonDblClick, point, QtButton(button), QtButtons(keys) | QtButton(button), keys);
}

void MouseMove(HWND hwnd, POINT point, UINT keys) {
  // A move names no button, only the ones held.
  Mouse(hwnd, QEvent::MouseMove, point, Qt::NoButton, QtButtons(keys), keys);
}

// Unlike MousePress, the press goes to the child widget under the point, in that child's
// coordinates, with no modifiers.
void MousePressOver(HWND hwnd, POINT point, Button button) {
  qt::PeerWidget* peer = PeerOf(hwnd);
  if (!peer) return;
  const QPoint local = Local(*peer, point).toPoint();
  QWidget* target = peer->childAt(local);
  if (!target) target = peer;
  const QPointF at = target->mapFrom(peer, local);
  Deliver(target,
          new QMouseEvent(QEvent::MouseButtonPress, at, target->mapToGlobal(at), QtButton(button), QtButton(button),
                          Qt::NoModifier),
          Delivery::Now);
}

// A vertical angle delta only, with no pixel delta.
void MouseWheel(HWND hwnd, POINT point, int delta, UINT keys) {
  qt::PeerWidget* peer = PeerOf(hwnd);
  if (!peer) return;
  QPointF local = Local(*peer, point);
  Deliver(peer,
          new QWheelEvent(local, peer->mapToGlobal(local), QPoint(), QPoint(0, delta), QtButtons(keys),
                          QtModifiers(keys), Qt::NoScrollPhase, false),
          Delivery::Now);
}

void KeyPress(HWND hwnd, const char* key, const char* text, bool autoRepeat, Delivery delivery) {
  Key(hwnd, QEvent::KeyPress, key, text, autoRepeat, delivery);
}

void KeyRelease(HWND hwnd, const char* key, Delivery delivery) {
  // A release carries no text and never repeats.
  Key(hwnd, QEvent::KeyRelease, key, "", false, delivery);
}

COLORREF ShownPixel(HWND hwnd, POINT point) {
  qt::PeerWidget* peer = PeerOf(hwnd);
  // An unknown window reads as 0, which is black.
  if (!peer) return 0;
  // The 1×1 area of the peer is rendered and its alpha dropped.
  QRgb pixel = peer->grab(QRect(point.x, point.y + peer->ClientTop(), 1, 1)).toImage().pixel(0, 0);
  return RGB(static_cast<BYTE>(qRed(pixel)), static_cast<BYTE>(qGreen(pixel)), static_cast<BYTE>(qBlue(pixel)));
}

bool ChooseMenuBarItem(HWND hwnd, const char* popupTitle, const char* itemLabel) {
  qt::PeerWidget* peer = PeerOf(hwnd);
  if (!peer) return false;
  const QString title = QString::fromStdU16String(cp1250::ToUtf16(popupTitle));
  const QString label = QString::fromStdU16String(cp1250::ToUtf16(itemLabel));
  // The main bar and the one in its corner.
  for (QMenuBar* bar : peer->findChildren<QMenuBar*>()) {
    for (QAction* top : bar->actions()) {
      // Only top entries with a popup and the exact title are tried; the first such entry decides
      // the result, and later bars are not searched.
      QMenu* popup = top->menu();
      if (!popup || top->text() != title) continue;
      // aboutToShow lets handlers fill or update the popup before its items are searched;
      // aboutToHide follows on every path out.
      emit popup->aboutToShow();
      bool chosen = false;
      for (QAction* item : popup->actions()) {
        // The shortcut text after a tab is ignored, so "Save\tCtrl+S" matches "Save".
        if (item->text().section('\t', 0, 0) != label) continue;
        chosen = item->isEnabled();
        emit popup->aboutToHide();
        // A disabled item is found but not triggered, and the call returns false.
        if (chosen) item->trigger();
        return chosen;
      }
      emit popup->aboutToHide();
      return false;
    }
  }
  return false;
}

void DropFiles(HWND hwnd, POINT point, const std::vector<std::string>& paths) {
  qt::PeerWidget* peer = PeerOf(hwnd);
  if (!peer) return;
  QMimeData data;
  QList<QUrl> urls;
  for (const std::string& path : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
  data.setUrls(urls);
  // The toolkit hands drops only to a drag it runs itself; this is the
  // same translation its drop event goes through.
  if (qt::AcceptsDrop(hwnd, &data)) qt::DropFiles(hwnd, point, &data);
}

void CloseBox(HWND hwnd) {
  // A close event sent at once, handled like a click on the close box.
  if (QWidget* peer = PeerOf(hwnd)) Deliver(peer, new QCloseEvent, Delivery::Now);
}

}  // namespace platform::simulated
