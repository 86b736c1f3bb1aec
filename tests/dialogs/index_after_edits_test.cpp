// After an edit in the groups window or the page navigator, the first snap
// or close view searches the sheet's spatial index as it stood before the
// edit, brought up to date with what the edit touched, and finds each
// changed object where it reaches now; no index is built anew over the
// whole drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "dialogs/page_navigator.h"
#include "model/catalog/object_supervisor.h"
#include "model/objects/member_index.h"
#include "model/virt_coord_system.h"
#include "tests/dialogs/groups_fixture.h"

namespace groups_test {
namespace {

class IndexAfterEdits : public GroupsWindowTest {
 public:
  using GroupsWindowTest::AddGroup;
  using GroupsWindowTest::Click;
  using GroupsWindowTest::OpenWindow;
  using GroupsWindowTest::TypeAndEnter;

  // The lines are 0.5 wide unless a case says otherwise.
  DLine* Line(int i) { return lines[i]; }
  XBlock& Sheet() { return *sheet; }
  TGroupNavigatorFrm& Navigator() {
    view->HandleMessage(WM_COMMAND, CM_PAGE_NAVIGATOR, 0);
    platform::ProcessPendingMessages();
    auto* navigator = dynamic_cast<TGroupNavigatorFrm*>(view->Navigator());
    EXPECT_NE(navigator, nullptr);
    return *navigator;
  }
  // Types the width into the first group's cell and presses Enter.
  void TypeWidth(const char* text) {
    GroupWindow& window = OpenWindow();
    GroupPropLB& grid = window.Grid();
    Click(grid.GetHandle(), CellAt(grid, ColumnOf(grid, kWidth), 0));
    TypeAndEnter(grid, text);
  }
  void ClickButton(int id) {
    GroupWindow& window = OpenWindow();
    Click(GetDlgItem(window.Buttons().GetHandle(), id), {5, 5});
  }

 protected:
  void SetUp() override {
    GroupsWindowTest::SetUp();
    // Copy page clones through the methods.
    AddDBlockMethods(*DBlockDescriptor());
    AddDLineMethods(*DLineDescriptor());
    for (DLine* line : lines) line->width.SetOwn(0.5);
  }
  // A snap's search on the page shown, which builds the index when it has
  // none.
  DObject* Snap(const VPt& point) {
    double distance = 0;
    return sheet->FindNearest(VirtCoordSystem(), point, distance, nullptr, Nesting::Recurse, view->pageFilter,
                              FrozenMembers::Skip, 1.0);
  }
  // Whether the index stands without a build and offers the object at the
  // point, as it does to a close view's pass; asked of the index alone, so
  // that a stale one is told apart from the walk.
  testing::AssertionResult IndexOffers(const DObject* object, const VPt& point) {
    const BoundingBox spot(point, point);
    const MemberIndex* index = sheet->IndexForArea(VirtCoordSystem(), spot, false);
    if (!index) return testing::AssertionFailure() << "the next snap builds the whole index anew";
    if (!object) return testing::AssertionSuccess();
    MemberIndex::Candidates candidates;
    index->CollectMeeting(spot, candidates);
    const auto& found = candidates.Members();
    if (std::find(found.begin(), found.end(), object) == found.end())
      return testing::AssertionFailure() << "the index does not offer the object where it lies now";
    return testing::AssertionSuccess();
  }
};

struct Edit {
  const char* name;
  // Groups and values before the windows open.
  void (*prepare)(IndexAfterEdits&, Group& group);
  void (*edit)(IndexAfterEdits&);
  // The object the edit moved or made, and a point that it alone reaches
  // now (the stroke of a wider line, which a close view draws); none for
  // edits that move nothing.
  DObject* (*changed)(IndexAfterEdits&);
  VPt where;
  // Whether a snap at the point takes the object (a snap measures from a
  // line's middle, whatever its width).
  bool snaps = false;
};

void PrintTo(const Edit& edit, std::ostream* out) { *out << edit.name; }

void FollowsAt(Group& group, DLine& line, double width) {
  group.SetProperty(kWidth, new double(width), true);
  line.AddToGroup(typeid(DLine), &group, CurrentSupervisor());
  line.width.Follow(group.GetProperty(kWidth));
}

const Edit kEdits[] = {
    {"a width typed into the group's cell moves its followers",
     [](IndexAfterEdits& t, Group& group) { FollowsAt(group, *t.Line(1), 1.0); },
     [](IndexAfterEdits& t) { t.TypeWidth("20"); }, [](IndexAfterEdits& t) -> DObject* { return t.Line(1); },
     VPt(70, 58)},
    {"a width given to the members takes in one that held its own",
     [](IndexAfterEdits& t, Group& group) {
       group.SetProperty(kWidth, new double(1.0), true);
       t.Line(0)->AddToGroup(typeid(DLine), &group, CurrentSupervisor());
       t.Line(0)->width.SetOwn(0.5);
     },
     [](IndexAfterEdits& t) { t.TypeWidth("20"); }, [](IndexAfterEdits& t) -> DObject* { return t.Line(0); },
     VPt(30, 58)},
    {"a deleted group's follower takes its own width back",
     [](IndexAfterEdits& t, Group& group) {
       t.Line(2)->width.SetOwn(20);
       FollowsAt(group, *t.Line(2), 0.5);
     },
     [](IndexAfterEdits& t) { t.ClickButton(ButtonWindow::kDelete); },
     [](IndexAfterEdits& t) -> DObject* { return t.Line(2); }, VPt(110, 58)},
    {"a group moved down the rows", [](IndexAfterEdits& t, Group&) { t.AddGroup("H"); },
     [](IndexAfterEdits& t) { t.ClickButton(ButtonWindow::kDown); }, nullptr, VPt()},
    {"a page copied",
     [](IndexAfterEdits& t, Group& group) {
       for (int i = 0; i < 3; ++i) t.Line(i)->AddToGroup(typeid(DLine), &group, CurrentSupervisor());
     },
     [](IndexAfterEdits& t) { t.Navigator().CreateCopyPageAction->Execute(); },
     [](IndexAfterEdits& t) -> DObject* { return t.Sheet().Members().Tail(); }, VPt(110, 50), true},
    {"a page shared",
     [](IndexAfterEdits& t, Group& group) { t.Line(0)->AddToGroup(typeid(DLine), &group, CurrentSupervisor()); },
     [](IndexAfterEdits& t) { t.Navigator().CreateReferencePageAction->Execute(); }, nullptr, VPt()},
};

class EditsInWindows : public IndexAfterEdits, public testing::WithParamInterface<Edit> {};

TEST_P(EditsInWindows, TheFirstSnapFindsTheChangeThroughTheIndexAsItStood) {
  const Edit& c = GetParam();
  c.prepare(*this, *AddGroup("G"));
  Open(400, 200);
  Snap(VPt(0, 0));
  ASSERT_TRUE(IndexOffers(nullptr, VPt()));
  c.edit(*this);
  EXPECT_TRUE(doc->IsDirty());
  DObject* changed = c.changed ? c.changed(*this) : nullptr;
  EXPECT_TRUE(IndexOffers(changed, c.where));
  if (c.snaps) {
    EXPECT_EQ(Snap(c.where), changed);
  }
}

INSTANTIATE_TEST_SUITE_P(Edits, EditsInWindows, testing::ValuesIn(kEdits),
                         [](const testing::TestParamInfo<Edit>& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace groups_test
