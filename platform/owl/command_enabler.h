#pragma once
// TCommandEnabler: the question "may command id run now?" asked of the
// command chain for a menu item when its pop-up opens and for a gadget at
// idle time. The first window (or the application, or the document
// manager) that answers decides; a command nobody answers is disabled.
//
//   void CeSave(TCommandEnabler& ce) { ce.Enable(doc.IsDirty()); }
//   EV_COMMAND_ENABLE(CM_FILESAVE, CeSave),

#include "platform/owl/event_handler.h"

namespace owl {

class TCommandEnabler {
 public:
  enum { Unchecked = 0, Checked = 1, Indeterminate = 2 };

  // receiver: the window the command will be sent to (null: the chain's).
  explicit TCommandEnabler(UINT id, HWND receiver = nullptr) : id_(id), receiver_(receiver) {}
  virtual ~TCommandEnabler() = default;

  UINT GetId() const { return id_; }
  HWND GetReceiver() const { return receiver_; }

  // Each answer marks the question handled.
  virtual void Enable(bool enable = true) {
    enabled_ = enable;
    handled_ = true;
  }
  virtual void SetText(const char* /*text*/) { handled_ = true; }
  virtual void SetCheck(int /*state*/) { handled_ = true; }

  bool GetHandled() const { return handled_; }
  bool IsEnabled() const { return enabled_; }

 private:
  UINT id_;
  HWND receiver_;
  bool handled_ = false;
  bool enabled_ = true;
};

namespace dispatch {
template <class T, auto F>
LRESULT Enabler(TEventHandler& h, WPARAM, LPARAM l) {
  (dynamic_cast<T&>(h).*F)(*reinterpret_cast<TCommandEnabler*>(l));
  return 0;
}
}  // namespace dispatch

}  // namespace owl

#define EV_COMMAND_ENABLE(id, method) \
  {::owl::WM_COMMAND_ENABLE, static_cast<WPARAM>(id), &::owl::dispatch::Enabler<TThisClass, &TThisClass::method>}
