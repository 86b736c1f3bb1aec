#pragma once
// Drawing, picking and boxing the geometry of a dimension: the dimension
// line or arc, the extension lines and the marks. The value text is the
// dimension's own business.

#include <cmath>

#include "annotation/dimension/dimension_data.h"
#include "annotation/dimension/dimension_geometry.h"
#include "model/bounding_box.h"
#include "platform/owl/color.h"

class DrawEnv;
class DirectRaster;
class VirtCoordSystem;

namespace dimension {

// Draws with a solid pen of width 0 in color; filled arrows are filled in
// the same colour without outline. The pen selected before stays selected
// afterwards. Segments are cut to the view's world rectangle before they
// are mapped, so that far ends never turn them. env must have a device
// context.
void DrawGeometry(DrawEnv& env, const DimensionData& d, owl::TColor color);

// Whether DrawDirectGeometry draws in env: the pen is thin enough for the
// raster's arcs.
bool MayDrawDirect(const DrawEnv& env);
// The same pixels as DrawGeometry straight into raster, taken from env's
// context, under any raster operation, when MayDrawDirect.
void DrawDirectGeometry(DrawEnv& env, const DimensionData& d, DirectRaster& raster, owl::TColor color);

// The smallest distance from point to the geometry, all in the space of cs.
double GeometryDistance(const VirtCoordSystem& cs, const DimensionData& d, const VPt& point);

// Adds the geometry's points under cs to box: the marks both as drawn and
// as picked.
void ExtendByGeometry(const VirtCoordSystem& cs, const DimensionData& d, BoundingBox& box);
// The same for the geometry g worked out for d.
void ExtendByGeometry(const VirtCoordSystem& cs, const DimensionData& d, const Geometry& g, BoundingBox& box);

// Lowers box's minimum and raises its maximum corner to hold p.
inline void ExtendRect(BoundingBox& box, const VPt& p) {
  box.min = VPt(std::fmin(box.min.x, p.x), std::fmin(box.min.y, p.y));
  box.max = VPt(std::fmax(box.max.x, p.x), std::fmax(box.max.y, p.y));
}

}  // namespace dimension
