// Regions, region fills and the clip of device contexts.
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/region_fill.h"
#include "platform/win/wingdi.h"

using gdi::Brush;
using gdi::DeviceContext;
using gdi::Region;
using gdi::RegionObject;
using gdi::StateItem;

namespace {

DeviceContext* Dc(HDC dc) { return gdi::FromHandle(dc); }

// Treats any non-null HRGN as a RegionObject; no kind check is made.
RegionObject* Rgn(HRGN region) { return static_cast<RegionObject*>(region); }

// Maps a region to the GDI result codes: empty, a single rectangle, or anything else.
int KindOf(const Region& region) {
  if (region.IsEmpty()) return NULLREGION;
  return region.IsRect() ? SIMPLEREGION : COMPLEXREGION;
}

// RGN_COPY is not listed; callers handle it before asking, and any other unknown mode yields
// nullopt, which they turn into ERROR.
std::optional<gdi::RegionOp> OpOf(int mode) {
  switch (mode) {
    case RGN_AND: return gdi::RegionOp::And;
    case RGN_OR: return gdi::RegionOp::Or;
    case RGN_XOR: return gdi::RegionOp::Xor;
    case RGN_DIFF: return gdi::RegionOp::Diff;
    default: return std::nullopt;
  }
}

// The rows a region is built over: those of box, or all.
std::pair<int, int> RowsOf(const RECT* box) {
  // Without a box the region may span every row Region allows.
  if (!box) return {Region::RowsFirst, Region::RowsLast};
  // Orders the edges, so a box with top 50 and bottom 10 gives rows 10 to 50.
  return {std::min(box->top, box->bottom), std::max(box->top, box->bottom)};
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return new RegionObject(Region::FromRect({left, top, right, bottom}));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  return CreateEllipticRgnWithin(left, top, right, bottom, nullptr);
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  return CreatePolygonRgnWithin(points, count, fillMode, nullptr);
}

HRGN CreateEllipticRgnWithin(int left, int top, int right, int bottom, const RECT* box) {
  const auto [first, last] = RowsOf(box);
  // Answers null for an ellipse whose rows within the box exceed Region::MaxRows, before any
  // region is built.
  if (Region::RowsWithin(std::min(top, bottom), std::max(top, bottom), first, last) > Region::MaxRows) return nullptr;
  return new RegionObject(Region::FromEllipse({left, top, right, bottom}, first, last));
}

HRGN CreatePolygonRgnWithin(const POINT* points, int count, int fillMode, const RECT* box) {
  if (!points || count < 0 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
  const auto [first, last] = RowsOf(box);
  if (count > 0) {
    // Only the lowest and highest y matter for the row limit; an empty point list skips the check
    // and builds over the box's rows.
    const auto [low, high] = std::minmax_element(points, points + count,
                                                 [](const POINT& a, const POINT& b) { return a.y < b.y; });
    if (Region::RowsWithin(low->y, high->y, first, last) > Region::MaxRows) return nullptr;
  }
  // fillMode was checked above, so anything but WINDING here is ALTERNATE.
  const gdi::FillMode mode = fillMode == WINDING ? gdi::FillMode::Winding : gdi::FillMode::Alternate;
  return new RegionObject(Region::FromPolygon(points, count, mode, first, last));
}

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
  if (!destination || !source1) return ERROR;
  // RGN_COPY reads only source1, so source2 may be null for it.
  if (mode == RGN_COPY) {
    Rgn(destination)->region = Rgn(source1)->region;
    return KindOf(Rgn(destination)->region);
  }
  const std::optional<gdi::RegionOp> op = OpOf(mode);
  if (!source2 || !op) return ERROR;
  Rgn(destination)->region = Region::Combine(Rgn(source1)->region, Rgn(source2)->region, *op);
  return KindOf(Rgn(destination)->region);
}

int OffsetRgn(HRGN region, int dx, int dy) {
  if (!region) return ERROR;
  Rgn(region)->region.Offset(dx, dy);
  return KindOf(Rgn(region)->region);
}

int GetRgnBox(HRGN region, LPRECT box) {
  if (!region || !box) return ERROR;
  *box = Rgn(region)->region.Box();
  return KindOf(Rgn(region)->region);
}

BOOL PtInRegion(HRGN region, int x, int y) { return region && Rgn(region)->region.Contains(x, y); }

BOOL EqualRgn(HRGN region1, HRGN region2) {
  return region1 && region2 && Rgn(region1)->region == Rgn(region2)->region;
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
  DeviceContext* context = Dc(dc);
  if (!context || !region || !brush) return FALSE;
  gdi::FillLogicalRegion(*context, Rgn(region)->region, *static_cast<Brush*>(brush), context->State().rop2);
  return TRUE;
}

int SelectClipRgn(HDC dc, HRGN region) {
  DeviceContext* context = Dc(dc);
  if (!context) return ERROR;
  gdi::DcState& state = context->State();
  if (region) {
    // The clip is built as a copy of the region's contents, so later changes to region leave the
    // DC's clip as it was.
    state.clip = std::make_shared<const Region>(Rgn(region)->region);
  } else {
    // A null region removes the clip, and SIMPLEREGION is answered for the unclipped DC.
    state.clip.reset();
  }
  context->Changed(StateItem::Clip);
  return state.clip ? KindOf(*state.clip) : SIMPLEREGION;
}

int ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
  // RGN_COPY goes to SelectClipRgn, where a null region is allowed; every other mode needs a
  // region and a known operation.
  if (mode == RGN_COPY) return SelectClipRgn(dc, region);
  DeviceContext* context = Dc(dc);
  const std::optional<gdi::RegionOp> op = OpOf(mode);
  if (!context || !region || !op) return ERROR;
  gdi::DcState& state = context->State();
  // With no clip the DC counts as clipped to its target's whole extent, so RGN_AND with a region
  // gives that region cut to the extent.
  const Region current = state.clip ? *state.clip : Region::FromRect(context->Target().Extent());
  state.clip = std::make_shared<const Region>(Region::Combine(current, Rgn(region)->region, *op));
  context->Changed(StateItem::Clip);
  return KindOf(*state.clip);
}

int GetClipBox(HDC dc, LPRECT box) {
  DeviceContext* context = Dc(dc);
  if (!context || !box) return ERROR;
  RECT r{};
  // VisibleBox writes the box in device coordinates and answers its region kind.
  const int kind = gdi::VisibleBox(*context, r);
  // Device to logical: the inverse of the DC's origin shift.
  const POINT shift = context->State().ToDevice({0, 0});
  r.left -= shift.x;
  r.right -= shift.x;
  r.top -= shift.y;
  r.bottom -= shift.y;
  *box = r;
  return kind;
}
