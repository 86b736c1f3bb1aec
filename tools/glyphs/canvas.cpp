/*
 * Draws tool pictures into an ARGB image through one QPainter that stays open from construction
 * until Image() or the destructor ends it. Each drawing call sets its own pen from the palette
 * colour of its Colour value. Antialiasing is off so every stroked pixel keeps an exact palette
 * colour, which Bitmap4 needs to find its index.
 */
#include "canvas.h"

#include "pixel_font.h"

#include <QPainterPath>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace glyphs {

const Palette16& StandardPalette() {
  // Built once on first use; entry i belongs to the Colour value i, which ToQColor indexes by
  // casting the enum.
  static const Palette16 palette = {
      qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
  return palette;
}

QColor ToQColor(Colour c) { return QColor::fromRgb(StandardPalette()[static_cast<size_t>(c)]); }

Canvas::Canvas(int width, int height, QColor background)
    : image_(width, height, QImage::Format_ARGB32) {
  image_.fill(background);
  painter_.begin(&image_);
  painter_.setRenderHint(QPainter::Antialiasing, false);
}

Canvas::~Canvas() {
  // Image() may have ended the painter already, so only a painter that is still active is ended
  // here.
  if (painter_.isActive()) painter_.end();
}

void Canvas::SetPen(QColor c, Stroke s, int width) {
  QPen pen(c, width);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  if (s == Stroke::Dashed) pen.setDashPattern({2.0, 2.0});
  painter_.setPen(pen);
  // Clears any brush left by Polygon or Disc, so an outline shape drawn after them stays unfilled.
  painter_.setBrush(Qt::NoBrush);
}

void Canvas::Line(QPointF a, QPointF b, Colour c, Stroke s, int width) {
  SetPen(ToQColor(c), s, width);
  painter_.drawLine(a, b);
}

void Canvas::Polyline(std::initializer_list<QPointF> points, Colour c, Stroke s) {
  SetPen(ToQColor(c), s, 1);
  painter_.drawPolyline(points.begin(), static_cast<int>(points.size()));
}

void Canvas::Polygon(std::initializer_list<QPointF> points, Colour edge, Colour fill) {
  SetPen(ToQColor(edge), Stroke::Solid, 1);
  painter_.setBrush(ToQColor(fill));
  painter_.drawPolygon(points.begin(), static_cast<int>(points.size()));
}

void Canvas::Rect(int x, int y, int w, int h, Colour edge, Stroke s) {
  SetPen(ToQColor(edge), s, 1);
  // An aliased one-pixel outline reaches one pixel past the given size, so Rect(0, 0, 16, 16)
  // passes 15 and covers columns and rows 0 to 15.
  painter_.drawRect(x, y, w - 1, h - 1);
}

void Canvas::FillRect(int x, int y, int w, int h, Colour fill) {
  painter_.fillRect(x, y, w, h, ToQColor(fill));
}

void Canvas::Circle(QPointF centre, double r, Colour c, Stroke s) {
  SetPen(ToQColor(c), s, 1);
  painter_.drawEllipse(centre, r, r);
}

void Canvas::Disc(QPointF centre, double r, Colour edge, Colour fill) {
  SetPen(ToQColor(edge), Stroke::Solid, 1);
  painter_.setBrush(ToQColor(fill));
  painter_.drawEllipse(centre, r, r);
}

void Canvas::Arc(QPointF centre, double r, double startDegrees, double spanDegrees, Colour c, Stroke s) {
  SetPen(ToQColor(c), s, 1);
  // Qt counts angles in sixteenths of a degree, so a start of 90 becomes 1440 after rounding.
  painter_.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r),
                   static_cast<int>(std::lround(startDegrees * 16)),
                   static_cast<int>(std::lround(spanDegrees * 16)));
}

void Canvas::Ellipse(QPointF centre, double rx, double ry, double rotationDegrees, Colour c) {
  SetPen(ToQColor(c), Stroke::Solid, 1);
  painter_.save();
  painter_.translate(centre);
  // With y pointing down, the negative angle turns the ellipse counter-clockwise on the image;
  // restore keeps the translation and rotation out of later calls.
  painter_.rotate(-rotationDegrees);
  painter_.drawEllipse(QPointF(0, 0), rx, ry);
  painter_.restore();
}

void Canvas::ArrowHead(QPointF from, QPointF tip, Colour c, double length) {
  const double angle = std::atan2(tip.y() - from.y(), tip.x() - from.x());
  // The two back corners lie length behind the tip, pi/7 to each side of the shaft: from (0, 0) to
  // (10, 0) with length 4 they come to about (6.4, 1.7) and (6.4, -1.7).
  const double spread = std::numbers::pi / 7;
  const QPointF left = tip - QPointF(std::cos(angle - spread), std::sin(angle - spread)) * length;
  const QPointF right = tip - QPointF(std::cos(angle + spread), std::sin(angle + spread)) * length;
  Polygon({tip, left, right}, c, c);
}

void Canvas::Arrow(QPointF from, QPointF tip, Colour c) {
  Line(from, tip, c);
  ArrowHead(from, tip, c);
}

void Canvas::Pick(QPointF p, Colour c) {
  // Fills the 3 by 3 square around the rounded point: (5.4, 7.6) rounds to (5, 8) and fills x 4 to
  // 6, y 7 to 9.
  FillRect(static_cast<int>(std::lround(p.x())) - 1, static_cast<int>(std::lround(p.y())) - 1, 3, 3, c);
}

void Canvas::Pixel(int x, int y, Colour c) {
  SetPen(ToQColor(c), Stroke::Solid, 1);
  painter_.drawPoint(x, y);
}

void Canvas::Text(int x, int y, std::string_view text, Colour c, int scale) {
  for (char ch : text) {
    // A character without a font entry draws nothing but still moves x on by its advance.
    if (const auto* rows = FontCharacter(ch)) {
      for (int row = 0; row < kFontHeight; ++row)
        for (int col = 0; col < kFontWidth; ++col)
          if ((*rows)[row][col] == '#') FillRect(x + col * scale, y + row * scale, scale, scale, c);
    }
    // Each font cell becomes a scale-sized square, and one empty column separates characters.
    x += (kFontWidth + 1) * scale;
  }
}

const QImage& Canvas::Image() {
  // Ending the painter flushes all drawing into the image; drawing calls made after this no longer
  // reach it.
  if (painter_.isActive()) painter_.end();
  return image_;
}

}  // namespace glyphs
