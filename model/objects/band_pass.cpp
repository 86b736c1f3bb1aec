#include "model/objects/band_pass.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <typeinfo>

#include "model/function_ref.h"
#include "model/model_messages.h"
#include "model/objects/band_masks.h"
#include "model/objects/d_block.h"
#include "model/objects/list_pass.h"
#include "model/objects/pass_area.h"
#include "model/objects/pass_stop.h"
#include "model/view/draw_env.h"
#include "model/worker_pool.h"
#include "platform/owl/dc.h"
#include "platform/win/band_context.h"
#include "platform/win/direct_raster.h"
#include "platform/win/drawing_pass.h"

namespace {

// Fewer members than this draw faster on one thread than the threads take
// to start and meet again. A band is at least so many rows high: members
// that span bands are walked in each. Debug builds draw every pass in
// bands, so that every drawing test checks them.
#ifdef NDEBUG
constexpr size_t kFewestMembers = 4096;
constexpr int kFewestRows = 32;
#else
constexpr size_t kFewestMembers = 1;
constexpr int kFewestRows = 4;
#endif

using BandRun = Vexa::FunctionRef<void(ListPass& pass)>;

// How a pass in env is split: the device rows it draws and their bands,
// one per thread. Each band works out every member that reaches it (a
// hatch's outline, a dimension's geometry, a text's layout), so more bands
// than threads, for a thread done early to take another, cost more than
// the threads' waiting saved.
struct Bands {
  RECT clip;
  unsigned count;

  explicit Bands(HDC dc) : clip(DirectRaster::Of(dc)->Clip()) {
    const int rows = std::max<int>(clip.bottom - clip.top, 0);
    const unsigned threads = Vexa::WorkerPool::Shared().Threads();
    count = std::clamp(std::min(threads, static_cast<unsigned>(rows / kFewestRows)), 1u, BandMasks::MaxBands);
  }
  int Top(unsigned band) const {
    return clip.top + static_cast<int>(static_cast<int64_t>(clip.bottom - clip.top) * band / count);
  }
};

// Draws env's pass in bands, each running run on its own pass; plan for
// the view's block.
void Draw(DrawEnv& env, const Bands& bands, const BandPlan& plan, BandRun run) {
  HDC dc = env.dc->GetHDC();
  // A window shows what the bands drew once, when all have ended.
  const DrawingPass windowPass(dc);
  std::vector<BandFindings> findings(bands.count);
  std::vector<RECT> drawn(bands.count, RECT{0, 0, 0, 0});
  // Asked first: the pool's threads may take every band.
  PassStop::Now();
  Vexa::WorkerPool::Shared().Run(
      bands.count,
      [&](unsigned band) {
    const BandContext context(dc, bands.Top(band), bands.Top(band + 1));
    {
      owl::TDC bandDc(context.Handle());
      DrawEnv bandEnv(env, bandDc);
      ListPass pass(bandEnv, plan, band, findings[band]);
      run(pass);
    }
    drawn[band] = context.Drawn();
    // Every band draws the same members, each leaving the position and
    // dash phase where the last one drawn left them.
    if (band == bands.count - 1) context.LeaveStateOn(dc);
      },
      // A large picture takes long: windows uncovered meanwhile repaint,
      // and the bands learn whether to stop.
      [] {
        LetWindowsRepaint();
        PassStop::Now();
      });
  RECT all{0, 0, 0, 0};
  for (const RECT& part : drawn) {
    if (part.left >= part.right || part.top >= part.bottom) continue;
    all = all.left >= all.right ? part
                                : RECT{std::min(all.left, part.left), std::min(all.top, part.top),
                                       std::max(all.right, part.right), std::max(all.bottom, part.bottom)};
  }
  BandContext::ShowDrawn(dc, all);
  // The blocks the bands walked for want of a list are listed for the
  // next pass.
  for (const BandFindings& found : findings)
    for (const DBlock* block : found.unlisted) block->CurrentDisplayList();
}

// The masks of the last pass, kept so that a pass per mouse move allocates
// nothing (passes in bands run on the GUI thread alone).
BandMasks& KeptMasks() {
  static BandMasks masks;
  return masks;
}

}  // namespace

bool BandPass::Pays(const DrawEnv& env, size_t members) {
  if (members < kFewestMembers || Vexa::WorkerPool::Shared().Threads() < 2 || typeid(env) != typeid(DrawEnv))
    return false;
  // Not inside another pass: its bands, or a member's drawing of its own.
  if (Vexa::WorkerPool::ThreadNumber() != 0 || ListPass::UnderWay()) return false;
  HDC dc = env.dc->GetHDC();
  if (!BandContext::Possible(dc)) return false;
  const std::optional<DirectRaster> raster = DirectRaster::Of(dc);
  if (!raster) return false;
  const RECT clip = raster->Clip();
  return clip.bottom - clip.top >= 2 * kFewestRows && clip.left < clip.right;
}

void BandPass::DrawBlock(DrawEnv& env, const DBlock& block) {
  HDC dc = env.dc->GetHDC();
  const std::optional<DirectRaster> raster = DirectRaster::Of(dc);
  RECT box;
  const std::optional<BoundingBox> area = ShownArea(env, raster->ClipBox(box) > NULLREGION ? &box : nullptr);
  BandPlan plan = ListPass::PlanBands(env, block, area);
  const Bands bands(dc);
  const DisplayList* list = plan.measure ? block.MadeDisplayList() : nullptr;
  if (list) {
    // No index culls the bands: the members are sorted into them first,
    // and measured as a whole pass would.
    KeptMasks().Make(env, *list, raster->Shift(), bands.clip, bands.count, PageOf(env, block));
    plan.masks = KeptMasks().Masks();
    plan.measure = false;
  }
  Draw(env, bands, plan, [&block](ListPass& pass) { pass.RunBlock(block); });
  if (list) ListPass::Measured(*list, KeptMasks().Extent());
}

void BandPass::DrawObjects(DrawEnv& env, const std::vector<uint64_t>& entries) {
  HDC dc = env.dc->GetHDC();
  const Bands bands(dc);
  BandPlan plan;
  // Objects that land under the view's own system are sorted into the
  // bands; under another, every band walks them all.
  if (env.coordSystem && IsIdentity(*env.coordSystem)) {
    KeptMasks().MakeLoose(env, entries, DirectRaster::Of(dc)->Shift(), bands.clip, bands.count);
    plan.masks = KeptMasks().Masks();
  }
  Draw(env, bands, plan, [&entries](ListPass& pass) { pass.RunObjects(entries); });
}
