/*
 * Connects TWindow objects to their Win32 windows. Create registers the class on first use and
 * makes the window. StandardProc binds the object through GWLP_USERDATA at WM_NCCREATE and passes
 * each message through ReceiveMessage and WindowProc: commands first, then the response table,
 * then reflection to controls, then default processing. A window of another class is subclassed by
 * Attach, and previousProc_ keeps that class's own procedure as the default. A depth counter
 * tracks nested dispatch: objects set to delete on close are queued at WM_NCDESTROY and deleted
 * only when the outermost message returns.
 */
#include "platform/owl/window.h"

#include <algorithm>
#include <utility>

#include "platform/owl/application.h"
#include "platform/owl/command_enabler.h"
#include "platform/owl/window_dc.h"
#include "platform/win/winctrl.h"
#include "platform/win/wingdi.h"

namespace owl {
namespace {

constexpr const char* kWindowClass = "VexaOwlWindow";

// Messages being handled by framework windows, and the objects that asked
// to be deleted once none is.
int dispatchDepth = 0;
std::vector<TWindow*>& Condemned() {
  static std::vector<TWindow*> condemned;
  return condemned;
}

}  // namespace

void TWindow::GetWindowClass(WNDCLASS& wndClass) {
  wndClass.style = CS_DBLCLKS;
  wndClass.lpfnWndProc = &TWindow::StandardProc;
  wndClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
}

DEFINE_RESPONSE_TABLE1(TWindow, TEventHandler)
  EV_WM_CLOSE,
  EV_WM_DESTROY,
  EV_WM_PAINT,
  EV_WM_ERASEBKGND,
END_RESPONSE_TABLE;

TWindow::TWindow(TWindow* parent, const char* title) { Init(parent, title); }

void TWindow::Init(TWindow* parent, const char* title) {
  if (title) title_ = title;
  SetParent(parent);
}

// Keeps the parents' children_ lists in step: the object leaves the old list before it joins the
// new one, so it is listed under at most one parent, and setting the same parent again does
// nothing.
void TWindow::SetParent(TWindow* parent) {
  if (parent == parent_) return;
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
}

// The handle is cleared before DestroyWindow, so the messages that call sends find no object and
// get only default handling.
TWindow::~TWindow() {
  if (handle_) {
    // The object is going: its window gets only default handling from here.
    SetWindowLongPtr(handle_, GWLP_USERDATA, 0);
    if (previousProc_) SetWindowLongPtr(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
    HWND hwnd = handle_;
    handle_ = nullptr;
    DestroyWindow(hwnd);
  }
  while (!children_.empty()) delete children_.back();
  if (parent_) std::erase(parent_->children_, this);
  // Closed earlier and waiting to be deleted, it went with its parent.
  std::erase(Condemned(), this);
}

TApplication* TWindow::GetApplication() const { return TApplication::Current(); }

bool TWindow::Create() {
  if (handle_) return true;
  // A class that is already registered, the framework's or a predefined control class, is reused;
  // otherwise GetWindowClass fills one in, it is registered, and it is read back so that existing
  // holds its procedure.
  const char* className = GetClassName() ? GetClassName() : kWindowClass;
  WNDCLASS existing;
  if (!GetClassInfo(nullptr, className, &existing)) {
    WNDCLASS wndClass;
    GetWindowClass(wndClass);
    wndClass.lpszClassName = className;
    RegisterClass(&wndClass);
    GetClassInfo(nullptr, className, &existing);
  }
  HWND parentHandle = parent_ ? parent_->GetHandle() : nullptr;
  // WS_VISIBLE is held back until SetupWindow has created the children; without a parent handle
  // WS_CHILD is dropped, and only a child passes Attr.Id as its control id.
  DWORD style = Attr.Style & ~WS_VISIBLE;
  if (!parentHandle) style &= ~WS_CHILD;
  HMENU id = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<uintptr_t>(Attr.Id)) : nullptr;
  HWND hwnd = CreateWindowEx(Attr.ExStyle, className, title_.c_str(), style, Attr.X, Attr.Y, Attr.W, Attr.H,
                             parentHandle, id, nullptr, this);
  if (!hwnd) return false;
  // A window of a class that uses StandardProc was already bound at WM_NCCREATE; any other class,
  // such as a control, is subclassed here.
  if (existing.lpfnWndProc != &TWindow::StandardProc) Attach(hwnd);
  SetupWindow();
  // handle_ is checked again because WM_NCDESTROY clears it if the window was destroyed during
  // SetupWindow.
  if (handle_ && (Attr.Style & WS_VISIBLE)) ShowWindow(handle_, SW_SHOW);
  return handle_ != nullptr;
}

void TWindow::Destroy(int) {
  if (handle_) DestroyWindow(handle_);
}

void TWindow::CloseWindow(int retVal) {
  if (CanClose()) Destroy(retVal);
}

void TWindow::Attach(HWND hwnd) {
  // A handle that is not a window, or is already a framework window, is left as it is.
  if (!IsWindow(hwnd) || FromHandle(hwnd)) return;
  handle_ = hwnd;
  SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  previousProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWindow::StandardProc)));
  int length = GetWindowTextLength(hwnd);
  // The buffer holds length characters plus the terminator; the count GetWindowText returns then
  // trims title_ to the text actually copied.
  title_.assign(static_cast<size_t>(length) + 1, '\0');
  title_.resize(static_cast<size_t>(GetWindowText(hwnd, title_.data(), length + 1)));
  if (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) Attr.Id = GetDlgCtrlID(hwnd);
}

void TWindow::SetBkgndColor(COLORREF color) {
  hasBkgndColor_ = true;
  bkgndColor_ = color;
  Invalidate();
}

bool TWindow::EvEraseBkgnd(HDC dc) {
  // With no colour set, the class's own background handling runs.
  if (!hasBkgndColor_) return DefaultProcessing() != 0;
  RECT client;
  GetClientRect(handle_, &client);
  HBRUSH brush = CreateSolidBrush(bkgndColor_);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  return true;
}

void TWindow::DeleteCondemned() {
  std::vector<TWindow*> condemned;
  // The queue is emptied before the loop, so a destructor that queues or erases entries does not
  // disturb the iteration.
  condemned.swap(Condemned());
  for (TWindow* window : condemned) delete window;
}

void TWindow::SetupWindow() {
  // A child may be created by its parent's SetupWindow, which may delete it.
  std::vector<TWindow*> children = children_;
  for (TWindow* child : children) {
    // A child is created only if it is still listed and has no window yet.
    if (std::find(children_.begin(), children_.end(), child) != children_.end() && !child->handle_) child->Create();
  }
}

TWindow* TWindow::FromHandle(HWND hwnd) {
  // Only windows whose procedure is StandardProc hold a TWindow pointer in GWLP_USERDATA; for any
  // other window that slot is not the framework's.
  if (GetWindowLongPtr(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&TWindow::StandardProc)) return nullptr;
  return reinterpret_cast<TWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
}

bool TWindow::PreProcessMsg(MSG& msg) {
  return accelerators_ && handle_ && TranslateAccelerator(handle_, accelerators_.get(), &msg);
}

LRESULT TWindow::StandardProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* window = reinterpret_cast<TWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  // lpCreateParams is the this that Create passed to CreateWindowEx; messages that arrive before
  // WM_NCCREATE find no object and get DefWindowProc.
  if (msg == WM_NCCREATE && !window) {
    window = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams);
    window->handle_ = hwnd;
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  if (!window) return DefWindowProc(hwnd, msg, wParam, lParam);
  ++dispatchDepth;
  LRESULT result = window->ReceiveMessage(msg, wParam, lParam);
  // After the last message the binding is undone and the original procedure restored; a
  // deleteOnClose_ object is queued rather than deleted, since callers further up the stack may
  // still be using it.
  if (msg == WM_NCDESTROY) {
    window->handle_ = nullptr;
    SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
    if (window->previousProc_) SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(window->previousProc_));
    window->previousProc_ = nullptr;
    if (window->deleteOnClose_) Condemned().push_back(window);
  }
  // Only the outermost dispatch deletes the queued objects.
  if (--dispatchDepth == 0 && !Condemned().empty()) DeleteCondemned();
  return result;
}

LRESULT TWindow::ReceiveMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) destroying_ = true;
  // current_ is saved and restored, so a message sent while another is being handled leaves
  // DefaultProcessing correct for the outer one.
  auto outer = current_;
  current_ = {msg, wParam, lParam};
  LRESULT result = WindowProc(msg, wParam, lParam);
  current_ = outer;
  return result;
}

LRESULT TWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND || msg == WM_COMMAND_ENABLE) {
    // A fresh message: whatever routing is under way does not apply to it.
    TWindow* outer = std::exchange(Router(), nullptr);
    bool taken = true;
    if (msg == WM_COMMAND) {
      taken = EvCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
    } else {
      EvCommandEnable(*reinterpret_cast<TCommandEnabler*>(lParam));
    }
    Router() = outer;
    // An enabler always returns 0; a command that nobody took goes to default processing.
    return taken ? 0 : DefaultProcessing();
  }
  TEventInfo info(msg, wParam);
  LRESULT result = 0;
  if (DispatchEvent(info, wParam, lParam, result)) return result;
  if (ReflectToControl(msg, wParam, lParam, result)) return result;
  return DefaultProcessing();
}

LRESULT TWindow::DefaultProcessing() {
  if (!handle_) return 0;
  if (previousProc_) return CallWindowProc(previousProc_, handle_, current_.msg, current_.wParam, current_.lParam);
  return DefWindowProc(handle_, current_.msg, current_.wParam, current_.lParam);
}

bool TWindow::CanClose() {
  // Children without a window are not asked.
  return std::all_of(children_.begin(), children_.end(), [](TWindow* child) { return !child->handle_ || child->CanClose(); });
}

void TWindow::EvClose() {
  TApplication* app = GetApplication();
  bool isMain = app && app->GetMainWindow() == this;
  // The main window asks the application instead, which decides for the whole program.
  if (isMain ? app->CanClose() : CanClose()) Destroy();
}

void TWindow::EvDestroy() {
  CleanupWindow();
  TApplication* app = GetApplication();
  // Destroying the main window posts the quit message that ends the message loop.
  if (app && app->GetMainWindow() == this) PostQuitMessage(0);
  DefaultProcessing();
}

void TWindow::Paint(TDC&, bool, TRect&) {}

void TWindow::EvPaint() {
  TPaintDC dc(handle_);
  TRect rect(dc.Ps.rcPaint);
  Paint(dc, dc.Ps.fErase != FALSE, rect);
}

LRESULT TWindow::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return handle_ ? ::SendMessage(handle_, msg, wParam, lParam) : 0;
}

bool TWindow::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return handle_ && ::PostMessage(handle_, msg, wParam, lParam);
}

void TWindow::Show(int command) {
  if (handle_) ShowWindow(handle_, command);
}

void TWindow::Invalidate(bool erase) {
  if (handle_) InvalidateRect(handle_, nullptr, erase ? TRUE : FALSE);
}

void TWindow::SetCaption(const char* title) {
  title_ = title ? title : "";
  if (handle_) SetWindowText(handle_, title_.c_str());
}

bool TWindow::SetDocTitle(const char* docName, int index) {
  return parent_ && parent_->SetDocTitle(docName, index);
}

int TWindow::MessageBox(const char* text, const char* caption, UINT type) {
  TApplication* app = GetApplication();
  if (!caption && app) caption = app->GetName().c_str();
  return ::MessageBox(handle_, text, caption, type);
}

}  // namespace owl
