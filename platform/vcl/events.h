#pragma once
// Event types of the form library: a component calls the handler that its
// form bound to the event's name, with the component as Sender.

#include <functional>
#include <variant>

#include "platform/win/windef.h"

namespace vcl {

class TObject {
 public:
  virtual ~TObject() = default;
};

// Shift, Alt, Ctrl and the mouse buttons held.
enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
using TShiftState = unsigned;
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// One handler of any kind, as a form's event table holds it.
using TAnyEvent = std::variant<TNotifyEvent, TCloseQueryEvent, TKeyEvent, TKeyPressEvent, TMouseEvent>;

// Modal results.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

}  // namespace vcl
