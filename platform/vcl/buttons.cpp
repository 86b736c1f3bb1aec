/*
 * Implements the two glyph buttons. Both paint through PaintButtonFace and set a pressed flag
 * between MouseDown and MouseUp, so the face is drawn sunken while held. On Click, each runs the
 * inherited click handling and then passes its ModalResult to the parent form. TBitBtn also takes
 * the focus on a left press, clicks on Space and repaints on focus changes so its focus bevel
 * follows. Each class's property table chains its own entries onto the shared
 * Default/Cancel/ModalResult entries and then onto its base class table, so a name is looked up
 * from the most derived class outward.
 */
#include "platform/vcl/buttons.h"

#include "platform/vcl/form.h"
#include "platform/vcl/property_helpers.h"

namespace vcl {

using namespace props;

namespace {

// The names a layout may give ModalResult, comma-separated; ChoiceIndex turns the layout's
// identifier into the value stored.
constexpr const char* kModalResults = "mrNone,mrOk,mrCancel,mrAbort,mrRetry,mrIgnore,mrYes,mrNo";

// mrNone leaves the form open. A button whose top-level parent is not a TForm has no form to
// close, so nothing happens.
void EndWith(TControl& button, TModalResult result) {
  if (result == mrNone) return;
  if (TForm* form = button.ParentForm()) form->SetModalResult(result);
}

// Instantiated per class so each setter casts to the right type. The array is a function-local
// static, so the returned span stays valid for the program's life.
template <class B>
std::span<const TPropertyInfo> RoleProperties() {
  static const TPropertyInfo own[] = {
      {"Default", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<B&>(c).Default = Bool(v); }},
      {"Cancel", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<B&>(c).Cancel = Bool(v); }},
      {"ModalResult", Kind::Identifier, kModalResults,
       [](TComponent& c, const LayoutValue& v) { static_cast<B&>(c).ModalResult = ChoiceIndex(kModalResults, v.text); }},
  };
  return own;
}

}  // namespace

// Glyph and caption are centred together as one block, and a pressed face shifts both by one pixel
// right and down. Example: client width 75, glyph 16 wide, caption 30 wide gives total 50 and x =
// 12; the caption then starts at 12 + 16 + 4 = 32.
void PaintButtonFace(HDC dc, const RECT& client, const std::string& caption, const TBitmap& glyph, bool down,
                     bool focused, bool flat) {
  RECT rect = client;
  // A flat button shows no bevel until it is pressed.
  if (!flat || down) {
    DrawBevel(dc, rect, down ? TBevelCut::bvLowered : TBevelCut::bvRaised);
    if (focused) DrawBevel(dc, rect, TBevelCut::bvLowered);
  }
  int shift = down ? 1 : 0;
  SIZE text{};
  if (!caption.empty()) GetTextExtentPoint32(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
  // The 4-pixel gap only separates glyph and caption when both are present.
  int gap = !glyph.Empty() && !caption.empty() ? 4 : 0;
  int total = glyph.Width() + gap + text.cx;
  // Centring uses client.right as the width, so it assumes the client rectangle starts at 0.
  int x = (client.right - total) / 2 + shift;
  if (!glyph.Empty()) {
    int y = (client.bottom - glyph.Height()) / 2 + shift;
    TCanvas canvas(dc);
    canvas.StretchDraw(RECT{x, y, x + glyph.Width(), y + glyph.Height()}, glyph);
    x += glyph.Width() + gap;
  }
  if (!caption.empty()) TextOut(dc, x, (client.bottom - text.cy) / 2 + shift, caption.c_str(), static_cast<int>(caption.size()));
}

// ---- TBitBtn ---------------------------------------------------------------

TBitBtn::TBitBtn(TComponent* owner) : TWinControl(owner) {
  // Default size is 75 x 25 until a layout sets bounds.
  TabStop = true;
  StoreBounds(0, 0, 75, 25);
}

void TBitBtn::Click() {
  // Ignored while the parent form is being destroyed.
  if (Muted()) return;
  TControl::Click();
  // The modal result is only passed on while the button has a window.
  if (HandleAllocated()) EndWith(*this, ModalResult);
}

void TBitBtn::Paint(HDC dc, const RECT& client) {
  // A Default button with a window also shows the focus bevel, marking it as the one Enter would
  // press.
  PaintButtonFace(dc, client, Caption(), Glyph, down_, Focused() || (Default && HandleAllocated()), false);
}

void TBitBtn::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Only a left press focuses and sinks the button; other buttons only reach the base handler.
  if (button == TMouseButton::mbLeft) {
    SetFocus();
    down_ = true;
    Invalidate();
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TBitBtn::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Any button's release clears the pressed look, so a right release also raises a face sunk by
  // the left.
  down_ = false;
  Invalidate();
  TWinControl::MouseUp(button, shift, x, y);
}

void TBitBtn::KeyDown(WORD& key, TShiftState) {
  if (key == VK_SPACE) {
    // Zeroing the key tells the caller it was handled, so Space is not processed further.
    key = 0;
    Click();
  }
}

LRESULT TBitBtn::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Paint depends on Focused(), so a focus change must repaint.
  if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS) Invalidate();
  return TWinControl::WndProc(msg, wParam, lParam);
}

const TPropertyTable& TBitBtn::Properties() {
  // Chain: Default/Cancel/ModalResult first, then everything TWinControl offers.
  static const TPropertyTable table{RoleProperties<TBitBtn>(), &TWinControl::Properties()};
  return table;
}

// ---- TSpeedButton ----------------------------------------------------------

TSpeedButton::TSpeedButton(TComponent* owner) : TControl(owner) { StoreBounds(0, 0, 23, 22); }

void TSpeedButton::Click() {
  if (Muted()) return;
  TControl::Click();
  if (HandleAllocated()) EndWith(*this, ModalResult);
}

void TSpeedButton::Paint(HDC dc, const RECT& client) { PaintButtonFace(dc, client, Caption(), Glyph, down_, false, Flat); }

// No SetFocus here: a speed button is a TControl and never takes the focus.
void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    down_ = true;
    Invalidate();
  }
  TControl::MouseDown(button, shift, x, y);
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  down_ = false;
  Invalidate();
  TControl::MouseUp(button, shift, x, y);
}

const TPropertyTable& TSpeedButton::Properties() {
  static const TPropertyInfo own[] = {
      {"Flat", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TSpeedButton&>(c).Flat = Bool(v); }},
  };
  // The three-level chain lets Flat, then the role entries, then TControl's properties be found in
  // that order.
  static const TPropertyTable role{RoleProperties<TSpeedButton>(), &TControl::Properties()};
  static const TPropertyTable table{own, &role};
  return table;
}

}  // namespace vcl
