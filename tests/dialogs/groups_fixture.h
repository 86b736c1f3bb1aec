#pragma once
// A drawing view with the forms installed and three lines, and helpers that
// open the groups window on it and drive its lists.

#include <memory>
#include <vector>

#include "annotation/dimension/d_dimension.h"
#include "annotation/hatch/cp_circle.h"
#include "annotation/hatch/d_sraf.h"
#include "dialogs/group_lists.h"
#include "dialogs/group_window.h"
#include "dialogs/install_dialogs.h"
#include "model/groups/group.h"
#include "model/objects/d_common_line.h"
#include "model/properties/property_messages.h"
#include "platform/message_box.h"
#include "platform/win/windlg.h"
#include "tests/shell/drawing_view_fixture.h"

namespace groups_test {

namespace sim = platform::simulated;

// The property id of a group's line width.
constexpr int16_t kWidth = 256;

// Answers every message box with OK and remembers the texts.
class Boxes : public platform::MessageBoxResponder {
 public:
  int Answer(HWND, std::string_view text, std::string_view, UINT) override {
    texts.emplace_back(text);
    return IDOK;
  }
  std::vector<std::string> texts;
};

class GroupsWindowTest : public view_test::DrawingViewTest {
 protected:
  void SetUp() override {
    DrawingViewTest::SetUp();
    InstallDialogs();
    for (int i = 0; i < 3; ++i) lines[i] = AddLine(VPt(20 + 40 * i, 50), VPt(40 + 40 * i, 50));
    previousBoxes = platform::SetMessageBoxResponder(&boxes);
  }
  void TearDown() override {
    view.reset();
    platform::ProcessPendingMessages();
    platform::SetMessageBoxResponder(previousBoxes);
    RemoveDialogs();
    DrawingViewTest::TearDown();
  }

  Group* AddGroup(const char* name, int32_t id = 0) {
    auto* group = new Group(name, id);
    doc->groups.Append(group);
    return group;
  }
  // Opens the view and its groups window (command 751).
  GroupWindow& OpenWindow() {
    if (!view) Open(400, 200);
    view->HandleMessage(WM_COMMAND, 751, 0);
    platform::ProcessPendingMessages();
    const auto& open = OpenGroupWindows();
    EXPECT_FALSE(open.empty());
    return *open.back();
  }
  void Click(HWND hwnd, POINT p, sim::Button button = sim::Button::Left) {
    sim::MousePress(hwnd, p, button);
    sim::MouseRelease(hwnd, p, button);
    platform::ProcessPendingMessages();
  }
  void Key(HWND hwnd, const char* key, const char* text = "") {
    sim::KeyPress(hwnd, key, text);
    sim::KeyRelease(hwnd, key);
    platform::ProcessPendingMessages();
  }
  // The grid cell's centre of a column on a row.
  static POINT CellAt(GroupPropLB& grid, int column, int row) {
    const int left = grid.LeftEdge(column) - grid.ScrollOffset();
    const int right = grid.Columns()[static_cast<size_t>(column)].right - grid.ScrollOffset();
    return POINT{(left + right) / 2, row * GroupLB::kRowHeight + GroupLB::kRowHeight / 2};
  }
  static int ColumnOf(GroupPropLB& grid, int16_t id) {
    for (size_t i = 0; i < grid.Columns().size(); ++i)
      if (grid.Columns()[i].id == id) return static_cast<int>(i);
    return -1;
  }
  // Types text into the open editor of a list and commits it with Enter.
  void TypeAndEnter(GroupLB& list, const char* text) {
    ASSERT_TRUE(list.EditorOpen());
    HWND editor = list.Editor()->GetHandle();
    ::SendMessage(editor, EM_SETSEL, 0, -1);
    sim::KeyPress(editor, "Del");
    for (const char* c = text; *c; ++c) {
      const char typed[2] = {*c, 0};
      sim::KeyPress(editor, typed, typed);
    }
    platform::ProcessPendingMessages();
    Key(editor, "Return", "\r");
  }

  // Followers that live outside any block's list: the template line of a
  // line hatch, a dimension's text and the hatch defaults' line and
  // symbol, each with its own colour 3 and width 1.5 where it has one,
  // following every value of the group it can.
  std::vector<DObject*> AddHeldFollowers(Group* group) {
    auto hatch = std::make_unique<DSraf>();
    for (const VPt& corner : {VPt(10, 60), VPt(50, 60), VPt(50, 90), VPt(10, 90)})
      hatch->contour.Append(std::make_unique<CPLine>(corner));
    auto line = std::make_unique<DLine>(VPt(0, 0), VPt(1, 0));
    line->width.SetOwn(1.5);
    hatch->SetFillType(DSraf::Lines, std::move(line));
    hatch->ySpacing = 4;
    DObject* templateLine = hatch->Template();
    sheet->Add(std::move(hatch));
    auto dimension = std::make_unique<DDimension>();
    dimension->refPoint = VPt(60, 70);
    dimension->end2 = VPt(30, 0);
    dimension->text.text.Assign("30");
    dimension->text.height = 3;
    DObject* text = &dimension->text;
    sheet->Add(std::move(dimension));
    doc->srafInfo.line.width.SetOwn(1.5);
    const std::vector<DObject*> followers{templateLine, text, &doc->srafInfo.line, &doc->srafInfo.symbol};
    for (DObject* follower : followers) {
      follower->color.SetOwn(3);
      follower->Groups().Append(group);
      follower->VisitGroupValues([group](int16_t id, GrpValueRef value) {
        if (void* held = group->GetProperty(id)) value.Follow(held);
      });
    }
    return followers;
  }

  // Keys reach the open editors through the application's message filter.
  owl::TApplication app{"vexaCAD"};
  DLine* lines[3] = {};
  Boxes boxes;
  platform::MessageBoxResponder* previousBoxes = nullptr;
};

}  // namespace groups_test
