#include "platform/win/band_context.h"

#include <algorithm>

#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/raster_surface.h"
#include "platform/win/wingdi.h"

namespace gdi {

// The pixels of another surface within a band of its rows. Its extent is
// the other's, so the context's clip box, which drawing decides by, is the
// other's too; only its pixels end at the band. Drawing through the
// context and straight into its pixels both say where they drew.
class BandSurface final : public RasterSurface {
 public:
  BandSurface(const PixelBuffer& pixels, const DeviceCaps& caps, int top, int bottom) : whole_(pixels), caps_(caps) {
    const RECT all = pixels.Bounds();
    top = std::clamp(top, static_cast<int>(all.top), static_cast<int>(all.bottom));
    bottom = std::clamp(bottom, top, static_cast<int>(all.bottom));
    band_ = pixels;
    band_.top = pixels.top + (top - pixels.origin.y) * pixels.stride;
    band_.origin.y = top;
    band_.height = bottom - top;
  }

  DeviceCaps Caps() const override { return caps_; }
  RECT Extent() override { return whole_.Bounds(); }
  std::optional<PixelBuffer> DirectPixels() override { return band_; }
  bool ShowsDirectDrawing() const override { return true; }
  void DirectlyDrawn(const RECT& box) override { Add(box); }

  RECT Drawn() const { return drawn_; }

 protected:
  // Drawing through the context says nothing of where: the whole band may
  // have changed.
  PixelBuffer Target() override {
    Add(band_.Bounds());
    return band_;
  }
  PixelBuffer ReadTarget() override { return band_; }

 private:
  void Add(const RECT& box) {
    if (box.left >= box.right || box.top >= box.bottom) return;
    if (drawn_.left >= drawn_.right) {
      drawn_ = box;
      return;
    }
    drawn_ = {std::min(drawn_.left, box.left), std::min(drawn_.top, box.top), std::max(drawn_.right, box.right),
              std::max(drawn_.bottom, box.bottom)};
  }

  PixelBuffer whole_;
  PixelBuffer band_;
  DeviceCaps caps_;
  RECT drawn_{0, 0, 0, 0};
};

}  // namespace gdi

namespace {

// The rectangle a context clips to: its pixels, within its clip box when
// it has a clip.
bool ClipRect(gdi::DeviceContext& context, const gdi::PixelBuffer& pixels, RECT& rect) {
  rect = pixels.Bounds();
  const gdi::DcState& state = context.State();
  if (!state.clip) return true;
  if (!state.clip->IsRect() && !state.clip->IsEmpty()) return false;
  if (state.clip->IsEmpty()) {
    rect = {0, 0, 0, 0};
    return true;
  }
  const RECT box = state.clip->Box();
  rect = {std::max(rect.left, box.left), std::max(rect.top, box.top), std::min(rect.right, box.right),
          std::min(rect.bottom, box.bottom)};
  return true;
}

}  // namespace

bool BandContext::Possible(HDC source) {
  gdi::DeviceContext* context = gdi::FromHandle(source);
  if (!context) return false;
  const std::optional<gdi::PixelBuffer> pixels = context->Target().DirectPixels();
  RECT rect;
  return pixels && ClipRect(*context, *pixels, rect);
}

BandContext::BandContext(HDC source, int top, int bottom) {
  gdi::DeviceContext& context = *gdi::FromHandle(source);
  auto surface =
      std::make_unique<gdi::BandSurface>(*context.Target().DirectPixels(), context.Target().Caps(), top, bottom);
  surface_ = surface.get();
  dc_ = gdi::CreateSurfaceDC(std::move(surface));
  gdi::FromHandle(dc_)->State() = context.State();
}

BandContext::~BandContext() { DeleteDC(dc_); }

RECT BandContext::Drawn() const { return surface_->Drawn(); }

void BandContext::LeaveStateOn(HDC source) const {
  gdi::DcState& to = gdi::FromHandle(source)->State();
  const gdi::DcState& from = gdi::FromHandle(dc_)->State();
  to.position = from.position;
  to.dashPhase = from.dashPhase;
}

void BandContext::ShowDrawn(HDC source, const RECT& drawn) {
  gdi::Surface& target = gdi::FromHandle(source)->Target();
  if (drawn.left < drawn.right && drawn.top < drawn.bottom && target.ShowsDirectDrawing()) target.DirectlyDrawn(drawn);
}
