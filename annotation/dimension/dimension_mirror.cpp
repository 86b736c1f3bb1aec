#include "annotation/dimension/dimension_mirror.h"

#include <utility>

#include "model/point_transforms.h"

namespace dimension {

namespace {

VPt Reflected(VPt point, const VPt& p, const VPt& q) {
  MirrorAbout(point, p, q);
  return point;
}

}  // namespace

void MirrorFields(const DimensionData& source, const VPt& p, const VPt& q, DimensionData& target) {
  const VPt& r = source.refPoint;
  target = source;
  target.refPoint = Reflected(r, p, q);
  target.end1 = Reflected(r + source.end1, p, q) - target.refPoint;
  target.end2 = Reflected(r + source.end2, p, q) - target.refPoint;
  if (!IsAngular(source)) return;
  // The arc ran counter-clockwise from end1 to end2; its image runs
  // counter-clockwise from the image of end2 to that of end1.
  std::swap(target.end1, target.end2);
  std::swap(target.extension1, target.extension2);
  std::swap(target.extLineLength1, target.extLineLength2);
  if (target.visibleMarks == 0 || target.visibleMarks == 1) target.visibleMarks ^= 1;
}

}  // namespace dimension
