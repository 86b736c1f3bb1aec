/*
 * Paints the simple container and display controls with GDI calls in their Paint overrides.
 * DrawBevel is the shared building block: it draws a one-pixel ring of highlight and shadow and
 * then shrinks the rectangle, so repeated calls nest rings inward. TPanel's ClientRect computes
 * the same inset that its Paint uses up. Each Properties table maps layout names onto public
 * fields, turns identifiers into enum values by their position in a comma-separated list, and
 * chains to its base class table.
 */
#include "platform/vcl/panels.h"

#include "platform/vcl/property_helpers.h"

namespace vcl {

using namespace props;

namespace {

void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color) {
  // A pen is created for each line and deleted after the old pen is put back, so nothing stays
  // selected in the caller's DC.
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

UINT AlignmentFormat(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taRightJustify: return DT_RIGHT;
    case TAlignment::taCenter: return DT_CENTER;
    // taLeftJustify, and any other value, gives left alignment.
    default: return DT_LEFT;
  }
}

// Must stay in TBevelCut order, because the position that ChoiceIndex returns is cast straight to
// the enum.
constexpr const char* kBevels = "bvNone,bvLowered,bvRaised";
// In TAlignment order for the same reason; position 0 is taLeftJustify.
constexpr const char* kAlignments = "taLeftJustify,taRightJustify,taCenter";

}  // namespace

void DrawBevel(HDC dc, RECT& rect, TBevelCut cut) {
  if (cut == TBevelCut::bvNone) return;
  // A lowered bevel puts shadow on the top and left edges and highlight on the bottom and right; a
  // raised bevel swaps them.
  COLORREF topLeft = ColorToRGB(cut == TBevelCut::bvLowered ? clBtnShadow : clBtnHighlight);
  COLORREF bottomRight = ColorToRGB(cut == TBevelCut::bvLowered ? clBtnHighlight : clBtnShadow);
  Line(dc, rect.left, rect.bottom - 1, rect.left, rect.top, topLeft);
  Line(dc, rect.left, rect.top, rect.right, rect.top, topLeft);
  Line(dc, rect.right - 1, rect.top + 1, rect.right - 1, rect.bottom - 1, bottomRight);
  Line(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1, bottomRight);
  // The shrink lets the next call draw just inside this ring; bvNone has already returned without
  // drawing or shrinking.
  rect.left += 1;
  rect.top += 1;
  rect.right -= 1;
  rect.bottom -= 1;
}

// ---- TPanel ----------------------------------------------------------------

TPanel::TPanel(TComponent* owner) : TWinControl(owner) { StoreBounds(0, 0, 185, 41); }

RECT TPanel::ClientRect() const {
  // Each bevel that is not bvNone adds BevelWidth, and BorderWidth sits between the two. For
  // example, BorderWidth 2, BevelWidth 1, a raised outer bevel and no inner bevel give an inset of
  // 3.
  int inset = BorderWidth + (BevelOuter != TBevelCut::bvNone ? BevelWidth : 0) +
              (BevelInner != TBevelCut::bvNone ? BevelWidth : 0);
  return RECT{inset, inset, std::max(inset, Width() - inset), std::max(inset, Height() - inset)};
}

void TPanel::Paint(HDC dc, const RECT& client) {
  RECT rect = client;
  // Draws BevelWidth outer rings, each one pixel further in; with bvNone the loop neither draws
  // nor shrinks.
  for (int i = 0; i < BevelWidth; ++i) DrawBevel(dc, rect, BevelOuter);
  rect.left += BorderWidth;
  rect.top += BorderWidth;
  rect.right -= BorderWidth;
  rect.bottom -= BorderWidth;
  for (int i = 0; i < BevelWidth; ++i) DrawBevel(dc, rect, BevelInner);
  std::string text = Caption();
  // The caption goes in whatever space is left inside both bevels, centered vertically.
  if (!text.empty()) DrawText(dc, text.c_str(), -1, &rect, AlignmentFormat(Alignment) | DT_VCENTER | DT_SINGLELINE);
}

const TPropertyTable& TPanel::Properties() {
  static const TPropertyInfo own[] = {
      {"BevelOuter", Kind::Identifier, kBevels,
       [](TComponent& c, const LayoutValue& v) { static_cast<TPanel&>(c).BevelOuter = static_cast<TBevelCut>(ChoiceIndex(kBevels, v.text)); }},
      {"BevelInner", Kind::Identifier, kBevels,
       [](TComponent& c, const LayoutValue& v) { static_cast<TPanel&>(c).BevelInner = static_cast<TBevelCut>(ChoiceIndex(kBevels, v.text)); }},
      {"BevelWidth", Kind::Integer, nullptr,
       [](TComponent& c, const LayoutValue& v) { static_cast<TPanel&>(c).BevelWidth = std::clamp(Int(v), 1, 16); }},
      {"BorderWidth", Kind::Integer, nullptr,
       [](TComponent& c, const LayoutValue& v) { static_cast<TPanel&>(c).BorderWidth = std::clamp(Int(v), 0, 64); }},
      {"Alignment", Kind::Identifier, kAlignments,
       [](TComponent& c, const LayoutValue& v) { static_cast<TPanel&>(c).Alignment = static_cast<TAlignment>(ChoiceIndex(kAlignments, v.text)); }},
  };
  static const TPropertyTable table{own, &TWinControl::Properties()};
  return table;
}

// ---- TGroupBox -------------------------------------------------------------

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) { StoreBounds(0, 0, 185, 105); }

// Children start 16 pixels down, below the caption, and 2 pixels inside the etched frame.
RECT TGroupBox::ClientRect() const { return RECT{2, 16, std::max(2, Width() - 2), std::max(16, Height() - 2)}; }

void TGroupBox::Paint(HDC dc, const RECT& client) {
  // The frame starts 7 pixels down, so its top line runs through the middle of the caption.
  RECT frame{client.left, client.top + 7, client.right, client.bottom};
  DrawBevel(dc, frame, TBevelCut::bvLowered);
  // A lowered ring with a raised ring one pixel inside it gives an etched line.
  DrawBevel(dc, frame, TBevelCut::bvRaised);
  std::string text = Caption();
  if (text.empty()) return;
  // "&" marks the accelerator, as on a label: underlined, not shown.
  RECT size{0, 0, 0, 0};
  // DT_CALCRECT only measures: size receives the caption's width and height, and nothing is drawn.
  DrawText(dc, text.c_str(), -1, &size, DT_CALCRECT | DT_SINGLELINE);
  // The fill reaches 2 pixels past the text on each side, so the frame line is cut behind the
  // caption.
  RECT label{8, 0, 8 + size.right + 4, size.bottom};
  HBRUSH brush = CreateSolidBrush(BackgroundRGB());
  FillRect(dc, &label, brush);
  DeleteObject(brush);
  RECT at{10, 0, 10 + size.right, size.bottom};
  DrawText(dc, text.c_str(), -1, &at, DT_SINGLELINE);
}

// ---- TLabel ----------------------------------------------------------------

TLabel::TLabel(TComponent* owner) : TControl(owner) { StoreBounds(0, 0, 32, 13); }

void TLabel::AdjustSize() {
  // The label needs a window handle to measure with its font; word-wrapped labels keep the size
  // they were given.
  if (!AutoSize || WordWrap || !HandleAllocated()) return;
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, Font().Handle());
  std::string text = Caption();
  RECT rect{0, 0, 0, 0};
  // A single space stands in for an empty caption, so the label keeps the height of one line.
  DrawText(dc, text.empty() ? " " : text.c_str(), -1, &rect, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
  int width = rect.right - rect.left;
  // A right-aligned label keeps its right edge.
  int left = Alignment == TAlignment::taRightJustify ? Left() + Width() - width : Left();
  if (width != Width() || rect.bottom != Height()) SetBounds(left, Top(), width, rect.bottom);
}

void TLabel::Paint(HDC dc, const RECT& client) {
  std::string text = Caption();
  RECT rect = client;
  // With word wrap, lines break within the client width; otherwise the text stays on one line.
  DrawText(dc, text.c_str(), -1, &rect, AlignmentFormat(Alignment) | (WordWrap ? DT_WORDBREAK : DT_SINGLELINE));
}

const TPropertyTable& TLabel::Properties() {
  static const TPropertyInfo own[] = {
      {"Alignment", Kind::Identifier, kAlignments,
       [](TComponent& c, const LayoutValue& v) { static_cast<TLabel&>(c).Alignment = static_cast<TAlignment>(ChoiceIndex(kAlignments, v.text)); }},
      {"AutoSize", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TLabel&>(c).AutoSize = Bool(v); }},
      {"WordWrap", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TLabel&>(c).WordWrap = Bool(v); }},
  };
  static const TPropertyTable table{own, &TControl::Properties()};
  return table;
}

// ---- TImage ----------------------------------------------------------------

TImage::TImage(TComponent* owner) : TControl(owner) { StoreBounds(0, 0, 105, 105); }

void TImage::Paint(HDC dc, const RECT& client) {
  const TBitmap& bitmap = Picture.Bitmap;
  if (bitmap.Empty()) return;
  RECT target{0, 0, bitmap.Width(), bitmap.Height()};
  // Stretch takes priority over Center; with neither, the bitmap is drawn at its own size at the
  // top-left corner.
  if (Stretch) {
    target = client;
  } else if (Center) {
    // Uses client.right and client.bottom as the width and height. A bitmap larger than the client
    // gets a negative offset and overhangs both sides.
    int dx = (client.right - bitmap.Width()) / 2;
    int dy = (client.bottom - bitmap.Height()) / 2;
    target = RECT{dx, dy, dx + bitmap.Width(), dy + bitmap.Height()};
  }
  TCanvas canvas(dc);
  canvas.StretchDraw(target, bitmap);
}

const TPropertyTable& TImage::Properties() {
  static const TPropertyInfo own[] = {
      {"Stretch", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TImage&>(c).Stretch = Bool(v); }},
      {"Center", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TImage&>(c).Center = Bool(v); }},
  };
  static const TPropertyTable table{own, &TControl::Properties()};
  return table;
}

// ---- TPaintBox -------------------------------------------------------------

TPaintBox::TPaintBox(TComponent* owner) : TControl(owner) { StoreBounds(0, 0, 105, 105); }

void TPaintBox::Paint(HDC dc, const RECT&) {
  // Without a handler, or while muted, the box paints nothing.
  if (!OnPaint || Muted()) return;
  // The canvas is bound to this DC only for the call and unbound afterwards.
  Canvas.SetHandle(dc);
  // The control's font is copied on each paint, so the handler always starts with it.
  Canvas.Font = Font();
  OnPaint(this);
  Canvas.SetHandle(nullptr);
}

const TPropertyTable& TPaintBox::Properties() {
  static const TPropertyInfo own[] = {
      VCL_EVENT(TPaintBox, OnPaint, TNotifyEvent),
  };
  static const TPropertyTable table{own, &TControl::Properties()};
  return table;
}

}  // namespace vcl
