#include "model/objects/display_list.h"

#include <array>
#include <cstring>
#include <optional>
#include <typeinfo>

#include "model/conic/conic_arc_drawing.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/segment_clipping.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/view/line_pen.h"
#include "platform/owl/dc.h"
#include "platform/win/direct_raster.h"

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

  void DrawItself(const DObject& member) {
    if (raster_) raster_->Finish();
    if (members_) {
      DBlock::DrawMember(env_, member);
    } else {
      member.Draw(env_);
    }
    TakeRaster();
  }

  void Finish() {
    if (raster_) raster_->Finish();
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
  return type == typeid(DLine)      ? Kind::Line
         : type == typeid(DCircle)  ? Kind::Circle
         : type == typeid(DEllipse) ? Kind::Ellipse
                                    : Kind::Other;
}

DisplayList::DisplayList(const DBlock& block) : version_(block.ListVersion()) {
  entries_.reserve(static_cast<size_t>(block.Count()));
  for (const DObject* member = block.First(); member; member = member->Next())
    entries_.push_back(Entry(member, KindOfObject(*member)));
}

DisplayList::DisplayList(const std::vector<DObject*>& objects) {
  entries_.reserve(objects.size());
  for (const DObject* object : objects) entries_.push_back(Entry(object, KindOfObject(*object)));
}

bool DisplayList::IsCurrent(const DBlock& block) const { return version_ == block.ListVersion(); }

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

void DisplayList::DrawEntries(DrawEnv& env, const Group* page, bool members) const {
  Pass pass(env, members ? Pass::Of::BlockMembers : Pass::Of::Objects);
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint64_t entry = entries_[i];
    // A large block's members fill more memory than the caches hold: the
    // pass asks for the members it reaches next while it draws this one.
    if (i + kPrefetchAhead < count) {
      const auto* ahead = reinterpret_cast<const char*>(MemberOf(entries_[i + kPrefetchAhead]));
      __builtin_prefetch(ahead + 48);
      __builtin_prefetch(ahead + 112);
    }
    const DObject* member = MemberOf(entry);
    if (members) {
      if (!member->IsVisible()) continue;
      if (page && !DBlock::InGroup(*member, page)) continue;
    }
    bool drawn = false;
    if (pass.HasRaster()) {
      switch (KindOf(entry)) {
        case Kind::Line: drawn = pass.Drew(static_cast<const DLine&>(*member)); break;
        case Kind::Circle: {
          const auto& circle = static_cast<const DCircle&>(*member);
          drawn = pass.Drew(circle, circle.centre, circle.radius, circle.radius, kNoTurn, circle.start, circle.end);
          break;
        }
        case Kind::Ellipse: {
          const auto& ellipse = static_cast<const DEllipse&>(*member);
          drawn =
              pass.Drew(ellipse, ellipse.centre, ellipse.a, ellipse.b, ellipse.rotation, ellipse.start, ellipse.end);
          break;
        }
        case Kind::Other: break;
      }
    }
    if (!drawn) pass.DrawItself(*member);
  }
  pass.Finish();
}
