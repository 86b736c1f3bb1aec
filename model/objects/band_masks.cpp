#include "model/objects/band_masks.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "model/blocks/x_block.h"
#include "model/model_messages.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_symbol.h"
#include "model/objects/display_list.h"
#include "model/objects/object_reach.h"
#include "model/objects/pass_area.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/view/line_pen.h"
#include "model/virt_coord_system.h"
#include "model/worker_pool.h"

namespace {

// Entries one thread works out at a time.
constexpr size_t kEntriesPerPart = 16384;

// The bands that device rows [top, bottom] may reach, the bands being
// those the pass cuts: band b starts at row top + rows * b / bands.
class RowsToBands {
 public:
  RowsToBands(const RECT& clip, unsigned bands)
      : top_(clip.top), rows_(std::max<int64_t>(int64_t{clip.bottom} - clip.top, 1)), bands_(bands) {}

  uint32_t Mask(double top, double bottom) const {
    if (!(top <= bottom)) return All();
    const double first = static_cast<double>(top_), last = static_cast<double>(top_ + rows_);
    if (bottom < first || top >= last) return 0;
    const int from = BandOf(std::max(top, first)), to = BandOf(std::min(bottom, last - 1.0));
    uint32_t mask = 0;
    for (int band = from; band <= to; ++band) mask |= uint32_t{1} << band;
    return mask;
  }
  uint32_t All() const { return bands_ >= 32 ? ~uint32_t{0} : (uint32_t{1} << bands_) - 1; }

 private:
  // The band holding the row that holds row, within the rows: the last
  // band whose first row is not below it.
  int BandOf(double row) const {
    const int64_t r = static_cast<int64_t>(std::floor(row)) - top_;
    return static_cast<int>(((r + 1) * bands_ - 1) / rows_);
  }

  int64_t top_;
  int64_t rows_;
  int64_t bands_;
};

// Device rows of world y values, as WorldToScreen puts them, shifted by the
// context's origins.
class Rows {
 public:
  Rows(const DrawingView& view, POINT shift) : view_(view), shift_(shift.y) {}
  double Of(double y) const { return view_.RowOf(y) + shift_; }

 private:
  const DrawingView& view_;
  double shift_;
};

// Where what a block places reaches under the identity, each block worked
// out once per pass and thread, blocks within blocks first on a stack of
// its own: a symbol's reach is its block's mapped by the symbol's system,
// grown by what the system does not scale. (A walk through a symbol's block
// finds the same, or less: the image of a box holds the images of all it
// holds.)
class BlockReaches {
 public:
  void Begin(uint64_t pass) {
    if (pass_ == pass) return;
    pass_ = pass;
    done_.clear();
  }

  // The reach of a member of a block under the identity.
  ObjectReach Of(const DObject& member) {
    if (const DSymbol* symbol = member.AsSymbol()) {
      const XBlock* block = symbol->Block();
      return block ? Placed(OfBlock(*block), symbol) : ObjectReach::Nowhere();
    }
    if (const DBlock* nested = member.AsBlock()) return OfBlock(*nested);
    walked_.clear();
    return member.ReachOf(VirtCoordSystem(), walked_);
  }

 private:
  enum class State : uint8_t { Open, Done };
  struct Known {
    State state;
    ObjectReach reach;
  };
  struct Step {
    const DBlock* block;
    const DObject* next;
    ObjectReach reach;
  };

  // The reach of what is placed under symbol (null: a nested block).
  static ObjectReach Placed(const ObjectReach& inner, const DSymbol* symbol) {
    if (!symbol || inner.kind != ObjectReach::Kind::Box) return inner;
    const BoundingBox mapped = MappedBox(inner.box, symbol->ComposeCoordSystem(VirtCoordSystem()));
    const VPt grow(inner.fixed, inner.fixed);
    return ObjectReach::Of(BoundingBox(mapped.min - grow, mapped.max + grow), inner.factor, inner.fixed);
  }

  ObjectReach OfBlock(const DBlock& block) {
    if (const auto known = done_.find(&block); known != done_.end())
      return known->second.state == State::Done ? known->second.reach : ObjectReach::Nowhere();
    done_[&block] = Known{State::Open, ObjectReach::Nowhere()};
    stack_.clear();
    stack_.push_back({&block, block.First(), ObjectReach::Nowhere()});
    while (!stack_.empty()) {
      Step& step = stack_.back();
      if (!step.next) {
        done_[step.block] = Known{State::Done, step.reach};
        stack_.pop_back();
        continue;
      }
      const DObject& member = *step.next;
      const DSymbol* symbol = member.AsSymbol();
      const DBlock* inner = symbol ? symbol->Block() : member.AsBlock();
      if (symbol || inner) {
        if (inner) {
          const auto known = done_.find(inner);
          if (known == done_.end()) {
            // Worked out first; the member is taken again then.
            done_[inner] = Known{State::Open, ObjectReach::Nowhere()};
            stack_.push_back({inner, inner->First(), ObjectReach::Nowhere()});
            continue;
          }
          // A block that places itself draws nothing of it there.
          if (known->second.state == State::Done) step.reach |= Placed(known->second.reach, symbol);
        }
      } else {
        walked_.clear();
        step.reach |= member.ReachOf(VirtCoordSystem(), walked_);
      }
      step.next = member.Next();
    }
    return done_[&block].reach;
  }

  uint64_t pass_ = 0;
  std::unordered_map<const DBlock*, Known> done_;
  std::vector<Step> stack_;
  std::vector<const DBlock*> walked_;
};

}  // namespace

void BandMasks::Make(const DrawEnv& env, const DisplayList& list, POINT shift, const RECT& clip, unsigned bands,
                     const Group* page) {
  Make(env, list.entries_.data(), list.entries_.size(), shift, clip, bands, page, true);
}

void BandMasks::MakeLoose(const DrawEnv& env, const std::vector<uint64_t>& entries, POINT shift, const RECT& clip,
                          unsigned bands) {
  Make(env, entries.data(), entries.size(), shift, clip, bands, nullptr, false);
}

void BandMasks::Make(const DrawEnv& env, const uint64_t* entries, size_t count, POINT shift, const RECT& clip,
                     unsigned bands, const Group* page, bool members) {
  masks_.resize(count);
  const DrawingView& view = *env.view;
  const RowsToBands toBands(clip, std::min(bands, MaxBands));
  const Rows rows(view, shift);
  const double scale = std::fabs(view.scale);
  const double markRows = env.ScreenPixels(kMarkReach) + kInkPixels;
  const unsigned parts = static_cast<unsigned>((count + kEntriesPerPart - 1) / kEntriesPerPart);
  static uint64_t passes = 0;
  const uint64_t pass = ++passes;
  std::vector<BoundingBox> extents(parts, BoundingBox(VPt(HUGE_VAL, HUGE_VAL), VPt(-HUGE_VAL, -HUGE_VAL)));
  Vexa::WorkerPool::Shared().Run(
      parts,
      [&](unsigned part) {
    BoundingBox& extent = extents[part];
    const size_t end = std::min(count, (part + 1) * kEntriesPerPart);
    for (size_t i = part * kEntriesPerPart; i < end; ++i) {
      const uint64_t entry = entries[i];
      const DObject& member = *DisplayList::MemberOf(entry);
      const DisplayList::Kind kind = DisplayList::KindOf(entry);
      // What a pass leaves out shows nowhere, and is not measured.
      if (members && (!member.IsVisible() || (page && !DBlock::InGroup(member, page)))) {
        masks_[i] = 0;
        continue;
      }
      if (kind != DisplayList::Kind::Line && kind != DisplayList::Kind::Circle &&
          kind != DisplayList::Kind::Ellipse && kind != DisplayList::Kind::Mark) {
        // Everything else by its reach, which holds what it draws but for
        // a few pixels.
        thread_local BlockReaches reaches;
        reaches.Begin(pass);
        const ObjectReach reach = reaches.Of(member);
        if (reach.kind == ObjectReach::Kind::Nowhere) {
          masks_[i] = 0;
        } else if (reach.kind == ObjectReach::Kind::Everywhere || !(scale > 0.0)) {
          masks_[i] = toBands.All();
        } else {
          const double a = rows.Of(reach.box.min.y), b = rows.Of(reach.box.max.y);
          masks_[i] = toBands.Mask(std::min(a, b) - markRows, std::max(a, b) + markRows);
        }
        continue;
      }
      double low = 0.0, high = 0.0, pad = 0.0;
      switch (kind) {
        case DisplayList::Kind::Line: {
          const auto& line = static_cast<const DLine&>(member);
          Grow(extent, std::min(line.t1.x, line.t2.x), std::min(line.t1.y, line.t2.y), std::max(line.t1.x, line.t2.x),
               std::max(line.t1.y, line.t2.y));
          low = std::min(line.t1.y, line.t2.y);
          high = std::max(line.t1.y, line.t2.y);
          pad = LinePen::DeviceWidth(env, *line.width.Value()) + 2.0;
          break;
        }
        case DisplayList::Kind::Circle: {
          const auto& circle = static_cast<const DCircle&>(member);
          const double r = std::fabs(circle.radius);
          Grow(extent, circle.centre.x - r, circle.centre.y - r, circle.centre.x + r, circle.centre.y + r);
          low = circle.centre.y - r;
          high = circle.centre.y + r;
          pad = LinePen::DeviceWidth(env, *circle.width.Value()) + 2.0;
          break;
        }
        case DisplayList::Kind::Ellipse: {
          const auto& ellipse = static_cast<const DEllipse&>(member);
          const double r = std::max(std::fabs(ellipse.a), std::fabs(ellipse.b));
          Grow(extent, ellipse.centre.x - r, ellipse.centre.y - r, ellipse.centre.x + r, ellipse.centre.y + r);
          low = ellipse.centre.y - r;
          high = ellipse.centre.y + r;
          pad = LinePen::DeviceWidth(env, *ellipse.width.Value()) + 2.0;
          break;
        }
        default: {
          const BoundingBox box = member.GetBoundingRect(*env.coordSystem);
          Grow(extent, box.min.x, box.min.y, box.max.x, box.max.y);
          low = box.min.y;
          high = box.max.y;
          pad = markRows;
          break;
        }
      }
      const double a = rows.Of(low), b = rows.Of(high);
      masks_[i] = scale > 0.0 ? toBands.Mask(std::min(a, b) - pad, std::max(a, b) + pad) : toBands.All();
    }
      },
      // Many members take long: windows uncovered meanwhile repaint.
      [] { LetWindowsRepaint(); });
  extent_ = BoundingBox(VPt(HUGE_VAL, HUGE_VAL), VPt(-HUGE_VAL, -HUGE_VAL));
  for (const BoundingBox& part : extents) Grow(extent_, part.min.x, part.min.y, part.max.x, part.max.y);
}
