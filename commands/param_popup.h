#pragma once
// ParamPopup: the parameter pop-up of a command or an input server, owned
// by whoever opened it. The rows edit copies of the opener's fields and
// write them back only on OK; the close message (UM_PARAMS_CLOSED, wParam 1
// after OK) carries the opener in lParam, so that only the opener takes
// it. When the opener goes first, the frame goes with it, unwritten.

#include "platform/owl/geometry.h"
#include "platform/win/windef.h"

class CEHOwner;
class ConstructingWindow;
class PropertyList;

class ParamPopup {
 public:
  ParamPopup() = default;
  ParamPopup(const ParamPopup&) = delete;
  ParamPopup& operator=(const ParamPopup&) = delete;
  ~ParamPopup() { Close(); }

  // Shows rows (taken over) at a client point of the window, in the
  // application's property font; any pop-up still open is closed first.
  bool Open(ConstructingWindow& window, const CEHOwner* opener, const owl::TPoint& at, const char* caption,
            PropertyList* rows);
  // At the cursor.
  bool OpenAtCursor(ConstructingWindow& window, const CEHOwner* opener, const char* caption, PropertyList* rows);
  // Destroys the frame without writing anything back.
  void Close();
  // The frame closed itself (its close message arrived).
  void Forget() { frame_ = nullptr; }
  bool IsOpen() const;
  HWND Frame() const { return IsOpen() ? frame_ : nullptr; }

  // Whether a close message is the one of this opener's pop-up.
  static bool IsFrom(LPARAM lParam, const CEHOwner* opener) {
    return reinterpret_cast<const CEHOwner*>(lParam) == opener;
  }

 private:
  HWND frame_ = nullptr;
};
