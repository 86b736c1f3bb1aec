#include "shell/cehowindow.h"
#include "shell/cevent_handler.h"
#include "shell/program_messages.h"

// ---- CEHOwner ---------------------------------------------------------------

CEHOwner::~CEHOwner() {
  // The handlers outlive their owner only when it goes with handlers still
  // open; they must not reach back into it.
  for (CEventHandler* handler = handlers_.Head(); handler; handler = handler->Next()) handler->owner_ = nullptr;
  handlers_.Flush();
}

bool CEHOwner::OfferToHandlers(owl::TEventInfo& info, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  for (CEventHandler* handler = handlers_.Head(); handler;) {
    if (handler->IsActive() && handler->Dispatch(info, wParam, lParam, result)) return true;
    handler = handler->Next();  // read after Dispatch: the handler may have created others
  }
  return false;
}

bool CEHOwner::HandlerTakesCharacter(UINT character) {
  for (CEventHandler* handler = handlers_.Head(); handler; handler = handler->Next()) {
    if (handler->IsActive() && (handler->HandlerTakesCharacter(character) || handler->TakesCharacter(character)))
      return true;
  }
  return false;
}

CEHOwner* CEHOwner::FindOwner(const CEHOwner* owner) {
  if (this == owner) return this;
  for (CEventHandler* handler = handlers_.Head(); handler; handler = handler->Next()) {
    if (CEHOwner* found = handler->FindOwner(owner)) return found;
  }
  return nullptr;
}

void CEHOwner::DeleteClosedHandlers() {
  for (CEventHandler* handler = handlers_.Head(); handler;) {
    CEventHandler* next = handler->Next();
    if (!handler->IsActive()) {
      // Its own handlers closed with it; the notice that would delete them
      // names it, and finds it no more once it is gone.
      handler->DeleteClosedHandlers();
      delete handler;
    }
    handler = next;
  }
}

void CEHOwner::DeleteAllHandlers() {
  while (CEventHandler* handler = handlers_.Head()) {
    handler->DeleteAllHandlers();
    delete handler;  // unlinks itself
  }
}

// ---- CEventHandler ------------------------------------------------------------

CEventHandler::CEventHandler(CEHOwner* owner, CEventHandler* before) : owner_(owner) {
  if (owner_) owner_->Handlers().InsertAfter(before ? before->Prev() : nullptr, this);
}

CEventHandler::~CEventHandler() {
  if (owner_) owner_->Handlers().Remove(this, Vexa::RemoveKeep);
}

LRESULT CEventHandler::Close() {
  active_ = false;
  for (CEventHandler* child = Handlers().Head(); child; child = child->Next()) {
    if (child->active_) child->Close();
  }
  return owner_ ? owner_->SendToOwner(UM_HANDLER_DONE, 0, reinterpret_cast<LPARAM>(owner_)) : 0;
}

bool CEventHandler::Dispatch(owl::TEventInfo& info, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (OfferToHandlers(info, wParam, lParam, result)) return true;
  owl::TEventInfo own(info.Msg, info.Id);
  if (!Find(own)) return false;
  return DispatchEntry(*own.Entry, wParam, lParam, result);
}

LRESULT CEventHandler::SendToOwner(UINT msg, WPARAM wParam, LPARAM lParam) {
  return owner_ ? owner_->SendToOwner(msg, wParam, lParam) : 0;
}

// ---- CEHOWindow -----------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(CEHOWindow, owl::TWindow)
  EV_MESSAGE(UM_HANDLER_DONE, UmHandlerDone),
END_RESPONSE_TABLE;

CEHOWindow::CEHOWindow(owl::TWindow* parent) { Init(parent, nullptr); }

CEHOWindow::~CEHOWindow() {
  // Once the window goes nothing can reach its handlers, and the notices of
  // the closed ones will never be delivered: the window deletes its tree.
  DeleteAllHandlers();
}

LRESULT CEHOWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  owl::TEventInfo info(msg, wParam);
  LRESULT result = 0;
  if (OfferToHandlers(info, wParam, lParam, result)) return result;
  return owl::TWindow::WindowProc(msg, wParam, lParam);
}

LRESULT CEHOWindow::SendToOwner(UINT msg, WPARAM wParam, LPARAM lParam) {
  return PostMessage(msg, wParam, lParam) ? 1 : 0;
}

bool CEHOWindow::PreProcessMsg(MSG& msg) {
  if (msg.message == WM_CHAR && msg.hwnd == GetHandle() && HandlerTakesCharacter(static_cast<UINT>(msg.wParam)))
    return false;
  return owl::TWindow::PreProcessMsg(msg);
}

LRESULT CEHOWindow::UmHandlerDone(WPARAM, LPARAM lParam) {
  // The owner is only compared until it is found in the tree: it may be gone.
  CEHOwner* owner = FindOwner(reinterpret_cast<const CEHOwner*>(lParam));
  if (!owner) return 0;
  owner->DeleteClosedHandlers();
  return 1;
}
