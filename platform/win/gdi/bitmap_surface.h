#pragma once
// The surface of a memory DC: the bitmap selected into it.

#include "platform/win/gdi/raster_surface.h"

namespace gdi {

class BitmapSurface final : public RasterSurface {
 public:
  explicit BitmapSurface(DeviceCaps caps) : caps_(caps) {}
  DeviceCaps Caps() const override { return caps_; }
  bool SelectBitmap(Bitmap* bitmap) override;
  Bitmap* SelectedBitmap() override { return bitmap_.get(); }
  std::optional<PixelBuffer> DirectPixels() override { return Target(); }

 protected:
  PixelBuffer Target() override { return bitmap_->Pixels(); }

 private:
  DeviceCaps caps_;
  ObjectRef<Bitmap> bitmap_{StockBitmap()};
};

// The metrics of the screen, which memory DCs made without a reference DC
// and window DCs report.
DeviceCaps ScreenCaps();

}  // namespace gdi
