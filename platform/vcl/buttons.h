/*
 * Declares two glyph buttons. Both mix in TButtonRole and answer its default and cancel queries
 * from the Default and Cancel fields. Only TBitBtn is a TWinControl: it handles keys, reports true
 * for ClicksOnEnter and can show a focus bevel. Each keeps a private pressed flag that its Paint
 * hands to PaintButtonFace.
 */
#pragma once
// Self-painted buttons with a glyph: TBitBtn takes the focus, TSpeedButton
// does not.

#include "platform/vcl/panels.h"
#include "platform/vcl/std_controls.h"

namespace vcl {

class TBitBtn : public TWinControl, public TButtonRole {
 public:
  explicit TBitBtn(TComponent* owner);

  // Drawn left of the caption. An empty bitmap leaves the caption centred alone.
  TBitmap Glyph;
  void Click() override;

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TBitBtn"; }

 protected:
  void Paint(HDC dc, const RECT& client) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  bool IsDefaultButton() const override { return Default; }
  bool IsCancelButton() const override { return Cancel; }
  bool ClicksOnEnter() const override { return true; }
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // Set by a left press, cleared by any mouse release; the face is drawn sunken while it is set.
  bool down_ = false;
};

class TSpeedButton : public TControl, public TButtonRole {
 public:
  explicit TSpeedButton(TComponent* owner);

  TBitmap Glyph;
  // When true, no bevel is drawn unless the button is held down.
  bool Flat = false;
  void Click() override;

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TSpeedButton"; }

 protected:
  void Paint(HDC dc, const RECT& client) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  bool IsDefaultButton() const override { return Default; }
  bool IsCancelButton() const override { return Cancel; }

 private:
  // Set by a left press and cleared by any release, like TBitBtn's.
  bool down_ = false;
};

// Paints a button face with its glyph left of the caption, sunken while
// down.
void PaintButtonFace(HDC dc, const RECT& client, const std::string& caption, const TBitmap& glyph, bool down,
                     bool focused, bool flat);

}  // namespace vcl
