#pragma once
// CEHOwner: anything that owns event handlers (a window or a handler). Its
// list is the order in which the handlers are asked; it never deletes them:
// a closed handler is deleted when its window processes UM_HANDLER_DONE.

#include "model/list.h"
#include "platform/owl/event_handler.h"

class CEventHandler;

class CEHOwner {
 public:
  CEHOwner() = default;
  virtual ~CEHOwner();
  CEHOwner(const CEHOwner&) = delete;
  CEHOwner& operator=(const CEHOwner&) = delete;

  virtual LRESULT SendToOwner(UINT msg, WPARAM wParam, LPARAM lParam) = 0;

  Vexa::List<CEventHandler>& Handlers() { return handlers_; }

  // Offers the event to the active handlers front to back, each asking its
  // own children first; true when one took it.
  bool OfferToHandlers(owl::TEventInfo& info, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // Whether an active handler of the tree below this owner takes the
  // character (CEventHandler::TakesCharacter).
  bool HandlerTakesCharacter(UINT character);

  // This owner or one in the tree below it (active or not), or null.
  CEHOwner* FindOwner(const CEHOwner* owner);

  // Deletes the closed handlers of this list with the closed ones below
  // them; active ones stay.
  void DeleteClosedHandlers();
  // Deletes every handler of the tree below this owner, children first.
  void DeleteAllHandlers();

 private:
  Vexa::List<CEventHandler> handlers_{Vexa::RemoveKeep};
};
