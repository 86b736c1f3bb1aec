// The larger pictures: the start-up box's logo faces and pictures, the
// program and document icons, the object-picking cursor and the glyph of
// the file dialogs' preview button.

#include "glyph_catalogue.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace glyphs {
namespace {

using P = QPointF;

// Factor that turns degrees into the radians that std::cos and std::sin take.
constexpr double kDegree = std::numbers::pi / 180;

// Works counter-clockwise from the positive x axis as on a sheet, so the y offset is negated
// because image rows grow downward; for example Polar((10, 10), 5, 90) comes out at about (10, 5).
P Polar(P centre, double r, double degrees) {
  return centre + P(r * std::cos(degrees * kDegree), -r * std::sin(degrees * kDegree));
}

// Flat caps make a stroke end exactly at its end points; Qt's default square cap would carry it
// half the width further.
QPen Pen(Colour c, double width) {
  QPen pen(ToQColor(c), width);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

// The two faces of the rolling logo: the program's mark, and the word CAD.
QImage LogoFace(bool front) {
  constexpr int kSize = 64;
  Canvas c(kSize, kSize, ToQColor(Colour::White));
  if (front) {
    // The mark takes the whole 64 pixel face, so its line width is round(64 / 24) = 3 and its red
    // square is round(64 / 10) = 6 pixels.
    ProgramMark(c, QRectF(0, 0, kSize, kSize));
  } else {
    // The back face: navy with a black border, the word at size 3 and a yellow rule 2 pixels wide
    // under it.
    c.FillRect(0, 0, kSize, kSize, Colour::Navy);
    c.Rect(0, 0, kSize, kSize, Colour::Black);
    c.Text(5, 22, "CAD", Colour::White, 3);
    c.Line(P(6, 48), P(58, 48), Colour::Yellow, Stroke::Solid, 2);
  }
  return c.Image();
}

// The program's name, as the start-up box shows it.
QImage NameBanner() {
  Canvas c(150, 40, ToQColor(Colour::White));
  c.Text(12, 9, "vexa", Colour::Navy, 3);
  // 4 * 18 starts the word right after the four letters of "vexa", giving each letter 18 pixels at
  // size 3.
  c.Text(12 + 4 * 18, 9, "CAD", Colour::Red, 3);
  c.Line(P(12, 34), P(138, 34), Colour::Grey);
  return c.Image();
}

// A small drawing of a machine part: outline with fillets, a bore with its
// centre lines, a hatched section and a dimension.
QImage SampleDrawing() {
  Canvas c(150, 80, ToQColor(Colour::White));
  // The raw painter is used for the clip and the path, which the Canvas calls here do not cover.
  QPainter& p = c.Painter();
  QPainterPath outline;
  outline.moveTo(10, 10);
  outline.lineTo(92, 10);
  // Qt measures arc angles counter-clockwise from 3 o'clock, so starting at 90 with span -90 runs
  // clockwise from (92, 10) to (100, 18): a fillet of radius 8 on the top right corner.
  outline.arcTo(QRectF(84, 10, 16, 16), 90, -90);
  outline.lineTo(100, 58);
  outline.lineTo(10, 58);
  outline.closeSubpath();
  p.save();
  // The clip is the left section, x 10 to 36, so the long hatch lines show only there; save and
  // restore drop it again before the outline is drawn.
  p.setClipRect(QRectF(10, 10, 26, 49));
  // Each line rises at 45 degrees from (x, 60) to (x + 50, 10); starting at -60 makes sure the
  // section's top left corner is covered, since the line through (10, 10) starts at x = -40.
  for (int x = -60; x < 50; x += 5) c.Line(P(x, 60), P(x + 50, 10), Colour::Blue);
  p.restore();
  p.setPen(Pen(Colour::Black, 2));
  // No brush, or the path's fill would cover the hatching.
  p.setBrush(Qt::NoBrush);
  p.drawPath(outline);
  // The section's edge, at the clip's right side (10 + 26).
  c.Line(P(36, 10), P(36, 58), Colour::Black);
  c.Circle(P(68, 34), 11, Colour::Black);
  // The centre lines reach 5 pixels past the bore of radius 11 on each side (52 to 84, 18 to 50).
  c.Line(P(52, 34), P(84, 34), Colour::Red, Stroke::Dashed);
  c.Line(P(68, 18), P(68, 50), Colour::Red, Stroke::Dashed);
  // Extension lines at the part's two ends, x = 10 and x = 100, then the dimension line at y = 70
  // with arrow tips on them.
  c.Line(P(10, 60), P(10, 74), Colour::Grey);
  c.Line(P(100, 60), P(100, 74), Colour::Grey);
  c.Line(P(10, 70), P(100, 70), Colour::Grey);
  c.ArrowHead(P(20, 70), P(10, 70), Colour::Grey, 5);
  c.ArrowHead(P(90, 70), P(100, 70), Colour::Grey, 5);
  // An end view: outer circle and bore with their own dashed centre lines.
  c.Circle(P(128, 34), 14, Colour::Black);
  c.Circle(P(128, 34), 6, Colour::Black);
  c.Line(P(110, 34), P(146, 34), Colour::Red, Stroke::Dashed);
  c.Line(P(128, 16), P(128, 52), Colour::Red, Stroke::Dashed);
  return c.Image();
}

enum class Document { Drawing, Template };

// Designed on a 32 pixel grid and scaled by s, so the 16 pixel icon uses s = 0.5 and halves every
// coordinate.
QImage DocumentIcon(int size, Document kind) {
  Canvas c(size, size, Qt::transparent);
  const double s = size / 32.0;
  const double fold = 8 * s;
  // At size 32 the page runs from (5, 1) to right 26 and bottom 30, one pixel inside the 22 and 30
  // units.
  const QRectF page(5 * s, 1 * s, 22 * s - 1, 30 * s - 1);
  // The outline skips the top right corner by `fold`, and the polyline below draws the folded
  // flap.
  c.Polygon({page.topLeft(), P(page.right() - fold, page.top()), P(page.right(), page.top() + fold),
             page.bottomRight(), page.bottomLeft()},
            Colour::Black, Colour::White);
  c.Polyline({P(page.right() - fold, page.top()), P(page.right() - fold, page.top() + fold),
              P(page.right(), page.top() + fold)},
             Colour::Black);
  if (kind == Document::Template) {
    // The casts truncate; at size 16 the frame is Rect(4, 5, 8, 8) and the title block FillRect(8,
    // 11, 4, 2).
    c.Rect(static_cast<int>(8 * s), static_cast<int>(11 * s), static_cast<int>(16 * s), static_cast<int>(17 * s),
           Colour::Grey);
    c.FillRect(static_cast<int>(16 * s), static_cast<int>(23 * s), static_cast<int>(8 * s),
               static_cast<int>(5 * s), Colour::Blue);
  } else {
    c.Circle(P(13 * s, 19 * s), 5 * s, Colour::Blue);
    c.Line(P(8 * s, 27 * s), P(24 * s, 12 * s), Colour::Black);
    // The pick marker sits on the line's upper end.
    c.Pick(P(24 * s, 12 * s));
  }
  return c.Image();
}

QImage ProgramIcon(int size) {
  Canvas c(size, size, Qt::transparent);
  // The mark's sheet fills the whole box, so the transparent background stays covered.
  ProgramMark(c, QRectF(0, 0, size, size));
  return c.Image();
}

// The object-picking cursor: a pick box on a cross hair, white-edged so that
// it shows on any background. The hot spot is the box's centre.
QImage PickCursor() {
  Canvas c(32, 32, Qt::transparent);
  const P centre(15, 15);
  // Two passes over the same shapes: a 3 pixel white stroke first, then a 1 pixel black one on
  // top, which leaves black lines with a white edge.
  for (auto [width, colour] : {std::pair{3, Colour::White}, std::pair{1, Colour::Black}}) {
    // The arms stop at 10 and 20, leaving a gap around the 6 pixel pick box at 12 to 18 that is
    // centred on (15, 15).
    c.Line(P(15, 2), P(15, 10), colour, Stroke::Solid, width);
    c.Line(P(15, 20), P(15, 28), colour, Stroke::Solid, width);
    c.Line(P(2, 15), P(10, 15), colour, Stroke::Solid, width);
    c.Line(P(20, 15), P(28, 15), colour, Stroke::Solid, width);
    c.Painter().setPen(Pen(colour, width));
    c.Painter().setBrush(Qt::NoBrush);
    c.Painter().drawRect(QRectF(12, 12, 6, 6));
  }
  return c.Image();
}

// The file dialog's button that enlarges the preview: a small sheet with a
// drawing on it under a magnifying glass.
QImage PreviewGlyph() {
  // The tool glyphs' face colour, so the button glyph matches them.
  Canvas c(16, 16, ToQColor(ink::Face));
  Sheet(c, QRectF(1, 1, 10, 13));
  // The lens is centred at (9.5, 8.5) with radius 3.5, and its handle runs 2 pixels wide from (12,
  // 11) to (15, 14).
  c.Line(P(3, 11), P(8, 4), Colour::Blue);
  c.Circle(P(9.5, 8.5), 3.5, Colour::Black);
  c.Line(P(12, 11), P(15, 14), Colour::Black, Stroke::Solid, 2);
  return c.Image();
}

}  // namespace

void Sheet(Canvas& c, QRectF box) {
  // Fills the box white first; the border then goes on top.
  c.Painter().fillRect(box, ToQColor(Colour::White));
  c.Painter().setPen(Pen(Colour::Black, 1));
  c.Painter().setBrush(Qt::NoBrush);
  // Shrinking the box by one on the right and bottom keeps the 1 pixel border on the filled
  // pixels; without it those two edges land one pixel outside the box.
  c.Painter().drawRect(box.adjusted(0, 0, -1, -1));
}

void ProgramMark(Canvas& c, QRectF box) {
  const double w = box.width();
  // One line width per 24 pixels of width, at least 1: 64 gives 3, while 32, 22 and 16 give 1.
  const double line = std::max(1.0, std::round(w / 24));
  Sheet(c, box);
  const P centre = box.topLeft() + P(0.42 * w, 0.58 * box.height());
  const double r = 0.26 * w;
  // The point at 45 degrees on the circle where the black tangent line touches it.
  const P touch = Polar(centre, r, 45);
  QPainter& p = c.Painter();
  p.save();
  // The clip sits one pixel inside the box, so the circle and the long tangent stop inside the
  // sheet's border.
  p.setClipRect(box.adjusted(1, 1, -1, -1));
  p.setPen(Pen(Colour::Blue, line));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, r, r);
  p.setPen(Pen(Colour::Black, line));
  // 135 and -45 degrees are square to the 45 degree radius, so this line is the tangent at
  // `touch`; 0.8 * w each way reaches past the box and the clip cuts it.
  p.drawLine(Polar(touch, 0.8 * w, 135), Polar(touch, 0.8 * w, -45));
  p.restore();
  // At least 3 pixels, otherwise w / 10: 64 gives 6, and 32 and 16 give 3. The square is drawn
  // after restore and so is not clipped, and its corner is rounded to whole pixels.
  const double mark = std::max(3.0, std::round(w / 10));
  p.fillRect(QRectF(std::round(touch.x() - mark / 2), std::round(touch.y() - mark / 2), mark, mark),
             ToQColor(Colour::Red));
}

std::vector<Picture> Pictures() {
  // Each icon holds a 32 and a 16 pixel image, and the cursor's hot spot (15, 15) is the centre of
  // PickCursor's pick box.
  return {
      {"logo_3051.bmp", [] { return Bitmap24(LogoFace(true)); }},
      {"logo_3052.bmp", [] { return Bitmap24(LogoFace(false)); }},
      {"startup_3053.bmp", [] { return Bitmap24(NameBanner()); }},
      {"startup_3054.bmp", [] { return Bitmap24(SampleDrawing()); }},
      {"icon_501.ico", [] { return Icon({ProgramIcon(32), ProgramIcon(16)}); }},
      {"icon_502.ico",
       [] { return Icon({DocumentIcon(32, Document::Drawing), DocumentIcon(16, Document::Drawing)}); }},
      {"icon_503.ico",
       [] { return Icon({DocumentIcon(32, Document::Template), DocumentIcon(16, Document::Template)}); }},
      {"cursor_401.cur", [] { return Cursor(PickCursor(), QPoint(15, 15)); }},
      {"preview_glyph.bmp", [] { return Bitmap24(PreviewGlyph()); }},
  };
}

}  // namespace glyphs
