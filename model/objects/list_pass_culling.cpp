// The culling of a drawing pass: a large block's members that its spatial
// index finds away from the area drawn are left out, at every depth.
#include <cmath>
#include <typeinfo>

#include "model/blocks/x_block.h"
#include "model/objects/d_block.h"
#include "model/objects/geometry_epoch.h"
#include "model/objects/list_pass.h"
#include "model/objects/pass_area.h"
#include "model/view/drawing_view.h"

// The block a view shows, under the drawing's own system: its index
// holds the members' reaches as they are drawn here.
void ListPass::CullTop(Level& level, const DBlock& block, const DisplayList& list) {
  if (!raster_ || !area_ || env_.view->shownBlock != &block || typeid(env_) != typeid(DrawEnv) ||
      !IsIdentity(*env_.coordSystem))
    return;
  // Right after a change of the drawing a pass over every member costs
  // less than building the index; it is built once the view changes with
  // the drawing as it stands.
  const bool unchanged = list.passed_ && list.passEpoch_ == GeometryEpoch();
  list.passEpoch_ = GeometryEpoch();
  list.passed_ = true;
  build_ = unchanged;
  // A view that shows every member the index could leave out gains
  // nothing from it (a fitted view, most of all right after an edit, when
  // the index would first have to be built again).
  const MemberIndex* index = list.extentKnown_ && Holds(*area_, list.extent_)
                                 ? nullptr
                                 : block.IndexForArea(*env_.coordSystem, *area_, unchanged);
  if (!index) {
    level.measure = true;
    extent_ = BoundingBox(VPt(HUGE_VAL, HUGE_VAL), VPt(-HUGE_VAL, -HUGE_VAL));
    return;
  }
  Cull(level, *index, *area_);
}

BandPlan ListPass::PlanBands(const DrawEnv& env, const DBlock& block, const std::optional<BoundingBox>& area) {
  BandPlan plan;
  const DisplayList* list = block.Count() >= DisplayList::SmallestListedBlock ? block.CurrentDisplayList() : nullptr;
  if (!list || !area || env.view->shownBlock != &block || typeid(env) != typeid(DrawEnv) ||
      !IsIdentity(*env.coordSystem))
    return plan;
  // The index is built when CullTop would build it; one that stands
  // serves every band, each culling by its own rows, even where the whole
  // view shows every member.
  const bool unchanged = list->passed_ && list->passEpoch_ == GeometryEpoch();
  list->passEpoch_ = GeometryEpoch();
  list->passed_ = true;
  const bool holds = list->extentKnown_ && Holds(*area, list->extent_);
  plan.index = block.IndexForArea(*env.coordSystem, *area, unchanged && !holds);
  plan.measure = !plan.index;
  return plan;
}

// The view's block in a band, as the plan says: culled by the band's area
// when the bands share the index, else every member drawn and the first
// band measuring.
void ListPass::CullBand(Level& level, const DBlock& block) {
  if (!raster_ || !area_ || env_.view->shownBlock != &block || !IsIdentity(*env_.coordSystem)) return;
  if (band_->index) {
    if (cullArea_) Cull(level, *band_->index, *cullArea_);
    return;
  }
  if (band_->masks) {
    level.mask = band_->masks;
    level.maskBase = level.entry;
    level.bandBit = uint32_t{1} << bandNumber_;
  } else if (band_->measure && bandNumber_ == 0) {
    level.measure = true;
    extent_ = BoundingBox(VPt(HUGE_VAL, HUGE_VAL), VPt(-HUGE_VAL, -HUGE_VAL));
  }
}

void ListPass::Measured(const DisplayList& list, const BoundingBox& extent) {
  list.extent_ = extent;
  list.extentKnown_ = true;
}

// A block entered under another system (a symbol's), or nested: the
// area mapped back into the block's coordinates, grown by what the
// system does not scale.
void ListPass::CullInner(Level& level, const DBlock& block) {
  if (!raster_ || !cullArea_ || block.Count() < MemberIndex::SmallestIndexedBlock) return;
  // The index holds the reaches of plain pens; an environment of the
  // top level's kind may map widths.
  if (typeid(*level.env) != typeid(DrawEnv) && typeid(*level.env) != typeid(SymbolDE)) return;
  const VirtCoordSystem identity;
  const MemberIndex* index = frozen_ ? block.SettledIndex() : block.IndexForArea(identity, BoundingBox(), build_);
  if (!index) return;
  const double fixed = index->FixedReach();
  const BoundingBox grown(cullArea_->min - VPt(fixed, fixed), cullArea_->max + VPt(fixed, fixed));
  const BoundingBox local = BackMappedBox(grown, level.cs);
  if (!IsFinite(local) || !MemberIndex::Answers(identity, local) || Holds(local, index->Extent())) return;
  Cull(level, *index, local);
}

void ListPass::Cull(Level& level, const MemberIndex& index, const BoundingBox& area) {
  level.found.emplace();
  index.CollectMeeting(area, *level.found);
  level.area = area;
}
