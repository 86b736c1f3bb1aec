#include "platform/qt/peer_widget.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cstdint>

#include "platform/qt/caption_fit.h"
#include "platform/qt/window_system.h"
#include "platform/win/codepage.h"
#include "platform/win/winctrl.h"
#include "platform/win/window_kinds.h"

namespace platform::qt {
namespace {

WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  WPARAM keys = 0;
  if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
  if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
  return keys;
}

// Window managers draw frames around top-level windows, and the toolkit
// activates a window a button is pressed in, on an X display only; the
// toolkit's headless platform shows frames that no window manager draws.
bool OnAnXDisplay() {
  static const bool x = QGuiApplication::platformName() == QLatin1String("xcb");
  return x;
}

// The character Win32 types for keys whose event carries no text.
char32_t ImpliedCharacter(int virtualKey, Qt::KeyboardModifiers modifiers) {
  if ((modifiers & Qt::ControlModifier) && virtualKey >= 'A' && virtualKey <= 'Z') {
    return static_cast<char32_t>(virtualKey - 'A' + 1);
  }
  switch (virtualKey) {
    case VK_ESCAPE: return 0x1B;
    case VK_RETURN: return 0x0D;
    case VK_BACK: return 0x08;
    case VK_TAB: return 0x09;
    default: return 0;
  }
}

}  // namespace

PeerWidget::PeerWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), hwnd_(hwnd) {
  setMouseTracking(true);
  // Focus moves only through SetFocus, as the program expects.
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Palettes and flyouts appear without taking the focus from the program.
  if ((flags & Qt::Tool) == Qt::Tool) setAttribute(Qt::WA_ShowWithoutActivating);
}

bool PeerWidget::InCaption(const QPointF& position) const {
  const Window* window = hwnd_ ? WindowSystem::Get().Find(hwnd_) : nullptr;
  return window && window->captionHeight > 0 && position.y() < window->captionHeight;
}

POINT PeerWidget::ClientPoint(const QPointF& position) const {
  QPoint p = position.toPoint();
  return POINT{p.x(), p.y() - clientTop_};
}

void PeerWidget::MouseButton(QMouseEvent* event, Click click) {
  UINT down = 0;
  int virtualKey = 0;
  switch (event->button()) {
    case Qt::LeftButton: down = WM_LBUTTONDOWN; virtualKey = VK_LBUTTON; break;
    case Qt::RightButton: down = WM_RBUTTONDOWN; virtualKey = VK_RBUTTON; break;
    case Qt::MiddleButton: down = WM_MBUTTONDOWN; virtualKey = VK_MBUTTON; break;
    default: return;  // extra buttons have no Win32 message here
  }
  WindowSystem& system = WindowSystem::Get();
  system.PhysicalKey(virtualKey, click != Click::Release);
  if (!hwnd_) return;
  // On an X display the toolkit activates a window that is not active when
  // a button is pressed in it.
  if (OnAnXDisplay() && click != Click::Release && window()->windowHandle() &&
      window()->windowHandle() != QGuiApplication::focusWindow())
    system.pressActivating = TopLevelHandle();
  UINT message = down;  // DOWN, UP, DBLCLK follow each other
  if (click == Click::Release) message = down + 1;
  if (click == Click::Double) {
    const Window* window = system.Find(hwnd_);
    bool wantsDouble = window && (window->windowClass->style & CS_DBLCLKS);
    message = wantsDouble ? down + 2 : down;
  }
  // While a window has the mouse captured, every button goes to it as a
  // client message, over a caption too.
  if (InCaption(event->position()) && !system.Capture()) {
    // A caption takes double clicks whatever the window's class.
    if (click == Click::Double) message = down + 2;
    CaptionMouse(hwnd_, message, POINT{event->position().toPoint().x(), event->position().toPoint().y()});
    return;
  }
  if (BorderPress(hwnd_, message, ClientPoint(event->position()))) return;
  system.MouseInput(hwnd_, message, MouseKeys(event->buttons(), event->modifiers()), ClientPoint(event->position()));
}

namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool PeerWidget::event(QEvent* event) {
  const QEvent::Type type = event->type();
  // Every key goes to the program first, as on Win32: its accelerators take
  // theirs before the menu bar sees any, and the menu bar's mnemonics are
  // what an Alt key nobody took does by default (DefWindowProc), not the
  // toolkit's shortcuts, which would run before the program saw the key.
  if (type == QEvent::ShortcutOverride && hwnd_) {
    event->accept();
    return true;
  }
  if (IsUserInput(type)) {
    auto* input = static_cast<QInputEvent*>(event);
    const Qt::KeyboardModifiers held = input->modifiers();
    const bool isKey = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    const int ownKey = isKey ? VirtualKeyOf(static_cast<QKeyEvent*>(event)->key(), false) : 0;
    WindowSystem& system = WindowSystem::Get();
    system.ModifiersHeld(held & Qt::ShiftModifier, held & Qt::ControlModifier, held & Qt::AltModifier, ownKey);
    // Keys find their window by the focus (KeyInput); the toolkit's choice
    // of widget does not matter for them. A top-level peer is not disabled
    // in the toolkit, which would disable the windows it owns as well (a
    // modal dialog over its disabled owner), so the check is made here.
    if (hwnd_ && !isKey && !TakesInput(system.Find(hwnd_))) return true;
  }
  return QWidget::event(event);
}

void PeerWidget::mousePressEvent(QMouseEvent* event) { MouseButton(event, Click::Press); }
void PeerWidget::mouseReleaseEvent(QMouseEvent* event) { MouseButton(event, Click::Release); }
void PeerWidget::mouseDoubleClickEvent(QMouseEvent* event) { MouseButton(event, Click::Double); }

void PeerWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!hwnd_) return;
  if (InCaption(event->position()) && !WindowSystem::Get().Capture()) {
    CaptionMouse(hwnd_, WM_MOUSEMOVE, POINT{event->position().toPoint().x(), event->position().toPoint().y()});
    return;
  }
  WindowSystem::Get().MouseInput(hwnd_, WM_MOUSEMOVE, MouseKeys(event->buttons(), event->modifiers()),
                                 ClientPoint(event->position()));
}

void PeerWidget::wheelEvent(QWheelEvent* event) {
  if (!hwnd_) return;
  int delta = event->angleDelta().y();
  if (delta == 0) return;
  WindowSystem::Get().MouseInput(hwnd_, WM_MOUSEWHEEL, MouseKeys(event->buttons(), event->modifiers()),
                                 ClientPoint(event->position()), delta);
}

void PeerWidget::Key(QKeyEvent* event, bool down) {
  bool keypad = (event->modifiers() & Qt::KeypadModifier) != 0;
  int virtualKey = VirtualKeyOf(event->key(), keypad);
  WindowSystem& system = WindowSystem::Get();
  // A key without a code of its own that types a character (a letter of
  // the keyboard's language) still types it, as a packet key.
  if (virtualKey == 0 && (down ? !event->text().isEmpty() : system.physicalDown[VK_PACKET])) virtualKey = VK_PACKET;
  if (virtualKey == 0) return;
  // Win32 sends no key-up between auto-repeated presses.
  if (!down && event->isAutoRepeat()) return;
  bool wasDown = system.physicalDown[static_cast<size_t>(virtualKey)];
  system.PhysicalKey(virtualKey, down);
  if (!hwnd_) return;

  Qt::KeyboardModifiers modifiers = event->modifiers();
  bool alt = (modifiers & Qt::AltModifier) || virtualKey == VK_MENU;
  bool system_key = (alt && !(modifiers & Qt::ControlModifier)) || virtualKey == VK_F10;
  LPARAM flags = 1 | (static_cast<LPARAM>(event->nativeScanCode() & 0xFF) << 16);
  if (IsExtendedKey(virtualKey, keypad)) flags |= KF_EXTENDED_BIT;
  if (alt) flags |= KF_ALTDOWN_BIT;
  if (!down) {
    flags |= KF_REPEAT_BIT | KF_UP_BIT;
    system.KeyInput(hwnd_, system_key ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(virtualKey), flags);
    return;
  }
  if (event->isAutoRepeat() || wasDown) flags |= KF_REPEAT_BIT;
  system.KeyInput(hwnd_, system_key ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(virtualKey), flags);

  std::u32string typed;
  for (char32_t c : event->text().toStdU32String()) {
    if (c != 0x7F) typed.push_back(c);  // Delete types nothing in Win32
  }
  if (typed.empty()) {
    if (char32_t implied = ImpliedCharacter(virtualKey, modifiers)) typed.push_back(implied);
  }
  UINT charMessage = system_key ? WM_SYSCHAR : WM_CHAR;
  for (char32_t c : typed) {
    char byte = cp1250::FromUnicode(c, '\0');
    if (byte != '\0') {
      system.CharInput(hwnd_, charMessage, static_cast<unsigned char>(byte), flags);
    } else {
      // A character the program's code page cannot hold is refused
      // audibly, as a control refuses a key it does not take.
      MessageBeep(MB_SIMPLEBEEP);
    }
  }
}

void PeerWidget::keyPressEvent(QKeyEvent* event) { Key(event, true); }
void PeerWidget::keyReleaseEvent(QKeyEvent* event) { Key(event, false); }

void PeerWidget::focusInEvent(QFocusEvent*) {
  WindowSystem& system = WindowSystem::Get();
  // Tool windows get the focus only from the program (SetFocus), never by
  // being clicked or shown.
  if (const Window* window = hwnd_ ? system.Find(hwnd_) : nullptr; window && (window->exStyle & WS_EX_TOOLWINDOW)) return;
  if (!hwnd_) return;
  // The toolkit's activation for a press: the press gives the focus
  // itself, once, as on Win32, in its turn after the input before it.
  const HWND top = TopLevelHandle();
  const bool byPress = top && top == system.pressActivating;
  system.pressActivating = nullptr;
  if (byPress || system.settingFocus || system.Polling() || system.Focus() == hwnd_) return;
  system.SetFocus(hwnd_);
}

void PeerWidget::SetClientTop(int top) {
  if (top == clientTop_) return;
  clientTop_ = top;
  for (QWidget* widget : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    auto* child = dynamic_cast<PeerWidget*>(widget);
    if (!child || child->isWindow()) continue;
    if (const Window* window = child->hwnd_ ? WindowSystem::Get().Find(child->hwnd_) : nullptr)
      child->PlaceClient(window->rect);
  }
}

void PeerWidget::PlaceClient(const RECT& client) {
  const auto* parent = isWindow() ? nullptr : dynamic_cast<const PeerWidget*>(parentWidget());
  const int top = client.top - clientTop_ + (parent ? parent->clientTop_ : 0);
  const QSize size(client.right - client.left, client.bottom - client.top + clientTop_);
  if (keepSize_) setFixedSize(size);
  if (!isWindow() || !OnAnXDisplay()) {
    setGeometry(QRect(QPoint(client.left, top), size));
    return;
  }
  // A top-level peer is moved by its frame's outer corner, which the window
  // manager then keeps there as the frame comes (north-west gravity).
  const QMargins frame = FrameMargins();
  resize(size);
  move(QPoint(client.left - frame.left(), top - frame.top()));
}

HWND PeerWidget::TopLevelHandle() const {
  const Window* window = hwnd_ ? WindowSystem::Get().Find(hwnd_) : nullptr;
  while (window && window->IsChild() && window->parent) window = window->parent;
  return window ? window->handle : nullptr;
}

QMargins PeerWidget::FrameMargins() const {
  if (!isWindow() || !OnAnXDisplay()) return {};
  const QRect outer = frameGeometry(), inner = geometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                  outer.bottom() - inner.bottom());
}

void PeerWidget::resizeEvent(QResizeEvent*) {
  // A menu bar spans the window's width.
  if (auto* bar = findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) bar->setGeometry(0, 0, width(), bar->height());
  if (!hwnd_) return;
  // The title the window manager shows fits the new width.
  if (Window* window = isWindow() ? WindowSystem::Get().Find(hwnd_) : nullptr) ShowCaption(*window);
  WindowSystem::Get().PeerResized(hwnd_, width(), height() - clientTop_);
}

void PeerWidget::moveEvent(QMoveEvent*) {
  if (hwnd_ && isWindow()) WindowSystem::Get().PeerMoved(hwnd_, geometry().x(), geometry().y() + clientTop_);
}

void PeerWidget::TellGeometry() {
  if (!hwnd_) return;
  WindowSystem::Get().PeerResized(hwnd_, width(), height() - clientTop_);
  moveEvent(nullptr);
}

namespace {

int64_t AreaOf(const QRect& r) { return int64_t{r.width()} * r.height(); }

}  // namespace

void PeerWidget::ShowClientDrawing(const QRect& area) {
  if (paintAsked_) return;
  for (int i = 0; i < clientAskedCount_; ++i)
    if (clientAsked_[static_cast<size_t>(i)].contains(area)) return;
  if (clientAskedCount_ < kClientParts) {
    clientAsked_[static_cast<size_t>(clientAskedCount_++)] = area;
    update(area.translated(0, clientTop_));
    return;
  }
  // Past a few parts the new one joins the part that grows least by it (a
  // crosshair's next line the strip of its last one, a preview's figure the
  // box of its others); the grown part is asked whole, as it now stands for
  // all of it.
  QRect* nearest = &clientAsked_[0];
  int64_t least = AreaOf(*nearest | area) - AreaOf(*nearest);
  for (QRect& part : clientAsked_) {
    const int64_t growth = AreaOf(part | area) - AreaOf(part);
    if (growth < least) {
      least = growth;
      nearest = &part;
    }
  }
  *nearest |= area;
  // Once the parts take in half the window, showing all of it costs about
  // as much and spares the toolkit the bookkeeping of every later figure
  // (a preview of many objects all over the window).
  int64_t covered = 0;
  for (const QRect& part : clientAsked_) covered += AreaOf(part);
  if (2 * covered >= int64_t{width()} * std::max(height() - clientTop_, 0)) {
    ShowDrawing();
    return;
  }
  update(nearest->translated(0, clientTop_));
}

void PeerWidget::paintEvent(QPaintEvent* event) {
  paintAsked_ = false;
  clientAskedCount_ = 0;
  const Window* window = hwnd_ ? WindowSystem::Get().Find(hwnd_) : nullptr;
  QPainter painter(this);
  if (window && window->captionHeight > 0 && !window->frame.isNull()) {
    const QRect held(window->frameOrigin, window->frame.size());
    const QRect caption = QRect(0, 0, width(), window->captionHeight) & held;
    painter.drawImage(caption, window->frame, caption.translated(-window->frameOrigin));
  }
  if (window && window->hasScreen) {
    // The screen holds what of the client area can show; the rest is
    // hidden by the windows the window lies in, or off the screen.
    painter.translate(0, clientTop_);
    const QRect area = event->rect().translated(0, -clientTop_) & QRect(0, 0, width(), height() - clientTop_);
    const QRect held(window->screenOrigin, window->screen.size());
    const QRect shown = area & held;
    if (!shown.isEmpty()) painter.drawImage(shown, window->screen, shown.translated(-window->screenOrigin));
    if (shown != area) {
      for (const QRect& rest : QRegion(area) - QRegion(held)) painter.fillRect(rest, Qt::white);
    }
  } else {
    painter.fillRect(event->rect(), palette().window());
  }
}

void PeerWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (hwnd_ && AcceptsDrop(hwnd_, event->mimeData())) event->acceptProposedAction();
}

void PeerWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (hwnd_ && AcceptsDrop(hwnd_, event->mimeData())) event->acceptProposedAction();
}

void PeerWidget::dropEvent(QDropEvent* event) {
  if (!hwnd_ || !AcceptsDrop(hwnd_, event->mimeData())) return;
  event->acceptProposedAction();
  DropFiles(hwnd_, ClientPoint(event->position()), event->mimeData());
}

void PeerWidget::closeEvent(QCloseEvent* event) {
  // The window decides: WM_CLOSE destroys it by default.
  event->ignore();
  if (hwnd_) WindowSystem::Get().PostInput(MSG{hwnd_, WM_CLOSE, 0, 0, 0, {}});
}

}  // namespace platform::qt
