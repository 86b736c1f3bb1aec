/*
 * Declares the self-painted controls and the bevel helper they share. The containers override
 * ClientRect so that children sit inside their frame. TLabel resizes itself from its caption when
 * its window is created and when its caption changes. TPaintBox lends its Canvas to the OnPaint
 * handler for the length of one paint.
 */
#pragma once
// Self-painted containers and pictures: panel, group box, label, image and
// paint box.

#include "platform/vcl/canvas.h"
#include "platform/vcl/control.h"

namespace vcl {

// The order matches the bevel choice list in the property table, because layout values become this
// enum by their position.
enum class TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* owner);

  // The defaults give one raised edge, one pixel wide.
  TBevelCut BevelOuter = TBevelCut::bvRaised;
  TBevelCut BevelInner = TBevelCut::bvNone;
  // Number of one-pixel rings drawn for each bevel that is not bvNone; layouts clamp it to 1..16.
  int BevelWidth = 1;
  // Gap in pixels between the outer and inner bevels; layouts clamp it to 0..64.
  int BorderWidth = 0;
  TAlignment Alignment = TAlignment::taCenter;

  RECT ClientRect() const override;

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TPanel"; }
  bool AcceptsControls() const override { return true; }

 protected:
  void Paint(HDC dc, const RECT& client) override;
};

class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* owner);
  RECT ClientRect() const override;

  const char* ClassName() const override { return "TGroupBox"; }
  bool AcceptsControls() const override { return true; }

 protected:
  void Paint(HDC dc, const RECT& client) override;
};

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);

  TAlignment Alignment = TAlignment::taLeftJustify;
  // When set, AdjustSize sizes the label to fit a single line of its caption.
  bool AutoSize = true;
  bool WordWrap = false;
  // Fits the size to the caption (when AutoSize).
  void AdjustSize();

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TLabel"; }

 protected:
  // The window handle exists by now, and AdjustSize needs it to measure.
  void CreateWnd() override { AdjustSize(); }
  void CaptionChanged() override { AdjustSize(); }
  void Paint(HDC dc, const RECT& client) override;
};

class TImage : public TControl {
 public:
  explicit TImage(TComponent* owner);

  TPicture Picture;
  // When both Stretch and Center are set, Stretch wins.
  bool Stretch = false;
  bool Center = false;

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TImage"; }

 protected:
  void Paint(HDC dc, const RECT& client) override;
};

// Paints nothing of its own: OnPaint draws on its Canvas.
class TPaintBox : public TControl {
 public:
  explicit TPaintBox(TComponent* owner);

  TCanvas Canvas;  // valid while OnPaint runs
  TNotifyEvent OnPaint;

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TPaintBox"; }

 protected:
  void Paint(HDC dc, const RECT& client) override;
};

// Draws a bevel of one pixel inside the rectangle and shrinks it.
void DrawBevel(HDC dc, RECT& rect, TBevelCut cut);

}  // namespace vcl
