#include "model/objects/conic_object_box.h"

#include "model/conic/conic_arc_measure.h"
#include "model/virt_coord_system.h"

BoundingBox ConicObjectBox(const VirtCoordSystem& cs, const VirtCoordSystem& local, const Angle& start,
                           const Angle& end, char cutOut, double lineWidth) {
  BoundingBox box;
  ConicArcBoundingRect(cs, &box, &local, start, end, lineWidth);
  if (cutOut & (kCutOutStartLine | kCutOutEndLine)) {
    const VPt centre = cs.Transform(local.offset);
    const VPt half(lineWidth * 0.5, lineWidth * 0.5);
    box |= BoundingBox(centre - half, centre + half);
  }
  return box;
}
