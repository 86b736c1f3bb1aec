/*
 * Makes a bitmap-surface DC with the screen's capabilities, forced to 96 pixels per inch.
 */
#include "platform/win/gdi/screen_dc.h"

#include "platform/win/gdi/bitmap_surface.h"
#include "platform/win/gdi/device_context.h"

namespace gdi {

HDC CreateScreenDC() {
  DeviceCaps caps = ScreenCaps();
  caps.logPixelsX = caps.logPixelsY = 96;
  return CreateSurfaceDC(std::make_unique<BitmapSurface>(caps));
}

}  // namespace gdi
