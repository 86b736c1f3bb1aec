#pragma once
// The pop-up of the typed-coordinate snap modes: rows over the server's own
// fields in a property window at a point of the construction window. The
// rows edit copies and write them back only on OK; an empty or refused
// text keeps the window open (Enter acts as OK). The opener owns the
// window: closing the opener destroys it without writing anything back,
// and its close message carries the opener's token.

#include <cstdint>

#include "model/properties/text_property.h"
#include "platform/owl/geometry.h"

class ConstructingWindow;
class PropertyFrame;
class PropertyList;

// A number that must be typed: an empty text is refused.
class TypedNumberRow : public DoubleProperty {
 public:
  TypedNumberRow(int16_t id, const char* name, double* value);
  bool SetText(const char* text) override;
};

// An angle in degrees that must be typed: an empty text is refused, so
// degrees and radians always change together.
class TypedAngleRow : public AngleProperty {
 public:
  TypedAngleRow(int16_t id, const char* name, Angle* value);
  bool SetText(const char* text) override;
};

class TypedPointPopup {
 public:
  TypedPointPopup();
  ~TypedPointPopup() { Destroy(); }
  TypedPointPopup(const TypedPointPopup&) = delete;
  TypedPointPopup& operator=(const TypedPointPopup&) = delete;

  // Shows rows (taken over) with the caption at a client point of the
  // window, kept inside the main window on every side. False when the
  // window could not be made.
  bool Show(ConstructingWindow& window, const owl::TPoint& at, const char* caption, PropertyList* rows);
  // Whether a UM_PARAMS_CLOSED lParam names this pop-up; the pop-up then
  // counts as closed.
  bool Closed(LPARAM param);
  // Destroys a window still open, without writing back or reporting.
  void Destroy();
  bool IsOpen() const;
  HWND Frame() const { return frame_; }

  // Moves a window rectangle inside limit on every side (the left and top
  // edges win when it is larger).
  static RECT ClampInto(RECT frame, const RECT& limit);

 private:
  HWND frame_ = nullptr;
  LPARAM token_;
};
