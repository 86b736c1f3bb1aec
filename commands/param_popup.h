#pragma once
// ParamPopup: the parameter pop-up of a command or an input server, owned
// by whoever opened it. Its rows are bound to the opener's fields; they
// edit copies and write them back only on OK. The close message
// (UM_PARAMS_CLOSED, wParam 1 after OK) carries the pop-up's own token in
// lParam, so that only the opener takes it. When the opener goes first,
// the frame goes with it, unwritten.

#include "platform/owl/geometry.h"
#include "platform/win/windef.h"

class ConstructingWindow;
class PropertyList;

class ParamPopup {
 public:
  ParamPopup();
  ParamPopup(const ParamPopup&) = delete;
  ParamPopup& operator=(const ParamPopup&) = delete;
  ~ParamPopup() { Destroy(); }

  // Shows rows (taken over) with the caption at a client point of the
  // window, in the application's property font, kept inside the main
  // window on every side; a pop-up still open is destroyed first. False
  // when the frame could not be made.
  bool Show(ConstructingWindow& window, const owl::TPoint& at, const char* caption, PropertyList* rows);
  // The same at the mouse cursor.
  bool ShowAtCursor(ConstructingWindow& window, const char* caption, PropertyList* rows);
  // Whether a UM_PARAMS_CLOSED lParam names this pop-up; the pop-up then
  // counts as closed.
  bool Closed(LPARAM param);
  // Destroys a frame still open, without writing back or reporting.
  void Destroy();
  bool IsOpen() const;
  HWND Frame() const { return IsOpen() ? frame_ : nullptr; }

  // Moves a window rectangle inside limit on every side (the left and top
  // edges win when it is larger).
  static RECT ClampInto(RECT frame, const RECT& limit);

 private:
  HWND frame_ = nullptr;
  LPARAM token_;
};
