// What a window offers its tree: direct delivery of messages, idle work
// down to the leaves, and the resource module it inherits.
#include <algorithm>
#include <vector>

#include "platform/owl/module.h"
#include "platform/owl/window.h"

namespace owl {

TModule* TWindow::GetModule() const {
  for (const TWindow* w = this; w; w = w->parent_) {
    if (w->module_) return w->module_;
  }
  return &TModule::Program();
}

LRESULT TWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg >= WM_KEYDOWN && msg <= WM_SYSCHAR && (destroying_ || !handle_)) return 0;
  return ReceiveMessage(msg, wParam, lParam);
}

namespace {

constexpr const char* kReaperClass = "VexaOwlReaper";
constexpr UINT kReap = WM_USER + 1;

std::vector<TWindow*>& Doomed() {
  static std::vector<TWindow*> doomed;
  return doomed;
}

// A hidden window whose posted message deletes the doomed objects: the
// message carries no pointer, so nothing can reach a deleted object.
LRESULT ReaperProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != kReap) return DefWindowProc(hwnd, msg, wParam, lParam);
  std::vector<TWindow*> doomed = std::move(Doomed());
  Doomed().clear();
  for (TWindow* window : doomed) delete window;
  return 0;
}

HWND Reaper() {
  static HWND reaper = nullptr;
  if (IsWindow(reaper)) return reaper;
  static bool registered = false;
  if (!registered) {
    WNDCLASS wndClass;
    wndClass.lpfnWndProc = &ReaperProc;
    wndClass.lpszClassName = kReaperClass;
    registered = RegisterClass(&wndClass) != 0;
  }
  reaper = CreateWindow(kReaperClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  return reaper;
}

}  // namespace

void TWindow::DeleteLater(TWindow* window) {
  if (!window || std::find(Doomed().begin(), Doomed().end(), window) != Doomed().end()) return;
  Doomed().push_back(window);
  ::PostMessage(Reaper(), kReap, 0, 0);
}

bool TWindow::IdleAction(long idleCount) {
  bool more = false;
  // A child's idle work may delete a sibling.
  std::vector<TWindow*> children = children_;
  for (TWindow* child : children) {
    if (std::find(children_.begin(), children_.end(), child) != children_.end()) {
      more = child->IdleAction(idleCount) || more;
    }
  }
  return more;
}

}  // namespace owl
