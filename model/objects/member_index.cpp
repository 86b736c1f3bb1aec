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
  landmarks_.reserve(static_cast<size_t>(block.Count()) / Stride + 1);
  uint32_t position = 0;
  for (DObject* member = block.First(); member; member = member->Next(), ++position) {
    if (position % Stride == 0) landmarks_.push_back(member);
    const ObjectReach reach = member->ReachOf(identity, walked_);
    // Symbols of one block note it once each: keep the list short.
    if (walked_.size() > 64) {
      std::sort(walked_.begin(), walked_.end());
      walked_.erase(std::unique(walked_.begin(), walked_.end()), walked_.end());
    }
    const Place place = PlaceOf(reach);
    if (place == Place::Everywhere) everywhere_.push_back(position);
    if (place != Place::Plain && place != Place::Doubled) continue;
    const BoundingBox& b = reach.box;
    (place == Place::Plain ? plain : doubled)
        .push_back({Widened(b.min.x, b.min.y, b.max.x, b.max.y), position});
  }
  built_ = position;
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
  for (const DBlock* block : walked_) sum += block->ListVersion();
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

bool MemberIndex::Left(const DObject* member) {
  const auto found = std::find(appended_.begin(), appended_.end(), member);
  if (found == appended_.end()) return false;
  appended_.erase(found);
  return true;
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
  std::vector<uint32_t>& positions = out.lists_->positions;
  positions.insert(positions.end(), everywhere_.begin(), everywhere_.end());
  std::sort(positions.begin(), positions.end());
  std::vector<DObject*>& members = out.lists_->members;
  DObject* at = nullptr;
  uint32_t atPosition = 0;
  for (uint32_t position : positions) {
    if (!at || position / Stride != atPosition / Stride) {
      at = landmarks_[position / Stride];
      atPosition = position / Stride * Stride;
    }
    for (; atPosition < position; ++atPosition) at = at->Next();
    members.push_back(at);
  }
  members.insert(members.end(), appended_.begin(), appended_.end());
}

DObject* MemberIndex::MemberAt(uint32_t position) const {
  DObject* at = landmarks_[position / Stride];
  for (uint32_t i = position % Stride; i > 0; --i) at = at->Next();
  return at;
}

void MemberIndex::OfferNearestFirst(const VPt& point, const double& bound, Offer offer, Candidates& work) const {
  for (uint32_t position : everywhere_) offer(MemberAt(position), position);
  for (size_t i = 0; i < appended_.size(); ++i) offer(appended_[i], built_ + static_cast<uint32_t>(i));
  // A member whose box lies d away along an axis is at least d / factor
  // away; the slack covers the rounding of the members' own tests.
  const double slack = (std::fabs(point.x) + std::fabs(point.y)) * kSlack;
  for (const auto& [tree, factor] : {std::pair{&plain_, 1.0}, std::pair{&doubled_, 2.0}}) {
    double limit = 0.0;
    const auto reach = [&] { limit = bound < DBL_MAX ? factor * bound + slack + bound * kSlack : DBL_MAX; };
    reach();
    tree->NearestFirst(point.x, point.y, work.lists_->heap, limit, [&](uint32_t position) {
      offer(MemberAt(position), position);
      reach();
    });
  }
}

size_t MemberIndex::MemoryBytes() const {
  return sizeof(MemberIndex) + plain_.MemoryBytes() + doubled_.MemoryBytes() +
         everywhere_.capacity() * sizeof(uint32_t) + landmarks_.capacity() * sizeof(DObject*) +
         appended_.capacity() * sizeof(DObject*) + walked_.capacity() * sizeof(const DBlock*);
}
