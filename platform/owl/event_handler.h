#pragma once
// Response tables: each class that handles messages declares one table of
// entries, chained to the tables of its base classes. A message finds its
// handler here and nowhere else; standard messages reach the handler with
// their parameters unpacked (a point, key flags), program messages with
// wParam and lParam as they are. A handler may decline a message, and the
// search then goes on with the next matching entry.
//
//   class TMyWindow : public TWindow {
//     void EvLButtonDown(UINT keys, const TPoint& point);
//     void CmSave();
//     DECLARE_RESPONSE_TABLE(TMyWindow);
//   };
//   DEFINE_RESPONSE_TABLE1(TMyWindow, TWindow)
//     EV_WM_LBUTTONDOWN,
//     EV_COMMAND(CM_SAVE, CmSave),
//   END_RESPONSE_TABLE;

#include <iterator>
#include <span>

#include "platform/owl/geometry.h"
#include "platform/win/winuser.h"

namespace owl {

class TEventHandler;

// The framework's own message asking a window whether a command is enabled:
// lParam points to a TCommandEnabler, entries are keyed by command id.
constexpr UINT WM_COMMAND_ENABLE = 0x7FF0;

using TDispatcher = LRESULT (*)(TEventHandler& handler, WPARAM wParam, LPARAM lParam);

struct TResponseTableEntry {
  UINT Msg = 0;
  WPARAM Id = 0;  // command entries: the whole wParam of WM_COMMAND
  TDispatcher Dispatcher = nullptr;
};

struct TResponseTable {
  std::span<const TResponseTableEntry> Entries;
  std::span<const TResponseTable* const> Bases;
};

// The key under which a message is looked up: WM_COMMAND by its whole
// wParam (an id with a notification code in the high word is another key),
// WM_COMMAND_ENABLE by its command id, every other message by its number.
struct TEventInfo {
  TEventInfo(UINT msg, WPARAM id = 0) : Msg(msg), Id(msg == WM_COMMAND || msg == WM_COMMAND_ENABLE ? id : 0) {}
  static TEventInfo Of(UINT msg, WPARAM wParam) { return TEventInfo(msg, wParam); }

  UINT Msg;
  WPARAM Id;
  const TResponseTableEntry* Entry = nullptr;  // set by Find
};

class TEventHandler {
 public:
  virtual ~TEventHandler() = default;

  static const TResponseTable& ResponseTable();
  virtual const TResponseTable& GetResponseTable() const { return ResponseTable(); }

  // The first entry for the event in this object's table chain (own table
  // first, then the bases' in declaration order).
  bool Find(TEventInfo& info) const;

  // Offers the event to each matching entry in chain order until one takes
  // it; false when none did.
  bool DispatchEvent(TEventInfo& info, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // Runs one entry; returns false when its handler declined.
  bool DispatchEntry(const TResponseTableEntry& entry, WPARAM wParam, LPARAM lParam, LRESULT& result);

 protected:
  // Called by a response function: the message travels on.
  void Decline() { handled_ = false; }

 private:
  bool handled_ = true;
};

// Adapters from WPARAM/LPARAM to the typed handler signatures.
namespace dispatch {

template <class T, auto F>
LRESULT Raw(TEventHandler& h, WPARAM w, LPARAM l) {
  return (dynamic_cast<T&>(h).*F)(w, l);
}
template <class T, auto F>
LRESULT Void(TEventHandler& h, WPARAM, LPARAM) {
  (dynamic_cast<T&>(h).*F)();
  return 0;
}
template <class T, auto F>
LRESULT Mouse(TEventHandler& h, WPARAM w, LPARAM l) {
  (dynamic_cast<T&>(h).*F)(static_cast<UINT>(w), TPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)));
  return 0;
}
template <class T, auto F>
LRESULT Wheel(TEventHandler& h, WPARAM w, LPARAM l) {
  (dynamic_cast<T&>(h).*F)(GET_KEYSTATE_WPARAM(w), GET_WHEEL_DELTA_WPARAM(w), TPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)));
  return 0;
}
// Keys and characters: (key or character, repeat count, flags = high word of lParam).
template <class T, auto F>
LRESULT Key(TEventHandler& h, WPARAM w, LPARAM l) {
  (dynamic_cast<T&>(h).*F)(static_cast<UINT>(w), static_cast<UINT>(l & 0xFFFF), static_cast<UINT>(HIWORD(static_cast<uintptr_t>(l))));
  return 0;
}
template <class T, auto F>
LRESULT Size(TEventHandler& h, WPARAM w, LPARAM l) {
  (dynamic_cast<T&>(h).*F)(static_cast<UINT>(w), TSize(LOWORD(static_cast<uintptr_t>(l)), HIWORD(static_cast<uintptr_t>(l))));
  return 0;
}
template <class T, auto F>
LRESULT Handle(TEventHandler& h, WPARAM w, LPARAM) {
  (dynamic_cast<T&>(h).*F)(reinterpret_cast<HWND>(w));
  return 0;
}
template <class T, auto F>
LRESULT Timer(TEventHandler& h, WPARAM w, LPARAM) {
  (dynamic_cast<T&>(h).*F)(static_cast<UINT>(w));
  return 0;
}
template <class T, auto F>
LRESULT SetCursor(TEventHandler& h, WPARAM w, LPARAM l) {
  return (dynamic_cast<T&>(h).*F)(reinterpret_cast<HWND>(w), LOWORD(static_cast<uintptr_t>(l)), HIWORD(static_cast<uintptr_t>(l))) ? TRUE : FALSE;
}

template <class T, auto F>
LRESULT EraseBkgnd(TEventHandler& h, WPARAM w, LPARAM) {
  return (dynamic_cast<T&>(h).*F)(reinterpret_cast<HDC>(w)) ? TRUE : FALSE;
}

}  // namespace dispatch
}  // namespace owl

// Declares the class's table; put it last in the class (it leaves the
// access at private).
#define DECLARE_RESPONSE_TABLE(cls)                                                            \
 public:                                                                                       \
  static const ::owl::TResponseTable& ResponseTable();                                        \
  const ::owl::TResponseTable& GetResponseTable() const override { return ResponseTable(); } \
                                                                                               \
 private:                                                                                      \
  static_assert(true)

#define VEXA_BEGIN_RESPONSE_TABLE(cls, ...)                                \
  const ::owl::TResponseTable& cls::ResponseTable() {                      \
    using TThisClass [[maybe_unused]] = cls;                               \
    static const ::owl::TResponseTable* const bases[] = {__VA_ARGS__};     \
    static const ::owl::TResponseTableEntry entries[] = {
#define DEFINE_RESPONSE_TABLE1(cls, base1) VEXA_BEGIN_RESPONSE_TABLE(cls, &base1::ResponseTable())
#define DEFINE_RESPONSE_TABLE2(cls, base1, base2) \
  VEXA_BEGIN_RESPONSE_TABLE(cls, &base1::ResponseTable(), &base2::ResponseTable())
#define END_RESPONSE_TABLE                                                                                 \
  {}                                                                                                       \
  }                                                                                                        \
  ;                                                                                                        \
  static const ::owl::TResponseTable table{std::span(entries, std::size(entries) - 1), std::span(bases)}; \
  return table;                                                                                            \
  }                                                                                                        \
  static_assert(true)

// Program messages and commands.
#define EV_MESSAGE(msg, method) {msg, 0, &::owl::dispatch::Raw<TThisClass, &TThisClass::method>}
#define EV_COMMAND(id, method) {WM_COMMAND, static_cast<WPARAM>(id), &::owl::dispatch::Void<TThisClass, &TThisClass::method>}

// Standard messages, each to the handler of the usual name.
#define VEXA_EV(msg, kind, method) {msg, 0, &::owl::dispatch::kind<TThisClass, &TThisClass::method>}
#define EV_WM_MOUSEMOVE VEXA_EV(WM_MOUSEMOVE, Mouse, EvMouseMove)
#define EV_WM_LBUTTONDOWN VEXA_EV(WM_LBUTTONDOWN, Mouse, EvLButtonDown)
#define EV_WM_LBUTTONUP VEXA_EV(WM_LBUTTONUP, Mouse, EvLButtonUp)
#define EV_WM_LBUTTONDBLCLK VEXA_EV(WM_LBUTTONDBLCLK, Mouse, EvLButtonDblClk)
#define EV_WM_RBUTTONDOWN VEXA_EV(WM_RBUTTONDOWN, Mouse, EvRButtonDown)
#define EV_WM_RBUTTONUP VEXA_EV(WM_RBUTTONUP, Mouse, EvRButtonUp)
#define EV_WM_RBUTTONDBLCLK VEXA_EV(WM_RBUTTONDBLCLK, Mouse, EvRButtonDblClk)
#define EV_WM_MBUTTONDOWN VEXA_EV(WM_MBUTTONDOWN, Mouse, EvMButtonDown)
#define EV_WM_MBUTTONUP VEXA_EV(WM_MBUTTONUP, Mouse, EvMButtonUp)
#define EV_WM_MOUSEWHEEL VEXA_EV(WM_MOUSEWHEEL, Wheel, EvMouseWheel)
#define EV_WM_KEYDOWN VEXA_EV(WM_KEYDOWN, Key, EvKeyDown)
#define EV_WM_KEYUP VEXA_EV(WM_KEYUP, Key, EvKeyUp)
#define EV_WM_CHAR VEXA_EV(WM_CHAR, Key, EvChar)
#define EV_WM_SYSKEYDOWN VEXA_EV(WM_SYSKEYDOWN, Key, EvSysKeyDown)
#define EV_WM_SIZE VEXA_EV(WM_SIZE, Size, EvSize)
#define EV_WM_SETFOCUS VEXA_EV(WM_SETFOCUS, Handle, EvSetFocus)
#define EV_WM_KILLFOCUS VEXA_EV(WM_KILLFOCUS, Handle, EvKillFocus)
#define EV_WM_CAPTURECHANGED {WM_CAPTURECHANGED, 0, &::owl::dispatch::Raw<TThisClass, &TThisClass::EvCaptureChanged>}
#define EV_WM_TIMER VEXA_EV(WM_TIMER, Timer, EvTimer)
#define EV_WM_SETCURSOR VEXA_EV(WM_SETCURSOR, SetCursor, EvSetCursor)
#define EV_WM_PAINT VEXA_EV(WM_PAINT, Void, EvPaint)
#define EV_WM_CLOSE VEXA_EV(WM_CLOSE, Void, EvClose)
#define EV_WM_DESTROY VEXA_EV(WM_DESTROY, Void, EvDestroy)
#define EV_WM_ERASEBKGND VEXA_EV(WM_ERASEBKGND, EraseBkgnd, EvEraseBkgnd)
