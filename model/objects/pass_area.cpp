/*
 * Works out the world areas a drawing pass must cover, and maps boxes between a block's
 * coordinates and the view's. ShownArea and BandArea give optional areas, empty when the view
 * cannot yield a finite one. MappedBox and BackMappedBox turn any non-finite corner into a box of
 * NaNs, which ObjectReach::Of then treats as reaching everywhere.
 */
#include "model/objects/pass_area.h"

#include <algorithm>
#include <cmath>

#include "model/blocks/x_block.h"
#include "model/objects/d_block.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"

std::optional<BoundingBox> ShownArea(const DrawEnv& env, const RECT* clipBox) {
  const DrawingView& view = *env.view;
  const double scale = std::fabs(view.scale);
  // A zero, negative-zero or infinite scale would make the pixel margin below meaningless, so no
  // area is given.
  if (!(scale > 0.0) || !std::isfinite(scale)) return std::nullopt;
  // The world rectangle's corners may come in either order, so each axis is sorted here.
  BoundingBox area(VPt(std::min(view.world.min.x, view.world.max.x), std::min(view.world.min.y, view.world.max.y)),
                   VPt(std::max(view.world.min.x, view.world.max.x), std::max(view.world.min.y, view.world.max.y)));
  if (clipBox) {
    const VPt a = view.ScreenToWorld(owl::TPoint(clipBox->left, clipBox->top));
    const VPt b = view.ScreenToWorld(owl::TPoint(clipBox->right, clipBox->bottom));
    // The clip box widens the area (a union), so members tested against either rectangle are kept.
    area |= BoundingBox(VPt(std::min(a.x, b.x), std::min(a.y, b.y)), VPt(std::max(a.x, b.x), std::max(a.y, b.y)));
  }
  // Converts pixels to world units: if ScreenPixels(kMarkReach) gives 8, the margin at scale 2 is
  // (8 + 8) / 2 = 8 units.
  const double margin = (env.ScreenPixels(kMarkReach) + kInkPixels) / scale;
  area = BoundingBox(area.min - VPt(margin, margin), area.max + VPt(margin, margin));
  if (!IsFinite(area)) return std::nullopt;
  return area;
}

// The scale is not checked here, so this relies on area coming from a ShownArea that succeeded.
std::optional<BoundingBox> BandArea(const DrawEnv& env, const BoundingBox& area, const RECT& band) {
  const DrawingView& view = *env.view;
  const double scale = std::fabs(view.scale);
  const VPt a = view.ScreenToWorld(owl::TPoint(band.left, band.top));
  const VPt b = view.ScreenToWorld(owl::TPoint(band.right, band.bottom));
  const double margin = (env.ScreenPixels(kMarkReach) + kInkPixels) / scale;
  const BoundingBox reach(VPt(std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin),
                          VPt(std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin));
  if (!IsFinite(reach)) return std::nullopt;
  // An intersection: when band and area do not overlap, min exceeds max on some axis of the
  // result.
  return BoundingBox(VPt(std::max(area.min.x, reach.min.x), std::max(area.min.y, reach.min.y)),
                     VPt(std::min(area.max.x, reach.max.x), std::min(area.max.y, reach.max.y)));
}

bool IsIdentity(const VirtCoordSystem& cs) {
  // Exact comparisons: a system that only rounds to identity does not count as one.
  return cs.origin == VPt() && cs.offset == VPt() && cs.scaleX == 1.0 && cs.scaleY == 1.0 && cs.Sin() == 0.0 &&
         cs.Cos() == 1.0 && !cs.HasInnerRotation();
}

bool IsFinite(const BoundingBox& box) {
  return std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.max.x) && std::isfinite(box.max.y);
}

bool Holds(const BoundingBox& outer, const BoundingBox& inner) {
  return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && inner.max.x <= outer.max.x &&
         inner.max.y <= outer.max.y;
}

// All four corners are mapped because under rotation any corner may become an extreme; mapping
// only min and max would miss some.
BoundingBox MappedBox(const BoundingBox& box, const VirtCoordSystem& cs) {
  const VPt first = cs.Transform(box.min);
  BoundingBox mapped(first, first);
  for (const VPt& p : {VPt(box.max.x, box.min.y), VPt(box.min.x, box.max.y), box.max}) {
    const VPt q = cs.Transform(p);
    mapped |= BoundingBox(q, q);
  }
  if (!IsFinite(mapped)) return BoundingBox(VPt(NAN, NAN), VPt(NAN, NAN));
  return mapped;
}

BoundingBox BackMappedBox(const BoundingBox& area, const VirtCoordSystem& cs) {
  const VPt first = cs.InverseTransform(area.min);
  BoundingBox back(first, first);
  for (const VPt& p : {VPt(area.max.x, area.min.y), VPt(area.min.x, area.max.y), area.max}) {
    const VPt q = cs.InverseTransform(p);
    back |= BoundingBox(q, q);
  }
  if (!IsFinite(back)) return BoundingBox(VPt(NAN, NAN), VPt(NAN, NAN));
  return back;
}

const Group* PageOf(const DrawEnv& env, const DBlock& block) {
  // Null unless the view shows this very block, so nested blocks draw every page.
  return env.view && env.view->pageFilter && env.view->shownBlock == &block ? env.view->pageFilter : nullptr;
}

const owl::TColor* SelectionIn(const DrawEnv& env) {
  // Null without a view, or when the environment overrides colours.
  return env.view && !env.HasColorOverride() ? env.view->SelectionColor() : nullptr;
}
