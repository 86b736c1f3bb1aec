#pragma once
// A construction window on a new drawing (the drawing view fixture) whose
// application knows blocks, lines and circles with their methods, as the
// program registers them.

#include "model/geometry_constants.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/line_descriptors.h"
#include "tests/shell/drawing_view_fixture.h"

namespace commands_test {

class CommandsTest : public view_test::DrawingViewTest {
 protected:
  void SetUp() override {
    DrawingViewTest::SetUp();
    AddDBlockMethods(*DBlockDescriptor());
    AddDLineMethods(*DLineDescriptor());
    AddDCircleMethods(*DCircleDescriptor());
    supervisor.Register(DCircleDescriptor());
  }

  DCircle* AddCircle(VPt centre, double radius, DBlock* block = nullptr) {
    auto circle = std::make_unique<DCircle>();
    circle->centre = centre;
    circle->radius = radius;
    circle->end = Angle360;
    return static_cast<DCircle*>((block ? block : static_cast<DBlock*>(sheet))->Add(std::move(circle)));
  }
  DLine* AddLineTo(DBlock* block, VPt a, VPt b) {
    return static_cast<DLine*>(block->Add(std::make_unique<DLine>(a, b)));
  }
};

}  // namespace commands_test
