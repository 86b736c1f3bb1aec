/*
 * Each application object makes itself the current one and installs a message filter that hands
 * every message to its ProcessAppMsg. Run calls InitApplication, then InitInstance, which makes,
 * creates and shows the main window, then runs the message loop with IdleAction as its idle
 * callback, and passes the status to TermInstance. Destruction takes down the main window before
 * the document manager, and clears the filter only if this object is still the current one.
 */
#include "platform/owl/application.h"

#include "platform/owl/doc_manager.h"
#include "platform/toolkit.h"

namespace owl {
namespace {

TApplication* current = nullptr;

}  // namespace

TApplication::TApplication(const char* name) : name_(name ? name : "") {
  current = this;
  // The filter gets this object as self and casts it back; the registration lasts until the
  // destructor clears it.
  platform::SetMessageFilter([](void* self, MSG* msg) { return static_cast<TApplication*>(self)->ProcessAppMsg(*msg); },
                             this);
}

TApplication::~TApplication() {
  // Windows first: views and gadgets may point at documents.
  DestroyMainWindow();
  docManager_.reset();
  // A later application has replaced this one as current, so its filter is left in place.
  if (current != this) return;
  current = nullptr;
  platform::SetMessageFilter(nullptr, nullptr);
}

TApplication* TApplication::Current() { return current; }

void TApplication::SetMainWindow(std::unique_ptr<TFrameWindow> window) { mainWindow_ = std::move(window); }

void TApplication::DestroyMainWindow() {
  // No longer the main window: its end is no request to leave the loop.
  std::unique_ptr<TFrameWindow> window = std::move(mainWindow_);
  if (!window) return;
  window->Destroy();
  window.reset();
}

bool TApplication::ProcessAppMsg(MSG& msg) {
  // The walk climbs to the parent only while the window is a child, so it ends at the top-level
  // window.
  for (HWND hwnd = msg.hwnd; hwnd; hwnd = (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr) {
    TWindow* window = TWindow::FromHandle(hwnd);
    if (window && window->PreProcessMsg(msg)) return true;
  }
  return false;
}

bool TApplication::CanClose() { return !mainWindow_ || mainWindow_->CanClose(); }

void TApplication::SetDocManager(std::unique_ptr<TDocManager> manager) { docManager_ = std::move(manager); }

int TApplication::Run() {
  InitApplication();
  InitInstance();
  // With no main window, or one whose creation failed, the loop never runs and the status is 1,
  // still passed through TermInstance.
  if (!mainWindow_ || !mainWindow_->GetHandle()) return TermInstance(1);
  return TermInstance(MessageLoop());
}

void TApplication::InitInstance() {
  InitMainWindow();
  if (!mainWindow_) return;
  // Created hidden, so the window appears once, in the state nCmdShow asks for.
  mainWindow_->Attr.Style &= ~WS_VISIBLE;
  if (mainWindow_->Create()) mainWindow_->Show(nCmdShow);
}

void TApplication::InitMainWindow() { SetMainWindow(std::make_unique<TFrameWindow>(nullptr, name_.c_str())); }

bool TApplication::IdleAction(long idleCount) { return mainWindow_ && mainWindow_->IdleAction(idleCount); }

int TApplication::MessageLoop() {
  return platform::RunMessageLoop(
      [](void* self, long count) { return static_cast<TApplication*>(self)->IdleAction(count); }, this);
}

}  // namespace owl
