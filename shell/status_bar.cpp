/*
 * Keeps one file-wide pointer each to the status bar and the coordinate gadget. Constructors set
 * them, and destructors clear them only while they still point at that object, so Instance() gives
 * null once it is gone. The main window refreshes the hint through ReflectHint, and UM_SHOWCOORDS
 * reaches ShowPoint.
 */
#include "shell/status_bar.h"

#include "model/vpt.h"
#include "shell/coordinate_text.h"

namespace {
constexpr int kCoordChars = 20;
StatusBar* statusBar = nullptr;
CoordGadget* coordGadget = nullptr;
// Shared by every gadget and not cleared by a destructor; only SetClickAction(nullptr) removes it.
CoordGadget::ClickAction clickAction = nullptr;
}  // namespace

StatusBar::StatusBar(owl::TWindow* parent) : owl::TStatusBar(parent, owl::TGadget::Recessed, 0) {
  statusBar = this;
}

StatusBar::~StatusBar() {
  if (statusBar == this) statusBar = nullptr;
}

StatusBar* StatusBar::Instance() { return statusBar; }

void StatusBar::ReflectHint() {
  if (NumGadgets() == 0) return;
  // A first gadget that is not a text gadget gets no hint.
  if (auto* field = dynamic_cast<owl::TTextGadget*>(GadgetAt(0))) {
    const char* hint = GetHintText();
    field->SetText(hint ? hint : "");
  }
}

void StatusBar::PaintGadgets(owl::TDC& dc, bool erase, owl::TRect& rect) {
  owl::TGadgetWindow::PaintGadgets(dc, erase, rect);
}

// Wide enough for both coordinates of a sheet in metres: twelve characters
// would cut "( 74.25, 197.44)" into another number.
CoordGadget::CoordGadget() : owl::TTextGadget(0, Plain, Center, kCoordChars) { coordGadget = this; }

CoordGadget::~CoordGadget() {
  if (coordGadget == this) coordGadget = nullptr;
}

CoordGadget* CoordGadget::Instance() { return coordGadget; }

void CoordGadget::ShowPoint(const VPt* point) {
  if (!point) {
    SetText("");
    return;
  }
  char text[20];
  FormatCoordinates(point->x, point->y, text, sizeof text);
  SetText(text);
}

void CoordGadget::SetClickAction(ClickAction action) { clickAction = action; }

void CoordGadget::LButtonDown(UINT keys, const owl::TPoint& point) {
  owl::TTextGadget::LButtonDown(keys, point);
  // Only while a point is being asked for.
  if (GetText()[0] != '\0' && clickAction) clickAction();
}
