// The 24 x 24 tool glyphs. Each shows what its command does: existing
// geometry in black, what the command makes in blue, picked points in red,
// construction help dashed in grey (see the ink roles in canvas.h).

#include "glyph_catalogue.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace glyphs {
namespace {

using P = QPointF;
using Draw = std::function<void(Canvas&)>;

// Factor that turns degrees into radians for the standard trigonometric functions.
constexpr double kDegree = std::numbers::pi / 180;

// A point at `degrees` (counter-clockwise, as on the sheet) and distance r.
P Polar(P centre, double r, double degrees) {
  // The y offset is negated because image rows grow downward; for example Polar((4, 19), 16, 40)
  // comes out at about (16.26, 8.72).
  return centre + P(r * std::cos(degrees * kDegree), -r * std::sin(degrees * kDegree));
}

// `p` turned about `pivot` by `degrees` counter-clockwise.
P Rotate(P p, P pivot, double degrees) {
  // Converts `p` to a distance and an angle about the pivot, negating dy as Polar does, and then
  // rebuilds it at the larger angle. For example Rotate((20, 19), (4, 19), 55) has r = 16 and
  // angle 0 and comes out at about (13.18, 5.89).
  const double r = std::hypot(p.x() - pivot.x(), p.y() - pivot.y());
  const double angle = std::atan2(-(p.y() - pivot.y()), p.x() - pivot.x()) / kDegree;
  return Polar(pivot, r, angle + degrees);
}

// An arc with an arrow head at its end.
void ArcArrow(Canvas& c, P centre, double r, double start, double span, Colour ink) {
  // The head's base lies 12 degrees back along the arc from its end, and the sign follows the
  // arc's direction, so the head points the way the arc runs. Refresh's arc from 60 over 290 ends
  // at 350, so its head starts from 338.
  c.Arc(centre, r, start, span, ink);
  const double end = start + span;
  const double back = span > 0 ? -12 : 12;
  c.ArrowHead(Polar(centre, r, end + back), Polar(centre, r, end), ink);
}

// A dimension line with arrow heads at both ends.
void DimensionLine(Canvas& c, P a, P b, Colour ink) {
  // Each arrow head is drawn from the other end, so both tips point outward onto the end points.
  c.Line(a, b, ink);
  c.ArrowHead(b, a, ink, 3);
  c.ArrowHead(a, b, ink, 3);
}

// `points` must not be empty, because `last` is end() - 1.
void ClosedDashed(Canvas& c, std::initializer_list<P> points, Colour ink) {
  const P* first = points.begin();
  const P* last = points.end() - 1;
  c.Polyline(points, ink, Stroke::Dashed);
  // Polyline leaves the outline open, and this line closes it from the last point back to the
  // first.
  c.Line(*last, *first, ink, Stroke::Dashed);
}

void Magnifier(Canvas& c) {
  // Glyphs that draw over the lens put their marks at its centre (9, 9); the handle runs from (14,
  // 14) to (20, 20).
  c.Disc(P(9, 9), 6.5, ink::Object, ink::Light);
  c.Line(P(14, 14), P(20, 20), Colour::Maroon, Stroke::Solid, 3);
}

void Check(Canvas& c) {
  // Two 3 pixel strokes that meet at (9, 17).
  c.Line(P(5, 12), P(9, 17), Colour::Green, Stroke::Solid, 3);
  c.Line(P(9, 17), P(18, 5), Colour::Green, Stroke::Solid, 3);
}

void Cross(Canvas& c, P centre, double half, Colour ink, int width) {
  // Both diagonals reach `half` on each axis, so the cross fills a square of side 2 * half.
  c.Line(centre + P(-half, -half), centre + P(half, half), ink, Stroke::Solid, width);
  c.Line(centre + P(half, -half), centre + P(-half, half), ink, Stroke::Solid, width);
}

// A page with a folded corner.
void Page(Canvas& c, double x, double y, double w, double h) {
  // The outline skips a 5 pixel top right corner, and the open polyline draws the folded flap.
  c.Polygon({P(x, y), P(x + w - 5, y), P(x + w, y + 5), P(x + w, y + h), P(x, y + h)}, ink::Object, ink::Light);
  c.Polyline({P(x + w - 5, y), P(x + w - 5, y + 5), P(x + w, y + 5)}, ink::Object);
}

// A page with a template's frame and title block.
void TemplatePage(Canvas& c, double x, double y, double w, double h) {
  Page(c, x, y, w, h);
  // The frame starts 2 pixels in and 7 pixels down, below the fold. The casts truncate, so callers
  // pass whole numbers; the title block is 5 by 4 in the bottom right corner.
  c.Rect(static_cast<int>(x) + 2, static_cast<int>(y) + 7, static_cast<int>(w) - 3, static_cast<int>(h) - 8, ink::Aid);
  c.FillRect(static_cast<int>(x + w) - 7, static_cast<int>(y + h) - 5, 5, 4, ink::Result);
}

// A list with three rows, on the left of the glyph.
void List(Canvas& c) {
  c.Rect(1, 3, 13, 18, ink::Object);
  c.FillRect(2, 4, 11, 16, ink::Light);
  for (int y : {7, 11, 15}) c.Line(P(3, y), P(11, y), ink::Aid);
  // The navy highlight is filled after the row lines and covers the middle one, so that row's line
  // is drawn again in the light colour on top.
  c.FillRect(2, 9, 11, 5, Colour::Navy);
  c.Line(P(3, 11), P(11, 11), ink::Light);
}

// The cursor arrow, tip at (x, y).
void CursorArrow(Canvas& c, double x, double y) {
  c.Polygon({P(x, y), P(x, y + 11), P(x + 3, y + 8), P(x + 5, y + 12), P(x + 7, y + 11), P(x + 5, y + 7),
             P(x + 9, y + 7)},
            ink::Object, ink::Light);
}

// A small symbol: a circle with a cross, as a placed block looks.
void Symbol(Canvas& c, P centre, Colour ink) {
  // The arms reach 6 against a radius of 4, so they stick out 2 pixels past the circle.
  c.Circle(centre, 4, ink);
  c.Line(centre + P(-6, 0), centre + P(6, 0), ink);
  c.Line(centre + P(0, -6), centre + P(0, 6), ink);
}

void Layers(Canvas& c, int dy) {
  const Colour fills[] = {Colour::Yellow, Colour::Aqua, ink::Light};
  for (int i = 0; i < 3; ++i) {
    // Each parallelogram is 7 high and is drawn after the one above it; with dy = 6 they overlap
    // by one pixel and the third ends at 22.
    const double y = 3 + i * dy;
    c.Polygon({P(6, y), P(22, y), P(17, y + 7), P(1, y + 7)}, ink::Object, fills[i]);
  }
}

// The tangent points on a circle seen from an outside point.
std::pair<P, P> TangentPoints(P point, P centre, double r) {
  // d must be larger than r, or acos gets a value above 1. `towards` is the angle from the centre
  // to the point, and `spread` is the angle between that line and each touch radius. For point (3,
  // 4), centre (15, 14) and r 6: d is about 15.62, towards about 140.2 and spread about 67.4, so
  // the first point lies at 207.6 degrees, near (9.68, 16.78).
  const double d = std::hypot(point.x() - centre.x(), point.y() - centre.y());
  const double towards = std::atan2(-(point.y() - centre.y()), point.x() - centre.x()) / kDegree;
  const double spread = std::acos(r / d) / kDegree;
  return {Polar(centre, r, towards + spread), Polar(centre, r, towards - spread)};
}

void Hatched(Canvas& c, const QPainterPath& contour, const std::function<void(Canvas&)>& fill) {
  c.Painter().save();
  // The fill is clipped to the contour; restore then removes the clip before the outline is drawn,
  // so the outline is not cut in half and lies over the fill.
  c.Painter().setClipPath(contour);
  fill(c);
  c.Painter().restore();
  c.Painter().setPen(ToQColor(ink::Object));
  c.Painter().setBrush(Qt::NoBrush);
  c.Painter().drawPath(contour);
}

// A five sided area whose top left corner is cut off, shared by the three fill glyphs.
QPainterPath AreaContour() {
  QPainterPath path;
  path.moveTo(2, 20);
  path.lineTo(2, 8);
  path.lineTo(10, 3);
  path.lineTo(21, 3);
  path.lineTo(21, 20);
  path.closeSubpath();
  return path;
}

void Lightning(Canvas& c, double x, double y) {
  c.Polygon({P(x + 3, y), P(x + 7, y), P(x + 5, y + 4), P(x + 8, y + 4), P(x + 1, y + 11), P(x + 3, y + 6),
             P(x, y + 6)},
            ink::Object, Colour::Yellow);
}

// --- Help, buttons and messages -------------------------------------------

void Ok(Canvas& c) { Check(c); }
// 11.5 is the middle of a 24 pixel glyph, whose pixels run from 0 to 23.
void Cancel(Canvas& c) { Cross(c, P(11.5, 11.5), 6, Colour::Red, 3); }

void About(Canvas& c) {
  c.Disc(P(11.5, 11.5), 9.5, Colour::Navy, Colour::Blue);
  // An "i" built from rectangles: dot at rows 5 and 6, stem at rows 9 to 17, a one pixel serif on
  // its left and a 4 pixel foot.
  c.FillRect(11, 5, 2, 2, ink::Light);
  c.FillRect(11, 9, 2, 9, ink::Light);
  c.FillRect(10, 9, 1, 1, ink::Light);
  c.FillRect(10, 17, 4, 1, ink::Light);
}

void HomePage(Canvas& c) {
  // The roof comes first; the wall is filled and outlined over its lower edge at y 11.
  c.Polygon({P(2, 11), P(12, 2), P(22, 11)}, ink::Object, Colour::Maroon);
  c.FillRect(5, 11, 14, 10, ink::Light);
  c.Rect(4, 11, 16, 11, ink::Object);
  c.FillRect(10, 15, 4, 7, Colour::Maroon);
  c.FillRect(15, 13, 3, 3, Colour::Aqua);
}

void ErrorSign(Canvas& c) {
  c.Disc(P(11.5, 11.5), 9.5, Colour::Maroon, Colour::Red);
  Cross(c, P(11.5, 11.5), 4, ink::Light, 2);
}

void WarningSign(Canvas& c) {
  c.Polygon({P(11.5, 1), P(22, 21), P(1, 21)}, ink::Object, Colour::Yellow);
  // The exclamation mark: bar at rows 8 to 15 and dot at rows 18 and 19, inside the triangle.
  c.FillRect(11, 8, 2, 8, ink::Object);
  c.FillRect(11, 18, 2, 2, ink::Object);
}

void Language(Canvas& c) {
  // A speech bubble whose tail points to the lower left, with the letter inside.
  c.Polygon({P(2, 3), P(21, 3), P(21, 16), P(10, 16), P(5, 21), P(6, 16), P(2, 16)}, ink::Object, ink::Light);
  c.Text(9, 6, "A", ink::Result);
}

void Question(Canvas& c) {
  c.Disc(P(11.5, 11.5), 9.5, Colour::Navy, Colour::Blue);
  // (9, 8) plus half of the 5 by 7 font lands on (11.5, 11.5), the disc's centre.
  c.Text(9, 8, "?", ink::Light);
}

void Yes(Canvas& c) { Check(c); }
void No(Canvas& c) { Cross(c, P(11.5, 11.5), 5, Colour::Red, 2); }

void Range(Canvas& c) {
  c.Line(P(1, 14), P(22, 14), ink::Object);
  // Brackets at both ends of the line, with the pick marker between them.
  c.Text(2, 8, "[", ink::Result);
  c.Text(16, 8, "]", ink::Result);
  c.Pick(P(12, 14));
}

void Information(Canvas& c) {
  c.Disc(P(11.5, 11.5), 9.5, Colour::Teal, Colour::Aqua);
  c.Text(9, 8, "i", ink::Object);
}

void Lock(Canvas& c) {
  // The shackle is the upper half circle from x 6.5 to 16.5; the short legs take it down to the
  // body at y 11.
  c.Arc(P(11.5, 9), 5, 0, 180, ink::Object);
  c.Line(P(6.5, 9), P(6.5, 11), ink::Object);
  c.Line(P(16.5, 9), P(16.5, 11), ink::Object);
  c.FillRect(4, 11, 16, 11, Colour::Olive);
  c.Rect(4, 11, 16, 11, ink::Object);
  c.FillRect(11, 14, 2, 5, ink::Object);
}

// At 22 pixels the mark gets a 1 pixel line and a red square of max(3, 2) = 3 pixels.
void StatusMark(Canvas& c) { ProgramMark(c, QRectF(1, 1, 22, 22)); }

// --- Snap modes --------------------------------------------------------------

void SnapAbsolute(Canvas& c) {
  // Axes from the origin (3, 20), with dashed projections from the picked point (15, 8) onto both
  // of them.
  c.Arrow(P(3, 20), P(22, 20), ink::Object);
  c.Arrow(P(3, 20), P(3, 1), ink::Object);
  c.Line(P(15, 8), P(15, 19), ink::Aid, Stroke::Dashed);
  c.Line(P(4, 8), P(15, 8), ink::Aid, Stroke::Dashed);
  c.Pick(P(15, 8));
}

void SnapPolar(Canvas& c) {
  const P base(4, 19);
  // About (16.26, 8.72): 16 pixels from the base at 40 degrees, the same angle as the arc below.
  const P target = Polar(base, 16, 40);
  c.Line(base, P(21, 19), ink::Aid, Stroke::Dashed);
  c.Arc(base, 8, 0, 40, ink::Object);
  c.Line(base, target, ink::Result);
  c.Pick(base, ink::Aid);
  c.Pick(target);
}

void SnapCentre(Canvas& c) {
  c.Circle(P(12, 12), 8, ink::Object);
  c.Pick(P(12, 12));
}

void SnapCursor(Canvas& c) {
  c.Line(P(0, 9), P(23, 9), ink::Aid, Stroke::Dashed);
  c.Line(P(9, 0), P(9, 23), ink::Aid, Stroke::Dashed);
  CursorArrow(c, 9, 9);
  c.Pick(P(9, 9));
}

void SnapEnd(Canvas& c) {
  c.Line(P(3, 20), P(18, 6), ink::Object);
  c.Pick(P(18, 6));
}

void SnapBetween(Canvas& c) {
  c.Line(P(4, 19), P(20, 5), ink::Aid, Stroke::Dashed);
  // The two given points use object ink and the red marker lies between them.
  c.Pick(P(4, 19), ink::Object);
  c.Pick(P(20, 5), ink::Object);
  c.Pick(P(12, 12));
}

void SnapMiddle(Canvas& c) {
  c.Line(P(2, 19), P(22, 5), ink::Object);
  // A short mark under the middle of the line.
  c.Line(P(10, 17), P(14, 17), ink::Aid);
  c.Pick(P(12, 12));
}

void SnapIntersection(Canvas& c) {
  c.Line(P(2, 18), P(22, 8), ink::Object);
  c.Arc(P(21, 23), 13, 90, 90, ink::Object);
  // The crossing of the line with the arc, found on the arc.
  const P crossing = Polar(P(21, 23), 13, 118);
  c.Pick(crossing);
}

void SnapDelta(Canvas& c) {
  // The x and y offsets as arrows, and the dashed result from the base to the end point.
  c.Arrow(P(4, 19), P(19, 19), ink::Aid);
  c.Arrow(P(19, 19), P(19, 6), ink::Aid);
  c.Line(P(4, 19), P(19, 5), ink::Result, Stroke::Dashed);
  c.Pick(P(4, 19), ink::Aid);
  c.Pick(P(19, 5));
}

void SnapDistance(Canvas& c) {
  const P base(4, 19);
  // The target lies on the dashed arc of radius 15, so the dimension shows the distance at 55
  // degrees.
  const P target = Polar(base, 15, 55);
  c.Arc(base, 15, 0, 90, ink::Aid, Stroke::Dashed);
  DimensionLine(c, base, target, ink::Result);
  c.Pick(base, ink::Aid);
  c.Pick(target);
}

void SnapLast(Canvas& c) {
  // Earlier points use aid ink and only the last one gets the red marker.
  c.Polyline({P(3, 20), P(9, 12), P(19, 8)}, ink::Object);
  c.Pick(P(3, 20), ink::Aid);
  c.Pick(P(9, 12), ink::Aid);
  c.Pick(P(19, 8));
}

// --- View --------------------------------------------------------------------

void WholeDrawing(Canvas& c) {
  // The frame, in result ink, fits around all three objects.
  c.Rect(1, 1, 22, 22, ink::Result);
  c.Circle(P(8, 9), 5, ink::Object);
  c.Line(P(3, 20), P(20, 4), ink::Object);
  c.Rect(13, 13, 7, 7, ink::Object);
}

void Refresh(Canvas& c) {
  // Runs from 60 degrees almost all the way round to 350, with its head near 350.
  ArcArrow(c, P(11.5, 11.5), 8, 60, 290, ink::Result);
}

void ZoomWindow(Canvas& c) {
  // The dashed rectangle is the chosen window, partly under the lens.
  c.Rect(1, 1, 15, 15, ink::Result, Stroke::Dashed);
  Magnifier(c);
  c.Circle(P(9, 9), 2, ink::Object);
}

void ZoomIn(Canvas& c) {
  Magnifier(c);
  // The plus and minus are centred on the lens at (9, 9).
  c.Line(P(6, 9), P(12, 9), ink::Result, Stroke::Solid, 2);
  c.Line(P(9, 6), P(9, 12), ink::Result, Stroke::Solid, 2);
}

void ZoomOut(Canvas& c) {
  Magnifier(c);
  c.Line(P(6, 9), P(12, 9), ink::Result, Stroke::Solid, 2);
}

// --- File ---------------------------------------------------------------------

void NewDrawing(Canvas& c) {
  Page(c, 4, 2, 15, 20);
  // A star at the top right corner of the page marks it as new.
  c.Polygon({P(19, 1), P(20, 4), P(23, 5), P(20, 6), P(19, 9), P(18, 6), P(15, 5), P(18, 4)}, Colour::Olive,
            Colour::Yellow);
}

void OpenDrawing(Canvas& c) {
  // Folder back first, then the open front flap over it, then an arrow leaving the folder.
  c.Polygon({P(1, 6), P(7, 6), P(9, 8), P(18, 8), P(18, 20), P(1, 20)}, ink::Object, Colour::Olive);
  c.Polygon({P(5, 12), P(23, 12), P(18, 20), P(1, 20)}, ink::Object, Colour::Yellow);
  c.Arrow(P(14, 9), P(19, 2), ink::Result);
}

void SaveDrawing(Canvas& c) {
  // A disk body with a cut corner; the shutter with its slot at the top and the label with lines
  // at the bottom.
  c.Polygon({P(2, 2), P(20, 2), P(22, 4), P(22, 21), P(2, 21)}, ink::Object, Colour::Navy);
  c.FillRect(6, 3, 12, 7, ink::Light);
  c.FillRect(14, 4, 2, 5, Colour::Navy);
  c.FillRect(5, 13, 14, 8, ink::Face);
  c.Line(P(7, 16), P(16, 16), ink::Aid);
  c.Line(P(7, 18), P(16, 18), ink::Aid);
}

void PrintDrawing(Canvas& c) {
  c.FillRect(6, 2, 12, 8, ink::Light);
  c.Rect(6, 2, 12, 8, ink::Object);
  c.Polygon({P(2, 10), P(21, 10), P(21, 18), P(2, 18)}, ink::Object, ink::Face);
  c.FillRect(3, 11, 18, 3, ink::Aid);
  c.Pixel(18, 15, Colour::Lime);
  // The paper comes after the printer body, so it lies in front of it.
  c.Polygon({P(6, 16), P(17, 16), P(17, 22), P(6, 22)}, ink::Object, ink::Light);
  c.Line(P(8, 19), P(15, 19), ink::Result);
}

void NewWindow(Canvas& c) {
  c.FillRect(1, 1, 15, 12, ink::Light);
  c.Rect(1, 1, 15, 12, ink::Object);
  c.FillRect(2, 2, 13, 3, Colour::Navy);
  // The second window is drawn after the first, so it lies in front.
  c.FillRect(8, 9, 15, 13, ink::Light);
  c.Rect(8, 9, 15, 13, ink::Object);
  c.FillRect(9, 10, 13, 3, Colour::Blue);
  c.Line(P(11, 19), P(19, 15), ink::Result);
}

void NewFromDefaultTemplate(Canvas& c) { TemplatePage(c, 3, 1, 17, 22); }

void NewFromChosenTemplate(Canvas& c) {
  TemplatePage(c, 1, 1, 14, 17);
  // The second template page overlaps the first, and the green marker is on its bottom left
  // corner.
  TemplatePage(c, 8, 5, 14, 18);
  c.Pick(P(8, 21), Colour::Green);
}

// --- Edit ---------------------------------------------------------------------

void UndoDelete(Canvas& c) {
  // The deleted object shown dashed, with an arrow bringing it back.
  c.Circle(P(15, 15), 6, ink::Aid, Stroke::Dashed);
  ArcArrow(c, P(12, 12), 8, 10, 150, ink::Result);
}

void PolylineMode(Canvas& c) {
  c.Polyline({P(3, 19), P(8, 7), P(14, 15), P(20, 4)}, ink::Result);
  // The same four vertices as the polyline, each marked.
  for (P p : {P(3, 19), P(8, 7), P(14, 15), P(20, 4)}) c.Pick(p, ink::Object);
}

void ConstructionLines(Canvas& c) {
  c.Line(P(0, 15), P(23, 15), ink::Result, Stroke::Dashed);
  c.Line(P(5, 0), P(17, 23), ink::Result, Stroke::Dashed);
  c.Line(P(0, 4), P(23, 22), ink::Result, Stroke::Dashed);
  c.Rect(3, 3, 7, 6, ink::Object);
}

void ReferencePointsMode(Canvas& c) {
  // Each point is a cross of reach 3 plus a circle of radius 2.
  for (P p : {P(6, 6), P(17, 9), P(9, 18)}) {
    Cross(c, p, 3, ink::Result, 1);
    c.Circle(p, 2, ink::Result);
  }
}

void GeoPoints(Canvas& c) {
  c.Circle(P(12, 12), 8, ink::Object);
  // Quadrant points at 0, 90, 180 and 270 degrees, plus the centre.
  for (double a : {0.0, 90.0, 180.0, 270.0}) c.Pick(Polar(P(12, 12), 8, a));
  c.Pick(P(12, 12));
}

void GridMode(Canvas& c) {
  // Dots every 4 pixels from 2 to 22: 6 by 6 = 36 dots.
  for (int y = 2; y < 24; y += 4)
    for (int x = 2; x < 24; x += 4) c.Pixel(x, y, ink::Object);
  c.Line(P(6, 18), P(18, 6), ink::Result);
  c.Pick(P(6, 18));
  c.Pick(P(18, 6));
}

void Ortho(Canvas& c) {
  c.Polyline({P(5, 3), P(5, 19), P(21, 19)}, ink::Result);
  // A small square in the corner marks the right angle.
  c.Rect(6, 14, 5, 5, ink::Object);
  c.Pick(P(5, 19));
}

void CopyMode(Canvas& c) {
  c.Rect(2, 8, 10, 10, ink::Object);
  c.Rect(10, 2, 10, 10, ink::Result);
  // A green plus at the lower right means a copy is made.
  c.Line(P(18, 16), P(18, 22), Colour::Green, Stroke::Solid, 2);
  c.Line(P(15, 19), P(21, 19), Colour::Green, Stroke::Solid, 2);
}

void Move(Canvas& c) {
  c.Rect(2, 12, 9, 9, ink::Aid, Stroke::Dashed);
  c.Rect(13, 3, 9, 9, ink::Result);
  // The arrow runs from the dashed old place to the new one.
  c.Arrow(P(6, 16), P(16, 8), ink::Object);
}

void RotateGlyph(Canvas& c) {
  const P pivot(4, 19);
  // The dashed bar is the original, 16 by 4 with its bottom left corner on the pivot.
  ClosedDashed(c, {P(4, 19), P(20, 19), P(20, 15), P(4, 15)}, ink::Aid);
  // The same corners turned 55 degrees about the pivot; the pivot itself does not move, so it
  // starts the polygon unchanged. `a` is about (13.18, 5.89).
  const P a = Rotate(P(20, 19), pivot, 55), b = Rotate(P(20, 15), pivot, 55), d = Rotate(P(4, 15), pivot, 55);
  c.Polygon({pivot, a, b, d}, ink::Result, ink::Face);
  // An arc of radius 18 from 5 to 45 degrees shows the counter-clockwise turn.
  ArcArrow(c, pivot, 18, 5, 40, ink::Object);
  c.Pick(pivot);
}

void Mirror(Canvas& c) {
  c.Line(P(12, 0), P(12, 23), ink::Aid, Stroke::Dashed);
  // The two triangles mirror each other about x = 12: 2 and 22, 9 and 15.
  c.Polygon({P(2, 19), P(9, 19), P(9, 5)}, ink::Object, ink::Face);
  c.Polygon({P(22, 19), P(15, 19), P(15, 5)}, ink::Result, ink::Face);
}

void Scale(Canvas& c) {
  c.Line(P(3, 20), P(21, 2), ink::Aid, Stroke::Dashed);
  // Both squares have their bottom at 21 and their left side at 3, so they share the picked base
  // corner and lie on the dashed diagonal.
  c.Rect(3, 13, 8, 8, ink::Object);
  c.Rect(3, 3, 18, 18, ink::Result);
  c.Pick(P(3, 20));
}

void Delete(Canvas& c) {
  c.Circle(P(10, 12), 7, ink::Object);
  c.Line(P(3, 20), P(20, 3), ink::Object);
  // The red cross is drawn last, over both objects.
  Cross(c, P(13, 12), 6, Colour::Red, 2);
}

// --- Two-object modifiers -----------------------------------------------------

void Join(Canvas& c) {
  c.Line(P(2, 18), P(11, 18), ink::Object);
  c.Line(P(18, 2), P(18, 10), ink::Object);
  // The result parts carry each line on to their shared corner at (18, 18).
  c.Line(P(12, 18), P(18, 18), ink::Result);
  c.Line(P(18, 11), P(18, 17), ink::Result);
  c.Pick(P(18, 18));
}

void Trim(Canvas& c) {
  c.Line(P(16, 1), P(16, 22), ink::Object);
  // The vertical line at x 16 is the cutting edge. The lower line keeps its left part and the
  // dashed rest is removed; the upper line keeps 2 to 9 and the dashed part up to the edge.
  c.Line(P(2, 12), P(16, 12), ink::Result);
  c.Line(P(17, 12), P(22, 12), ink::Aid, Stroke::Dashed);
  c.Line(P(2, 5), P(9, 5), ink::Result);
  c.Line(P(10, 5), P(15, 5), ink::Aid, Stroke::Dashed);
}

void Fillet(Canvas& c) {
  // The dashed corner is the one the fillet replaces.
  c.Polyline({P(5, 12), P(5, 19), P(12, 19)}, ink::Aid, Stroke::Dashed);
  c.Line(P(5, 2), P(5, 12), ink::Object);
  c.Line(P(12, 19), P(22, 19), ink::Object);
  // Centre (12, 12) with radius 7 from 180 to 270 degrees runs from (5, 12) to (12, 19), exactly
  // the ends of the two kept lines.
  c.Arc(P(12, 12), 7, 180, 90, ink::Result);
}

void Chamfer(Canvas& c) {
  c.Polyline({P(5, 12), P(5, 19), P(12, 19)}, ink::Aid, Stroke::Dashed);
  c.Line(P(5, 2), P(5, 12), ink::Object);
  c.Line(P(12, 19), P(22, 19), ink::Object);
  // The same two end points as the fillet, joined by a straight line.
  c.Line(P(5, 12), P(12, 19), ink::Result);
}

void Interrupt(Canvas& c) {
  c.Line(P(7, 2), P(7, 21), ink::Object);
  c.Line(P(17, 2), P(17, 21), ink::Object);
  c.Line(P(1, 12), P(7, 12), ink::Result);
  c.Line(P(17, 12), P(22, 12), ink::Result);
  // The dashed middle part is the piece taken out between the two verticals.
  c.Line(P(8, 12), P(16, 12), ink::Aid, Stroke::Dashed);
  c.Pick(P(12, 12));
}

void DynamicExtend(Canvas& c) {
  c.Line(P(2, 21), P(11, 12), ink::Object);
  c.Line(P(12, 11), P(19, 4), ink::Result, Stroke::Dashed);
  // The head sits at the far end of the dashed extension, where the line is extended to.
  c.ArrowHead(P(15, 8), P(21, 2), ink::Result);
}

void Split(Canvas& c) {
  c.Line(P(12, 2), P(12, 21), ink::Object);
  c.Line(P(1, 12), P(11, 12), ink::Result, Stroke::Solid, 2);
  // Two colours make the two parts after splitting at (12, 12) easy to tell apart.
  c.Line(P(13, 12), P(22, 12), Colour::Teal, Stroke::Solid, 2);
  c.Pick(P(12, 12));
}

// --- Drawing modes ------------------------------------------------------------

void PenDown(Canvas& c) {
  c.Polygon({P(3, 20), P(5, 15), P(17, 3), P(20, 6), P(8, 18)}, ink::Object, Colour::Yellow);
  // The pencil tip is a small filled triangle.
  c.Polygon({P(3, 20), P(4, 17), P(6, 19)}, ink::Object, ink::Object);
  c.Polyline({P(8, 22), P(12, 20), P(16, 22), P(21, 20)}, ink::Result);
}

void GroupGlyph(Canvas& c) {
  c.Circle(P(8, 9), 4, ink::Object);
  c.Rect(11, 11, 8, 8, ink::Object);
  c.Rect(1, 2, 22, 20, ink::Result);
  // Markers on all four corners of the group's frame.
  for (P p : {P(1, 2), P(22, 2), P(1, 21), P(22, 21)}) c.Pick(p, ink::Result);
}

void Ungroup(Canvas& c) {
  // The group's dashed frame, with the parts now in result ink.
  c.Rect(1, 2, 22, 20, ink::Aid, Stroke::Dashed);
  c.Circle(P(7, 8), 4, ink::Result);
  c.Rect(13, 13, 8, 8, ink::Result);
}

void ArcMode(Canvas& c) {
  // A half circle from 0 to 180 degrees; the markers sit on its two ends, (21, 17) and (3, 17).
  c.Arc(P(12, 17), 9, 0, 180, ink::Result);
  Cross(c, P(12, 17), 1.5, ink::Object, 1);
  c.Pick(P(21, 17));
  c.Pick(P(3, 17));
}

void FastIntersection(Canvas& c) {
  c.Line(P(1, 20), P(15, 6), ink::Object);
  c.Line(P(1, 8), P(16, 22), ink::Object);
  c.Pick(P(8, 13.5));
  // The flash sits above the crossing on the right.
  Lightning(c, 14, 1);
}

void Drag(Canvas& c) {
  c.Rect(2, 2, 8, 8, ink::Aid, Stroke::Dashed);
  c.Line(P(10, 10), P(13, 13), ink::Aid, Stroke::Dashed);
  c.Rect(12, 8, 9, 9, ink::Result);
  // The cursor's tip lies inside the moved rectangle.
  CursorArrow(c, 15, 11);
}

void Properties(Canvas& c) {
  c.FillRect(3, 2, 18, 20, ink::Light);
  c.Rect(3, 2, 18, 20, ink::Object);
  c.FillRect(4, 3, 16, 3, Colour::Navy);
  for (int y : {10, 14, 18}) c.Line(P(4, y), P(19, y), ink::Aid);
  // The vertical line at x 10 splits the names from the values.
  c.Line(P(10, 6), P(10, 20), ink::Aid);
  for (int y : {8, 12, 16}) {
    c.Line(P(5, y), P(8, y), ink::Object);
    c.Line(P(12, y), P(18, y), ink::Result);
  }
}

// --- Placing ------------------------------------------------------------------

void ReferencePoint(Canvas& c) {
  c.Circle(P(12, 12), 5, ink::Result);
  c.Line(P(4, 12), P(20, 12), ink::Result);
  c.Line(P(12, 4), P(12, 20), ink::Result);
  c.Pick(P(12, 12));
}

void SymbolFromFile(Canvas& c) {
  Page(c, 1, 1, 13, 16);
  c.Line(P(3, 9), P(10, 9), ink::Aid);
  c.Line(P(3, 12), P(10, 12), ink::Aid);
  // The symbol is placed beside the page it comes from.
  Symbol(c, P(16, 16), ink::Result);
}

void SymbolFromList(Canvas& c) {
  List(c);
  Symbol(c, P(17, 15), ink::Result);
}

// --- Lines --------------------------------------------------------------------

void LineTwoPoints(Canvas& c) {
  c.Line(P(4, 19), P(19, 5), ink::Result);
  c.Pick(P(4, 19));
  c.Pick(P(19, 5));
}

void TangentAngle(Canvas& c) {
  const P centre(8, 15);
  c.Circle(centre, 6, ink::Object);
  // The touch point at 45 degrees on the circle.
  const P touch = Polar(centre, 6, 45);
  c.Line(centre, touch, ink::Aid, Stroke::Dashed);
  // 135 and -45 degrees are square to the radius, so this is the tangent through `touch`.
  c.Line(Polar(touch, 7, 135), Polar(touch, 13, -45), ink::Result);
  // The arc at the line's far end spans from the vertical at 90 to the line's 135 degrees.
  c.Arc(Polar(touch, 13, -45), 5, 90, 45, ink::Aid);
}

void Perpendicular(Canvas& c) {
  c.Line(P(1, 18), P(22, 18), ink::Object);
  c.Line(P(12, 3), P(12, 17), ink::Result);
  // The right angle marker in the corner where the two lines meet.
  c.Polyline({P(12, 14), P(15, 14), P(15, 17)}, ink::Aid);
  c.Pick(P(12, 3));
}

void TangentThroughPoint(Canvas& c) {
  const P centre(15, 14), point(3, 4);
  c.Circle(centre, 6, ink::Object);
  // Of the two touch points, `.first` is the one at the larger angle, about (9.68, 16.78) for
  // these numbers.
  const P touch = TangentPoints(point, centre, 6).first;
  c.Line(point, touch, ink::Result);
  c.Pick(point);
}

void LineLengthAngle(Canvas& c) {
  const P base(3, 19);
  // The end lies 18 pixels away at 38 degrees, the same angle as the arc.
  const P end = Polar(base, 18, 38);
  c.Line(base, P(22, 19), ink::Aid, Stroke::Dashed);
  c.Arc(base, 9, 0, 38, ink::Object);
  c.Line(base, end, ink::Result);
  c.Pick(base);
}

void TangentTwoArcs(Canvas& c) {
  const P a(6, 15), b(16, 8);
  const double ra = 4, rb = 5;
  c.Circle(a, ra, ink::Object);
  c.Circle(b, rb, ink::Object);
  // The outer tangent on the lower right: both touch points lie at the same
  // angle from their centres.
  const double along = std::atan2(-(b.y() - a.y()), b.x() - a.x()) / kDegree;
  const double d = std::hypot(b.x() - a.x(), b.y() - a.y());
  // The tangent's normal is square to `along` and tilted by asin((rb - ra) / d), because the radii
  // differ. With d about 12.21 the tilt is about 4.7 degrees, so normal is about -59.7 and the
  // touch points are near (8.02, 18.45) and (18.52, 12.32).
  const double normal = along - 90 - std::asin((rb - ra) / d) / kDegree;
  c.Line(Polar(a, ra, normal), Polar(b, rb, normal), ink::Result);
}

// --- Figures ------------------------------------------------------------------

void RectangleTwoPoints(Canvas& c) {
  c.Rect(4, 5, 16, 14, ink::Result);
  // The markers on two opposite corners.
  c.Pick(P(4, 18));
  c.Pick(P(19, 5));
}

void RectangleSize(Canvas& c) {
  c.Rect(4, 8, 16, 12, ink::Result);
  // The dimension above gives the width of the rectangle below it.
  DimensionLine(c, P(4, 4), P(19, 4), ink::Aid);
  c.Pick(P(4, 19));
}

void Hexagon(Canvas& c, P centre, double r, double startDegrees) {
  P corners[6];
  // Corners every 60 degrees, starting at startDegrees.
  for (int i = 0; i < 6; ++i) corners[i] = Polar(centre, r, startDegrees + 60 * i);
  c.Polygon({corners[0], corners[1], corners[2], corners[3], corners[4], corners[5]}, ink::Result, ink::Face);
}

void PolygonOnBase(Canvas& c) {
  // Starting at -60 puts corners at 240 and 300, so the base between them is the horizontal bottom
  // edge.
  Hexagon(c, P(11.5, 12.5), 9, 0 - 60);
  // The base is drawn again 2 pixels wide and both of its ends are picked.
  c.Line(Polar(P(11.5, 12.5), 9, 240), Polar(P(11.5, 12.5), 9, 300), ink::Result, Stroke::Solid, 2);
  c.Pick(Polar(P(11.5, 12.5), 9, 240));
  c.Pick(Polar(P(11.5, 12.5), 9, 300));
}

void PolygonFromCentre(Canvas& c) {
  const P centre(12, 12);
  // Starting at 30 degrees puts a corner at 90, so the top is pointed.
  Hexagon(c, centre, 10, 30);
  c.Line(centre, Polar(centre, 10, 30), ink::Aid, Stroke::Dashed);
  c.Pick(centre);
  c.Pick(Polar(centre, 10, 30));
}

// --- Circles and ellipses ------------------------------------------------------

void CircleCentrePoint(Canvas& c) {
  const P centre(12, 12);
  c.Circle(centre, 9, ink::Result);
  // The dashed radius leads to the second picked point on the circle.
  c.Line(centre, Polar(centre, 9, 35), ink::Aid, Stroke::Dashed);
  c.Pick(centre);
  c.Pick(Polar(centre, 9, 35));
}

void CircleThreePoints(Canvas& c) {
  const P centre(12, 12);
  c.Circle(centre, 9, ink::Result);
  // Three points spread round the circle.
  for (double a : {100.0, 215.0, 335.0}) c.Pick(Polar(centre, 9, a));
}

void CircleRadiusTwoPoints(Canvas& c) {
  const P centre(12, 12);
  c.Circle(centre, 9, ink::Result);
  // The dashed radius points down, apart from the two picked points.
  c.Line(centre, Polar(centre, 9, 270), ink::Aid, Stroke::Dashed);
  c.Pick(Polar(centre, 9, 150));
  c.Pick(Polar(centre, 9, 25));
}

void CircleCentreRadius(Canvas& c) {
  const P centre(12, 12);
  c.Circle(centre, 9, ink::Result);
  // The arrow is 8 long in a circle of radius 9, so its head stays inside.
  c.Arrow(centre, Polar(centre, 8, -30), ink::Object);
  c.Pick(centre);
}

P OnEllipse(P centre, double rx, double ry, double rotation, double t) {
  // A point at parameter t on the unrotated ellipse, with y negated as in Polar, then turned about
  // the centre. At t = 0 with rx 10 and rotation 25 it is about (21.06, 7.77).
  const P local(rx * std::cos(t * kDegree), -ry * std::sin(t * kDegree));
  return Rotate(centre + local, centre, rotation);
}

void EllipseThreePoints(Canvas& c) {
  const P centre(12, 12);
  c.Ellipse(centre, 10, 6, 25, ink::Result);
  // The markers use the same radii and rotation as the drawn ellipse, so they lie on it.
  for (double t : {70.0, 190.0, 310.0}) c.Pick(OnEllipse(centre, 10, 6, 25, t));
}

void EllipseAxes(Canvas& c) {
  const P centre(12, 12);
  c.Ellipse(centre, 10, 6, 25, ink::Result);
  // Dashed half axes along the rotated major (t = 0) and minor (t = 90) directions.
  c.Line(centre, OnEllipse(centre, 10, 6, 25, 0), ink::Aid, Stroke::Dashed);
  c.Line(centre, OnEllipse(centre, 10, 6, 25, 90), ink::Aid, Stroke::Dashed);
  c.Pick(centre);
}

// --- Dimensions ---------------------------------------------------------------

void DimensionTwoPoints(Canvas& c) {
  c.Line(P(3, 21), P(3, 6), ink::Object);
  c.Line(P(20, 21), P(20, 6), ink::Object);
  // The dimension spans the two picked feet at x 3 and 20.
  DimensionLine(c, P(3, 9), P(20, 9), ink::Result);
  c.Pick(P(3, 21));
  c.Pick(P(20, 21));
}

void DimensionAngle(Canvas& c) {
  const P vertex(3, 20);
  c.Line(vertex, P(22, 20), ink::Object);
  c.Line(vertex, Polar(vertex, 22, 55), ink::Object);
  // The arc spans 4 to 51 degrees inside the 0 to 55 degree angle; the arrow tips reach 1 and 54,
  // close to the two legs.
  c.Arc(vertex, 14, 4, 47, ink::Result);
  c.ArrowHead(Polar(vertex, 14, 15), Polar(vertex, 14, 1), ink::Result, 3);
  c.ArrowHead(Polar(vertex, 14, 40), Polar(vertex, 14, 54), ink::Result, 3);
}

void DimensionObject(Canvas& c) {
  c.Line(P(3, 19), P(20, 19), ink::Object, Stroke::Solid, 2);
  c.Line(P(3, 17), P(3, 6), ink::Aid);
  c.Line(P(20, 17), P(20, 6), ink::Aid);
  DimensionLine(c, P(3, 9), P(20, 9), ink::Result);
  // A single marker on the object itself picks the whole line.
  c.Pick(P(12, 19));
}

void DimensionArc(Canvas& c) {
  const P centre(12, 22);
  c.Arc(centre, 9, 30, 120, ink::Object);
  // A dimension arc of radius 15 running parallel to the object's arc, tips at 31 and 149 degrees.
  c.Arc(centre, 15, 32, 116, ink::Result);
  c.ArrowHead(Polar(centre, 15, 45), Polar(centre, 15, 31), ink::Result, 3);
  c.ArrowHead(Polar(centre, 15, 135), Polar(centre, 15, 149), ink::Result, 3);
}

void DimensionBaseline(Canvas& c) {
  c.Line(P(2, 22), P(2, 3), ink::Object);
  c.Line(P(12, 22), P(12, 13), ink::Object);
  c.Line(P(21, 22), P(21, 5), ink::Object);
  DimensionLine(c, P(2, 16), P(12, 16), ink::Result);
  // Both dimensions start at the same baseline, x 2.
  DimensionLine(c, P(2, 8), P(21, 8), ink::Result);
}

void DimensionChain(Canvas& c) {
  for (int x : {2, 11, 21}) c.Line(P(x, 22), P(x, 8), ink::Object);
  // Each dimension starts where the last one ends, at x 11.
  DimensionLine(c, P(2, 12), P(11, 12), ink::Result);
  DimensionLine(c, P(11, 12), P(21, 12), ink::Result);
}

// --- Text, hatches and parallels --------------------------------------------------

void TextGlyph(Canvas& c) {
  // A capital at size 2 and a small letter at size 1, both on the grey baseline.
  c.Text(2, 3, "A", ink::Result, 2);
  c.Text(15, 10, "a", ink::Result);
  c.Line(P(2, 20), P(21, 20), ink::Aid);
  c.Pick(P(2, 20));
}

void SolidFill(Canvas& c) {
  // The fill covers the whole glyph and the clip in Hatched cuts it to the contour.
  Hatched(c, AreaContour(), [](Canvas& k) { k.FillRect(0, 0, 24, 24, ink::Result); });
}

void LineHatch(Canvas& c) {
  Hatched(c, AreaContour(), [](Canvas& k) {
    // Lines at 45 degrees from (x, 24) to (x + 24, 0); x from -24 to 20 covers the whole glyph.
    for (int x = -24; x < 24; x += 4) k.Line(P(x, 24), P(x + 24, 0), ink::Result);
  });
}

void SymbolHatch(Canvas& c) {
  Hatched(c, AreaContour(), [](Canvas& k) {
    // Crosses at rows 6, 12 and 18 and columns 4, 10, 16 and 22, twelve in all, clipped to the
    // contour.
    for (int y = 6; y < 24; y += 6)
      for (int x = 4; x < 24; x += 6) Cross(k, P(x, y), 1.5, ink::Result, 1);
  });
}

void ParallelDistance(Canvas& c) {
  c.Line(P(2, 14), P(14, 2), ink::Object);
  c.Line(P(8, 21), P(21, 8), ink::Result);
  // The dimension runs square to the two parallel lines, which fall at 45 degrees.
  DimensionLine(c, P(8, 8), P(14, 14), ink::Aid);
}

void ParallelPoint(Canvas& c) {
  c.Line(P(2, 14), P(14, 2), ink::Object);
  c.Line(P(8, 21), P(21, 8), ink::Result);
  // 14.5 + 14.5 = 29 = 8 + 21, so the marker lies on the new line.
  c.Pick(P(14.5, 14.5));
}

// --- Settings, groups and lists ----------------------------------------------------

void Groups(Canvas& c) { Layers(c, 6); }

void SelectFromGroup(Canvas& c) {
  Layers(c, 6);
  // The cursor points at a layer in the stack.
  CursorArrow(c, 13, 10);
}

void GridSettings(Canvas& c) {
  c.FillRect(1, 1, 22, 22, ink::Light);
  c.Rect(1, 1, 22, 22, ink::Object);
  // Dots every 5 pixels at 4, 9, 14 and 19: 16 dots.
  for (int y = 4; y < 22; y += 5)
    for (int x = 4; x < 22; x += 5) c.Pixel(x, y, ink::Object);
  // The two dimensions each span one grid step, one in x and one in y.
  DimensionLine(c, P(4, 12), P(9, 12), ink::Result);
  DimensionLine(c, P(16, 4), P(16, 9), ink::Result);
}

void PageOverview(Canvas& c) {
  Page(c, 1, 6, 10, 13);
  Page(c, 7, 4, 10, 13);
  // Each page overlaps the one before it and is drawn later, so it lies in front.
  Page(c, 13, 2, 10, 13);
  c.Arrow(P(6, 21), P(20, 21), ink::Result);
}

void ListAdd(Canvas& c) {
  List(c);
  // A green plus to the right of the list.
  c.Line(P(15, 12), P(23, 12), Colour::Green, Stroke::Solid, 3);
  c.Line(P(19, 8), P(19, 16), Colour::Green, Stroke::Solid, 3);
}

void ListDelete(Canvas& c) {
  List(c);
  Cross(c, P(19, 12), 3, Colour::Red, 2);
}

void ListUp(Canvas& c) {
  List(c);
  // Arrow head at rows 4 to 10, shaft at rows 10 to 17; ListDown mirrors it.
  c.Polygon({P(19, 4), P(23, 10), P(15, 10)}, ink::Result, ink::Result);
  c.FillRect(18, 10, 3, 8, ink::Result);
}

void ListDown(Canvas& c) {
  List(c);
  c.Polygon({P(19, 20), P(23, 14), P(15, 14)}, ink::Result, ink::Result);
  c.FillRect(18, 6, 3, 8, ink::Result);
}

}  // namespace

const std::vector<ToolGlyph>& ToolGlyphs() {
  // Built once on the first call and then returned by reference. The ids ascend, and each becomes
  // a file name tool_<id>.bmp, so two entries with one id would write the same file. 153 and 161
  // use the same glyph.
  static const std::vector<ToolGlyph> glyphs = {
      {1, Ok},
      {2, Cancel},
      {103, About},
      {106, HomePage},
      {151, ErrorSign},
      {152, WarningSign},
      {153, StatusMark},
      {154, Language},
      {155, Question},
      {156, Yes},
      {157, No},
      {158, Range},
      {159, Information},
      {160, Lock},
      {161, StatusMark},
      {201, SnapAbsolute},
      {202, SnapPolar},
      {203, SnapCentre},
      {204, SnapCursor},
      {205, SnapEnd},
      {206, SnapBetween},
      {207, SnapMiddle},
      {208, SnapIntersection},
      {209, SnapDelta},
      {210, SnapDistance},
      {211, SnapLast},
      {401, WholeDrawing},
      {402, Refresh},
      {403, ZoomWindow},
      {404, ZoomIn},
      {405, ZoomOut},
      {511, NewFromDefaultTemplate},
      {512, NewFromChosenTemplate},
      {600, UndoDelete},
      {601, PolylineMode},
      {602, ConstructionLines},
      {605, ReferencePointsMode},
      {606, GeoPoints},
      {607, GridMode},
      {609, Ortho},
      {610, CopyMode},
      {612, Move},
      {613, RotateGlyph},
      {614, Mirror},
      {615, Scale},
      {616, Delete},
      {618, Join},
      {619, Trim},
      {620, Fillet},
      {621, Chamfer},
      {622, Interrupt},
      {623, DynamicExtend},
      {624, Split},
      {626, PenDown},
      {627, GroupGlyph},
      {628, Ungroup},
      {629, ArcMode},
      {630, FastIntersection},
      {631, Drag},
      {635, Properties},
      {650, ReferencePoint},
      {652, SymbolFromFile},
      {653, SymbolFromList},
      {661, LineTwoPoints},
      {662, TangentAngle},
      {663, Perpendicular},
      {664, TangentThroughPoint},
      {665, LineLengthAngle},
      {666, TangentTwoArcs},
      {670, RectangleTwoPoints},
      {671, RectangleSize},
      {672, PolygonOnBase},
      {673, PolygonFromCentre},
      {680, CircleCentrePoint},
      {681, CircleThreePoints},
      {682, CircleRadiusTwoPoints},
      {683, CircleCentreRadius},
      {685, EllipseThreePoints},
      {686, EllipseAxes},
      {690, DimensionTwoPoints},
      {691, DimensionAngle},
      {692, DimensionObject},
      {693, DimensionArc},
      {694, DimensionBaseline},
      {695, DimensionChain},
      {700, TextGlyph},
      {702, SolidFill},
      {703, LineHatch},
      {704, SymbolHatch},
      {706, ParallelDistance},
      {707, ParallelPoint},
      {751, Groups},
      {752, SelectFromGroup},
      {755, GridSettings},
      {759, PageOverview},
      {801, ListAdd},
      {802, ListDelete},
      {803, ListUp},
      {804, ListDown},
      {24331, NewDrawing},
      {24332, OpenDrawing},
      {24333, SaveDrawing},
      {24337, PrintDrawing},
      {24341, NewWindow},
  };
  return glyphs;
}

}  // namespace glyphs
