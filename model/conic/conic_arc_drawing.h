#pragma once
// Drawing of circular and elliptic arcs as polylines sampled every two
// pixels along the conic's own x axis, so that line types and thick pens
// apply to them as to straight lines. The outline is one chain: with a thin
// pen each of its pixels is set once, so an inverted preview shows whole.
//
// The conic frame describes the conic as the image of the unit circle:
// rotation = the conic's rotation, origin (0, 0), offset = the centre,
// scaleX = semi-axis a, scaleY = semi-axis b. Start and end are polar angles
// measured from the a-axis; the arc runs counter-clockwise. Exactly 0 to 360
// degrees is the whole conic.

#include <cstdint>

#include "model/angle.h"
#include "model/groups/grp_value.h"
#include "platform/owl/color.h"
#include "platform/owl/geometry.h"
#include "platform/win/direct_raster.h"

class DrawEnv;
class VirtCoordSystem;
class VPt;

// Draws the arc with its cut-out lines (bits kCutOutStartLine and
// kCutOutEndLine of cutOut) and its chord (chord non-zero), with a pen of
// the line width (millimetres), the line type as pen style and the colour.
// A conic with a semi-axis below 1e-6, or with a non-finite placement or
// angle, draws nothing; a huge one draws a bounded number of steps.
void DrawConicArc(DrawEnv& env, const VirtCoordSystem* frame, Angle start, Angle end, char cutOut, char chord,
                  double lineWidth, char lineType, const GrpValue<int16_t>& color);

// The same straight into the pixels of a raster taken from env's device
// context, with the pen DrawConicArc would select there (the line width,
// line type and colour made into pen by the raster): the same pixels, the
// context's position and dash phase left alike, without a call through the
// context.
void DrawConicArc(const DrawEnv& env, DirectRaster& raster, const DirectRaster::Pen& pen, const VirtCoordSystem& frame,
                  Angle start, Angle end, char cutOut, char chord, double lineWidth);

// Where an outline goes: its pen selected, the calls those of drawing it
// through a device context.
class ConicOutlineTarget {
 public:
  virtual ~ConicOutlineTarget() = default;
  // The conic may show in the clip box: it is drawn now, in its colour.
  virtual void Shows() {}
  // Whether the pen is copied onto the pixels (R2_COPYPEN).
  virtual bool CopiesPen() const = 0;
  // As GetClipBox.
  virtual int ClipBox(RECT& box) const = 0;
  // The rows (unrounded, as the view maps world y) within which a line's
  // two ends, or some point of the conic between them, must lie for the
  // line to set a pixel here, when no pixel depends on the lines before it
  // (a thin styled pen's pattern runs on along the outline); false when
  // every line is to be drawn. The outline is drawn as a whole, but the
  // lines that cannot reach these rows are left out.
  virtual bool ReachedRows(double& /*low*/, double& /*high*/) const { return false; }
  // SetPixel in the pen's colour.
  virtual void SetPixel(const owl::TPoint& p) = 0;
  // The last pixel of a line, as LinePen::DrawEndPixel sets it.
  virtual void EndPixel(const owl::TPoint& p) = 0;
  virtual void MoveTo(const owl::TPoint& p) = 0;
  virtual void LineTo(const owl::TPoint& p) = 0;
  // LineTo to each of the points in turn.
  virtual void LineChain(const POINT* points, int count) {
    for (int i = 0; i < count; ++i) LineTo(points[i]);
  }
};

// The outline DrawConicArc draws, into target: one code for both ways,
// so that both set the same pixels.
void TraceConicArc(const DrawEnv& env, const VirtCoordSystem& frame, Angle start, Angle end, char cutOut, char chord,
                   double lineWidth, ConicOutlineTarget& target);

// What DrawConicArc draws of a conic (centre, semi-axes a and b, turned by
// rotation) on a device context that copies its pen, without drawing it:
// nothing, one pixel (then at pixel, in the conic's colour), or an
// outline. Under a system that mirrors or shears the answer is always an
// outline, to be drawn. clip is the context's clip box, null when it has
// none.
enum class ConicSight { Nothing, Pixel, Outline };
ConicSight SightOfConic(const DrawEnv& env, const VPt& centre, double a, double b, const Angle& rotation,
                        const Angle& start, const Angle& end, double lineWidth, const RECT* clip, owl::TPoint& pixel);

// The range of the frame's own x whose points, mapped by system and the
// view, can show inside the clip box widened by marginPixels (and two
// more); false when there is no clip box or the mapping cannot be turned
// back.
bool VisibleConicRange(const DrawEnv& env, const VirtCoordSystem& system, const RECT* clip,
                       const VirtCoordSystem& frame, double marginPixels, double& low, double& high);
