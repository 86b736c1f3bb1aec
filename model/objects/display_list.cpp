#include "model/objects/display_list.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <typeinfo>

#include "model/blocks/x_block.h"
#include "model/conic/conic_arc_drawing.h"
#include "model/model_messages.h"
#include "model/objects/block_walk.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_node.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/objects/geometry_epoch.h"
#include "model/objects/member_index.h"
#include "model/objects/symbol_de.h"
#include "model/objects/thin_strokes.h"
#include "model/segment_clipping.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/view/line_pen.h"
#include "platform/owl/dc.h"
#include "platform/win/direct_raster.h"
#include "platform/win/drawing_pass.h"

namespace {

// The kind sits in the low bits of an entry, which an object's alignment
// keeps clear.
constexpr uint64_t kKindBits = 7;
static_assert(alignof(DObject) > kKindBits, "an object's address leaves room for the kind");

// How many members ahead the pass asks for; a member's fields lie beyond
// its first bytes.
constexpr size_t kPrefetchAhead = 8;
// Members a pass visits between two chances for the windows to repaint,
// less one.
constexpr uint32_t kVisitsBetweenRepaints = 4095;

// An angle of no turn, as a circle's frame has.
const Angle kNoTurn;

// How far marks reach beyond their points, in pixels as the screen shows
// them: a node's dot, a reference point's cross.
constexpr int kMarkReach = 8;
// How far other members may draw beyond their reaches, in pixels: the
// rounding of points to pixels, and the smallest TrueType fonts (two
// pixels wide), whose glyphs are wider than their texts then.
constexpr int kInkPixels = 8;

// How a level of a pass colours its members: by their own colour indices
// through the pass's environment, all in one index (a symbol's), or all in
// one colour (an override).
struct Colouring {
  enum Kind : uint8_t { OwnIndex, OneIndex, OneColour };
  Kind kind = OwnIndex;
  uint32_t value = 0;  // the index, or the colour
  bool operator==(const Colouring&) const = default;
};

// The pens one pass draws with, by what a member asks for: most members of
// a drawing share a few looks, so a pass resolves each look once, however
// many levels draw it.
class PassPens {
 public:
  // The pen of a line-like member as its own Draw selects it in env, which
  // colours as colouring says; selection: the colour of marked members,
  // null when they draw as any other.
  const DirectRaster::Pen& Of(const DCommonLine& member, const DirectRaster& raster, DrawEnv& env,
                              const owl::TColor* selection, const Colouring& colouring) {
    Key key;
    key.lineType = *member.lineType.Value();
    if (selection && member.IsMarked()) {
      key.colouring = {Colouring::OneColour, static_cast<uint32_t>(*selection)};
    } else if (colouring.kind == Colouring::OwnIndex) {
      key.colouring = {Colouring::OwnIndex, static_cast<uint32_t>(static_cast<uint16_t>(*member.color.Value()))};
    } else {
      key.colouring = colouring;
    }
    const double width = *member.width.Value();
    std::memcpy(&key.width, &width, sizeof width);
    if (slots_[last_].used && slots_[last_].key == key) return slots_[last_].pen;
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].used && slots_[i].key == key) return slots_[last_ = i].pen;
    }
    // The colour as DrawMember and GetColor give it.
    const owl::TColor color = key.colouring.kind == Colouring::OneColour
                                  ? owl::TColor(static_cast<COLORREF>(key.colouring.value))
                                  : env.GetColor(env.MapColor(*member.color.Value()));
    last_ = next_;
    next_ = (next_ + 1) % slots_.size();
    slots_[last_] = {
        key, raster.MakePen(static_cast<unsigned char>(key.lineType), LinePen::DeviceWidth(env, width), color), true};
    return slots_[last_].pen;
  }

  // A new raster may hold its pixels otherwise.
  void Forget() {
    for (Slot& slot : slots_) slot.used = false;
  }

 private:
  struct Key {
    uint64_t width = 0;  // the bits of the width in millimetres
    Colouring colouring;
    char lineType = 0;
    bool operator==(const Key&) const = default;
  };
  struct Slot {
    Key key;
    DirectRaster::Pen pen;
    bool used = false;
  };

  std::array<Slot, 8> slots_{};
  size_t last_ = 0;
  size_t next_ = 0;
};

// Where members can show in a pass: the view's world rectangle, which
// lines are cut to, and the context's clip box, which conics are tested
// against; grown by what a member draws beyond its reach (a mark, a pixel
// of rounding). Empty when the view's scale cannot tell.
std::optional<BoundingBox> ShownArea(const DrawEnv& env, const RECT* clipBox) {
  const DrawingView& view = *env.view;
  const double scale = std::fabs(view.scale);
  if (!(scale > 0.0) || !std::isfinite(scale)) return std::nullopt;
  BoundingBox area(VPt(std::min(view.world.min.x, view.world.max.x), std::min(view.world.min.y, view.world.max.y)),
                   VPt(std::max(view.world.min.x, view.world.max.x), std::max(view.world.min.y, view.world.max.y)));
  if (clipBox) {
    const VPt a = view.ScreenToWorld(owl::TPoint(clipBox->left, clipBox->top));
    const VPt b = view.ScreenToWorld(owl::TPoint(clipBox->right, clipBox->bottom));
    area |= BoundingBox(VPt(std::min(a.x, b.x), std::min(a.y, b.y)), VPt(std::max(a.x, b.x), std::max(a.y, b.y)));
  }
  const double margin = (env.ScreenPixels(kMarkReach) + kInkPixels) / scale;
  area = BoundingBox(area.min - VPt(margin, margin), area.max + VPt(margin, margin));
  if (!std::isfinite(area.min.x) || !std::isfinite(area.min.y) || !std::isfinite(area.max.x) ||
      !std::isfinite(area.max.y))
    return std::nullopt;
  return area;
}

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

bool IsIdentity(const VirtCoordSystem& cs) {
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

// The box of box's image under cs.
BoundingBox MappedBox(const BoundingBox& box, const VirtCoordSystem& cs) {
  const VPt first = cs.Transform(box.min);
  BoundingBox mapped(first, first);
  for (const VPt& p : {VPt(box.max.x, box.min.y), VPt(box.min.x, box.max.y), box.max}) {
    const VPt q = cs.Transform(p);
    mapped |= BoundingBox(q, q);
  }
  // A non-number anywhere leaves no box.
  if (!IsFinite(mapped)) return BoundingBox(VPt(NAN, NAN), VPt(NAN, NAN));
  return mapped;
}

// The box of the points that cs maps into area.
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

// The box of the corners, grown to hold them; NaNs leave it as it was.
void Grow(BoundingBox& box, double minX, double minY, double maxX, double maxY) {
  if (minX < box.min.x) box.min.x = minX;
  if (minY < box.min.y) box.min.y = minY;
  if (maxX > box.max.x) box.max.x = maxX;
  if (maxY > box.max.y) box.max.y = maxY;
}

// The page a block's members keep to: a view's page filter applies to the
// block it shows, not to the blocks within.
const Group* PageOf(const DrawEnv& env, const DBlock& block) {
  return env.view && env.view->pageFilter && env.view->shownBlock == &block ? env.view->pageFilter : nullptr;
}

// The colour marked members take in env: a drawing window's selection
// colour, unless the whole pass is in one colour already.
const owl::TColor* SelectionIn(const DrawEnv& env) {
  return env.view && !env.HasColorOverride() ? env.view->SelectionColor() : nullptr;
}

// Combines what two parts of a drawing show within a pixel.
BelowAPixel Together(BelowAPixel a, BelowAPixel b) {
  if (a == BelowAPixel::Unknown || b == BelowAPixel::Unknown) return BelowAPixel::Unknown;
  if (a == BelowAPixel::Pixel || b == BelowAPixel::Pixel) return BelowAPixel::Pixel;
  if (a == BelowAPixel::Maybe || b == BelowAPixel::Maybe) return BelowAPixel::Maybe;
  return BelowAPixel::Nothing;
}

// What the blocks that symbols place show within a pixel, as the pass
// draws them at its scale: the box of everything a block's members draw
// under the identity (placed by a symbol, under its system), and how they
// show when that falls on one pixel. Worked out once per block and pass,
// blocks within blocks first, on a stack of its own.
class BlockInks {
 public:
  struct Ink {
    BoundingBox box;
    BelowAPixel show = BelowAPixel::Unknown;
  };

  // For a new pass in view.
  void Begin(DrawingView* view) {
    ++generation_;
    view_ = view;
  }

  Ink Of(const DBlock& block) {
    if (const Slot* done = Find(block); done && done->state == Slot::Done) return done->ink;
    Work(block);
    return Find(block)->ink;
  }

 private:
  struct Slot {
    enum State : uint8_t { Open, Done };
    const DBlock* block = nullptr;
    uint64_t generation = 0;
    State state = Open;
    Ink ink;
  };
  struct Step {
    const DBlock* block;
    const DObject* next;
  };

  // The slot of block in this generation, or null.
  Slot* Find(const DBlock& block) {
    if (slots_.empty()) return nullptr;
    for (size_t i = Hash(&block) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      Slot& slot = slots_[i];
      if (slot.generation != generation_) return nullptr;
      if (slot.block == &block) return &slot;
    }
  }
  Slot& Add(const DBlock& block) {
    if ((used_ + 1) * 2 > slots_.size() || usedGeneration_ != generation_) Rehash();
    for (size_t i = Hash(&block) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      Slot& slot = slots_[i];
      if (slot.generation == generation_) continue;
      slot = Slot{&block, generation_, Slot::Open, Ink{BoundingBox(VPt(HUGE_VAL, HUGE_VAL), VPt(-HUGE_VAL, -HUGE_VAL)),
                                                       BelowAPixel::Nothing}};
      ++used_;
      return slot;
    }
  }
  void Rehash() {
    if (usedGeneration_ != generation_) {
      used_ = 0;
      usedGeneration_ = generation_;
      if (slots_.empty()) slots_.resize(64);
      return;
    }
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    used_ = 0;
    for (const Slot& slot : old) {
      if (slot.generation != generation_) continue;
      Slot& moved = Add(*slot.block);
      moved = slot;
    }
  }
  static size_t Hash(const DBlock* block) {
    const auto bits = reinterpret_cast<uintptr_t>(block);
    return static_cast<size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 20);
  }

  // Works out block and every block it places that is not done yet.
  void Work(const DBlock& block) {
    VirtCoordSystem identity;
    DrawEnv env(view_, &identity);
    Add(block);
    stack_.clear();
    stack_.push_back({&block, block.First()});
    while (!stack_.empty()) {
      Step& step = stack_.back();
      Slot& slot = *Find(*step.block);
      if (!step.next || slot.ink.show == BelowAPixel::Unknown) {
        slot.state = Slot::Done;
        stack_.pop_back();
        continue;
      }
      const DObject& member = *step.next;
      const DBlock* inner = nullptr;
      if (!Member(env, *step.block, member, slot.ink, inner)) {
        // A block that is to be worked out first; the member is taken
        // again once it is done.
        Add(*inner);
        stack_.push_back({inner, inner->First()});
        continue;
      }
      step.next = member.Next();
    }
  }

  // Adds what member shows to the ink of its block; false, with inner,
  // when that takes a block not yet done.
  bool Member(DrawEnv& env, const DBlock& block, const DObject& member, Ink& ink, const DBlock*& inner) {
    if (!member.IsVisible()) return true;
    // Marked members and pages draw in colours of their own.
    if (member.IsMarked() || PageOf(env, block)) {
      ink.show = BelowAPixel::Unknown;
      return true;
    }
    if (const DBlock* nested = member.AsBlock()) {
      const Slot* done = Find(*nested);
      if (!done) {
        inner = nested;
        return false;
      }
      if (done->state != Slot::Done) {
        ink.show = BelowAPixel::Unknown;
        return true;
      }
      Add(ink, done->ink, nullptr);
      return true;
    }
    if (const DSymbol* symbol = member.AsSymbol()) {
      // A symbol that a walk would leave out, or that drops its block when
      // drawn, is left to draw itself.
      const XBlock* placed = symbol->Block();
      if (!placed || !symbol->Owner() || placed == symbol->Owner() || placed->name.IsEmpty() ||
          BlockWalk::IsWalked(*placed)) {
        ink.show = BelowAPixel::Unknown;
        return true;
      }
      const Slot* done = Find(*placed);
      if (!done) {
        inner = placed;
        return false;
      }
      if (done->state != Slot::Done) {
        ink.show = BelowAPixel::Unknown;
        return true;
      }
      const VirtCoordSystem placement = symbol->ComposeCoordSystem(VirtCoordSystem());
      Add(ink, done->ink, &placement);
      return true;
    }
    const PixelInk own = member.InkBelowAPixel(env);
    Add(ink, Ink{own.box, own.show}, nullptr);
    return true;
  }

  // What draws nothing only within a pixel still has its box.
  static void Add(Ink& ink, const Ink& part, const VirtCoordSystem* placement) {
    ink.show = Together(ink.show, part.show);
    if (part.show == BelowAPixel::Unknown) return;
    if (!(part.box.min.x <= part.box.max.x && part.box.min.y <= part.box.max.y)) return;
    ink.box |= placement ? MappedBox(part.box, *placement) : part.box;
  }

  std::vector<Slot> slots_;
  size_t used_ = 0;
  uint64_t generation_ = 0;
  uint64_t usedGeneration_ = 0;
  DrawingView* view_ = nullptr;
  std::vector<Step> stack_;
};

}  // namespace

// One pass over a block, a symbol or loose objects, with everything they
// place: a stack of levels, each a block (or the loose objects) with the
// environment its members draw in. In lists mode it draws from display
// lists into the raster, taken again after each member that draws itself;
// otherwise every member draws itself, in turn.
class DisplayList::Pass {
 public:
  Pass(DrawEnv& env, bool lists) : env_(env), lists_(lists), base_(depth_) {
    if (!lists_) return;
    dc_ = env.dc->GetHDC();
    // A window shows what the pass drew once, when it ends.
    windowPass_.emplace(dc_);
    TakeRaster();
    area_ = ShownArea(env, clip_);
    if (area_) {
      const DrawingView& view = *env.view;
      world_ = BoundingBox(
          VPt(std::min(view.world.min.x, view.world.max.x), std::min(view.world.min.y, view.world.max.y)),
          VPt(std::max(view.world.min.x, view.world.max.x), std::max(view.world.min.y, view.world.max.y)));
      Inks().Begin(env.view);
    }
  }
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;
  // Every level left, and the context's state as the calls would have left
  // it, on every way out.
  ~Pass() {
    while (depth_ > base_) Pop(false);
    if (raster_) raster_->Finish();
  }

  void RunBlock(const DBlock& block) {
    Level& level = Push();
    level.env = &env_;
    level.cs = env_.coordSystem ? *env_.coordSystem : VirtCoordSystem();
    Enter(level, block, true);
    Run();
  }

  void RunSymbol(const DSymbol& symbol) {
    root_ = Entry(&symbol, Kind::Places);
    RunLoose(&root_, &root_ + 1);
  }

  void RunObjects(const std::vector<uint64_t>& entries) { RunLoose(entries.data(), entries.data() + entries.size()); }

 private:
  // One block (or the loose objects) of the stack.
  struct Level {
    // Where the members come from: a list's entries, or the block's own
    // member list; with an index, only the members it found.
    const uint64_t* entry = nullptr;
    const uint64_t* end = nullptr;
    const DObject* member = nullptr;
    bool linked = false;
    std::optional<MemberIndex::Candidates> found;
    size_t nextFound = 0;
    BoundingBox area;  // where the members found may show, in the block's coordinates
    const DisplayList* list = nullptr;
    // A block's members (drawn if visible, on the page, marked ones in the
    // selection colour), or loose objects, each drawn as its own Draw.
    bool members = false;
    const Group* page = nullptr;
    DrawEnv* env = nullptr;             // where members draw themselves
    std::optional<SymbolDE> symbolEnv;  // a symbol's level's own
    VirtCoordSystem cs;                 // where the members land
    const XBlock* entered = nullptr;    // the block a symbol walked into
    // The enclosing level's override, put back when this level ends.
    DrawEnv* restoreOn = nullptr;
    DrawEnv::ColorOverride saved;
    const owl::TColor* selection = nullptr;
    Colouring colouring;
    bool done = false;
    bool measure = false;  // the extent of the view's block is measured
  };

  void RunLoose(const uint64_t* begin, const uint64_t* end) {
    Level& level = Push();
    level.env = &env_;
    level.cs = env_.coordSystem ? *env_.coordSystem : VirtCoordSystem();
    level.entry = begin;
    level.end = end;
    level.colouring = ColouringOf(level);
    Run();
  }

  void Run() {
    while (depth_ > base_) {
      Level& level = *Levels()[depth_ - 1];
      uint64_t entry = 0;
      if (level.done || !Next(level, entry)) {
        Pop(true);
        continue;
      }
      Visit(level, entry);
      // A large picture takes long: windows uncovered meanwhile repaint.
      if ((++visited_ & kVisitsBetweenRepaints) == 0) LetWindowsRepaint();
    }
  }

  static std::vector<std::unique_ptr<Level>>& Levels() {
    // Passes run on the GUI thread only; a pass inside another (a hatch's
    // pattern symbols) stacks its levels above the outer pass's.
    static std::vector<std::unique_ptr<Level>> levels;
    return levels;
  }
  static BlockInks& Inks() {
    static BlockInks inks;
    return inks;
  }

  Level& Push() {
    std::vector<std::unique_ptr<Level>>& levels = Levels();
    if (depth_ == levels.size()) levels.push_back(std::make_unique<Level>());
    Level& level = *levels[depth_++];
    level.entry = level.end = nullptr;
    level.member = nullptr;
    level.linked = false;
    level.found.reset();
    level.nextFound = 0;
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
  void Pop(bool after) {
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
  void Enter(Level& level, const DBlock& block, bool top) {
    level.members = true;
    level.page = PageOf(*level.env, block);
    level.selection = SelectionIn(*level.env);
    level.colouring = ColouringOf(level);
    // A symbol's block is listed whatever its size: its symbols share the
    // list.
    const bool listed = lists_ && (block.Count() >= SmallestListedBlock || level.entered);
    const DisplayList* list = listed ? block.CurrentDisplayList() : nullptr;
    if (!list) {
      level.linked = true;
      level.member = block.First();
      return;
    }
    level.list = list;
    level.entry = list->entries_.data();
    level.end = level.entry + list->entries_.size();
    if (top) {
      CullTop(level, block, *list);
    } else {
      CullInner(level, block);
    }
  }

  // The block a view shows, under the drawing's own system: its index
  // holds the members' reaches as they are drawn here.
  void CullTop(Level& level, const DBlock& block, const DisplayList& list) {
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

  // A block entered under another system (a symbol's), or nested: the
  // area mapped back into the block's coordinates, grown by what the
  // system does not scale.
  void CullInner(Level& level, const DBlock& block) {
    if (!raster_ || !area_ || block.Count() < MemberIndex::SmallestIndexedBlock) return;
    // The index holds the reaches of plain pens; an environment of the
    // top level's kind may map widths.
    if (typeid(*level.env) != typeid(DrawEnv) && typeid(*level.env) != typeid(SymbolDE)) return;
    const VirtCoordSystem identity;
    const MemberIndex* index = block.IndexForArea(identity, BoundingBox(), build_);
    if (!index) return;
    const double fixed = index->FixedReach();
    const BoundingBox grown(area_->min - VPt(fixed, fixed), area_->max + VPt(fixed, fixed));
    const BoundingBox local = BackMappedBox(grown, level.cs);
    if (!IsFinite(local) || !MemberIndex::Answers(identity, local) || Holds(local, index->Extent())) return;
    Cull(level, *index, local);
  }

  void Cull(Level& level, const MemberIndex& index, const BoundingBox& area) {
    level.found.emplace();
    index.CollectMeeting(area, *level.found);
    level.area = area;
  }

  // The level's next entry; false at its end.
  bool Next(Level& level, uint64_t& entry) {
    if (level.linked) {
      const DObject* member = level.member;
      if (!member) return false;
      level.member = member->Next();
      entry = Entry(member, KindOfObject(*member));
      return true;
    }
    if (level.found) {
      const std::vector<DObject*>& shown = level.found->Members();
#ifdef NDEBUG
      // The members found come in the block's order.
      if (level.nextFound == shown.size()) return false;
      const DObject* member = shown[level.nextFound++];
      entry = Entry(member, KindOfObject(*member));
      return true;
#else
      // Every member left out is checked to show nowhere in the area.
      while (level.entry != level.end) {
        const uint64_t next = *level.entry++;
        if (level.nextFound < shown.size() && MemberOf(next) == shown[level.nextFound]) {
          ++level.nextFound;
          entry = next;
          return true;
        }
        ExpectLeftOutShowsNot(*MemberOf(next), level.area);
      }
      assert(level.nextFound == shown.size());
      return false;
#endif
    }
    if (level.entry == level.end) return false;
    // A large block's members fill more memory than the caches hold: the
    // pass asks for the members it reaches next while it draws this one.
    if (level.end - level.entry > static_cast<ptrdiff_t>(kPrefetchAhead)) {
      const auto* ahead = reinterpret_cast<const char*>(MemberOf(level.entry[kPrefetchAhead]));
      __builtin_prefetch(ahead + 48);
      __builtin_prefetch(ahead + 112);
    }
    entry = *level.entry++;
    return true;
  }

  // How the level's environment colours: the pass's own maps each index,
  // a symbol's maps every index to one, an override paints all alike. The
  // pens, drawn in lists mode only, are shared by levels that colour alike.
  Colouring ColouringOf(const Level& level) const {
    if (!lists_) return Colouring{};
    if (level.env->HasColorOverride())
      return Colouring{Colouring::OneColour, static_cast<uint32_t>(level.env->GetColor(0))};
    if (level.env != &env_)
      return Colouring{Colouring::OneIndex, static_cast<uint32_t>(static_cast<uint16_t>(level.env->MapColor(0)))};
    return Colouring{};
  }

  void AfterMember(Level& level) {
    if (level.members && level.env->DrawLimitReached()) level.done = true;
  }

  void Visit(Level& level, uint64_t entry) {
    const DObject& member = *MemberOf(entry);
    if (level.members) {
      if (!member.IsVisible()) {
        AfterMember(level);
        return;
      }
      if (level.page && !DBlock::InGroup(member, level.page)) return;
    }
    const bool marked = level.members && level.selection && member.IsMarked();
    switch (KindOf(entry)) {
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
      case Kind::Thin:
        if (DrewBelowAPixel(level, member, marked) || DrewThin(level, member, marked)) {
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
  void EnterBlock(Level& level, const DBlock& block, bool marked) {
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
  void EnterSymbol(Level& level, const DSymbol& symbol, bool marked) {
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

  void DrawItself(Level& level, const DObject& member, bool marked) {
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

  // The line as its own Draw draws it.
  void DrawLine(Level& level, const DLine& line) {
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
  void DrawConic(Level& level, const Conic& conic, const VPt& centre, double a, double b, const Angle& rotation) {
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

  // The member drawn as thin strokes straight into the raster, when it
  // draws nothing else and the context copies its pens; false when it is
  // to draw itself.
  bool DrewThin(Level& level, const DObject& member, bool marked) {
    if (!raster_ || !raster_->CopiesPen()) return false;
    if (!thin_) thin_.emplace(*raster_);
    if (!marked) return member.DrawThin(*level.env, *thin_);
    const DrawEnv::ColorOverride saved = level.env->SetColorOverride(*level.selection);
    const bool drew = member.DrawThin(*level.env, *thin_);
    level.env->RestoreColorOverride(saved);
    return drew;
  }

  // The pixel that everything the member draws falls on, set as drawing
  // it sets it: when it falls on one pixel inside the view and the context
  // copies its pens.
  bool DrewBelowAPixel(Level& level, const DObject& member, bool marked) {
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
  bool DrewSymbolBelowAPixel(Level& level, const DSymbol& symbol, const XBlock& block,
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
  bool MaySitOnAPixel(const XBlock& block, const VirtCoordSystem& composed) const {
    constexpr int32_t kWorkedOutAlways = 1024;
    constexpr double kFarPixels = 64;
    if (block.Count() <= kWorkedOutAlways) return true;
    const MemberIndex* index = block.IndexForArea(VirtCoordSystem(), BoundingBox(), false);
    if (!index) return true;
    const BoundingBox extent = index->Extent();
    if (!(extent.min.x <= extent.max.x)) return true;
    const BoundingBox mapped = MappedBox(extent, composed);
    const double pixels = std::fmax(mapped.max.x - mapped.min.x, mapped.max.y - mapped.min.y) * std::fabs(env_.view->scale);
    return !(pixels > kFarPixels);
  }

  // Whether box lies inside the view's world rectangle, where nothing is
  // cut off, on one pixel, which pixel receives.
  bool OnOnePixel(const BoundingBox& box, owl::TPoint& pixel) const {
    if (!(box.min.x <= box.max.x && box.min.y <= box.max.y) || !Holds(world_, box)) return false;
    const owl::TPoint a = env_.view->WorldToScreen(box.min), b = env_.view->WorldToScreen(box.max);
    if (a.x != b.x || a.y != b.y) return false;
    pixel = a;
    return true;
  }

  // The last pixel of a line, which line drawing leaves out, as LinePen
  // sets it: copied, or under another raster operation drawn as a line of
  // a pixel with a thin pen (a wide one covers it already).
  void EndPixel(const owl::TPoint& p, const DirectRaster::Pen& pen) {
    if (raster_->CopiesPen()) {
      raster_->Pixel(p, pen);
    } else if (pen.width <= 1) {
      raster_->Dot(p, pen);
    }
  }

  void TakeRaster() {
    thin_.reset();
    raster_ = DirectRaster::Of(dc_);
    pens_.Forget();
    clip_ = raster_ && raster_->ClipBox(clipBox_) > NULLREGION ? &clipBox_ : nullptr;
  }

  static inline size_t depth_ = 0;  // levels in use, of every pass under way

  DrawEnv& env_;
  const bool lists_;
  const size_t base_;  // the levels below are an enclosing pass's
  HDC dc_ = nullptr;
  std::optional<DrawingPass> windowPass_;  // ends after the raster
  std::optional<DirectRaster> raster_;
  RECT clipBox_{};
  const RECT* clip_ = nullptr;
  PassPens pens_;
  uint32_t visited_ = 0;
  std::optional<ThinStrokes> thin_;  // on raster_, while it lasts
  std::optional<BoundingBox> area_;  // where members can show; none outside lists mode
  BoundingBox world_;                // the view's world rectangle, its corners in order
  bool build_ = false;               // the indexes of blocks may be built for culling
  BoundingBox extent_;
  uint64_t root_ = 0;
};

uint64_t DisplayList::Entry(const DObject* member, Kind kind) {
  return reinterpret_cast<uintptr_t>(member) | static_cast<uint64_t>(kind);
}

const DObject* DisplayList::MemberOf(uint64_t entry) {
  return reinterpret_cast<const DObject*>(static_cast<uintptr_t>(entry & ~kKindBits));
}

DisplayList::Kind DisplayList::KindOfObject(const DObject& object) {
  // Only these very classes: a class derived from them draws itself.
  const std::type_info& type = typeid(object);
  if (type == typeid(DLine)) return Kind::Line;
  if (type == typeid(DCircle)) return Kind::Circle;
  if (type == typeid(DEllipse)) return Kind::Ellipse;
  if (type == typeid(DRefPoint) || type == typeid(DNode)) return Kind::Mark;
  if (object.AsSymbol() || object.AsBlock()) return Kind::Places;
  if (object.MayDrawThin()) return Kind::Thin;
  return Kind::Other;
}

DisplayList::DisplayList(const DBlock& block) : block_(&block), version_(block.ListVersion()) {
  entries_.reserve(static_cast<size_t>(block.Count()));
  for (const DObject* member = block.First(); member; member = member->Next())
    entries_.push_back(Entry(member, KindOfObject(*member)));
}

DisplayList::DisplayList(const std::vector<DObject*>& objects) {
  entries_.reserve(objects.size());
  for (const DObject* object : objects) entries_.push_back(Entry(object, KindOfObject(*object)));
}

bool DisplayList::IsCurrent(const DBlock& block) const { return version_ == block.ListVersion(); }

void DisplayList::Appended(const DBlock& block, const DObject& member) {
  entries_.push_back(Entry(&member, KindOfObject(member)));
  version_ = block.ListVersion();
}

bool DisplayList::Left(const DBlock& block, const DObject& member) {
  // Undoing an addition takes the last member; a deletion may take any.
  constexpr uint32_t kRemovalsFollowed = 8;
  const uint64_t* const begin = entries_.data();
  const uint64_t* at = begin + entries_.size();
  if (at != begin && MemberOf(at[-1]) == &member) {
    --at;
  } else {
    if (removals_ == kRemovalsFollowed) return false;
    ++removals_;
    at = std::find_if(begin, at, [&member](uint64_t entry) { return MemberOf(entry) == &member; });
    if (at == begin + entries_.size()) return false;
  }
  entries_.erase(entries_.begin() + (at - begin));
  version_ = block.ListVersion();
  return true;
}

bool DisplayList::CanDraw(const DrawEnv& env) {
  return inTurn_ == 0 && env.dc && env.view && env.coordSystem && env.budget < 0 &&
         env.dc->GetHDC() == env.dc->GetAttributeHDC() && DirectRaster::Of(env.dc->GetHDC()).has_value();
}

namespace {

// Passes run inside passes only where a member draws other objects itself:
// a hatch its pattern's symbols, whose blocks may hold hatches of symbols
// in turn, as deep as a file chooses. Beyond this depth a pass draws
// nothing, so that the program's stack is not used up.
constexpr int kDeepestPass = 64;
int passesUnderWay = 0;  // drawings are drawn on the GUI thread only

class PassDepth {
 public:
  PassDepth() { ++passesUnderWay; }
  ~PassDepth() { --passesUnderWay; }
  PassDepth(const PassDepth&) = delete;
  PassDepth& operator=(const PassDepth&) = delete;
  bool TooDeep() const { return passesUnderWay > kDeepestPass; }
};

}  // namespace

void DisplayList::DrawBlock(DrawEnv& env, const DBlock& block) {
  const PassDepth depth;
  if (depth.TooDeep()) return;
  Pass(env, CanDraw(env)).RunBlock(block);
}

void DisplayList::DrawSymbol(DrawEnv& env, const DSymbol& symbol) {
  const PassDepth depth;
  if (!env.coordSystem || depth.TooDeep()) return;
  Pass(env, CanDraw(env)).RunSymbol(symbol);
}

void DisplayList::DrawObjects(DrawEnv& env) const {
  const PassDepth depth;
  if (depth.TooDeep()) return;
  Pass(env, CanDraw(env)).RunObjects(entries_);
}
