/*
 * Gives a straight segment its geometry, drawing and records. The box, the distance and the quick
 * test work on the two ends after cs transforms them. Drawing clips the transformed segment to the
 * view's world rectangle before turning it into screen points. DrawSegment is static, so segments
 * that exist only while drawing take the same path. Records carry DCommonLine's part followed by
 * t1 and t2.
 */
#include "model/objects/d_line.h"

#include <algorithm>
#include <cmath>

#include "model/distance_to_segment.h"
#include "model/memory_record.h"
#include "model/obj_file.h"
#include "model/record_fields.h"
#include "model/segment_clipping.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/view/line_pen.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"

BoundingBox DLine::GetBoundingRect(const VirtCoordSystem& cs) const {
  const VPt a = cs.Transform(t1), b = cs.Transform(t2);
  // Example: under the identity, t1 (0, 0) and t2 (4, −2) give the box from (0, −2) to (4, 0).
  return BoundingBox(VPt(std::min(a.x, b.x), std::min(a.y, b.y)), VPt(std::max(a.x, b.x), std::max(a.y, b.y)));
}

double DLine::Distance(const VirtCoordSystem& cs, const VPt& point) const {
  return DistanceToSegment(cs.Transform(t1), cs.Transform(t2), point);
}

bool DLine::MayLieWithin(const VirtCoordSystem& cs, const VPt& point, double radius) const {
  const VPt a = cs.Transform(t1), b = cs.Transform(t2);
  // The comparisons include equality, so a point exactly radius beyond the box counts as far.
  return !(point.x <= std::min(a.x, b.x) - radius || point.x >= std::max(a.x, b.x) + radius ||
           point.y <= std::min(a.y, b.y) - radius || point.y >= std::max(a.y, b.y) + radius);
}

int DLine::Draw(DrawEnv& env) const { return DrawSegment(env, t1, t2, *color.Value(), *width.Value(), *lineType.Value()); }

int DLine::DrawSegment(DrawEnv& env, const VPt& t1, const VPt& t2, int16_t colorIndex, double width, char lineType) {
  VPt a = env.coordSystem->Transform(t1);
  VPt b = env.coordSystem->Transform(t2);
  // ClipSegmentToBox shortens a and b in place to the visible part, so the screen points below
  // come from the clipped ends.
  if (!ClipSegmentToBox(a, b, env.view->world)) return 0;
  // Without a device context the segment is only counted as drawn.
  if (!env.dc) return 1;

  const owl::TColor penColor = env.GetColor(env.MapColor(colorIndex));
  const LinePen pen(env, width, lineType, penColor);
  const owl::TPoint end = env.view->WorldToScreen(b);
  env.dc->MoveTo(env.view->WorldToScreen(a));
  env.dc->LineTo(end);
  // GDI's LineTo leaves out its final point, so the pen sets the end pixel itself.
  pen.DrawEndPixel(end, penColor);
  return 1;
}

PixelInk DLine::InkBelowAPixel(const DrawEnv& env) const {
  // Inside the view nothing is cut off: the end pixel is set.
  const bool thin = LinePen::DeviceWidth(env, *width.Value()) <= 1;
  return PixelInk{thin ? BelowAPixel::Pixel : BelowAPixel::Unknown, GetBoundingRect(*env.coordSystem)};
}

void DLine::Write(DwgFile& file) const {
  DCommonLine::Write(file);
  WritePoint(file, t1);
  WritePoint(file, t2);
}

int DLine::Read(DwgFile& file) {
  const int result = DCommonLine::Read(file);
  t1 = ReadPoint(file);
  t2 = ReadPoint(file);
  return result;
}

void DLine::StoreSize(size_t& size) const {
  DCommonLine::StoreSize(size);
  size += 4 * sizeof(double);
}

void DLine::Store(Vexa::MemoryWriter& out) const {
  DCommonLine::Store(out);
  WritePoint(out, t1);
  WritePoint(out, t2);
}

int DLine::Restore(Vexa::MemoryReader& in) {
  const int result = DCommonLine::Restore(in);
  t1 = ReadPoint(in);
  t2 = ReadPoint(in);
  return result;
}

DrawCost DLine::CostToDraw() const {
  const double dx = t2.x - t1.x, dy = t2.y - t1.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  const double* wide = width.Value();
  // Length comes from the untransformed ends: (0, 0) to (3, 4) gives 5, and a width of 0.25 gives
  // 1.25 for the last field.
  return DrawCost{1, 1, length, wide ? length * std::fabs(*wide) : 0};
}
