// Each kind of member drawn by a pass straight into the pixels: lines and
// conics with the pass's pens, texts and dimensions through their own
// DrawDirect, and
// whatever falls on one pixel as that pixel.
#include <algorithm>
#include <cmath>

#include "model/blocks/x_block.h"
#include "model/conic/conic_arc_drawing.h"
#include "model/objects/block_inks.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_symbol.h"
#include "model/objects/list_pass.h"
#include "model/objects/pass_area.h"
#include "model/segment_clipping.h"
#include "model/view/drawing_view.h"
#include "platform/win/wingdi.h"

// The line as its own Draw draws it.
void ListPass::DrawLine(Level& level, const DLine& line) {
  VPt a = level.cs.Transform(line.t1), b = level.cs.Transform(line.t2);
  if (!ClipSegmentToBox(a, b, env_.view->world)) return;
  const DirectRaster::Pen& pen = pens_.Of(line, *raster_, *level.env, level.selection, level.colouring);
  const owl::TPoint end = env_.view->WorldToScreen(b);
  raster_->Line(env_.view->WorldToScreen(a), end, pen);
  EndPixel(end, pen);
}

// The circle or ellipse as its own Draw draws it: what shows as a pixel
// or not at all known without its frame, an outline traced straight into
// the raster.
template <class Conic>
void ListPass::DrawConic(Level& level, const Conic& conic, const VPt& centre, double a, double b, const Angle& rotation) {
  owl::TPoint pixel;
  const double width = *conic.width.Value();
  switch (SightOfConic(*level.env, centre, a, b, rotation, conic.start, conic.end, width, clip_, pixel)) {
    case ConicSight::Nothing: return;
    case ConicSight::Pixel:
      EndPixel(pixel, pens_.Of(conic, *raster_, *level.env, level.selection, level.colouring));
      return;
    case ConicSight::Outline:
      DrawConicArc(*level.env, *raster_, pens_.Of(conic, *raster_, *level.env, level.selection, level.colouring),
                   conic.LocalSystem(), conic.start, conic.end, conic.cutOut, conic.chord, width);
      return;
  }
}

// The member drawn straight into the raster; false when it is to draw
// itself.
bool ListPass::DrewDirect(Level& level, const DObject& member, bool marked) {
  if (!raster_) return false;
  if (!canvas_) canvas_.emplace(*raster_);
  if (!marked) return member.DrawDirect(*level.env, *canvas_);
  const DrawEnv::ColorOverride saved = level.env->SetColorOverride(*level.selection);
  const bool drew = member.DrawDirect(*level.env, *canvas_);
  level.env->RestoreColorOverride(saved);
  return drew;
}

// The pixel that everything the member draws falls on, set as drawing
// it sets it: when it falls on one pixel inside the view and the context
// copies its pens.
bool ListPass::DrewBelowAPixel(Level& level, const DObject& member, bool marked) {
  if (!raster_ || !raster_->CopiesPen() || !area_) return false;
  const PixelInk ink = member.InkBelowAPixel(*level.env);
  if (ink.show != BelowAPixel::Nothing && ink.show != BelowAPixel::Pixel) return false;
  owl::TPoint pixel;
  if (!OnOnePixel(ink.box, pixel)) return false;
  if (ink.show == BelowAPixel::Pixel) {
    const owl::TColor color =
        marked ? *level.selection : level.env->GetColor(level.env->MapColor(*member.color.Value()));
    raster_->Pixel(pixel, raster_->MakePen(PS_SOLID, 0, color));
  }
  return true;
}

// The same for a symbol of block under composed, in the symbol's colour
// (the override already set for a marked one).
bool ListPass::DrewSymbolBelowAPixel(Level& level, const DSymbol& symbol, const XBlock& block,
                           const VirtCoordSystem& composed) {
  if (!raster_ || !raster_->CopiesPen() || !area_ || !MaySitOnAPixel(block, composed)) return false;
  const BlockInks::Ink ink = Inks().Of(block);
  if (ink.show != BelowAPixel::Nothing && ink.show != BelowAPixel::Pixel) return false;
  owl::TPoint pixel;
  if (ink.show == BelowAPixel::Nothing) {
    // Nothing anywhere is nothing at any size.
    if (!(ink.box.min.x <= ink.box.max.x)) return true;
    if (!OnOnePixel(MappedBox(ink.box, composed), pixel)) return false;
    return true;
  }
  if (!OnOnePixel(MappedBox(ink.box, composed), pixel)) return false;
  const owl::TColor color = level.env->GetColor(level.env->MapColor(*symbol.color.Value()));
  raster_->Pixel(pixel, raster_->MakePen(PS_SOLID, 0, color));
  return true;
}

// Whether it pays to work out how a large block shows within a pixel,
// which costs a walk over its members: not when the reaches its index
// holds, which hold what the members draw, spread far over the view.
// (Only a choice of roads: both set the same pixels.)
bool ListPass::MaySitOnAPixel(const XBlock& block, const VirtCoordSystem& composed) const {
  constexpr int32_t kWorkedOutAlways = 1024;
  constexpr double kFarPixels = 64;
  if (block.Count() <= kWorkedOutAlways) return true;
  const MemberIndex* index =
      frozen_ ? block.SettledIndex() : block.IndexForArea(VirtCoordSystem(), BoundingBox(), false);
  if (!index) return true;
  const BoundingBox extent = index->Extent();
  if (!(extent.min.x <= extent.max.x)) return true;
  const BoundingBox mapped = MappedBox(extent, composed);
  const double pixels = std::fmax(mapped.max.x - mapped.min.x, mapped.max.y - mapped.min.y) * std::fabs(env_.view->scale);
  return !(pixels > kFarPixels);
}

// Whether box lies inside the view's world rectangle, where nothing is
// cut off, on one pixel, which pixel receives.
bool ListPass::OnOnePixel(const BoundingBox& box, owl::TPoint& pixel) const {
  if (!(box.min.x <= box.max.x && box.min.y <= box.max.y) || !Holds(world_, box)) return false;
  const owl::TPoint a = env_.view->WorldToScreen(box.min), b = env_.view->WorldToScreen(box.max);
  if (a.x != b.x || a.y != b.y) return false;
  pixel = a;
  return true;
}

// The last pixel of a line, which line drawing leaves out, as LinePen
// sets it: copied, or under another raster operation drawn as a line of
// a pixel with a thin pen (a wide one covers it already).
void ListPass::EndPixel(const owl::TPoint& p, const DirectRaster::Pen& pen) {
  if (raster_->CopiesPen()) {
    raster_->Pixel(p, pen);
  } else if (pen.width <= 1) {
    raster_->Dot(p, pen);
  }
}

void ListPass::TakeRaster() {
  canvas_.reset();
  raster_ = DirectRaster::Of(dc_);
  pens_.Forget();
  clip_ = raster_ && raster_->ClipBox(clipBox_) > NULLREGION ? &clipBox_ : nullptr;
}

template void ListPass::DrawConic<DCircle>(Level&, const DCircle&, const VPt&, double, double, const Angle&);
template void ListPass::DrawConic<DEllipse>(Level&, const DEllipse&, const VPt&, double, double, const Angle&);
