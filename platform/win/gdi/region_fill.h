#pragma once
// Filling a region given in logical units: FillRgn under the DC's raster
// operation, FillRect always copying the brush.

#include "platform/win/gdi/device_context.h"

namespace gdi {

void FillLogicalRegion(DeviceContext& dc, const Region& region, const Brush& brush, int rop2);

// What a DC can draw on in device units: its surface cut by the clip.
Region VisibleRegion(DeviceContext& dc);

}  // namespace gdi
