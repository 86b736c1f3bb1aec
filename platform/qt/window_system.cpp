#include "platform/qt/window_system.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>

#include "platform/qt/caption_fit.h"
#include "platform/qt/peer_widget.h"
#include "platform/win/codepage.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog_manager.h"
#include "platform/win/menu.h"
#include "platform/win/non_client.h"

namespace platform::qt {
namespace {

std::unique_ptr<WindowSystem> instance;

const QEvent::Type kDrainEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

std::string UpperCase(const char* text) {
  std::string s = text ? text : "";
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

DWORD MessageTime() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return static_cast<DWORD>(clock.elapsed());
}

bool IsMouseMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK; }
bool IsCaptionMouseMessage(UINT message) { return message >= WM_NCMOUSEMOVE && message <= WM_NCRBUTTONUP; }
bool IsKeyMessage(UINT message) { return message >= WM_KEYDOWN && message <= WM_SYSCHAR; }
bool IsCharMessage(UINT message) { return message == WM_CHAR || message == WM_SYSCHAR; }

// A message handler must not take the toolkit down with it: exceptions stop
// at the dispatch boundary and the user is told what failed.
void ReportHandlerFailure(const char* what) {
  ::MessageBox(nullptr, what && *what ? what : "Unknown error", "Napaka", MB_OK | MB_ICONSTOP);
}

template <class Call>
void Guarded(Call&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    ReportHandlerFailure(e.what());
  } catch (...) {
    ReportHandlerFailure(nullptr);
  }
}

LRESULT SendGuarded(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  Guarded([&] { result = ::SendMessage(hwnd, message, wParam, lParam); });
  return result;
}

}  // namespace

WindowSystem& WindowSystem::Get() {
  if (!instance) {
    instance = std::make_unique<WindowSystem>();
    platform::controls::RegisterPredefinedClasses();
  }
  return *instance;
}

void WindowSystem::Shutdown() { instance.reset(); }

WindowSystem::WindowSystem() : idleTimer_(new QTimer(this)) {
  idleTimer_->setInterval(0);
  connect(idleTimer_, &QTimer::timeout, this, [this] { RunIdle(); });
}

WindowSystem::~WindowSystem() {
  // Peers of top-level windows own the peers of their children.
  for (auto& [id, window] : windows_) {
    if (window->peer && !window->peer->parentWidget()) delete window->peer.data();
  }
  for (auto& peer : retiredPeers_) delete peer.data();
}

ATOM WindowSystem::Register(const WNDCLASS& wndClass) {
  if (!wndClass.lpszClassName || !wndClass.lpfnWndProc) return 0;
  std::string key = UpperCase(wndClass.lpszClassName);
  if (classes_.count(key)) return 0;
  auto cls = std::make_unique<WindowClass>();
  cls->name = wndClass.lpszClassName;
  cls->proc = wndClass.lpfnWndProc;
  cls->style = wndClass.style;
  cls->cursor = wndClass.hCursor;
  cls->background = wndClass.hbrBackground;
  classes_.emplace(key, std::move(cls));
  return static_cast<ATOM>(0xC000 + classes_.size());
}

const WindowClass* WindowSystem::FindClass(const char* name) const {
  auto it = classes_.find(UpperCase(name));
  return it == classes_.end() ? nullptr : it->second.get();
}

Window* WindowSystem::Find(HWND hwnd) const {
  auto it = windows_.find(reinterpret_cast<uintptr_t>(hwnd));
  return it == windows_.end() ? nullptr : it->second.get();
}

Window* WindowSystem::Create(const WindowClass& windowClass, DWORD exStyle, DWORD style, RECT rect,
                             Window* parent, UINT_PTR id, const char* text) {
  auto owned = std::make_unique<Window>();
  Window* window = owned.get();
  uintptr_t key = nextHandle_++;
  window->handle = reinterpret_cast<HWND>(key);
  window->windowClass = &windowClass;
  window->proc = windowClass.proc;
  window->id = id;
  window->parent = parent;
  window->style = style & ~WS_VISIBLE;  // shown once created
  window->rect = InRange(*window, rect);
  if (style & WS_VSCROLL) window->barRight = GetSystemMetrics(SM_CXVSCROLL);
  if (style & WS_HSCROLL) window->barBottom = GetSystemMetrics(SM_CYHSCROLL);
  window->exStyle = exStyle;
  window->text = text ? text : "";
  windows_.emplace(key, std::move(owned));
  if (parent) parent->children.push_back(window);
  // A new child window goes on top of its siblings, as the toolkit stacks it.
  if (parent && window->IsChild()) parent->stack.push_back(window);
  return window;
}

void WindowSystem::Destroy(HWND hwnd) {
  Window* window = Find(hwnd);
  if (!window || window->destroying) return;
  window->destroying = true;
  if (window->peer) window->peer->hide();
  window->style &= ~WS_VISIBLE;
  auto inTree = [&](HWND h) { return h == hwnd || ::IsChild(hwnd, h); };
  if (capture_ && inTree(capture_)) ReleaseCapture();
  if (focus_ && inTree(focus_)) {
    HWND lost = focus_;
    focus_ = nullptr;
    SendGuarded(lost, WM_KILLFOCUS, 0, 0);
  }
  // WM_DESTROY goes to the window before its children, WM_NCDESTROY after.
  std::vector<HWND> order;
  auto sendDestroy = [&](auto& self, HWND h) -> void {
    if (!Find(h)) return;
    order.push_back(h);
    SendGuarded(h, WM_DESTROY, 0, 0);
    Window* w = Find(h);
    if (!w) return;
    std::vector<HWND> kids;
    for (Window* child : w->children) kids.push_back(child->handle);
    for (HWND kid : kids) {
      if (Window* child = Find(kid)) child->destroying = true;
      self(self, kid);
    }
  };
  sendDestroy(sendDestroy, hwnd);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (!Find(*it)) continue;
    SendGuarded(*it, WM_NCDESTROY, 0, 0);
    DestroyTree(*Find(*it));
  }
}

// Frees one window whose messages have been sent; its children are gone already.
void WindowSystem::DestroyTree(Window& window) {
  HWND hwnd = window.handle;
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->first.first == hwnd) {
      it->second.qtimer->deleteLater();
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  for (Window* child : window.children) child->parent = nullptr;
  if (window.menu) DestroyMenu(window.menu);
  RetirePeer(window);
  if (window.parent) {
    std::erase(window.parent->children, &window);
    std::erase(window.parent->stack, &window);
  }
  invalidWindows_.erase(reinterpret_cast<uintptr_t>(hwnd));
  if (mouseWindow == hwnd) mouseWindow = nullptr;
  if (leaveTracked == hwnd) leaveTracked = nullptr;
  platform::controls::ForgetWindowScrollState(hwnd);
  windows_.erase(reinterpret_cast<uintptr_t>(hwnd));
  SurfacesChanged();
}

void WindowSystem::RetirePeer(Window& window) {
  if (!window.peer) return;
  PeerWidget* peer = window.peer;
  peer->Detach();
  peer->hide();
  // The peer may be inside one of its own event handlers.
  peer->deleteLater();
  if (!peer->parentWidget()) retiredPeers_.emplace_back(peer);
  std::erase_if(retiredPeers_, [](const QPointer<QWidget>& p) { return p.isNull(); });
}

POINT WindowSystem::ClientOrigin(const Window& window) const {
  POINT origin;
  for (const Window* w = &window; w; w = w->IsChild() ? w->parent : nullptr) {
    // A top-level window whose peer lies in a toolkit window of its own (the
    // program's panel in a file dialog) is where the toolkit shows it.
    if (!w->IsChild() && w->peer && !w->peer->isWindow()) {
      const QPoint at = w->peer->mapToGlobal(QPoint(0, w->peer->ClientTop()));
      origin.x += at.x();
      origin.y += at.y();
      break;
    }
    origin.x += w->rect.left;
    origin.y += w->rect.top;
  }
  return origin;
}

bool WindowSystem::IsVisible(const Window& window) const {
  for (const Window* w = &window; w; w = w->IsChild() ? w->parent : nullptr) {
    if (!(w->style & WS_VISIBLE)) return false;
  }
  return true;
}

PeerWidget* WindowSystem::EnsurePeer(Window& window) {
  if (window.peer) return window.peer;
  // A child lives in its parent's peer. An owned top-level window's peer is
  // a toolkit window inside its owner's top-level peer, which makes it
  // transient for that one: the window manager keeps it above its owner.
  Window* peerParent = window.parent;
  if (!window.IsChild()) {
    while (peerParent && peerParent->IsChild() && peerParent->parent) peerParent = peerParent->parent;
  }
  QWidget* parentPeer = peerParent ? EnsurePeer(*peerParent) : nullptr;
  auto* peer = new PeerWidget(window.handle, parentPeer, PeerFlags(window));
  window.peer = peer;
  peer->KeepSize(KeepsItsSize(window));
  StackPeer(window);
  peer->PlaceClient(window.rect);
  ShowCaption(window);
  if (window.IsChild()) peer->setEnabled(!(window.style & WS_DISABLED));
  if (!(window.style & WS_VISIBLE)) peer->hide();
  if (window.menu) AttachMenuBar(window);
  AttachDrawnCaption(window);
  ApplySizeLimits(window);
  ShowIcon(window);
  if (window.barRight || window.barBottom) AttachScrollBars(window);
  return peer;
}

void WindowSystem::Show(Window& window, int command) {
  HWND hwnd = window.handle;
  bool show = command != SW_HIDE;
  bool wasVisible = (window.style & WS_VISIBLE) != 0;
  if (show) {
    window.style |= WS_VISIBLE;
  } else {
    window.style &= ~WS_VISIBLE;
  }
  if (show != wasVisible) SendGuarded(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  Window* w = Find(hwnd);
  if (!w) return;
  if (!show) {
    if (w->peer) w->peer->hide();
    return;
  }
  PeerWidget* peer = EnsurePeer(*w);
  // The limits may have changed since the window was made (its contents).
  ApplySizeLimits(*w);
  if (!(w = Find(hwnd))) return;
  switch (command) {
    case SW_SHOWMAXIMIZED: peer->showMaximized(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: peer->showMinimized(); break;
    case SW_RESTORE:
      // A minimised window comes back as it was before, maximised or not.
      if (!w->IsChild() && peer->isMinimized()) {
        peer->setWindowState(peer->windowState() & ~Qt::WindowMinimized);
        peer->show();
      } else {
        peer->showNormal();
      }
      break;
    default: peer->show(); break;
  }
  if (!(w = Find(hwnd))) return;
  // Shown, a top-level window may have a frame around it now, which the
  // toolkit keeps at the place asked: the client area lies inside it.
  if (!w->IsChild() && peer->isWindow()) peer->TellGeometry();
  if (!(w = Find(hwnd))) return;
  if (!wasVisible) Invalidate(*w, ClientRect(*w), true);
  bool activates = command == SW_SHOW || command == SW_SHOWNORMAL || command == SW_SHOWMAXIMIZED ||
                   command == SW_RESTORE;
  if (!w->IsChild() && activates && !(focus_ && (focus_ == hwnd || ::IsChild(hwnd, focus_)))) SetFocus(hwnd);
}

void WindowSystem::Move(Window& window, RECT rect, bool repaint) {
  HWND hwnd = window.handle;
  rect = InRange(window, rect);
  bool moved = rect.left != window.rect.left || rect.top != window.rect.top;
  bool resized = rect.right - rect.left != window.Width() || rect.bottom - rect.top != window.Height();
  window.rect = rect;
  if (window.peer) window.peer->PlaceClient(rect);
  if (moved || resized) FitScreens(window);
  if (moved) SendGuarded(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(rect.left), static_cast<WORD>(rect.top)));
  if (resized && Find(hwnd)) {
    Window& w = *Find(hwnd);
    SendGuarded(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(w.ClientWidth()), static_cast<WORD>(w.ClientHeight())));
    if ((w.barRight || w.barBottom) && w.peer) AttachScrollBars(w);
    // A drawn caption's title and boxes follow the new width.
    if (w.captionHeight) RepaintCaption(hwnd);
  }
  if (repaint && Find(hwnd)) Invalidate(*Find(hwnd), ClientRect(*Find(hwnd)), true);
}

QMargins WindowFrame(const Window& window) {
  return !window.IsChild() && window.peer ? window.peer->FrameMargins() : QMargins();
}

RECT WindowSystem::WholeRect(const Window& window) const {
  const POINT origin = ClientOrigin(window);
  const QMargins frame = WindowFrame(window);
  const LONG left = origin.x - frame.left(), top = origin.y - window.captionHeight - frame.top();
  return RECT{left, top, left + window.Width(), top + window.captionHeight + window.Height()};
}

void WindowSystem::PlaceWhole(Window& window, RECT whole, bool repaint) {
  const QMargins frame = WindowFrame(window);
  whole = PlacedRect(whole.left + frame.left(), whole.top + frame.top(), whole.right - whole.left, whole.bottom - whole.top);
  Move(window, window.ClientOfWhole(whole), repaint);
}

void WindowSystem::PeerResized(HWND hwnd, int width, int height) {
  Window* window = Find(hwnd);
  if (!window || (width == window->Width() && height == window->Height())) return;
  if (polling_) return GeometryLater(hwnd);
  window->rect.right = window->rect.left + width;
  window->rect.bottom = window->rect.top + height;
  FitScreens(*window);
  if (!(window = Find(hwnd))) return;
  WPARAM kind = window->peer && window->peer->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
  if (window->barRight || window->barBottom) AttachScrollBars(*window);
  LPARAM size = MAKELPARAM(static_cast<WORD>(window->ClientWidth()), static_cast<WORD>(window->ClientHeight()));
  SendGuarded(hwnd, WM_SIZE, kind, size);
  if ((window = Find(hwnd))) Invalidate(*window, ClientRect(*window), true);
}

void WindowSystem::PeerMoved(HWND hwnd, int x, int y) {
  Window* window = Find(hwnd);
  if (!window || window->IsChild()) return;
  if (polling_) return GeometryLater(hwnd);
  int width = window->Width();
  int height = window->Height();
  window->rect = RECT{x, y, x + width, y + height};
  FitScreens(*window);
}

// ---- Messages ------------------------------------------------------------

void WindowSystem::Post(const MSG& msg) {
  (msg.message == WM_TIMER ? ticks_ : posted_).push_back(msg);
  idleCount_ = 0;
  ScheduleDrain();
}

void WindowSystem::PostInput(const MSG& msg) {
  input_.push_back(msg);
  idleCount_ = 0;
  ScheduleDrain();
}

bool WindowSystem::TakeNext(MSG& msg) {
  for (;;) {
    std::deque<MSG>& from = !posted_.empty() ? posted_ : !input_.empty() ? input_ : ticks_;
    if (from.empty()) return false;
    msg = from.front();
    from.pop_front();
    if (&from != &input_ || !IsKeyMessage(msg.message)) return true;
    // A key goes to the window that has the focus when it is taken, as the
    // input before it may have moved the focus (a dialog it opened); a
    // window that takes no input by then gets no press.
    msg.hwnd = KeyTarget(msg);
    const bool release = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    if (release || TakesInput(Find(msg.hwnd))) return true;
  }
}

HWND WindowSystem::KeyTarget(const MSG& msg) const { return focus_ && Find(focus_) ? focus_ : msg.hwnd; }

void WindowSystem::PostQuit(int exitCode) {
  quitPosted_ = true;
  exitCode_ = exitCode;
  for (QEventLoop* loop : loops_) loop->exit(exitCode);
}

LRESULT WindowSystem::Dispatch(const MSG& msg) {
  if (msg.message == WM_TIMER && msg.lParam) {
    reinterpret_cast<TIMERPROC>(msg.lParam)(msg.hwnd, WM_TIMER, msg.wParam, msg.time);
    return 0;
  }
  return Find(msg.hwnd) ? ::SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam) : 0;
}

void WindowSystem::ScheduleDrain() {
  if (drainPosted_) return;
  drainPosted_ = true;
  QCoreApplication::postEvent(this, new QEvent(kDrainEvent));
}

bool WindowSystem::event(QEvent* event) {
  if (event->type() != kDrainEvent) return QObject::event(event);
  Drain();
  return true;
}

void WindowSystem::GeometryLater(HWND hwnd) {
  if (std::find(geometryLater_.begin(), geometryLater_.end(), hwnd) == geometryLater_.end()) geometryLater_.push_back(hwnd);
  drainDeferred_ = true;
}

void WindowSystem::ApplyLaterGeometry() {
  std::vector<HWND> later;
  later.swap(geometryLater_);
  for (HWND hwnd : later) {
    if (Window* window = Find(hwnd); window && window->peer) window->peer->TellGeometry();
  }
}

void WindowSystem::Drain() {
  drainPosted_ = false;
  if (polling_) {
    drainDeferred_ = true;
    return;
  }
  if (!geometryLater_.empty()) ApplyLaterGeometry();
  // As many as waited at the start, so that toolkit events interleave
  // with a window that keeps posting to itself.
  MSG msg;
  for (size_t budget = posted_.size() + input_.size() + ticks_.size(); budget > 0 && TakeNext(msg); --budget) {
    // A modal loop started by this message goes on draining the rest.
    if (Waiting()) ScheduleDrain();
    if (msg.message == WM_TIMER) {
      auto it = timers_.find({msg.hwnd, msg.wParam});
      if (it == timers_.end()) continue;
      it->second.waiting = false;
    }
    // Mouse input over a caption finds its window when it is taken from the
    // queue, as on Win32: a window that captured the mouse meanwhile (a
    // press on the caption began a drag) gets it as client input.
    if (IsCaptionMouseMessage(msg.message) && capture_ && Find(capture_)) {
      const POINT origin = ClientOrigin(*Find(capture_));
      const bool up = msg.message == WM_NCLBUTTONUP || msg.message == WM_NCRBUTTONUP;
      msg.hwnd = capture_;
      msg.message = msg.message - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
      msg.wParam = up ? 0 : (physicalDown[VK_LBUTTON] ? MK_LBUTTON : 0) | (physicalDown[VK_RBUTTON] ? MK_RBUTTON : 0);
      msg.lParam = MAKELPARAM(static_cast<WORD>(msg.pt.x - origin.x), static_cast<WORD>(msg.pt.y - origin.y));
    }
    UpdateLogicalKeys(msg);
    MSG outer = current_;
    current_ = msg;
    if (IsMouseMessage(msg.message) && msg.message != WM_LBUTTONUP && msg.message != WM_RBUTTONUP &&
        msg.message != WM_MBUTTONUP && !capture_ && Find(msg.hwnd)) {
      constexpr WORD kHitClient = 1;
      SendGuarded(msg.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(msg.hwnd),
                  MAKELPARAM(kHitClient, static_cast<WORD>(msg.message)));
    }
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN) {
      MouseActivate(msg.hwnd, msg.message);
    }
    if (!Filtered(msg) && !DialogKeys(msg)) Guarded([&] { Dispatch(msg); });
    current_ = outer;
  }
  if (!Waiting()) PaintInvalidWindows();
  if (Waiting()) {
    ScheduleDrain();
  } else if (idle_ && !idleTimer_->isActive()) {
    idleTimer_->start();
  }
}

void WindowSystem::SetFilter(platform::MessageFilter filter, void* context) {
  filter_ = filter;
  filterContext_ = context;
}

bool WindowSystem::Filtered(MSG& msg) {
  if (!filter_ || !(IsKeyMessage(msg.message) || IsMouseMessage(msg.message))) return false;
  // The characters a key typed wait right behind its key-down, with its
  // flags. A handled key-down types nothing, so they are held back while the
  // filter runs (it may start a modal loop) and dropped if it handles it.
  std::vector<MSG> typed;
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    while (!input_.empty() && IsCharMessage(input_.front().message) && KeyTarget(input_.front()) == msg.hwnd &&
           input_.front().lParam == msg.lParam) {
      typed.push_back(input_.front());
      typed.back().hwnd = msg.hwnd;
      input_.pop_front();
    }
  }
  bool handled = true;  // a filter that fails has acted on the message already
  Guarded([&] { handled = filter_(filterContext_, &msg); });
  if (!handled) input_.insert(input_.begin(), typed.begin(), typed.end());
  return handled;
}

// Keys inside a dialog navigate it first, as a dialog's own loop would
// have them do.
bool WindowSystem::DialogKeys(MSG& msg) {
  if (!IsKeyMessage(msg.message) || !Find(msg.hwnd)) return false;
  bool handled = false;
  Guarded([&] { handled = platform::dialogs::RouteDialogMessage(&msg); });
  return handled;
}

void WindowSystem::UpdateLogicalKeys(const MSG& msg) {
  auto set = [this](int vk, bool down) {
    uint8_t& state = logicalKeys[static_cast<size_t>(vk) & 0xFF];
    if (down && !(state & 0x80)) state ^= 0x01;
    state = static_cast<uint8_t>(down ? (state | 0x80) : (state & ~0x80));
  };
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: set(static_cast<int>(msg.wParam), true); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: set(static_cast<int>(msg.wParam), false); break;
    default:
      if (IsMouseMessage(msg.message)) {
        set(VK_LBUTTON, msg.wParam & MK_LBUTTON);
        set(VK_RBUTTON, msg.wParam & MK_RBUTTON);
        set(VK_MBUTTON, msg.wParam & MK_MBUTTON);
      }
      break;
  }
}

void WindowSystem::ProcessPending() {
  for (int round = 0; round < 1000; ++round) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!Waiting() && !drainPosted_ && !HasInvalidWindows()) return;
  }
}

int WindowSystem::RunLoop(platform::IdleHandler idle, void* context) {
  if (!quitPosted_) {
    idle_ = idle;
    idleContext_ = context;
    idleCount_ = 0;
    QEventLoop loop;
    loops_.push_back(&loop);
    ScheduleDrain();
    loop.exec();
    loops_.pop_back();
    idle_ = nullptr;
    idleTimer_->stop();
  }
  quitPosted_ = false;
  return exitCode_;
}

int WindowSystem::RunModal() {
  if (quitPosted_) return -1;
  QEventLoop loop;
  loops_.push_back(&loop);
  modalResults_.push_back(0);
  ScheduleDrain();
  loop.exec();
  loops_.pop_back();
  int result = modalResults_.back();
  modalResults_.pop_back();
  return quitPosted_ ? -1 : result;
}

void WindowSystem::EndModal(int result) {
  if (modalResults_.empty()) return;
  modalResults_.back() = result;
  loops_.back()->exit(result);
}

void WindowSystem::RunIdle() {
  if (polling_ || !idle_ || Waiting() || HasInvalidWindows() || !idle_(idleContext_, idleCount_++)) {
    idleTimer_->stop();
  }
}

// ---- Painting -------------------------------------------------------------

void WindowSystem::Invalidate(Window& window, const QRegion& region, bool erase) {
  QRegion area = region.intersected(ClientRect(window));
  if (area.isEmpty()) return;
  window.invalid += area;
  if (erase) window.eraseBackground = true;
  invalidWindows_.insert(reinterpret_cast<uintptr_t>(window.handle));
  ScheduleDrain();
}

void WindowSystem::Validate(Window& window, const QRegion& region) {
  window.invalid -= region;
  if (!window.invalid.isEmpty()) return;
  window.eraseBackground = false;
  invalidWindows_.erase(reinterpret_cast<uintptr_t>(window.handle));
}

bool WindowSystem::HasInvalidWindows() const {
  for (uintptr_t key : invalidWindows_) {
    Window* window = Find(reinterpret_cast<HWND>(key));
    if (window && IsVisible(*window)) return true;
  }
  return false;
}

void WindowSystem::Paint(Window& window) {
  HWND hwnd = window.handle;
  SendGuarded(hwnd, WM_PAINT, 0, 0);
  // A handler that leaves the region invalid would be asked forever.
  if (Window* w = Find(hwnd)) Validate(*w, w->invalid);
}

void WindowSystem::PaintInvalidWindows() {
  std::vector<HWND> pending;
  for (uintptr_t key : invalidWindows_) pending.push_back(reinterpret_cast<HWND>(key));
  for (HWND hwnd : pending) {
    if (Waiting()) return;
    Window* window = Find(hwnd);
    if (window && !window->invalid.isEmpty() && IsVisible(*window)) Paint(*window);
  }
}

// ---- Timers ---------------------------------------------------------------

UINT_PTR WindowSystem::SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd && !Find(hwnd)) return 0;
  if (!hwnd) id = nextTimerId_++;
  std::pair key{hwnd, id};
  Timer& timer = timers_[key];
  timer.hwnd = hwnd;
  timer.id = id;
  timer.proc = proc;
  if (!timer.qtimer) {
    timer.qtimer = new QTimer(this);
    connect(timer.qtimer, &QTimer::timeout, this, [this, key] {
      auto it = timers_.find(key);
      if (it == timers_.end() || it->second.waiting) return;
      it->second.waiting = true;
      Post(MSG{key.first, WM_TIMER, key.second, reinterpret_cast<LPARAM>(it->second.proc), MessageTime(), cursorPos});
    });
  }
  constexpr UINT kMinimumInterval = 10;
  // The toolkit takes a signed period: longer ones wait as long as it can.
  constexpr UINT kMaximumInterval = 0x7FFFFFFF;
  timer.qtimer->start(static_cast<int>(std::clamp(elapse, kMinimumInterval, kMaximumInterval)));
  return id;
}

bool WindowSystem::KillTimer(HWND hwnd, UINT_PTR id) {
  auto it = timers_.find({hwnd, id});
  if (it == timers_.end()) return false;
  it->second.qtimer->stop();
  it->second.qtimer->deleteLater();
  timers_.erase(it);
  std::erase_if(ticks_, [&](const MSG& m) { return m.hwnd == hwnd && m.wParam == id; });
  return true;
}

// ---- Focus and capture ------------------------------------------------------

HWND WindowSystem::SetFocus(HWND hwnd) {
  Window* target = hwnd ? Find(hwnd) : nullptr;
  if (hwnd && (!target || target->destroying)) return nullptr;
  HWND previous = focus_;
  if (hwnd == previous) return previous;
  // Handlers of WM_KILLFOCUS may move the focus again; windows that keep
  // taking it back from each other must not recurse without end.
  constexpr int kMaxFocusNesting = 8;
  if (focusNesting_ >= kMaxFocusNesting) return nullptr;
  struct Nesting {
    int& depth;
    explicit Nesting(int& d) : depth(++d) {}
    ~Nesting() { --depth; }
  } nesting(focusNesting_);
  focus_ = hwnd;
  if (previous && Find(previous)) SendGuarded(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  Window* window = Find(hwnd);
  if (window && focus_ == hwnd) {
    if (window->peer) {
      settingFocus = true;
      window->peer->setFocus(Qt::OtherFocusReason);
      settingFocus = false;
    }
    SendGuarded(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
  FocusMoved(previous, focus_);
  return previous;
}

HWND WindowSystem::SetCapture(HWND hwnd) {
  HWND previous = capture_;
  if (!Find(hwnd)) return previous;
  capture_ = hwnd;
  if (previous && previous != hwnd && Find(previous)) {
    SendGuarded(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  }
  return previous;
}

void WindowSystem::ReleaseCapture() {
  HWND previous = capture_;
  capture_ = nullptr;
  if (previous && Find(previous)) SendGuarded(previous, WM_CAPTURECHANGED, 0, 0);
}

// ---- Input ------------------------------------------------------------------

void WindowSystem::MouseInput(HWND source, UINT message, WPARAM keys, POINT client, int wheelDelta) {
  Window* window = Find(source);
  if (!window) return;
  POINT origin = ClientOrigin(*window);
  POINT screen{client.x + origin.x, client.y + origin.y};
  cursorPos = screen;
  if (leaveTracked && leaveTracked != source) {
    PostInput(MSG{leaveTracked, WM_MOUSELEAVE, 0, 0, MessageTime(), screen});
    leaveTracked = nullptr;
  }
  HWND target = capture_ && Find(capture_) ? capture_ : source;
  MSG msg{target, message, keys, 0, MessageTime(), screen};
  if (message == WM_MOUSEWHEEL) {
    msg.hwnd = source;
    msg.wParam = MAKEWPARAM(static_cast<WORD>(keys), static_cast<WORD>(static_cast<SHORT>(wheelDelta)));
    msg.lParam = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
  } else {
    POINT targetOrigin = ClientOrigin(*Find(target));
    msg.lParam = MAKELPARAM(static_cast<WORD>(screen.x - targetOrigin.x), static_cast<WORD>(screen.y - targetOrigin.y));
  }
  mouseWindow = msg.hwnd;
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) ReclaimToolkitFocus();
  // A move still waiting behind all other input for the same window is
  // replaced by the newer one, as Win32 makes one move of the newest
  // position when it is read: a slow handler of moves (a preview step) gets
  // where the mouse is now, never a backlog of where it was, and never
  // starves painting; moves are never reordered past other input.
  if (message == WM_MOUSEMOVE && !input_.empty() && input_.back().message == WM_MOUSEMOVE &&
      input_.back().hwnd == msg.hwnd) {
    input_.back() = msg;
    return;
  }
  PostInput(msg);
}

void WindowSystem::KeyInput(HWND source, UINT message, WPARAM virtualKey, LPARAM flags) {
  HWND target = focus_ && Find(focus_) ? focus_ : source;
  const bool release = message == WM_KEYUP || message == WM_SYSKEYUP;
  if (!release && !TakesInput(Find(target))) return;
  PostInput(MSG{target, message, virtualKey, flags, MessageTime(), cursorPos});
}

void WindowSystem::ModifiersHeld(bool shift, bool control, bool alt, int ownKey) {
  const std::pair<int, bool> reported[] = {{VK_SHIFT, shift}, {VK_CONTROL, control}, {VK_MENU, alt}};
  for (auto [key, held] : reported) {
    const size_t vk = static_cast<size_t>(key);
    if (key == ownKey || held || !physicalDown[vk]) continue;
    PhysicalKey(key, false);
    constexpr LPARAM kReleased = 1 | KF_REPEAT_BIT | KF_UP_BIT;
    HWND target = focus_ && Find(focus_) ? focus_ : nullptr;
    if (target) PostInput(MSG{target, key == VK_MENU ? WM_SYSKEYUP : WM_KEYUP, vk, kReleased, MessageTime(), cursorPos});
  }
}

void WindowSystem::ReclaimToolkitFocus() {
  Window* window = focus_ ? Find(focus_) : nullptr;
  QWidget* holder = QApplication::focusWidget();
  if (!window || !window->peer || !holder || holder == window->peer) return;
  // Only a widget of the toolkit's own (the menu bar) in the same window;
  // the program's windows move the focus themselves.
  if (dynamic_cast<PeerWidget*>(holder) || holder->window() != window->peer->window()) return;
  settingFocus = true;
  window->peer->setFocus(Qt::MouseFocusReason);
  settingFocus = false;
}

bool TakesInput(const Window* window) {
  for (; window; window = window->IsChild() ? window->parent : nullptr)
    if (window->style & WS_DISABLED) return false;
  return true;
}

void WindowSystem::CharInput(HWND source, UINT message, unsigned char character, LPARAM flags) {
  KeyInput(source, message, character, flags);
}

void WindowSystem::PhysicalKey(int virtualKey, bool down) {
  size_t vk = static_cast<size_t>(virtualKey) & 0xFF;
  if (down) pressedSincePoll[vk] = true;
  physicalDown[vk] = down;
}

void WindowSystem::PollInput(int intervalMs) {
  if (polling_) return;
  // Polling costs a trip through the toolkit; callers may poll per object.
  int64_t now = MessageTime();
  if (lastPollMs_ >= 0 && now - lastPollMs_ < intervalMs) return;
  lastPollMs_ = now;
  polling_ = true;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  polling_ = false;
  if (drainDeferred_) {
    drainDeferred_ = false;
    ScheduleDrain();
  }
}

bool WindowSystem::PressWaits(HWND hwnd) const {
  for (const MSG& msg : input_) {
    if (msg.hwnd != hwnd) continue;
    switch (msg.message) {
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDBLCLK:
      case WM_MOUSEWHEEL:
        return true;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        // A key held down repeats, and a modifier held for a drag changes
        // only how the next step reads the pointer.
        if ((msg.lParam & KF_REPEAT_BIT) || msg.wParam == VK_SHIFT || msg.wParam == VK_CONTROL || msg.wParam == VK_MENU)
          break;
        return true;
      default:
        break;
    }
  }
  return false;
}

int WindowSystem::WaitingMotionAge(HWND hwnd) const {
  for (auto it = input_.rbegin(); it != input_.rend(); ++it)
    if (it->message == WM_MOUSEMOVE && it->hwnd == hwnd) return static_cast<int>(MessageTime() - it->time);
  return -1;
}

}  // namespace platform::qt
