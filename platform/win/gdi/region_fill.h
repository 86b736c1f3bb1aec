#pragma once
// Filling a region given in logical units: FillRgn under the DC's raster
// operation, FillRect always copying the brush.

#include "platform/win/gdi/device_context.h"

namespace gdi {

void FillLogicalRegion(DeviceContext& dc, const Region& region, const Brush& brush, int rop2);

// The box of what a DC can draw on in device units (its surface cut by the
// clip) and that area's kind: NULLREGION, SIMPLEREGION or COMPLEXREGION.
// Objects ask for it as they draw, so the area is built only when the clip
// reaches beyond the surface.
int VisibleBox(DeviceContext& dc, RECT& box);

}  // namespace gdi
