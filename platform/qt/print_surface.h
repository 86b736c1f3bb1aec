#pragma once
// A vector surface on a printer: every call becomes a QPainter figure in
// device units at the printer's resolution, unsmoothed. Arcs and ellipses
// are the layer's own paths, texts the glyph outlines of the layer's fonts
// and dashes the screen's made as long as on the screen (paper_dashes.h),
// so a page shows the same shapes as the screen. Without a painter the
// surface only answers its capabilities (an information context).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win/gdi/surface.h"

class QLineF;
class QPainter;
class QRect;

namespace platform::qt {

class PrintSurface final : public gdi::Surface {
 public:
  PrintSurface(QPainter* painter, gdi::DeviceCaps caps);
  ~PrintSurface() override;

  gdi::DeviceCaps Caps() const override { return caps_; }
  void Line(gdi::DcState& state, POINT from, POINT to) override;
  void Polyline(const gdi::DcState& state, const POINT* points, int count) override;
  void Polygon(const gdi::DcState& state, const POINT* points, int count) override;
  void Rectangle(const gdi::DcState& state, const RECT& box) override;
  void Ellipse(const gdi::DcState& state, const RECT& box) override;
  void Arc(const gdi::DcState& state, const RECT& box, POINT start, POINT end) override;
  COLORREF SetPixel(const gdi::DcState& state, POINT p, COLORREF color) override;
  COLORREF GetPixel(const gdi::DcState&, POINT) override { return CLR_INVALID; }
  void FillRegion(const gdi::DcState& state, const gdi::Region& region, const gdi::Brush& brush) override;
  bool PatBlt(const gdi::DcState& state, const RECT& box, DWORD rop) override;
  bool Blit(const gdi::DcState& state, const RECT& to, gdi::Surface* source, const RECT& from, DWORD rop) override;
  void Text(const gdi::DcState& state, const gdi::TextRun& run) override;

 private:
  // Sets the painter's pen, brush and clip from the state; false when
  // there is nothing to draw on.
  bool Prepare(const gdi::DcState& state, bool fill);
  // Whether the state's pen draws its dashes (paper_dashes.h).
  bool DrawsDashes(const gdi::DcState& state) const;
  // The dashes of the path's segments, the pattern going on from phase.
  void StrokeDashes(const gdi::DcState& state, const POINT* points, int count, bool closed, int64_t& phase);
  void Figure(const gdi::DcState& state, const POINT* points, int count, bool closed, bool fill);
  void SetClip(const gdi::DcState& state);

  QPainter* painter_;
  gdi::DeviceCaps caps_;
  std::vector<POINT> path_;      // scratch for ellipses and arcs
  std::vector<QLineF> dashes_;   // scratch for the dashes of a figure
  // The clip region the painter clips to while clipCurrent_. A hatch
  // clips each of its many pattern lines to one region: it goes to the
  // painter, and into the file, once.
  std::shared_ptr<const gdi::Region> clip_;
  bool clipCurrent_ = false;
  std::vector<QRect> clipRects_;  // scratch
};

}  // namespace platform::qt
