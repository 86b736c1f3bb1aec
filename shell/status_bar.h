#pragma once
// The main window's status bar: the hint of the menu item or button under
// the mouse goes into its first gadget, so the coordinate gadget beside it
// stays visible (a plain message bar would paint the hint over the bar).

#include "platform/owl/gadgets/gadget.h"
#include "platform/owl/gadgets/gadget_window.h"

class VPt;

class StatusBar : public owl::TStatusBar {
 public:
  explicit StatusBar(owl::TWindow* parent);

  // The program's status bar while it exists, else null.
  static StatusBar* Instance();
  ~StatusBar() override;

  // Copies the current hint text into the first gadget (no hint clears it).
  void ReflectHint();

 protected:
  // Plain gadget painting: the hint is never painted over the bar.
  void PaintGadgets(owl::TDC& dc, bool erase, owl::TRect& rect) override;
};

// Shows the coordinates of the point a command asks for; a click switches
// the point input to typed absolute coordinates.
class CoordGadget : public owl::TTextGadget {
 public:
  CoordGadget();
  ~CoordGadget() override;

  // The program's coordinate gadget while it exists, else null.
  static CoordGadget* Instance();

  // "( 12.50, -3.00)" for a point, empty for none.
  void ShowPoint(const VPt* point);

  // What a click does while a point is asked for; set by the point input.
  using ClickAction = void (*)();
  static void SetClickAction(ClickAction action);

  void LButtonDown(UINT keys, const owl::TPoint& point) override;
};
