// The drawing-command palette after start-up: its groups in the order of
// the palette's buttons, each with its stencils and the one a button
// press starts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "commands/circle_commands.h"
#include "commands/ellipse_commands.h"
#include "commands/figure_commands.h"
#include "commands/hatch_commands.h"
#include "commands/line_commands.h"
#include "commands/parallel_commands.h"
#include "shell/command_group_list.h"

namespace {

class DrawingPalette : public AppFixture {};

TEST_F(DrawingPalette, GroupsStandInTheOrderOfTheButtons) {
  StartLocal();
  // Other groups (reference point, dimension, text, symbol) may stand
  // between these; these keep their order.
  const CommandGroup* wanted[] = {&LineCommandGroup(),     &CircleCommandGroup(), &EllipseCommandGroup(),
                                  &ParallelCommandGroup(), &FigureCommandGroup(), &HatchCommandGroup()};
  size_t next = 0;
  for (const CommandGroup* g = DODList::Instance().Head(); g; g = g->Next())
    if (next < std::size(wanted) && g == wanted[next]) ++next;
  EXPECT_EQ(next, std::size(wanted));

  struct Group {
    CommandGroup* group;
    const char* caption;
    std::vector<uint32_t> ids;
    uint32_t current;
  };
  const Group groups[] = {
      {&CircleCommandGroup(), "Krog", {680, 681, 682, 683}, 680},
      {&EllipseCommandGroup(), "Elipsa", {685, 686}, 685},
      {&ParallelCommandGroup(), "Vzporednica", {706, 707}, 706},
      {&FigureCommandGroup(), "Lik", {670, 671, 672, 673}, 670},
  };
  for (const Group& g : groups) {
    SCOPED_TRACE(g.caption);
    EXPECT_EQ(std::string(g.group->Caption().CStr()), g.caption);
    std::vector<uint32_t> ids;
    for (CommandStencil* s = g.group->Stencils().Head(); s; s = s->Next()) {
      ids.push_back(s->GetId());
      EXPECT_TRUE(s->IsRepeatable());
    }
    EXPECT_EQ(ids, g.ids);
    EXPECT_EQ(g.group->CurrentStencil()->GetId(), g.current);
  }
}

}  // namespace
