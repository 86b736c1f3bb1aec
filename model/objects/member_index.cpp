#include "model/objects/member_index.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <memory>
#include <typeinfo>
#include <utility>

#include "model/bounding_box.h"
#include "model/objects/build_scratch.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/display_list.h"
#include "model/objects/d_ref_point.h"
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

// v rounded to a float towards minus and towards plus infinity, for v of
// a bounded range. Without branches: whether the nearest float lies on
// the wrong side is as good as random, and a build rounds four
// coordinates of every member.
float Down(double v) {
  const float f = static_cast<float>(v);
  // A zero as minus zero, whose next float below is one step away from it.
  const uint32_t bits = std::bit_cast<uint32_t>(f) | (uint32_t{f == 0.0f} << 31);
  const uint32_t step = static_cast<double>(f) > v, negative = bits >> 31;
  return std::bit_cast<float>(bits + step * 2 * negative - step);
}

float Up(double v) {
  const float f = static_cast<float>(v);
  const uint32_t bits = std::bit_cast<uint32_t>(f) & ~(uint32_t{f == 0.0f} << 31);
  const uint32_t step = static_cast<double>(f) < v, negative = bits >> 31;
  return std::bit_cast<float>(bits + step - step * 2 * negative);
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
// Later: not yet known, the member's reach is taken on the building thread.
enum class Place : uint8_t { Nowhere, Plain, Doubled, Everywhere, Later };

// Below this many members a part of a build is not worth a thread. Debug
// builds share smaller blocks, so that the tests' blocks are built by
// several threads too.
#ifdef NDEBUG
constexpr size_t kMembersPerWorker = size_t{1} << 16;
#else
constexpr size_t kMembersPerWorker = size_t{1} << 10;
#endif
// How many members ahead a build asks for.
constexpr size_t kPrefetchAhead = 8;

// Whether the member's reach reads nothing but the member (and the group
// values it follows), so that it may be taken on any thread.
bool ReachReadsOnlyItself(const DObject& member) {
  const std::type_info& type = typeid(member);
  return type == typeid(DLine) || type == typeid(DCircle) || type == typeid(DEllipse) || type == typeid(DRefPoint);
}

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
  // Each thread's searches lease from its own: the bands of a drawing pass
  // search at once.
  thread_local std::vector<std::unique_ptr<Lists>> lists;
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
  // A search over a fitted view of a large drawing finds most members:
  // its lists would stay with the thread, some megabytes on each worker,
  // for searches that find a few thousand. They go with the search; a
  // search as large makes them again at a cost of one allocation.
  constexpr size_t kKeptMembers = size_t{1} << 16;
  if (lists_->members.capacity() > kKeptMembers || lists_->positions.capacity() > kKeptMembers ||
      lists_->heap.capacity() > kKeptMembers || lists_->found.capacity() > kKeptMembers)
    return;
  try {
    Pool().push_back(std::move(lists_));
  } catch (...) {
    // Without room in the pool the lists go with the search.
  }
}

MemberIndex::~MemberIndex() { --LiveSpatialIndexes(); }

MemberIndex::MemberIndex(const DBlock& block, const DisplayList* list) : epoch_(GeometryEpoch()) {
  // The members in order: from the list, shared among the workers, or
  // walking the block's own list.
  const size_t n = list ? list->Size() : static_cast<size_t>(block.Count());
  slots_.resize(n);
  if (!list) {
    size_t at = 0;
    for (DObject* member = block.First(); member && at < n; member = member->Next()) slots_[at++] = member;
    slots_.resize(at);
  }
  built_ = static_cast<uint32_t>(slots_.size());

  // The reaches, shared among the workers for the classes whose reach reads
  // nothing but the member itself; the others, which may read what other
  // objects keep (fonts, the blocks of symbols), on this thread after.
  Vexa::BuildWorkers workers(built_, kMembersPerWorker);
  const unsigned parts = workers.Parts();
  Vexa::ScratchArray<FloatBox> boxes(built_);
  Vexa::ScratchArray<Place> places(built_);
  struct Share {
    FloatBox bounds[2] = {{INFINITY, INFINITY, -INFINITY, -INFINITY}, {INFINITY, INFINITY, -INFINITY, -INFINITY}};
    uint32_t counts[3] = {};  // plain, doubled, everywhere
    double fixed = 0.0;
    void Take(size_t slot, const ObjectReach& reach, const Vexa::ScratchArray<FloatBox>& boxes,
              const Vexa::ScratchArray<Place>& places) {
      const Place place = PlaceOf(reach);
      places[slot] = place;
      if (reach.kind == ObjectReach::Kind::Box) fixed = std::fmax(fixed, reach.fixed);
      if (place == Place::Everywhere) ++counts[2];
      if (place != Place::Plain && place != Place::Doubled) return;
      const BoundingBox& b = reach.box;
      boxes[slot] = Widened(b.min.x, b.min.y, b.max.x, b.max.y);
      const int tree = place == Place::Plain ? 0 : 1;
      bounds[tree].Add(boxes[slot]);
      ++counts[tree];
    }
  };
  std::vector<Share> shares(parts);
  workers.Run([&](unsigned part) {
    const VirtCoordSystem identity;
    std::vector<const DBlock*> none;
    Share& share = shares[part];
    const auto [begin, end] = workers.Share(part, built_);
    if (list)
      for (size_t slot = begin; slot < end; ++slot) slots_[slot] = list->MemberAt(slot);
    for (size_t slot = begin; slot < end; ++slot) {
      // The members lie farther apart than the caches reach: ask for the
      // next ones while this one is measured.
      if (slot + kPrefetchAhead < end) {
        const auto* ahead = reinterpret_cast<const char*>(slots_[slot + kPrefetchAhead]);
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
      }
      const DObject* member = slots_[slot];
      if (!ReachReadsOnlyItself(*member)) {
        places[slot] = Place::Later;
        continue;
      }
      share.Take(slot, member->ReachOf(identity, none), boxes, places);
    }
  });
  const VirtCoordSystem identity;
  for (unsigned part = 0; part < parts; ++part) {
    const auto [begin, end] = workers.Share(part, built_);
    for (size_t slot = begin; slot < end; ++slot) {
      if (places[slot] != Place::Later) continue;
      shares[part].Take(slot, slots_[slot]->ReachOf(identity, walked_), boxes, places);
      // Symbols of one block note it once each: keep the list short.
      if (walked_.size() > 64) {
        std::sort(walked_.begin(), walked_.end());
        walked_.erase(std::unique(walked_.begin(), walked_.end()), walked_.end());
      }
    }
  }

  // Each tree's boxes in the block's order, each part's after those of the
  // parts before it.
  Share all;
  uint32_t offsets[3] = {};
  for (Share& share : shares) {
    for (int i = 0; i < 3; ++i) {
      const uint32_t count = share.counts[i];
      share.counts[i] = offsets[i];
      offsets[i] += count;
    }
    all.bounds[0].Add(share.bounds[0]);
    all.bounds[1].Add(share.bounds[1]);
    all.fixed = std::fmax(all.fixed, share.fixed);
  }
  fixedReach_ = all.fixed;
  everywhere_.resize(offsets[2]);
  if (offsets[0] == built_) {
    // Every member in the plain tree, its slot its place among the boxes.
    plain_ = PackedBoxTree(boxes.data(), nullptr, built_, all.bounds[0], workers);
  } else {
    Vexa::ScratchArray<FloatBox> treeBoxes(static_cast<size_t>(offsets[0]) + offsets[1]);
    Vexa::ScratchArray<uint32_t> treeSlots(treeBoxes.size());
    workers.Run([&](unsigned part) {
      uint32_t* next = shares[part].counts;
      const uint32_t doubledStart = offsets[0];
      const auto [begin, end] = workers.Share(part, built_);
      for (size_t slot = begin; slot < end; ++slot) {
        const Place place = places[slot];
        if (place == Place::Everywhere) everywhere_[next[2]++] = static_cast<uint32_t>(slot);
        if (place != Place::Plain && place != Place::Doubled) continue;
        const size_t at = place == Place::Plain ? next[0]++ : doubledStart + next[1]++;
        treeBoxes[at] = boxes[slot];
        treeSlots[at] = static_cast<uint32_t>(slot);
      }
    });
    boxes = {};
    plain_ = PackedBoxTree(treeBoxes.data(), treeSlots.data(), offsets[0], all.bounds[0], workers);
    doubled_ = PackedBoxTree(treeBoxes.data() + offsets[0], treeSlots.data() + offsets[0], offsets[1],
                             all.bounds[1], workers);
  }

  landmarks_.resize(built_ / Stride + (built_ % Stride ? 1 : 0));
  for (uint32_t at = 0; at < built_; at += Stride) landmarks_[at / Stride] = {slots_[at], at};
  // Members made one after another mostly lie in the order of their
  // addresses.
  if (!std::is_sorted(landmarks_.begin(), landmarks_.end())) std::sort(landmarks_.begin(), landmarks_.end());
  // The widest gap that keeps every position in 32 bits.
  while (gap_ < (1u << 30) && (static_cast<uint64_t>(built_) + 2) * gap_ * 2 <= UINT32_MAX) gap_ *= 2;
  std::sort(walked_.begin(), walked_.end());
  walked_.erase(std::unique(walked_.begin(), walked_.end()), walked_.end());
  walked_.erase(std::remove(walked_.begin(), walked_.end(), &block), walked_.end());
  walked_.shrink_to_fit();
  walkedVersions_ = WalkedVersions();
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

void MemberIndex::InBlockOrder(std::vector<uint32_t>& slots, std::vector<uint64_t>& found) const {
  // A search over much of the block (a fitted view finds every member)
  // puts its slots in order by marking them, in time linear in the slots
  // rather than a sort's n log n; a small one sorts. Each slot lies in one
  // tree or among the members found everywhere, so no slot comes twice.
  const size_t words = (slots_.size() + 63) / 64;
  if (slots.size() < 1024 || slots.size() * 16 < slots_.size()) {
    std::sort(slots.begin(), slots.end());
    return;
  }
  found.assign(words, 0);
  for (const uint32_t slot : slots) found[slot >> 6] |= uint64_t{1} << (slot & 63);
  slots.clear();
  for (size_t word = 0; word < words; ++word)
    for (uint64_t bits = found[word]; bits; bits &= bits - 1)
      slots.push_back(static_cast<uint32_t>(word * 64 + static_cast<size_t>(std::countr_zero(bits))));
}

void MemberIndex::Resolve(Candidates& out) const {
  std::vector<uint32_t>& slots = out.lists_->positions;
  slots.insert(slots.end(), everywhere_.begin(), everywhere_.end());
  InBlockOrder(slots, out.lists_->found);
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
  for (const auto& [tree, treeFactor] : {std::pair{&plain_, 1.0}, std::pair{&doubled_, 2.0}}) {
    const double factor = treeFactor;  // a lambda may not capture a binding (clang 14)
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
