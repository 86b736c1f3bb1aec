#include "model/objects/member_index.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <utility>

#include "model/bounding_box.h"
#include "model/objects/d_block.h"
#include "model/objects/geometry_epoch.h"
#include "model/virt_coord_system.h"
#include "model/vpt.h"

namespace {

// Searches are answered for points and radii up to this size; boxes up to
// it go into the trees. Beyond it single precision would blur them.
constexpr double kLargest = 1e30;
// A box that lies this far out meets no answered search (a point at most
// kLargest out, grown by at most twice a radius of at most kLargest).
constexpr double kBeyondEverySearch = 4e30;
// The relative slack added around boxes and searched areas: far more than
// the rounding of the objects' own tests, far less than anything visible.
constexpr double kSlack = 0x1p-36;

float Down(double v) {
  const float f = static_cast<float>(v);
  return f > v ? std::nextafter(f, -INFINITY) : f;
}

float Up(double v) {
  const float f = static_cast<float>(v);
  return f < v ? std::nextafter(f, INFINITY) : f;
}

// The box in single precision, grown by the slack and rounded outwards.
FloatBox Widened(double minX, double minY, double maxX, double maxY) {
  const double slack = (std::fabs(minX) + std::fabs(minY) + std::fabs(maxX) + std::fabs(maxY)) * kSlack;
  return FloatBox{Down(minX - slack), Down(minY - slack), Up(maxX + slack), Up(maxY + slack)};
}

FloatBox Around(const VPt& point, double reach) {
  return Widened(point.x - reach, point.y - reach, point.x + reach, point.y + reach);
}

bool Within(double v) { return std::fabs(v) <= kLargest; }

// Where a member goes: out of every search, into a tree, or among the
// candidates of every search.
enum class Place { Nowhere, Plain, Doubled, Everywhere };

Place PlaceOf(const ObjectReach& reach) {
  if (reach.kind == ObjectReach::Kind::Nowhere) return Place::Nowhere;
  if (reach.kind == ObjectReach::Kind::Everywhere) return Place::Everywhere;
  const BoundingBox& b = reach.box;
  if (b.min.x > kBeyondEverySearch || b.min.y > kBeyondEverySearch || b.max.x < -kBeyondEverySearch ||
      b.max.y < -kBeyondEverySearch)
    return Place::Nowhere;
  if (!Within(b.min.x) || !Within(b.min.y) || !Within(b.max.x) || !Within(b.max.y)) return Place::Everywhere;
  if (reach.factor <= 1.0) return Place::Plain;
  if (reach.factor <= 2.0) return Place::Doubled;
  return Place::Everywhere;
}

bool IsIdentity(const VirtCoordSystem& cs) {
  return cs.origin == VPt() && cs.offset == VPt() && cs.scaleX == 1.0 && cs.scaleY == 1.0 && cs.Sin() == 0.0 &&
         cs.Cos() == 1.0;
}

}  // namespace

std::vector<std::unique_ptr<MemberIndex::Candidates::Lists>>& MemberIndex::Candidates::Pool() {
  // Searches run on the GUI thread only.
  static std::vector<std::unique_ptr<Lists>> lists;
  return lists;
}

MemberIndex::Candidates::Candidates() {
  std::vector<std::unique_ptr<Lists>>& pool = Pool();
  if (pool.empty()) {
    lists_ = std::make_unique<Lists>();
  } else {
    lists_ = std::move(pool.back());
    pool.pop_back();
  }
  lists_->positions.clear();
  lists_->members.clear();
}

MemberIndex::Candidates::~Candidates() {
  try {
    Pool().push_back(std::move(lists_));
  } catch (...) {
    // Without room in the pool the lists go with the search.
  }
}

MemberIndex::~MemberIndex() { --LiveSpatialIndexes(); }

MemberIndex::MemberIndex(const DBlock& block) : epoch_(GeometryEpoch()) {
  const VirtCoordSystem identity;
  std::vector<PackedBoxTree::Entry> plain, doubled;
  plain.reserve(static_cast<size_t>(block.Count()));
  slots_.reserve(static_cast<size_t>(block.Count()));
  uint32_t slot = 0;
  for (DObject* member = block.First(); member; member = member->Next(), ++slot) {
    slots_.push_back(member);
    const ObjectReach reach = member->ReachOf(identity, walked_);
    // Symbols of one block note it once each: keep the list short.
    if (walked_.size() > 64) {
      std::sort(walked_.begin(), walked_.end());
      walked_.erase(std::unique(walked_.begin(), walked_.end()), walked_.end());
    }
    const Place place = PlaceOf(reach);
    if (reach.kind == ObjectReach::Kind::Box) fixedReach_ = std::fmax(fixedReach_, reach.fixed);
    if (place == Place::Everywhere) everywhere_.push_back(slot);
    if (place != Place::Plain && place != Place::Doubled) continue;
    const BoundingBox& b = reach.box;
    (place == Place::Plain ? plain : doubled).push_back({Widened(b.min.x, b.min.y, b.max.x, b.max.y), slot});
  }
  built_ = slot;
  landmarks_.reserve(built_ / Stride + 1);
  for (uint32_t at = 0; at < built_; at += Stride) landmarks_.emplace_back(slots_[at], at);
  std::sort(landmarks_.begin(), landmarks_.end());
  // The widest gap that keeps every position in 32 bits.
  while (gap_ < (1u << 30) && (static_cast<uint64_t>(built_) + 2) * gap_ * 2 <= UINT32_MAX) gap_ *= 2;
  std::sort(walked_.begin(), walked_.end());
  walked_.erase(std::unique(walked_.begin(), walked_.end()), walked_.end());
  walked_.erase(std::remove(walked_.begin(), walked_.end(), &block), walked_.end());
  walked_.shrink_to_fit();
  walkedVersions_ = WalkedVersions();
  plain_ = PackedBoxTree(plain);
  doubled_ = PackedBoxTree(doubled);
  everywhere_.shrink_to_fit();
  ++LiveSpatialIndexes();
}

uint64_t MemberIndex::WalkedVersions() const {
  uint64_t sum = 0;
  for (const DBlock* block : walked_) sum += block->ReachVersion();
  return sum;
}

bool MemberIndex::IsCurrent() const {
  // An unchanged epoch also means that no walked block was destroyed.
  return epoch_ == GeometryEpoch() && WalkedVersions() == walkedVersions_;
}

bool MemberIndex::Answers(const VirtCoordSystem& cs, const VPt& point, double radius) {
  return IsIdentity(cs) && Within(point.x) && Within(point.y) && radius >= 0.0 && radius <= kLargest;
}

bool MemberIndex::Answers(const VirtCoordSystem& cs, const BoundingBox& area) {
  return IsIdentity(cs) && Within(area.min.x) && Within(area.min.y) && Within(area.max.x) && Within(area.max.y);
}

void MemberIndex::Appended(DObject* member) {
  extras_.insert(member);
  ordered_ = false;
}

bool MemberIndex::Left(const DObject* member) {
  // A member changed in place lost its slot already.
  if (extras_.erase(const_cast<DObject*>(member)) == 0) Lose(member);
  ordered_ = false;
  return !Overgrown();
}

void MemberIndex::Changed(DObject* member) {
  if (IsExtra(member)) return;
  Lose(member);
  Appended(member);
}

void MemberIndex::Lose(const DObject* member) {
  const uint32_t slot = SlotOf(member);
  if (slot == kNoSlot) {
    overgrown_ = true;
    return;
  }
  slots_[slot] = nullptr;
  ++lost_;
}

uint32_t MemberIndex::SlotOf(const DObject* member) const {
  // Back to a landmark, counting the members that are no extras. Where
  // changes crowd, the walks grow: past a bound a build pays better.
  constexpr uint32_t kFarthest = 4 * Stride + 64;
  uint32_t count = 0, walked = 0;
  int64_t slot = -1;
  for (const DObject* at = member; at; at = at->Prev()) {
    if (++walked > kFarthest) return kNoSlot;
    if (IsExtra(at)) continue;
    const auto found = std::lower_bound(landmarks_.begin(), landmarks_.end(), std::pair{at, uint32_t{0}});
    if (found != landmarks_.end() && found->first == at && slots_[found->second] == at) {
      slot = found->second;
      break;
    }
    ++count;
  }
  // Forward over as many slots not lost.
  for (; count > 0; --count) {
    do {
      ++slot;
      if (++walked > 2 * kFarthest) return kNoSlot;
    } while (slot < built_ && !slots_[static_cast<size_t>(slot)]);
    if (slot >= built_) return kNoSlot;
  }
  if (slot < 0 || slots_[static_cast<size_t>(slot)] != member) return kNoSlot;
  return static_cast<uint32_t>(slot);
}

void MemberIndex::Settle() {
  if (ordered_ || Overgrown()) return;
  // Each run of extras follows a member of the build (its anchor), or the
  // block's head, and takes the positions after the anchor's.
  positioned_.clear();
  for (DObject* first : extras_) {
    const DObject* before = first->Prev();
    if (before && IsExtra(before)) continue;
    uint32_t base = 0;
    if (before) {
      const uint32_t anchor = SlotOf(before);
      if (anchor == kNoSlot) {
        overgrown_ = true;
        return;
      }
      base = PositionOf(anchor);
    }
    uint32_t step = 1;
    for (DObject* extra = first; extra && IsExtra(extra); extra = extra->Next(), ++step) {
      if (step >= gap_) {
        overgrown_ = true;
        return;
      }
      positioned_.emplace_back(base + step, extra);
    }
  }
  std::sort(positioned_.begin(), positioned_.end());
  ordered_ = true;
}

void MemberIndex::Collect(const VPt& point, double radius, Candidates& out) const {
  std::vector<uint32_t>& positions = out.lists_->positions;
  const auto take = [&positions](uint32_t position) { positions.push_back(position); };
  plain_.Search(Around(point, radius), take);
  doubled_.Search(Around(point, 2.0 * radius), take);
  Resolve(out);
}

void MemberIndex::CollectMeeting(const BoundingBox& area, Candidates& out) const {
  std::vector<uint32_t>& positions = out.lists_->positions;
  const auto take = [&positions](uint32_t position) { positions.push_back(position); };
  const FloatBox searched = Widened(area.min.x, area.min.y, area.max.x, area.max.y);
  plain_.Search(searched, take);
  doubled_.Search(searched, take);
  Resolve(out);
}

void MemberIndex::Resolve(Candidates& out) const {
  std::vector<uint32_t>& slots = out.lists_->positions;
  slots.insert(slots.end(), everywhere_.begin(), everywhere_.end());
  std::sort(slots.begin(), slots.end());
  std::vector<DObject*>& members = out.lists_->members;
  auto extra = positioned_.begin();
  for (uint32_t slot : slots) {
    DObject* member = slots_[slot];
    if (!member) continue;
    for (const uint32_t position = PositionOf(slot); extra != positioned_.end() && extra->first < position; ++extra)
      members.push_back(extra->second);
    members.push_back(member);
  }
  for (; extra != positioned_.end(); ++extra) members.push_back(extra->second);
}

void MemberIndex::OfferNearestFirst(const VPt& point, const double& bound, Offer offer, Candidates& work) const {
  for (uint32_t slot : everywhere_)
    if (DObject* member = slots_[slot]) offer(member, PositionOf(slot));
  for (const auto& [position, member] : positioned_) offer(member, position);
  // A member whose box lies d away along an axis is at least d / factor
  // away; the slack covers the rounding of the members' own tests. Inside
  // a wide stroke a member measures below zero, from the stroke's edge, and
  // nothing bounds how far below from a box that holds the point: below
  // zero every leaf that holds the point is still offered.
  const double slack = (std::fabs(point.x) + std::fabs(point.y)) * kSlack;
  for (const auto& [tree, factor] : {std::pair{&plain_, 1.0}, std::pair{&doubled_, 2.0}}) {
    double limit = 0.0;
    const auto reach = [&] {
      const double above = std::fmax(bound, 0.0);
      limit = above < DBL_MAX ? factor * above + slack + above * kSlack : DBL_MAX;
    };
    reach();
    tree->NearestFirst(point.x, point.y, work.lists_->heap, limit, [&](uint32_t slot) {
      DObject* member = slots_[slot];
      if (!member) return;
      offer(member, PositionOf(slot));
      reach();
    });
  }
}

BoundingBox MemberIndex::Extent() const {
  BoundingBox extent(VPt(HUGE_VAL, HUGE_VAL), VPt(-HUGE_VAL, -HUGE_VAL));
  for (const PackedBoxTree* tree : {&plain_, &doubled_}) {
    if (tree->IsEmpty()) continue;
    const FloatBox& b = tree->Bounds();
    extent |= BoundingBox(VPt(b.minX, b.minY), VPt(b.maxX, b.maxY));
  }
  return extent;
}

size_t MemberIndex::MemoryBytes() const {
  return sizeof(MemberIndex) + plain_.MemoryBytes() + doubled_.MemoryBytes() +
         everywhere_.capacity() * sizeof(uint32_t) + slots_.capacity() * sizeof(DObject*) +
         extras_.bucket_count() * sizeof(void*) + extras_.size() * 2 * sizeof(void*) +
         landmarks_.capacity() * sizeof(std::pair<const DObject*, uint32_t>) +
         positioned_.capacity() * sizeof(std::pair<uint32_t, DObject*>) + walked_.capacity() * sizeof(const DBlock*);
}
