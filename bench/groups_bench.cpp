// Groups on the benchmark drawing: deleting a group that every second
// object of the 200 000 belongs to, and accepting a group value with
// "Popravi elemente" on (every member takes it); and the groups window and
// the groups chooser opened over 10 000 groups.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/benchmark_drawing.h"
#include "bench/full_hd_view.h"
#include "bench/short_run.h"
#include "dialogs/group_window.h"
#include "dialogs/obj_group_dialog.h"
#include "document/vexa_doc.h"
#include "document/vexa_dwg_stream.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/catalog/object_supervisor.h"
#include "model/groups/group.h"
#include "model/objects/d_block.h"
#include "model/objects/group_membership.h"
#include "platform/toolkit.h"
#include "shell/group_removal.h"

namespace {

// The property the group carries and that BindMembersToGroupValue makes the members take;
// GroupOnHalf sets it to 4 on the group.
constexpr int16_t kColor = 10;
// The second argument of the window and chooser runs, set against an empty group list.
constexpr int kManyGroups = 10000;

class GroupsBench : public BenchmarkDocument {
 public:
  GroupsBench() : BenchmarkDocument(NativeDrawingStreamId, ".DFT") {}

 protected:
  // The first of the document's own blocks, which holds the benchmark drawing's objects.
  XBlock& Top() const { return *doc_->OwnBlocks()->First(); }
  // A group with a colour that every second object joins.
  Group* GroupOnHalf() {
    auto* group = new Group("Polovica", 0);
    group->SetProperty(kColor, new int16_t(4), true);
    doc_->groups.Append(group);
    // Objects 0, 2, 4 and so on join, so half of the drawing's objects become members.
    int i = 0;
    for (DObject* object = Top().First(); object; object = object->Next())
      if (i++ % 2 == 0) object->AddToGroup(typeid(*object), group, CurrentSupervisor());
    return group;
  }
  // Names run "Skupina 0", "Skupina 1" and so on, one per group.
  void AddGroups(int count) {
    for (int i = 0; i < count; ++i)
      doc_->groups.Append(new Group(("Skupina " + std::to_string(i)).c_str(), 0));
  }
};

BENCHMARK_DEFINE_F(GroupsBench, DeleteGroupOf100000)(benchmark::State& state) {
  for (auto _ : state) {
    // Building the group stays outside the timing; each iteration needs a new one because the
    // previous group was deleted.
    state.PauseTiming();
    Group* group = GroupOnHalf();
    state.ResumeTiming();
    DeleteDocumentGroup(*doc_, group);
  }
}
BENCHMARK_REGISTER_F(GroupsBench, DeleteGroupOf100000)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

BENCHMARK_DEFINE_F(GroupsBench, ApplyValueToMembers)(benchmark::State& state) {
  // Built once; only the binding is timed, again and again.
  Group* group = GroupOnHalf();
  for (auto _ : state) {
    state.PauseTiming();
    // The members hold their own colour again.
    for (DObject* object = Top().First(); object; object = object->Next()) object->color.Ref().MakeOwn();
    state.ResumeTiming();
    BindMembersToGroupValue(Top(), group, kColor, CurrentSupervisor());
  }
}
BENCHMARK_REGISTER_F(GroupsBench, ApplyValueToMembers)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

BENCHMARK_DEFINE_F(GroupsBench, OpenGroupsWindow)(benchmark::State& state) {
  // The groups are added once, before the view opens, so every iteration shows the same list.
  AddGroups(static_cast<int>(state.range(0)));
  auto view = OpenFullHdView(*doc_);
  for (auto _ : state) {
    // The timed part is creating the window and its first paint; the close runs with timing
    // paused.
    auto* frame = new GroupFrame(view.get(), *doc_);
    if (!frame->Create()) {
      state.SkipWithError("no groups window");
      break;
    }
    platform::ProcessPendingMessages();
    UpdateWindow(frame->GetHandle());
    platform::ProcessPendingMessages();
    state.PauseTiming();
    frame->CloseWindow();
    platform::ProcessPendingMessages();
    state.ResumeTiming();
  }
  // The view is released and what its release posts is handled here, before the fixture's
  // teardown.
  view.reset();
  platform::ProcessPendingMessages();
}
BENCHMARK_REGISTER_F(GroupsBench, OpenGroupsWindow)->Arg(0)->Arg(kManyGroups)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

BENCHMARK_DEFINE_F(GroupsBench, OpenGroupsChooser)(benchmark::State& state) {
  AddGroups(static_cast<int>(state.range(0)));
  auto view = OpenFullHdView(*doc_);
  for (auto _ : state) {
    ArrayPGroup result;
    // The dialog lives on the stack. Destroy with IDCANCEL closes it without a choice, so result
    // stays empty.
    ObjGroupDialog dialog(view.get(), owl::TRect(10, 10, 10, 10), &result, &doc_->groups, nullptr);
    if (!dialog.Create()) {
      state.SkipWithError("no chooser");
      break;
    }
    platform::ProcessPendingMessages();
    UpdateWindow(dialog.GetHandle());
    platform::ProcessPendingMessages();
    state.PauseTiming();
    dialog.Destroy(IDCANCEL);
    platform::ProcessPendingMessages();
    state.ResumeTiming();
  }
  view.reset();
  platform::ProcessPendingMessages();
}
BENCHMARK_REGISTER_F(GroupsBench, OpenGroupsChooser)->Arg(0)->Arg(kManyGroups)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

}  // namespace
