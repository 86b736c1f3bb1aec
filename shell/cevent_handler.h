#pragma once
// CEventHandler: a node of a window's handler tree. It is asked for a
// message after its own children and before the handlers behind it and the
// window. A response function declines a message with Decline().

#include "shell/ceh_owner.h"

class CEventHandler : public Vexa::ListNode<CEventHandler>, public CEHOwner, public virtual owl::TEventHandler {
 public:
  // Registers with the owner just ahead of `before` (a handler of the same
  // list), or at the front of the list without one.
  explicit CEventHandler(CEHOwner* owner, CEventHandler* before = nullptr);
  ~CEventHandler() override;

  // Turns the handler and its active children inactive and tells the window
  // (through the owners) that the owner's list holds a closed handler.
  virtual LRESULT Close();

  // Children first, then the own response table; true when taken.
  virtual bool Dispatch(owl::TEventInfo& info, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // Forwards to the owner; 0 without one.
  LRESULT SendToOwner(UINT msg, WPARAM wParam, LPARAM lParam) override;

  CEHOwner* GetOwner() const { return owner_; }
  bool IsActive() const { return active_; }

  // Whether the handler acts on the typed character now. Such a character
  // reaches the window's handlers before the window's accelerator table
  // can turn it into a command: while a command runs, its keys come first.
  virtual bool TakesCharacter(UINT /*character*/) { return false; }

 private:
  friend class CEHOwner;

  CEHOwner* owner_ = nullptr;
  bool active_ = true;
};
