#include "model/objects/list_pass.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <typeinfo>

#include "model/blocks/x_block.h"
#include "model/model_messages.h"
#include "model/objects/block_inks.h"
#include "model/objects/block_walk.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_symbol.h"
#include "model/objects/pass_area.h"
#include "model/objects/pass_stop.h"
#include "model/view/drawing_view.h"
#include "model/worker_pool.h"
#include "platform/owl/dc.h"

namespace {

// How many members ahead the pass asks for; a member's fields lie beyond
// its first bytes.
constexpr size_t kPrefetchAhead = 8;
// Members this far ahead, their memory asked for already, have the pixels
// they are to draw asked for too.
constexpr size_t kInkAhead = 6;
// Members a pass visits between two chances for the windows to repaint,
// and between two looks whether to stop, less one.
constexpr uint32_t kVisitsBetweenRepaints = 4095;
constexpr uint32_t kVisitsBetweenStopLooks = 63;

// An angle of no turn, as a circle's frame has.
const Angle kNoTurn;

#ifndef NDEBUG
// Debug builds stop the program when a member left out of a pass may show:
// a visible one whose reach meets the area (in the block's coordinates),
// changed without its block or the geometry epoch hearing of it. (What is
// not visible, as a modifier's clones, draws nothing wherever it lies.)
void ExpectLeftOutShowsNot(const DObject& member, const BoundingBox& area) {
  if (!member.IsVisible()) return;
  std::vector<const DBlock*> walked;
  const ObjectReach reach = member.ReachOf(VirtCoordSystem(), walked);
  if (reach.kind == ObjectReach::Kind::Nowhere) return;
  if (reach.kind == ObjectReach::Kind::Everywhere || reach.box.Meets(area)) {
    std::fprintf(stderr, "A display list left out %p, whose reach meets the area shown\n",
                 static_cast<const void*>(&member));
    std::abort();
  }
}
#endif

}  // namespace

ListPass::ListPass(DrawEnv& env, const BandPlan& plan, unsigned band, BandFindings& findings)
    : ListPass(env, true) {
  band_ = &plan;
  bandNumber_ = band;
  frozen_ = true;
  ++bandsUnderWay_;
  findings_ = &findings;
  // The band's pixels: the clip box is the whole pass's.
  if (area_ && raster_) cullArea_ = BandArea(env, *area_, raster_->Clip());
}

ListPass::ListPass(DrawEnv& env, bool lists)
    : env_(env), lists_(lists), base_(depth_), frozen_(bandsUnderWay_ > 0) {
  if (!lists_) return;
  dc_ = env.dc->GetHDC();
  // A window shows what the pass drew once, when it ends.
  windowPass_.emplace(dc_);
  TakeRaster();
  area_ = ShownArea(env, clip_);
  cullArea_ = area_;
  if (area_) {
    const DrawingView& view = *env.view;
    world_ = BoundingBox(
        VPt(std::min(view.world.min.x, view.world.max.x), std::min(view.world.min.y, view.world.max.y)),
        VPt(std::max(view.world.min.x, view.world.max.x), std::max(view.world.min.y, view.world.max.y)));
    Inks().Begin(env.view);
  }
}

// Every level left, and the context's state as the calls would have left
// it, on every way out.
ListPass::~ListPass() {
  while (depth_ > base_) Pop(false);
  if (raster_) raster_->Finish();
  if (band_ && --bandsUnderWay_ == 0) findings_ = nullptr;
}

void ListPass::RunBlock(const DBlock& block) {
  Level& level = Push();
  level.env = &env_;
  level.cs = env_.coordSystem ? *env_.coordSystem : VirtCoordSystem();
  Enter(level, block, true);
  Run();
}

void ListPass::RunSymbol(const DSymbol& symbol) {
  root_ = DisplayList::Entry(&symbol, Kind::Places);
  RunLoose(&root_, &root_ + 1);
}

void ListPass::RunLoose(const uint64_t* begin, const uint64_t* end, const uint32_t* masks) {
  Level& level = Push();
  level.env = &env_;
  level.cs = env_.coordSystem ? *env_.coordSystem : VirtCoordSystem();
  level.entry = begin;
  level.end = end;
  if (masks) {
    level.mask = masks;
    level.maskBase = begin;
    level.bandBit = uint32_t{1} << bandNumber_;
  }
  level.colouring = ColouringOf(level);
  Run();
}

void ListPass::Run() {
  // Given up: every level of this pass ends without another member.
  const auto giveUp = [this] {
    for (size_t d = base_; d < depth_; ++d) Levels()[d]->done = true;
  };
  // Asked before the first member too: a band may end before it would ask.
  if (PassStop::Now()) giveUp();
  while (depth_ > base_) {
    Level& level = *Levels()[depth_ - 1];
    uint64_t entry = 0;
    if (level.done || !Next(level, entry)) {
      Pop(true);
      continue;
    }
    Visit(level, entry);
    if ((++visitedOnThread_ & kVisitsBetweenStopLooks) != 0) continue;
    if (PassStop::Now()) {
      giveUp();
      continue;
    }
    // A large picture takes long: windows uncovered meanwhile repaint
    // (the toolkit's, on its own thread only).
    if ((visitedOnThread_ & kVisitsBetweenRepaints) == 0 && Vexa::WorkerPool::ThreadNumber() == 0)
      LetWindowsRepaint();
  }
}

std::vector<std::unique_ptr<ListPass::Level>>& ListPass::Levels() {
  // Each thread's passes stack their levels on its own: a pass inside
  // another (a hatch's pattern symbols) stacks them above the outer pass's.
  thread_local std::vector<std::unique_ptr<Level>> levels;
  return levels;
}

BlockInks& ListPass::Inks() {
  thread_local BlockInks inks;
  return inks;
}

ListPass::Level& ListPass::Push() {
  std::vector<std::unique_ptr<Level>>& levels = Levels();
  if (depth_ == levels.size()) levels.push_back(std::make_unique<Level>());
  Level& level = *levels[depth_++];
  level.entry = level.end = nullptr;
  level.member = nullptr;
  level.linked = false;
  level.found.reset();
  level.nextFound = 0;
  level.mask = nullptr;
  level.maskBase = nullptr;
  level.kinds.Clear();
  level.list = nullptr;
  level.members = false;
  level.page = nullptr;
  level.env = nullptr;
  level.symbolEnv.reset();
  level.entered = nullptr;
  level.restoreOn = nullptr;
  level.selection = nullptr;
  level.done = false;
  level.measure = false;
  return level;
}

// Ends the innermost level; the level that entered it goes on after the
// member it was entered for (when after).
void ListPass::Pop(bool after) {
  Level& level = *Levels()[depth_ - 1];
  if (level.measure && !level.done) {
    level.list->extent_ = extent_;
    level.list->extentKnown_ = true;
  }
  level.found.reset();
  // The budget used inside goes back to the enclosing environment.
  level.symbolEnv.reset();
  if (level.restoreOn) level.restoreOn->RestoreColorOverride(level.saved);
  if (level.entered) BlockWalk::Leave(level.entered);
  level.restoreOn = nullptr;
  level.entered = nullptr;
  --depth_;
  if (after && depth_ > base_) AfterMember(*Levels()[depth_ - 1]);
}

// A block's members as the level's: where they come from, culled when
// that pays.
void ListPass::Enter(Level& level, const DBlock& block, bool top) {
  level.members = true;
  level.page = PageOf(*level.env, block);
  level.selection = SelectionIn(*level.env);
  level.colouring = ColouringOf(level);
  // A symbol's block is listed whatever its size: its symbols share the
  // list.
  const bool listed = lists_ && (block.Count() >= DisplayList::SmallestListedBlock || level.entered);
  const DisplayList* list = !listed ? nullptr : frozen_ ? block.MadeDisplayList() : block.CurrentDisplayList();
  if (!list) {
    if (listed && frozen_ && findings_) findings_->unlisted.push_back(&block);
    level.linked = true;
    level.member = block.First();
    return;
  }
  level.list = list;
  level.entry = list->entries_.data();
  level.end = level.entry + list->entries_.size();
  if (top && band_) {
    CullBand(level, block);
  } else if (top) {
    CullTop(level, block, *list);
  } else {
    CullInner(level, block);
  }
}

// The level's next entry; false at its end.
bool ListPass::Next(Level& level, uint64_t& entry) {
  if (level.linked) {
    const DObject* member = level.member;
    if (!member) return false;
    level.member = member->Next();
    entry = DisplayList::Entry(member, level.kinds.For(*member, DisplayList::KindOfObject));
    return true;
  }
  if (level.found) {
    const std::vector<DObject*>& shown = level.found->Members();
#ifdef NDEBUG
    // The members found come in the block's order.
    if (level.nextFound == shown.size()) return false;
    // The members found lie anywhere in memory: the pass asks for those
    // it reaches next while it draws this one.
    if (shown.size() - level.nextFound > kPrefetchAhead) {
      const auto* ahead = reinterpret_cast<const char*>(shown[level.nextFound + kPrefetchAhead]);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 64);
    }
    if (shown.size() - level.nextFound > kInkAhead) {
      const DObject* ahead = shown[level.nextFound + kInkAhead];
      PrefetchInk(level, DisplayList::Entry(ahead, level.kinds.For(*ahead, DisplayList::KindOfObject)));
    }
    const DObject* member = shown[level.nextFound++];
    entry = DisplayList::Entry(member, level.kinds.For(*member, DisplayList::KindOfObject));
    return true;
#else
    // Every member left out is checked to show nowhere in the area.
    while (level.entry != level.end) {
      const uint64_t next = *level.entry++;
      if (level.nextFound < shown.size() && DisplayList::MemberOf(next) == shown[level.nextFound]) {
        ++level.nextFound;
        entry = next;
        return true;
      }
      ExpectLeftOutShowsNot(*DisplayList::MemberOf(next), level.area);
    }
    assert(level.nextFound == shown.size());
    return false;
#endif
  }
  if (level.mask) {
    // The band's members only.
    while (level.entry != level.end && !(level.mask[level.entry - level.maskBase] & level.bandBit)) ++level.entry;
  }
  if (level.entry == level.end) return false;
  // A large block's members fill more memory than the caches hold: the
  // pass asks for the members it reaches next while it draws this one.
  if (level.end - level.entry > static_cast<ptrdiff_t>(kPrefetchAhead)) {
    const auto* ahead = reinterpret_cast<const char*>(DisplayList::MemberOf(level.entry[kPrefetchAhead]));
    __builtin_prefetch(ahead + 48);
    __builtin_prefetch(ahead + 112);
  }
  if (level.end - level.entry > static_cast<ptrdiff_t>(kInkAhead)) PrefetchInk(level, level.entry[kInkAhead]);
  entry = *level.entry++;
  return true;
}

// A small line's or conic's pixels lie anywhere in a picture larger than
// the caches: the rows it will draw are asked for a few members ahead, so
// that they come in while the members before it draw. Only a hint: what
// is drawn does not depend on it.
void ListPass::PrefetchInk(const Level& level, uint64_t entry) const {
  if (!raster_) return;
  const DObject& member = *DisplayList::MemberOf(entry);
  VPt low, high;
  switch (DisplayList::KindOf(entry)) {
    case Kind::Line: {
      const auto& line = static_cast<const DLine&>(member);
      low = line.t1;
      high = line.t2;
      break;
    }
    case Kind::Circle: {
      const auto& circle = static_cast<const DCircle&>(member);
      const double r = std::fabs(circle.radius);
      low = circle.centre - VPt(r, r);
      high = circle.centre + VPt(r, r);
      break;
    }
    default:
      return;
  }
  const owl::TPoint a = env_.view->WorldToScreen(level.cs.Transform(low));
  const owl::TPoint b = env_.view->WorldToScreen(level.cs.Transform(high));
  raster_->Prefetch(RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
}

// How the level's environment colours: the pass's own maps each index,
// a symbol's maps every index to one, an override paints all alike. The
// pens, drawn in lists mode only, are shared by levels that colour alike.
Colouring ListPass::ColouringOf(const Level& level) const {
  if (!lists_) return Colouring{};
  if (level.env->HasColorOverride())
    return Colouring{Colouring::OneColour, static_cast<uint32_t>(level.env->GetColor(0))};
  if (level.env != &env_)
    return Colouring{Colouring::OneIndex, static_cast<uint32_t>(static_cast<uint16_t>(level.env->MapColor(0)))};
  return Colouring{};
}

void ListPass::AfterMember(Level& level) {
  if (level.members && level.env->DrawLimitReached()) level.done = true;
}

void ListPass::Visit(Level& level, uint64_t entry) {
  const DObject& member = *DisplayList::MemberOf(entry);
  if (level.members) {
    if (!member.IsVisible()) {
      AfterMember(level);
      return;
    }
    if (level.page && !DBlock::InGroup(member, level.page)) return;
  }
  const bool marked = level.members && level.selection && member.IsMarked();
  switch (DisplayList::KindOf(entry)) {
    case Kind::Places:
      if (const DBlock* block = member.AsBlock()) {
        EnterBlock(level, *block, marked);
      } else {
        EnterSymbol(level, *member.AsSymbol(), marked);
      }
      return;
    case Kind::Line:
      if (raster_) {
        const auto& line = static_cast<const DLine&>(member);
        if (level.measure) {
          Grow(extent_, std::min(line.t1.x, line.t2.x), std::min(line.t1.y, line.t2.y),
               std::max(line.t1.x, line.t2.x), std::max(line.t1.y, line.t2.y));
        }
        DrawLine(level, line);
        AfterMember(level);
        return;
      }
      break;
    case Kind::Circle:
      if (raster_) {
        const auto& circle = static_cast<const DCircle&>(member);
        if (level.measure) {
          const double r = std::fabs(circle.radius);
          Grow(extent_, circle.centre.x - r, circle.centre.y - r, circle.centre.x + r, circle.centre.y + r);
        }
        DrawConic(level, circle, circle.centre, circle.radius, circle.radius, kNoTurn);
        AfterMember(level);
        return;
      }
      break;
    case Kind::Ellipse:
      if (raster_) {
        const auto& ellipse = static_cast<const DEllipse&>(member);
        if (level.measure) {
          const double r = std::max(std::fabs(ellipse.a), std::fabs(ellipse.b));
          Grow(extent_, ellipse.centre.x - r, ellipse.centre.y - r, ellipse.centre.x + r, ellipse.centre.y + r);
        }
        DrawConic(level, ellipse, ellipse.centre, ellipse.a, ellipse.b, ellipse.rotation);
        AfterMember(level);
        return;
      }
      break;
    case Kind::Mark:
      if (level.measure) {
        const BoundingBox box = member.GetBoundingRect(level.cs);
        Grow(extent_, box.min.x, box.min.y, box.max.x, box.max.y);
      }
      break;
    case Kind::Direct:
      if (DrewBelowAPixel(level, member, marked) || DrewDirect(level, member, marked)) {
        AfterMember(level);
        return;
      }
      break;
    case Kind::Other:
      if (DrewBelowAPixel(level, member, marked)) {
        AfterMember(level);
        return;
      }
      break;
  }
  DrawItself(level, member, marked);
  AfterMember(level);
}

// A nested block, drawn as its own Draw in the level's environment.
void ListPass::EnterBlock(Level& level, const DBlock& block, bool marked) {
  Level& inner = Push();
  inner.env = level.env;
  inner.cs = level.cs;
  if (marked) {
    inner.restoreOn = level.env;
    inner.saved = level.env->SetColorOverride(*level.selection);
  }
  Enter(inner, block, false);
}

// A symbol's block, drawn as DSymbol::Draw draws it: through the
// symbol's composed system, in its colour.
void ListPass::EnterSymbol(Level& level, const DSymbol& symbol, bool marked) {
  const XBlock* block = symbol.BlockToDraw();
  const XBlock* entered = block ? BlockWalk::Enter(symbol, block) : nullptr;
  if (!entered) {
    AfterMember(level);
    return;
  }
  DrawEnv::ColorOverride saved;
  if (marked) saved = level.env->SetColorOverride(*level.selection);
  const VirtCoordSystem composed = symbol.ComposeCoordSystem(level.cs);
  if (DrewSymbolBelowAPixel(level, symbol, *block, composed)) {
    if (marked) level.env->RestoreColorOverride(saved);
    BlockWalk::Leave(entered);
    AfterMember(level);
    return;
  }
  Level& inner = Push();
  inner.cs = composed;
  inner.entered = entered;  // before Enter, which lists the block then
  if (marked) {
    inner.restoreOn = level.env;
    inner.saved = saved;
  }
  inner.env = &inner.symbolEnv.emplace(*level.env, symbol, &inner.cs);
  Enter(inner, *block, false);
}

void ListPass::DrawItself(Level& level, const DObject& member, bool marked) {
  // The bands take turns: a member's own Draw may keep things of its own
  // that it changes while drawing.
  std::unique_lock<std::recursive_mutex> turn;
  if (frozen_) turn = std::unique_lock(Vexa::WorkerPool::TakingTurns());
  if (raster_) raster_->Finish();
  if (marked) {
    const DrawEnv::ColorOverride saved = level.env->SetColorOverride(*level.selection);
    member.Draw(*level.env);
    level.env->RestoreColorOverride(saved);
  } else {
    member.Draw(*level.env);
  }
  if (raster_) TakeRaster();
}
