// The command chain of the framework: a command from a menu or a key goes
// to the window with the focus, its parents, the frame, the application and
// its document manager, and the first that has a handler takes it. The
// enabling question for the same id travels the same road.
#include <utility>

#include "platform/owl/application.h"
#include "platform/owl/command_enabler.h"
#include "platform/owl/doc_manager.h"
#include "platform/owl/window.h"

namespace owl {
namespace {

// A command from an accelerator carries the code 1 beside its id; a table
// answers it like the same command from a menu.
WPARAM CommandKey(UINT id, HWND hWndCtl, UINT notifyCode) {
  return (notifyCode == 1 && !hWndCtl) ? id : MAKEWPARAM(id, notifyCode);
}

// A handler's answer to an enabler: its enabler entry decides; a command
// entry alone enables the command.
void AnswerEnabler(TEventHandler& handler, TCommandEnabler& enabler) {
  TEventInfo info(WM_COMMAND_ENABLE, enabler.GetId());
  LRESULT result = 0;
  if (handler.DispatchEvent(info, 0, reinterpret_cast<LPARAM>(&enabler), result) && enabler.GetHandled()) return;
  TEventInfo command(WM_COMMAND, enabler.GetId());
  if (handler.Find(command)) enabler.Enable(true);
}

HWND ParentInChain(HWND hwnd) { return (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr; }

}  // namespace

TWindow*& TWindow::Router() {
  static TWindow* router = nullptr;
  return router;
}

bool TWindow::IsAskedInChain() const { return Router() && Router() != this; }

bool TWindow::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) {
  TEventInfo info(WM_COMMAND, CommandKey(id, hWndCtl, notifyCode));
  LRESULT result = 0;
  return DispatchEvent(info, MAKEWPARAM(id, notifyCode), reinterpret_cast<LPARAM>(hWndCtl), result);
}

void TWindow::EvCommandEnable(TCommandEnabler& enabler) { AnswerEnabler(*this, enabler); }

bool TWindow::RouteCommand(HWND initTarget, UINT id, UINT notifyCode) {
  TWindow* outer = std::exchange(Router(), this);
  bool taken = false;
  for (HWND h = initTarget; h && h != handle_ && !taken; h = ParentInChain(h)) {
    if (TWindow* target = FromHandle(h)) taken = target->EvCommand(id, nullptr, notifyCode);
  }
  if (!taken) taken = TWindow::EvCommand(id, nullptr, notifyCode);
  if (!taken) {
    if (TApplication* app = GetApplication()) taken = app->EvCommand(id, nullptr, notifyCode);
  }
  Router() = outer;
  return taken;
}

void TWindow::RouteCommandEnable(HWND initTarget, TCommandEnabler& enabler) {
  TWindow* outer = std::exchange(Router(), this);
  for (HWND h = initTarget; h && h != handle_ && !enabler.GetHandled(); h = ParentInChain(h)) {
    if (TWindow* target = FromHandle(h)) target->EvCommandEnable(enabler);
  }
  if (!enabler.GetHandled()) TWindow::EvCommandEnable(enabler);
  if (!enabler.GetHandled()) {
    if (TApplication* app = GetApplication()) app->EvCommandEnable(enabler);
  }
  Router() = outer;
  // Nobody answers for the command: nothing would run it.
  if (!enabler.GetHandled()) enabler.Enable(false);
}

// ---- The application's part of the chain ----------------------------------

DEFINE_RESPONSE_TABLE1(TApplication, TEventHandler)
END_RESPONSE_TABLE;

bool TApplication::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) {
  TEventInfo info(WM_COMMAND, CommandKey(id, hWndCtl, notifyCode));
  LRESULT result = 0;
  const WPARAM wParam = MAKEWPARAM(id, notifyCode);
  if (DispatchEvent(info, wParam, 0, result)) return true;
  return docManager_ && docManager_->DispatchEvent(info, wParam, 0, result);
}

void TApplication::EvCommandEnable(TCommandEnabler& enabler) {
  AnswerEnabler(*this, enabler);
  if (!enabler.GetHandled() && docManager_) AnswerEnabler(*docManager_, enabler);
}

}  // namespace owl
