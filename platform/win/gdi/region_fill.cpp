#include "platform/win/gdi/region_fill.h"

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

Region VisibleRegion(DeviceContext& dc) {
  const Region surface = Region::FromRect(dc.Target().Extent());
  const auto& clip = dc.State().clip;
  return clip ? Region::Combine(surface, *clip, RegionOp::And) : surface;
}

}  // namespace gdi
