/*
 * Draws a device context's lines, figures, fills, blits and text onto a printer's painter. Every
 * drawing call first goes through Prepare, which sets the painter's pen and brush from the state
 * and applies the state's clip again only when it differs from the clip last applied. When a
 * styled pen is thin enough to keep its style, its outline is drawn as separate solid dashes from
 * PaperDashes, and any fill is drawn first with no outline. Text becomes one filled path of glyph
 * outlines, placed by the font's angle and the alignment. The members clipRects_, dashes_ and
 * path_ are reused from one call to the next.
 */
#include "platform/qt/print_surface.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <string_view>

#include "platform/qt/paper_dashes.h"
#include "platform/win/gdi/ellipse_path.h"
#include "platform/win/gdi/font_instance.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/gdi/region.h"

namespace platform::qt {
namespace {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The finest line the printer draws for a cosmetic pen, as one pixel is.
qreal QtWidth(const gdi::Pen& pen) { return pen.IsCosmetic() ? 0 : pen.width; }

// Glyph contours gathered into one path, filled with the nonzero rule.
class PathSink final : public gdi::ContourSink {
 public:
  explicit PathSink(QPainterPath& path) : path_(path) {}
  // xy holds count points as x,y pairs; fewer than two points make no contour.
  void AddContour(const double* xy, int count) override {
    if (count < 2) return;
    path_.moveTo(xy[0], xy[1]);
    for (int i = 1; i < count; ++i) path_.lineTo(xy[2 * i], xy[2 * i + 1]);
    path_.closeSubpath();
  }

 private:
  QPainterPath& path_;
};

}  // namespace

PrintSurface::PrintSurface(QPainter* painter, gdi::DeviceCaps caps) : painter_(painter), caps_(caps) {}

PrintSurface::~PrintSurface() = default;

// With no painter it returns false, and every caller then draws nothing. fill chooses whether the
// state's brush is used; lines, pixels and text always get no brush.
bool PrintSurface::Prepare(const gdi::DcState& state, bool fill) {
  if (!painter_) return false;
  const gdi::Pen& pen = *state.pen;
  if (pen.style == PS_NULL) {
    painter_->setPen(Qt::NoPen);
  } else {
    // Solid: the dashes of a styled pen are drawn piece by piece. As on the
    // screen, a one-pixel line leaves out its end point and a wide one has
    // round ends.
    painter_->setPen(QPen(ToQColor(pen.color), QtWidth(pen), Qt::SolidLine,
                          pen.IsCosmetic() ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin));
  }
  const gdi::Brush& brush = *state.brush;
  if (fill && !brush.IsNull()) {
    painter_->setBrush(ToQColor(brush.color));
  } else {
    painter_->setBrush(Qt::NoBrush);
  }
  // The clip is set last, so the painter draws through the state's clip.
  SetClip(state);
  return true;
}

void PrintSurface::SetClip(const gdi::DcState& state) {
  // Only the same clip as last applied, with clipCurrent_ still set, is skipped; Text clears
  // clipCurrent_ after narrowing the painter's clip.
  if (clipCurrent_ && state.clip == clip_) return;
  clip_ = state.clip;
  clipCurrent_ = true;
  if (!clip_) {
    painter_->setClipping(false);
    return;
  }
  // The bands are sorted by y and their spans by x, as a region's
  // rectangles are: they are taken as they are.
  std::vector<QRect>& rects = clipRects_;
  // clipRects_ is kept between calls so each new clip reuses its storage.
  rects.clear();
  for (const gdi::Region::Band& band : clip_->Bands()) {
    const gdi::Span* spans = clip_->SpansOf(band);
    for (uint32_t i = 0; i < band.count; ++i)
      rects.emplace_back(spans[i].x0, band.top, spans[i].x1 - spans[i].x0, band.bottom - band.top);
  }
  QRegion region;
  region.setRects(rects.data(), static_cast<int>(rects.size()));
  painter_->setClipRegion(region);
}

// The pen's width decides: at 600 dpi a width of 5 gives 480 < 1200 and is dashed, while a width
// of 13 gives 1248 and is drawn solid.
bool PrintSurface::DrawsDashes(const gdi::DcState& state) const {
  const gdi::Pen& pen = *state.pen;
  return !PaperDashes(pen.style, caps_.logPixelsX).IsSolid() && PaperDashes::DrawsStyle(pen.width, caps_.logPixelsX);
}

void PrintSurface::StrokeDashes(const gdi::DcState& state, const POINT* points, int count, bool closed,
                                int64_t& phase) {
  const gdi::Pen& pen = *state.pen;
  const PaperDashes dashes(pen.style, caps_.logPixelsX);
  dashes_.clear();
  // A closed figure also strokes the segment back to its first point: with 4 points it strokes 4
  // segments, the last from points[3] to points[0].
  const int segments = closed ? count : count - 1;
  for (int i = 0; i < segments; ++i) {
    const POINT a = points[i], b = points[(i + 1) % count];
    // Walk gives each dash as fractions of the segment, which are mapped back onto the line from a
    // to b.
    dashes.Walk(a, b, phase, [&](double from, double to) {
      const double dx = b.x - a.x, dy = b.y - a.y;
      dashes_.emplace_back(a.x + dx * from, a.y + dy * from, a.x + dx * to, a.y + dy * to);
    });
  }
  // If every part fell in a gap, no dash was made, and the pen stays as Prepare set it.
  if (dashes_.empty()) return;
  // Flat ends keep each dash as long as its run, as the screen's pixels.
  painter_->setPen(QPen(ToQColor(pen.color), QtWidth(pen), Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  painter_->drawLines(dashes_.data(), static_cast<int>(dashes_.size()));
}

void PrintSurface::Figure(const gdi::DcState& state, const POINT* points, int count, bool closed, bool fill) {
  // A single point makes no figure.
  if (count < 2 || !Prepare(state, fill)) return;
  QPolygon polygon(count);
  for (int i = 0; i < count; ++i) polygon.setPoint(i, static_cast<int>(points[i].x), static_cast<int>(points[i].y));
  const bool dashed = DrawsDashes(state);
  // A dashed outline follows the fill in pieces.
  if (dashed) painter_->setPen(Qt::NoPen);
  // A closed figure is filled and outlined when solid, or only filled when dashed and it has a
  // brush; a dashed open figure draws nothing here.
  if (closed && (!dashed || (fill && !state.brush->IsNull()))) {
    painter_->drawPolygon(polygon, state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  } else if (!closed && !dashed) {
    painter_->drawPolyline(polygon);
  }
  if (!dashed) return;
  // Each figure starts its pattern afresh.
  int64_t phase = 0;
  StrokeDashes(state, points, count, closed, phase);
}

void PrintSurface::Line(gdi::DcState& state, POINT from, POINT to) {
  if (!DrawsDashes(state)) {
    const POINT points[] = {from, to};
    Figure(state, points, 2, false, false);
    return;
  }
  // Lines drawn one after another go on with the pattern where the last
  // one left it, as the screen's do, so that a curve drawn in short pieces
  // is dashed as one line.
  if (!Prepare(state, false)) return;
  // Walk leaves phase below the pattern's length, so storing it back as an int keeps its value.
  int64_t phase = state.dashPhase;
  const POINT points[] = {from, to};
  StrokeDashes(state, points, 2, false, phase);
  state.dashPhase = static_cast<int>(phase);
}

void PrintSurface::Polyline(const gdi::DcState& state, const POINT* points, int count) {
  Figure(state, points, count, false, false);
}

void PrintSurface::Polygon(const gdi::DcState& state, const POINT* points, int count) {
  Figure(state, points, count, true, true);
}

// A box from 10 to 20 gets corners at x 10 and 19.
void PrintSurface::Rectangle(const gdi::DcState& state, const RECT& box) {
  // A box without width or height holds no pixel: nothing is drawn, as on
  // the screen.
  if (box.right - box.left < 1 || box.bottom - box.top < 1) return;
  // The right and bottom edges lie outside, as on the screen.
  const POINT corners[] = {{box.left, box.top}, {box.right - 1, box.top}, {box.right - 1, box.bottom - 1},
                           {box.left, box.bottom - 1}};
  Figure(state, corners, 4, true, true);
}

void PrintSurface::Ellipse(const gdi::DcState& state, const RECT& box) {
  // path_ is reused and holds the points EllipsePath gives for the box.
  gdi::EllipsePath(box, path_);
  Figure(state, path_.data(), static_cast<int>(path_.size()), true, true);
}

void PrintSurface::Arc(const gdi::DcState& state, const RECT& box, POINT start, POINT end) {
  gdi::ArcPath(box, start, end, path_);
  Figure(state, path_.data(), static_cast<int>(path_.size()), false, false);
}

COLORREF PrintSurface::SetPixel(const gdi::DcState& state, POINT p, COLORREF color) {
  // Without a painter it returns CLR_INVALID; otherwise it returns the color it was given.
  if (!Prepare(state, false)) return CLR_INVALID;
  painter_->fillRect(QRect(static_cast<int>(p.x), static_cast<int>(p.y), 1, 1), ToQColor(color));
  return color;
}

void PrintSurface::FillRegion(const gdi::DcState& state, const gdi::Region& region, const gdi::Brush& brush) {
  if (brush.IsNull() || !Prepare(state, false)) return;
  const QColor color = ToQColor(brush.color);
  for (const gdi::Region::Band& band : region.Bands()) {
    const gdi::Span* spans = region.SpansOf(band);
    for (uint32_t i = 0; i < band.count; ++i)
      painter_->fillRect(QRect(spans[i].x0, band.top, spans[i].x1 - spans[i].x0, band.bottom - band.top), color);
  }
}

bool PrintSurface::PatBlt(const gdi::DcState& state, const RECT& box, DWORD rop) {
  if (!Prepare(state, false)) return false;
  QColor color;
  // Any other raster operation draws nothing and still returns true.
  if (rop == WHITENESS) {
    color = Qt::white;
  } else if (rop == BLACKNESS) {
    color = Qt::black;
  } else if (rop == PATCOPY && !state.brush->IsNull()) {
    color = ToQColor(state.brush->color);
  } else {
    return true;
  }
  // A QRect made from two points includes both, so RECT's exclusive right and bottom are stepped
  // back by one.
  painter_->fillRect(QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1)), color);
  return true;
}

bool PrintSurface::Blit(const gdi::DcState& state, const RECT& to, gdi::Surface* source, const RECT& from, DWORD) {
  if (!source || !Prepare(state, false)) return false;
  const std::optional<gdi::PixelBuffer> pixels = source->ReadPixels();
  if (!pixels || !pixels->top) return false;
  // The rows are 32-bit pixels, and stride counts pixels, so it is multiplied by 4 to give bytes
  // per row.
  const QImage image(reinterpret_cast<const uchar*>(pixels->top), pixels->width, pixels->height,
                     static_cast<qsizetype>(pixels->stride * 4), QImage::Format_RGB32);
  // The source rectangle is moved by the buffer's origin, so it indexes the image read from the
  // source. The raster operation is not used.
  painter_->drawImage(QRect(QPoint(to.left, to.top), QPoint(to.right - 1, to.bottom - 1)), image,
                      QRect(QPoint(from.left, from.top), QPoint(from.right - 1, from.bottom - 1))
                          .translated(-pixels->origin.x, -pixels->origin.y));
  return true;
}

void PrintSurface::Text(const gdi::DcState& state, const gdi::TextRun& run) {
  if (!Prepare(state, false)) return;
  gdi::FontInstance& font = state.font->Instance();
  const std::string_view text = run.text;
  std::vector<int> offsets;
  // Offsets add up the given advances: dx {5, 6} gives 0, 5, 11, and the last entry is the run's
  // full width.
  if (run.dx) {
    offsets.assign(1, 0);
    for (size_t i = 0; i < text.size(); ++i) offsets.push_back(offsets.back() + run.dx[i]);
  } else {
    font.PenOffsets(text.data(), static_cast<int>(text.size()), state.textExtra, offsets);
  }
  // The rectangle is normalized, so a RECT with left > right or top > bottom still covers the same
  // pixels.
  const QRect rect(QPoint(std::min(run.rect.left, run.rect.right), std::min(run.rect.top, run.rect.bottom)),
                   QPoint(std::max(run.rect.left, run.rect.right) - 1, std::max(run.rect.top, run.rect.bottom) - 1));
  if (run.options & ETO_OPAQUE) painter_->fillRect(rect, ToQColor(state.bkColor));
  if (run.options & ETO_CLIPPED) {
    painter_->setClipRect(rect, Qt::IntersectClip);
    // Clearing clipCurrent_ makes the next Prepare apply the state's clip again in place of this
    // narrowed one.
    clipCurrent_ = false;
  }
  // The first character's origin from the alignment, along the baseline.
  int along = 0;
  // TA_CENTER shares a bit with TA_RIGHT, so it is checked first and in full. With a width of 11,
  // centering starts the text at -5.
  if ((state.textAlign & TA_CENTER) == TA_CENTER) {
    along = -offsets.back() / 2;
  } else if (state.textAlign & TA_RIGHT) {
    along = -offsets.back();
  }
  // By default the text's top sits at the origin, so the baseline lies one ascent lower. Baseline
  // alignment uses 0, and bottom alignment raises the baseline by the descent.
  int across = font.Ascent();
  if ((state.textAlign & TA_BASELINE) == TA_BASELINE) {
    across = 0;
  } else if (state.textAlign & TA_BOTTOM) {
    across = -font.Descent();
  }
  const double c = font.Cos(), s = font.Sin();
  // along moves in the baseline's direction (c, -s) and across moves at right angles to it (s, c),
  // in y-down coordinates. At angle 0, c is 1 and s is 0, so x = origin.x + along and y = origin.y
  // + across.
  const double x = run.origin.x + along * c + across * s, y = run.origin.y - along * s + across * c;
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  PathSink sink(path);
  for (size_t i = 0; i < text.size(); ++i)
    font.AddOutline(static_cast<unsigned char>(text[i]), x + offsets[i] * c, y - offsets[i] * s, sink);
  // The whole run is filled once with the winding rule, so glyph contours that overlap do not
  // cancel out.
  painter_->fillPath(path, ToQColor(state.textColor));
}

}  // namespace platform::qt
