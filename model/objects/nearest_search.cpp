/*
 * Answers a block's nearest-object search in two ways that must agree. Walk visits the members in
 * the order given, and NearestFirst takes them from the MemberIndex nearest first. Both pass each
 * member through Measure, which skips hidden members, frozen members when told to, members outside
 * the group and members beyond the radius, and which recurses into nested blocks. Any check is
 * bracketed by Begin and End around the whole search.
 */
#include "model/objects/nearest_search.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "model/objects/check.h"
#include "model/objects/member_index.h"

namespace {

// The members of a list, for a range-for.
class ListMembers {
 public:
  explicit ListMembers(const Vexa::List<DObject>& list) : list_(list) {}
  class Iterator {
   public:
    explicit Iterator(DObject* at) : at_(at) {}
    DObject* operator*() const { return at_; }
    Iterator& operator++() {
      at_ = at_->Next();
      return *this;
    }
    bool operator!=(const Iterator& o) const { return at_ != o.at_; }

   private:
    DObject* at_;
  };
  Iterator begin() const { return Iterator(list_.Head()); }
  Iterator end() const { return Iterator(nullptr); }

 private:
  const Vexa::List<DObject>& list_;
};

// The strict comparison keeps the earlier of two equally distant candidates, so the answer is the
// first at the smallest distance. When no member yields a candidate, the result is null and
// distance stays DBL_MAX.
template <class Members>
DObject* Walk(const NearestSearch& search, const Members& members, double& distance) {
  distance = DBL_MAX;
  DObject* best = nullptr;
  Check* check = search.check;
  void* context = check ? check->Begin() : nullptr;
  for (DObject* member : members) {
    DObject* candidate = nullptr;
    double d = DBL_MAX;
    bool measuredHere = false;
    if (!search.Measure(member, context, candidate, d, measuredHere)) continue;
    // Accept is called only for members the check measured itself that beat the best so far, and
    // never for a result that came from a nested block's search.
    if (measuredHere && check && d < distance) check->Accept(context);
    if (candidate && d < distance) {
      distance = d;
      best = candidate;
    }
  }
  if (check) check->End(context);
  return best;
}

}  // namespace

bool NearestSearch::Measure(DObject* member, void* context, DObject*& candidate, double& d, bool& measuredHere) const {
  if (!member->IsVisible()) return false;
  if (member->IsFrozen() && frozen == FrozenMembers::Skip) return false;
  // Cleared after the early returns, so a nested block's answer leaves measuredHere false and is
  // never taken as measured here.
  d = DBL_MAX;
  measuredHere = false;
  if (const DBlock* block = member->AsBlock(); block && nesting == Nesting::Recurse) {
    candidate = block->FindNearest(cs, point, d, check, nesting, groupFilter, frozen, radius);
    return true;
  }
  if (groupFilter && !DBlock::InGroup(*member, groupFilter)) return false;
  // A cheap rejection before the exact distance, skipped when the radius is unbounded (DBL_MAX).
  if (radius < DBL_MAX && !member->MayLieWithin(cs, point, radius)) return false;
  d = check ? check->Distance(*member, point, cs, context) : member->Distance(cs, point);
  candidate = member;
  measuredHere = true;
  return true;
}

DObject* NearestSearch::Among(const Vexa::List<DObject>& members, double& distance) const {
  return Walk(*this, ListMembers(members), distance);
}

DObject* NearestSearch::Among(const std::vector<DObject*>& members, double& distance) const {
  return Walk(*this, members, distance);
}

DObject* NearestSearch::NearestFirst(const MemberIndex& index, double& distance) const {
  distance = DBL_MAX;
  // Members farther than this cannot be the answer.
  double bound = radius;
  DObject* best = nullptr;
  uint32_t bestPosition = 0;
  void* context = check ? check->Begin() : nullptr;
  MemberIndex::Candidates work;
  index.OfferNearestFirst(point, bound, [&](DObject* member, uint32_t position) {
    DObject* candidate = nullptr;
    double d = DBL_MAX;
    bool measuredHere = false;
    if (!Measure(member, context, candidate, d, measuredHere)) return;
    // The index offers members out of block order, so a tie is settled by position: of two members
    // at the same distance, the one earlier in the block wins, as in the walk.
    if (candidate && (d < distance || (best && d == distance && position < bestPosition))) {
      distance = d;
      best = candidate;
      bestPosition = position;
      // Never raised above the radius; the bound only shrinks towards the best distance found.
      bound = std::fmin(radius, d);
    }
  }, work);
  if (check) check->End(context);
  return best;
}

void NearestSearch::ExpectSameAsWalk(const Vexa::List<DObject>& members, const DObject* found, double distance) const {
#ifndef NDEBUG
  double walked = 0.0;
  const DObject* expected = Among(members, walked);
  // NaN never equals itself, so two NaN distances count as agreeing.
  if (expected == found && (walked == distance || (std::isnan(walked) && std::isnan(distance)))) return;
  std::fprintf(stderr, "The spatial index of a block found %p at %.17g, the walk %p at %.17g\n",
               static_cast<const void*>(found), distance, static_cast<const void*>(expected), walked);
  std::abort();
#else
  (void)members;
  (void)found;
  (void)distance;
#endif
}
