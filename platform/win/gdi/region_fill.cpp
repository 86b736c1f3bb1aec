/*
 * Fills regions given in logical units and tells which device box a DC can draw into.
 * FillLogicalRegion moves the region by where the logical origin lands on the device, copying it
 * only when that point is not (0, 0). It hands the surface the DC's own state when the raster
 * operation matches, else a copy with `rop2` replaced, so the DC's state never changes. VisibleBox
 * cuts the surface's extent by the clip, and builds a region only when a complex clip reaches past
 * the surface.
 */
#include "platform/win/gdi/region_fill.h"

#include <algorithm>

namespace gdi {

void FillLogicalRegion(DeviceContext& dc, const Region& region, const Brush& brush, int rop2) {
  const DcState& state = dc.State();
  const POINT shift = state.ToDevice({0, 0});
  Region shifted;
  const Region* device = &region;
  if (shift.x != 0 || shift.y != 0) {
    shifted = region;
    shifted.Offset(shift.x, shift.y);
    device = &shifted;
  }
  if (rop2 == state.rop2) return dc.Target().FillRegion(state, *device, brush);
  DcState copy = state;
  copy.rop2 = rop2;
  dc.Target().FillRegion(copy, *device, brush);
}

int VisibleBox(DeviceContext& dc, RECT& box) {
  const RECT extent = dc.Target().Extent();
  const auto& clip = dc.State().clip;
  RECT area = extent;
  int kind = SIMPLEREGION;
  if (clip) {
    const RECT c = clip->Box();
    const bool inside = c.left >= extent.left && c.top >= extent.top && c.right <= extent.right &&
                        c.bottom <= extent.bottom;
    // An empty clip's box can leave an inverted area here; the check below turns it into
    // NULLREGION.
    if (clip->IsRect() || clip->IsEmpty()) {
      area = {std::max(c.left, extent.left), std::max(c.top, extent.top), std::min(c.right, extent.right),
              std::min(c.bottom, extent.bottom)};
    } else if (inside) {
      area = c;
      kind = COMPLEXREGION;
    } else {
      // Cut by the surface, a complex clip may lose parts or become a rectangle.
      const Region visible = Region::Combine(Region::FromRect(extent), *clip, RegionOp::And);
      box = visible.Box();
      return visible.IsEmpty() ? NULLREGION : visible.IsRect() ? SIMPLEREGION : COMPLEXREGION;
    }
  }
  if (area.left >= area.right || area.top >= area.bottom) {
    box = {};
    return NULLREGION;
  }
  box = area;
  return kind;
}

}  // namespace gdi
