// The spatial index of a large block: built by several threads, it answers
// as the walk over the members does, and its build leaves the process no
// larger than what the index keeps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/objects/build_scratch.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/member_index.h"
#include "tests/model/objects/block_fixture.h"

namespace {

// The bytes of the process in memory, as the system counts them.
size_t ResidentBytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  unsigned long size = 0, resident = 0;
  const int read = std::fscanf(statm, "%lu %lu", &size, &resident);
  std::fclose(statm);
  return read == 2 ? resident * static_cast<size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

using IndexBuildTest = BlockTest;

// Lines of every size across a field of a metre: the index's build works
// through several times what it keeps, and gives that back.
TEST_F(IndexBuildTest, ABuildOfALargeBlockGrowsTheProcessByWhatTheIndexKeeps) {
  constexpr int kLines = 300000;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> at(0.0, 1000.0), length(0.0, 5.0);
  for (int i = 0; i < kLines; ++i) {
    const VPt from(at(random), at(random));
    root_.Add(std::make_unique<DLine>(from, from + VPt(length(random), length(random))));
  }
  const size_t before = ResidentBytes(), mappedBefore = Vexa::MappedBytesInUse();
  ASSERT_GT(before, 0u) << "no resident size from /proc/self/statm";
  const MemberIndex* index = root_.IndexForArea(VirtCoordSystem(), BoundingBox(), true);
  ASSERT_NE(index, nullptr);
  const size_t after = ResidentBytes();
  const size_t kept = index->MemoryBytes();
  // The build's large arrays are mapped apart, and all but the index's own
  // are given back (a mapping of the index's may round up by an eighth).
  EXPECT_LE(Vexa::MappedBytesInUse(), mappedBefore + kept + kept / 8)
      << "mapped " << Vexa::MappedBytesInUse() - mappedBefore << " bytes, the index keeps " << kept;
  // Beside the index itself: the pages of the code first run, and what a
  // checking allocator keeps about the memory the build went through (its
  // shadow of every array, some two megabytes on this build).
  EXPECT_LE(after, before + kept + kept / 2 + (size_t{2} << 20))
      << "grew by " << after - before << " bytes, the index keeps " << kept;
}

// The search over every member in order, as a block without an index
// searches: among the members that may lie within the radius, the one at
// the least distance, the earlier of a tie.
DObject* Walk(const DBlock& block, const VPt& point, double radius, double& distance) {
  const VirtCoordSystem cs;
  DObject* found = nullptr;
  distance = DBL_MAX;
  for (DObject* member = block.First(); member; member = member->Next()) {
    if (radius < DBL_MAX && !member->MayLieWithin(cs, point, radius)) continue;
    const double d = member->Distance(cs, point);
    if (d < distance) {
      distance = d;
      found = member;
    }
  }
  return found;
}

// Every place a member can take in the index, in runs that the threads'
// shares cut: lines, wide circles, reference points (which reach twice as
// far), members whose reach the building thread takes itself, lines of
// non-numbers (candidates of every search) and lines beyond every search.
TEST_F(IndexBuildTest, ALargeBlockOfEveryKindOfMemberAnswersAsTheWalk) {
  constexpr int kMembers = 20000;
  std::mt19937 random(11);
  std::uniform_real_distribution<double> at(0.0, 150.0), offset(-2.0, 2.0);
  std::vector<VPt> probes;
  for (int i = 0; i < kMembers; ++i) {
    const VPt p(at(random), at(random));
    if (i % 331 == 0) probes.push_back(p + VPt(offset(random), offset(random)));
    switch ((i / 1500 + i) % 6) {
      case 0:
        root_.Add(std::make_unique<DLine>(p, p + VPt(offset(random), offset(random))));
        break;
      case 1: {
        auto circle = std::make_unique<DCircle>();
        circle->centre = p;
        circle->radius = std::fabs(offset(random));
        circle->width.SetOwn(i % 12 == 1 ? 4.0 : 0.0);
        root_.Add(std::move(circle));
        break;
      }
      case 2:
        root_.Add(std::make_unique<DRefPoint>(p));
        break;
      case 3:
        AddMark(root_, p);
        break;
      case 4:
        if (i % 600 == 4)
          root_.Add(std::make_unique<DLine>(VPt(NAN, 0), p));
        else if (i % 600 == 10)
          root_.Add(std::make_unique<DLine>(VPt(1e31, 1e31), VPt(2e31, 2e31)));
        else
          AddTick(root_, p);
        break;
      default:
        root_.Add(std::make_unique<DLine>(p, VPt(150, 150) - p));
    }
  }
  for (const double radius : {0.5, 3.0, DBL_MAX}) {
    for (const VPt& probe : probes) {
      double walked = 0, searched = 0;
      DObject* expected = Walk(root_, probe, radius, walked);
      DObject* found =
          root_.FindNearest(VirtCoordSystem(), probe, searched, nullptr, Nesting::Members, nullptr, FrozenMembers::Skip,
                            radius);
      ASSERT_EQ(found, expected) << "at (" << probe.x << ", " << probe.y << ") within " << radius;
      if (found) {
        EXPECT_EQ(searched, walked);
      }
    }
  }
}

// An area's search hands its members over in the block's order, however
// many it finds: members appended since the build and members no box
// bounds among them, in their places.
TEST_F(IndexBuildTest, AnAreaSearchFindsItsMembersInTheBlocksOrder) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> at(0.0, 150.0), offset(-2.0, 2.0);
  const auto addLine = [&] {
    const VPt p(at(random), at(random));
    root_.Add(std::make_unique<DLine>(p, p + VPt(offset(random), offset(random))));
  };
  for (int i = 0; i < 20000; ++i) {
    if (i % 5000 == 17) root_.Add(std::make_unique<DLine>(VPt(NAN, 0), VPt(1, 1)));
    addLine();
  }
  ASSERT_NE(root_.IndexForArea(VirtCoordSystem(), BoundingBox(), true), nullptr);
  for (int i = 0; i < 40; ++i) addLine();
  const MemberIndex* index = root_.IndexForArea(VirtCoordSystem(), BoundingBox(), true);
  ASSERT_NE(index, nullptr);
  std::unordered_map<const DObject*, size_t> order;
  for (const DObject* member = root_.First(); member; member = member->Next()) order.emplace(member, order.size());
  const struct {
    BoundingBox area;
    size_t atLeast;  // members the search must find
  } cases[] = {
      {BoundingBox(VPt(-10, -10), VPt(160, 160)), order.size()},  // every member
      {BoundingBox(VPt(-10, -10), VPt(75, 160)), 9000},           // half: slots put in order by marks
      {BoundingBox(VPt(10, 10), VPt(14, 14)), 10},                // a few: sorted
  };
  for (const auto& c : cases) {
    MemberIndex::Candidates candidates;
    index->CollectMeeting(c.area, candidates);
    const std::vector<DObject*>& found = candidates.Members();
    EXPECT_GE(found.size(), c.atLeast);
    for (size_t i = 1; i < found.size(); ++i)
      ASSERT_LT(order.at(found[i - 1]), order.at(found[i])) << "at " << i << " of " << found.size();
    const std::unordered_set<const DObject*> held(found.begin(), found.end());
    for (const DObject* member = root_.First(); member; member = member->Next())
      if (member->GetBoundingRect(VirtCoordSystem()).Meets(c.area)) {
        ASSERT_TRUE(held.contains(member)) << "member " << order.at(member) << " left out";
      }
  }
}

}  // namespace
