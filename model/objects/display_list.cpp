#include "model/objects/display_list.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <typeinfo>

#include "model/blocks/x_block.h"
#include "model/conic/conic_arc_drawing.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/geometry_epoch.h"
#include "model/objects/member_index.h"
#include "model/objects/d_node.h"
#include "model/objects/d_ref_point.h"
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

// The pens one pass draws with, by what a member asks for: most members of
// a drawing share a few looks, so a pass resolves each look once.
class PassPens {
 public:
  // selection: the colour of marked members, null when they draw as any other.
  PassPens(DrawEnv& env, const owl::TColor* selection) : env_(env), selection_(selection) {}

  // The pen of a line-like member as its own Draw selects it.
  const DirectRaster::Pen& Of(const DCommonLine& member, const DirectRaster& raster) {
    Key key;
    key.color = *member.color.Value();
    key.lineType = *member.lineType.Value();
    key.marked = selection_ && member.IsMarked();
    const double width = *member.width.Value();
    std::memcpy(&key.width, &width, sizeof width);
    if (slots_[last_].used && slots_[last_].key == key) return slots_[last_].pen;
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].used && slots_[i].key == key) return slots_[last_ = i].pen;
    }
    // The colour as DrawMember and GetColor give it.
    const owl::TColor color = key.marked ? *selection_ : env_.GetColor(env_.MapColor(key.color));
    last_ = next_;
    next_ = (next_ + 1) % slots_.size();
    slots_[last_] = {
        key, raster.MakePen(static_cast<unsigned char>(key.lineType), LinePen::DeviceWidth(env_, width), color), true};
    return slots_[last_].pen;
  }

  // A new raster may hold its pixels otherwise.
  void Forget() {
    for (Slot& slot : slots_) slot.used = false;
  }

 private:
  struct Key {
    uint64_t width = 0;  // the bits of the width in millimetres
    int16_t color = 0;
    char lineType = 0;
    bool marked = false;
    bool operator==(const Key&) const = default;
  };
  struct Slot {
    Key key;
    DirectRaster::Pen pen;
    bool used = false;
  };

  DrawEnv& env_;
  const owl::TColor* selection_;
  std::array<Slot, 8> slots_{};
  size_t last_ = 0;
  size_t next_ = 0;
};

// One pass over a list: the raster it draws into, taken again after each
// member that draws itself. A block's pass draws its members as the block
// does, marked ones in a window's selection colour; a pass over objects
// draws each as its own Draw does.
class Pass {
 public:
  enum class Of { BlockMembers, Objects };

  Pass(DrawEnv& env, Of what)
      : env_(env),
        view_(*env.view),
        cs_(*env.coordSystem),
        dc_(env.dc->GetHDC()),
        members_(what == Of::BlockMembers),
        pens_(env, members_ && !env.HasColorOverride() ? env.view->SelectionColor() : nullptr) {
    TakeRaster();
  }
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;
  // The context's state as the calls would have left it, on every way out.
  ~Pass() {
    if (raster_) raster_->Finish();
  }

  // The member as its own Draw draws it, when this is a line (whatever it
  // shows) or a conic that shows as a pixel or not at all; false when it
  // is to draw itself.
  bool Drew(const DLine& line) {
    VPt a = cs_.Transform(line.t1), b = cs_.Transform(line.t2);
    if (!ClipSegmentToBox(a, b, view_.world)) return true;
    const DirectRaster::Pen& pen = pens_.Of(line, *raster_);
    const owl::TPoint end = view_.WorldToScreen(b);
    raster_->Line(view_.WorldToScreen(a), end, pen);
    EndPixel(end, pen);
    return true;
  }
  bool Drew(const DCommonLine& conic, const VPt& centre, double a, double b, const Angle& rotation, const Angle& start,
            const Angle& end) {
    owl::TPoint pixel;
    switch (SightOfConic(env_, centre, a, b, rotation, start, end, *conic.width.Value(), clip_, pixel)) {
      case ConicSight::Nothing: return true;
      case ConicSight::Pixel: EndPixel(pixel, pens_.Of(conic, *raster_)); return true;
      case ConicSight::Outline: break;
    }
    return false;
  }

  bool HasRaster() const { return raster_.has_value(); }
  // The clip box of the context, null when it has none.
  const RECT* ClipBox() const { return clip_; }

  void DrawItself(const DObject& member) {
    if (raster_) raster_->Finish();
    if (members_) {
      DBlock::DrawMember(env_, member);
    } else {
      member.Draw(env_);
    }
    TakeRaster();
  }

 private:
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
    raster_ = DirectRaster::Of(dc_);
    pens_.Forget();
    clip_ = raster_ && raster_->ClipBox(clipBox_) > NULLREGION ? &clipBox_ : nullptr;
  }

  DrawEnv& env_;
  const DrawingView& view_;
  const VirtCoordSystem& cs_;
  HDC dc_;
  bool members_;
  PassPens pens_;
  std::optional<DirectRaster> raster_;
  RECT clipBox_{};
  const RECT* clip_ = nullptr;
};

// How many members ahead the pass asks for; a member's fields lie beyond
// its first bytes.
constexpr size_t kPrefetchAhead = 8;

// An angle of no turn, as a circle's frame has.
const Angle kNoTurn;

// How far marks reach beyond their points, in pixels as the screen shows
// them: a node's dot, a reference point's cross.
constexpr int kMarkReach = 8;

// Where members can show in a pass: the view's world rectangle, which
// lines are cut to, and the context's clip box, which conics are tested
// against; grown by what a member draws beyond its box (a mark, a pixel of
// rounding). Empty when the view's scale cannot tell.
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
  const double margin = (env.ScreenPixels(kMarkReach) + 2.0) / scale;
  area = BoundingBox(area.min - VPt(margin, margin), area.max + VPt(margin, margin));
  if (!std::isfinite(area.min.x) || !std::isfinite(area.min.y) || !std::isfinite(area.max.x) ||
      !std::isfinite(area.max.y))
    return std::nullopt;
  return area;
}

#ifndef NDEBUG
// Debug builds stop the program when a member left out of a pass may show:
// a visible one whose box meets the area, changed without its block or the
// geometry epoch hearing of it. (What is not visible, as a modifier's
// clones, draws nothing wherever it lies.)
void ExpectLeftOutShowsNot(const DObject& member, const VirtCoordSystem& cs, const BoundingBox& area) {
  if (member.IsVisible() && member.GetBoundingRect(cs).Meets(area)) {
    std::fprintf(stderr, "A display list left out %p, whose box meets the area shown\n",
                 static_cast<const void*>(&member));
    std::abort();
  }
}
#endif

bool IsIdentity(const VirtCoordSystem& cs) {
  return cs.origin == VPt() && cs.offset == VPt() && cs.scaleX == 1.0 && cs.scaleY == 1.0 && cs.Sin() == 0.0 &&
         cs.Cos() == 1.0;
}

// The box of the corners, grown to hold them; NaNs leave it as it was.
void Grow(BoundingBox& box, double minX, double minY, double maxX, double maxY) {
  if (minX < box.min.x) box.min.x = minX;
  if (minY < box.min.y) box.min.y = minY;
  if (maxX > box.max.x) box.max.x = maxX;
  if (maxY > box.max.y) box.max.y = maxY;
}

}  // namespace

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
  return Kind::Other;
}

DisplayList::DisplayList(const DBlock& block) : block_(&block), version_(block.ListVersion()) {
  entries_.reserve(static_cast<size_t>(block.Count()));
  for (const DObject* member = block.First(); member; member = member->Next()) {
    const Kind kind = KindOfObject(*member);
    entries_.push_back(Entry(member, kind));
    if (kind == Kind::Other) ++others_;
  }
}

DisplayList::DisplayList(const std::vector<DObject*>& objects) {
  entries_.reserve(objects.size());
  for (const DObject* object : objects) entries_.push_back(Entry(object, KindOfObject(*object)));
}

bool DisplayList::IsCurrent(const DBlock& block) const { return version_ == block.ListVersion(); }

void DisplayList::Appended(const DBlock& block, const DObject& member) {
  const Kind kind = KindOfObject(member);
  entries_.push_back(Entry(&member, kind));
  if (kind == Kind::Other) ++others_;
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
  if (KindOf(*at) == Kind::Other) --others_;
  entries_.erase(entries_.begin() + (at - begin));
  version_ = block.ListVersion();
  return true;
}

bool DisplayList::CanDraw(const DrawEnv& env) {
  return inTurn_ == 0 && env.dc && env.view && env.coordSystem && env.budget < 0 &&
         env.dc->GetHDC() == env.dc->GetAttributeHDC() && DirectRaster::Of(env.dc->GetHDC()).has_value();
}

void DisplayList::Draw(DrawEnv& env, const Group* page) const { DrawEntries(env, page, true); }

void DisplayList::DrawObjects(DrawEnv& env) const {
  if (!CanDraw(env)) {
    for (const uint64_t entry : entries_) MemberOf(entry)->Draw(env);
    return;
  }
  DrawEntries(env, nullptr, false);
}

bool DisplayList::MeasuresExtent(const DrawEnv& env) const {
  // Only the block a view shows: the document hears of every change of
  // what it shows, and its index with it, while a modifier turns the
  // members of a block's clone in place. The index holds the members'
  // reaches under the drawing's own system, and the pixels of a plain
  // environment only: another one may map widths.
  return block_ && env.view->shownBlock == block_ && typeid(env) == typeid(DrawEnv) && IsIdentity(*env.coordSystem);
}

const MemberIndex* DisplayList::IndexForPass(const DrawEnv& env, const BoundingBox& area) const {
  // A view that shows every member the index could leave out gains
  // nothing from it (a fitted view, most of all right after an edit, when
  // the index would first have to be built again).
  if (extentKnown_ && area.min.x <= extent_.min.x && area.min.y <= extent_.min.y && area.max.x >= extent_.max.x &&
      area.max.y >= extent_.max.y)
    return nullptr;
  // Right after a change of the drawing a pass over every member costs
  // less than building the index; it is built once the view changes with
  // the drawing as it stands.
  const bool unchanged = passed_ && passEpoch_ == GeometryEpoch();
  return block_->IndexForArea(*env.coordSystem, area, unchanged);
}

void DisplayList::DrawEntries(DrawEnv& env, const Group* page, bool members) const {
  // A window shows what the pass drew once, when it ends.
  const DrawingPass windowPass(env.dc->GetHDC());
  Pass pass(env, members ? Pass::Of::BlockMembers : Pass::Of::Objects);
  const bool measured = members && pass.HasRaster() && MeasuresExtent(env);
  BoundingBox extent(VPt(HUGE_VAL, HUGE_VAL), VPt(-HUGE_VAL, -HUGE_VAL));
  const auto draw = [&](uint64_t entry, bool measure) {
    const DObject* member = MemberOf(entry);
    if (members) {
      if (!member->IsVisible()) return;
      if (page && !DBlock::InGroup(*member, page)) return;
    }
    bool drawn = false;
    if (pass.HasRaster()) {
      switch (KindOf(entry)) {
        case Kind::Line: {
          const auto& line = static_cast<const DLine&>(*member);
          if (measure) {
            Grow(extent, std::min(line.t1.x, line.t2.x), std::min(line.t1.y, line.t2.y), std::max(line.t1.x, line.t2.x),
                 std::max(line.t1.y, line.t2.y));
          }
          drawn = pass.Drew(line);
          break;
        }
        case Kind::Circle: {
          const auto& circle = static_cast<const DCircle&>(*member);
          if (measure) {
            const double r = std::fabs(circle.radius);
            Grow(extent, circle.centre.x - r, circle.centre.y - r, circle.centre.x + r, circle.centre.y + r);
          }
          drawn = pass.Drew(circle, circle.centre, circle.radius, circle.radius, kNoTurn, circle.start, circle.end);
          break;
        }
        case Kind::Ellipse: {
          const auto& ellipse = static_cast<const DEllipse&>(*member);
          if (measure) {
            const double r = std::max(std::fabs(ellipse.a), std::fabs(ellipse.b));
            Grow(extent, ellipse.centre.x - r, ellipse.centre.y - r, ellipse.centre.x + r, ellipse.centre.y + r);
          }
          drawn =
              pass.Drew(ellipse, ellipse.centre, ellipse.a, ellipse.b, ellipse.rotation, ellipse.start, ellipse.end);
          break;
        }
        case Kind::Mark:
          if (measure) {
            const BoundingBox box = member->GetBoundingRect(*env.coordSystem);
            Grow(extent, box.min.x, box.min.y, box.max.x, box.max.y);
          }
          break;
        case Kind::Other: break;
      }
    }
    if (!drawn) pass.DrawItself(*member);
  };
  const std::optional<BoundingBox> area = measured ? ShownArea(env, pass.ClipBox()) : std::nullopt;
  const MemberIndex* index = area ? IndexForPass(env, *area) : nullptr;
  if (measured) {
    passEpoch_ = GeometryEpoch();
    passed_ = true;
  }
  if (index) {
    MemberIndex::Candidates found;
    index->CollectMeeting(*area, found);
    const std::vector<DObject*>& shown = found.Members();
#ifdef NDEBUG
    // The members found come in the block's order; members of kind Other
    // may draw beyond their boxes and are visited wherever they lie.
    if (others_ == 0) {
      for (const DObject* member : shown) draw(Entry(member, KindOfObject(*member)), false);
      return;
    }
#endif
    size_t next = 0;
    for (const uint64_t entry : entries_) {
      if (next < shown.size() && MemberOf(entry) == shown[next]) {
        ++next;
      } else if (KindOf(entry) != Kind::Other) {
#ifndef NDEBUG
        ExpectLeftOutShowsNot(*MemberOf(entry), *env.coordSystem, *area);
#endif
        continue;
      }
      draw(entry, false);
    }
    assert(next == shown.size());
    return;
  }
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    // A large block's members fill more memory than the caches hold: the
    // pass asks for the members it reaches next while it draws this one.
    if (i + kPrefetchAhead < count) {
      const auto* ahead = reinterpret_cast<const char*>(MemberOf(entries_[i + kPrefetchAhead]));
      __builtin_prefetch(ahead + 48);
      __builtin_prefetch(ahead + 112);
    }
    draw(entries_[i], measured);
  }
  if (measured) {
    extent_ = extent;
    extentKnown_ = true;
  }
}
