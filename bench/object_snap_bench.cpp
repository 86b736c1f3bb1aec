// A mouse move over the drawing of 200 000 lines and circles in a
// 1920 x 1080 construction window, fitted and at 16x zoom: the object snap's
// search for the nearest characteristic point, an object server following
// the cursor (also right after each change of the drawing), and the
// intersection snap with fast intersection on (two searches per move).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

#include "bench/allocation_count.h"
#include "bench/benchmark_drawing.h"
#include "bench/full_hd_view.h"
#include "commands/nearest_object.h"
#include "commands/object_server.h"
#include "commands/ps_intersect_point.h"
#include "document/vexa_doc.h"
#include "document/vexa_dwg_stream.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/point_params.h"
#include "model/groups/group.h"
#include "model/objects/check.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_common_line.h"
#include "model/objects/d_line.h"
#include "model/objects/group_followers.h"
#include "model/objects/line_descriptors.h"
#include "model/objects/object_descriptors.h"
#include "platform/toolkit.h"
#include "platform/win/winuser.h"
#include "shell/vexa_view.h"

// Every allocation of the benchmark program is counted, so that a search
// that allocates per move shows in its counter.
namespace {
std::atomic<long> allocations{0};
}  // namespace

// The replacements pair malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The toolkit allocates with the non-throwing form too (and frees with delete).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

long BenchAllocationCount() { return allocations.load(); }

namespace {

// The allocations per iteration since start, as a counter of the state.
void ReportAllocations(benchmark::State& state, long start) {
  state.counters["allocs/move"] =
      benchmark::Counter(static_cast<double>(allocations.load() - start), benchmark::Counter::kAvgIterations);
}

// Stands for the command: the servers report to it.
class Owner : public CEventHandler {
 public:
  explicit Owner(CEHOwner* owner) : CEventHandler(owner) {}
};

class SnapBench : public BenchmarkDocument {
 public:
  SnapBench() : BenchmarkDocument(NativeDrawingStreamId, ".DFT") {}
  void SetUp(benchmark::State& state) override {
    BenchmarkDocument::SetUp(state);
    AddDBlockMethods(*DBlockDescriptor());
    AddDLineMethods(*DLineDescriptor());
    AddDCircleMethods(*DCircleDescriptor());
    view_ = OpenFullHdView(*doc_);
    SetFocus(view_->GetHandle());
    ZoomFullHdView(*view_, static_cast<double>(state.range(0)), VPt(100, 100));
    owner_ = new Owner(view_.get());
  }
  void TearDown(benchmark::State& state) override {
    view_.reset();
    platform::ProcessPendingMessages();
    BenchmarkDocument::TearDown(state);
  }

 protected:
  // Client points spread over the window, one per move.
  POINT Next() {
    const int k = step_++;
    return POINT{200 + (k * 37) % 1500, 150 + (k * 53) % 800};
  }
  // One mouse move as the window gets it, with the reports it posts.
  void MoveMouse(const POINT& p) {
    SendMessage(view_->GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    platform::ProcessPendingMessages();
  }

  std::unique_ptr<VexaView> view_;
  Owner* owner_ = nullptr;
  int step_ = 0;
};

// What the cursor input's object snap does per move: the nearest object
// with a characteristic point within the pick radius, and its point.
BENCHMARK_DEFINE_F(SnapBench, ObjectSnapSearch)(benchmark::State& state) {
  CheckMethod check(*view_->GetSupervisor(), method::NearestCharPoint);
  const long start = allocations.load();
  for (auto _ : state) {
    const POINT p = Next();
    VPt point = view_->ScreenToWorld(owl::TPoint(p.x, p.y));
    if (DObject* found = FindNearestWithin(*view_, point, &check, FrozenMembers::Include)) {
      SnapPointParam param{point, VPt()};
      if (view_->CallMethod(method::NearestCharPoint, found, &param) == 1) point = param.result;
    }
    benchmark::DoNotOptimize(point);
  }
  ReportAllocations(state, start);
}
BENCHMARK_REGISTER_F(SnapBench, ObjectSnapSearch)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(SnapBench, ObjectServerMouseMove)(benchmark::State& state) {
  DObject* object = nullptr;
  VPt pick;
  new OSMethod(owner_, view_.get(), &object, &pick, method::EndPoint);
  const long start = allocations.load();
  for (auto _ : state) MoveMouse(Next());
  ReportAllocations(state, start);
}
BENCHMARK_REGISTER_F(SnapBench, ObjectServerMouseMove)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

// The first move after each change of the drawing: what changed is not
// known, so the search builds its index of the drawing anew.
BENCHMARK_DEFINE_F(SnapBench, ObjectServerFirstMoveAfterAChange)(benchmark::State& state) {
  DObject* object = nullptr;
  VPt pick;
  new OSMethod(owner_, view_.get(), &object, &pick, method::EndPoint);
  for (auto _ : state) {
    doc_->SetDirty();
    MoveMouse(Next());
  }
}
BENCHMARK_REGISTER_F(SnapBench, ObjectServerFirstMoveAfterAChange)->Arg(1)->Unit(benchmark::kMillisecond);

// The first move after each edit that tells the block what it changed:
// one member moved in place (as the selection's transforms do), or one
// deleted and its delete undone, in turn.
BENCHMARK_DEFINE_F(SnapBench, ObjectServerFirstMoveAfterAnEdit)(benchmark::State& state) {
  DObject* object = nullptr;
  VPt pick;
  new OSMethod(owner_, view_.get(), &object, &pick, method::EndPoint);
  DBlock* block = view_->shownBlock;
  DObject* member = block->First();
  VirtCoordSystem shift;
  shift.offset = VPt(0.5, 0.25);
  int k = 0;
  for (auto _ : state) {
    member = member->Next() ? member->Next() : block->First();
    if (++k % 2) {
      view_->CallMethod(method::Transform, member, &shift);
      block->MemberChanged(member);
    } else {
      member->flags ^= DObject::Live | DObject::NotSaved;
    }
    doc_->SetDirtyShapesTold();
    MoveMouse(Next());
  }
}
BENCHMARK_REGISTER_F(SnapBench, ObjectServerFirstMoveAfterAnEdit)->Arg(1)->Unit(benchmark::kMillisecond);

// The first move after a command placed a new object, as a constructor
// commits it (appended, then told of in place); the one placed before goes.
BENCHMARK_DEFINE_F(SnapBench, ObjectServerFirstMoveAfterAnAddition)(benchmark::State& state) {
  DObject* object = nullptr;
  VPt pick;
  new OSMethod(owner_, view_.get(), &object, &pick, method::EndPoint);
  DBlock* block = view_->shownBlock;
  DObject* placed = nullptr;
  int k = 0;
  for (auto _ : state) {
    if (placed) block->Remove(placed);
    const VPt at(10 + (k * 7) % 180, 10 + (k * 11) % 80);
    ++k;
    placed = block->Add(std::make_unique<DLine>(at, at + VPt(3, 1)));
    block->MemberChanged(placed);
    doc_->SetDirtyShapesTold();
    MoveMouse(Next());
  }
  if (placed) block->Remove(placed);
}
BENCHMARK_REGISTER_F(SnapBench, ObjectServerFirstMoveAfterAnAddition)->Arg(1)->Unit(benchmark::kMillisecond);

// The first move after a group's line width changed in the groups window,
// which tells the blocks of its followers (64 of them). The walk over the
// drawing that finds them belongs to the edit and is reported apart.
BENCHMARK_DEFINE_F(SnapBench, ObjectServerFirstMoveAfterAGroupWidth)(benchmark::State& state) {
  constexpr int16_t kWidth = 256;
  DObject* object = nullptr;
  VPt pick;
  new OSMethod(owner_, view_.get(), &object, &pick, method::EndPoint);
  auto* group = new Group("G", 0);
  doc_->groups.Append(group);
  group->SetProperty(kWidth, new double(0.25), true);
  auto* width = static_cast<double*>(group->GetProperty(kWidth));
  int followers = 0;
  for (DObject* member = view_->shownBlock->First(); member && followers < 64; member = member->Next()) {
    auto* line = dynamic_cast<DCommonLine*>(member);
    if (!line) continue;
    line->Groups().Append(group);
    line->width.Follow(width);
    ++followers;
  }
  double editSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    *width = *width == 0.25 ? 0.5 : 0.25;
    const auto start = std::chrono::steady_clock::now();
    TellFollowersOfGroupValue(*doc_, kWidth, width);
    editSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    doc_->SetDirtyShapesTold();
    state.ResumeTiming();
    MoveMouse(Next());
  }
  state.counters["edit_ms"] =
      benchmark::Counter(editSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK_REGISTER_F(SnapBench, ObjectServerFirstMoveAfterAGroupWidth)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(SnapBench, FastIntersectionMouseMove)(benchmark::State& state) {
  doc_->switches.fastIsection = 1;
  VPt result;
  auto* server =
      new PSIntersectPoint(owner_, view_.get(), &result, nullptr, PSIntersectPoint::SnapModeBits);
  server->StartObjectPick();
  const long start = allocations.load();
  for (auto _ : state) MoveMouse(Next());
  ReportAllocations(state, start);
}
BENCHMARK_REGISTER_F(SnapBench, FastIntersectionMouseMove)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
