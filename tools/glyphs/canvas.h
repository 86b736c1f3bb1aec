#pragma once
// A small drawing surface for the pictures: aliased strokes in the sixteen
// standard colours, so that a glyph stays crisp at its size and can be
// stored as a 16-colour bitmap.

#include "dib_writer.h"

#include <QImage>
#include <QPainter>
#include <QPointF>

#include <initializer_list>
#include <string_view>

namespace glyphs {

// The sixteen standard colours, in palette order.
enum class Colour {
  Black, Maroon, Green, Olive, Navy, Purple, Teal, Silver,
  Grey, Red, Lime, Yellow, Blue, Fuchsia, Aqua, White
};

const Palette16& StandardPalette();
QColor ToQColor(Colour c);

// The roles of the colours in the tool glyphs: every glyph draws existing
// geometry in Object, what its command makes or changes in Result, the points
// the user picks in Pick and construction help in Aid, on the button face.
namespace ink {
constexpr Colour Face = Colour::Silver;
constexpr Colour Object = Colour::Black;
constexpr Colour Result = Colour::Blue;
constexpr Colour Pick = Colour::Red;
constexpr Colour Aid = Colour::Grey;
constexpr Colour Light = Colour::White;
}  // namespace ink

enum class Stroke { Solid, Dashed };

class Canvas {
 public:
  Canvas(int width, int height, QColor background);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  void Line(QPointF a, QPointF b, Colour c, Stroke s = Stroke::Solid, int width = 1);
  void Polyline(std::initializer_list<QPointF> points, Colour c, Stroke s = Stroke::Solid);
  void Polygon(std::initializer_list<QPointF> points, Colour edge, Colour fill);
  void Rect(int x, int y, int w, int h, Colour edge, Stroke s = Stroke::Solid);
  void FillRect(int x, int y, int w, int h, Colour fill);
  void Circle(QPointF centre, double r, Colour c, Stroke s = Stroke::Solid);
  void Disc(QPointF centre, double r, Colour edge, Colour fill);
  // Counter-clockwise from `startDegrees`, as on a drawing sheet.
  void Arc(QPointF centre, double r, double startDegrees, double spanDegrees, Colour c,
           Stroke s = Stroke::Solid);
  void Ellipse(QPointF centre, double rx, double ry, double rotationDegrees, Colour c);
  // A filled arrow head with its tip at `tip`, pointing away from `from`.
  void ArrowHead(QPointF from, QPointF tip, Colour c, double length = 4);
  void Arrow(QPointF from, QPointF tip, Colour c);
  // A picked point: a small filled square.
  void Pick(QPointF p, Colour c = ink::Pick);
  void Pixel(int x, int y, Colour c);
  void Text(int x, int y, std::string_view text, Colour c, int scale = 1);

  // The picture; the painter is finished first.
  const QImage& Image();
  QPainter& Painter() { return painter_; }

 private:
  void SetPen(QColor c, Stroke s, int width);

  QImage image_;
  QPainter painter_;
};

}  // namespace glyphs
