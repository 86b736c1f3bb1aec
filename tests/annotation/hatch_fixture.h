#pragma once
// Hatches in the line tests' drawing: the hatch and symbol classes
// registered with their methods, a block library for symbol templates,
// and sample contours.

#include <memory>
#include <vector>

#include "annotation/hatch/cp_circle.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/hatch/hatch_module.h"
#include "model/objects/d_line.h"
#include "model/objects/d_symbol.h"
#include "model/objects/point_symbol_descriptors.h"
#include "tests/model/objects/line_fixture.h"
#include "tests/model/objects/symbol_fixture.h"

class HatchTest : public LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    BuildHatchModule();
    app_.Register(DLineDescriptor());
    app_.Register(DSymbolDescriptor());
    app_.Register(DSrafDescriptor());
    AddDSrafMethods(*DSrafDescriptor());
    drawing_.blockLibraries = &libraries_;
  }
  void TearDown() override {
    ReleaseHatchModule();
    LineTest::TearDown();
  }

  // The polygon's corners as straight parts, appended to the contour.
  static void AddPolygon(DSraf& hatch, const std::vector<VPt>& corners) {
    for (const VPt& corner : corners) hatch.contour.Append(std::make_unique<CPLine>(corner));
  }
  // The square from (x0, y0) of side a, counter-clockwise or clockwise.
  static std::vector<VPt> Square(double x0, double y0, double a, bool ccw = true) {
    if (ccw) return {VPt(x0, y0), VPt(x0 + a, y0), VPt(x0 + a, y0 + a), VPt(x0, y0 + a)};
    return {VPt(x0, y0), VPt(x0, y0 + a), VPt(x0 + a, y0 + a), VPt(x0 + a, y0)};
  }
  // A solid square hatch from (0, 0) of side a.
  static std::unique_ptr<DSraf> SquareHatch(double a = 10) {
    auto hatch = std::make_unique<DSraf>();
    hatch->color.SetOwn(0);
    AddPolygon(*hatch, Square(0, 0, a));
    return hatch;
  }
  static std::unique_ptr<DSraf> LineHatch(double a, double spacing) {
    auto hatch = SquareHatch(a);
    hatch->SetFillType(DSraf::Lines, std::make_unique<DLine>(VPt(0, 0), VPt(1, 0)));
    hatch->ySpacing = spacing;
    return hatch;
  }

  TestLibraries libraries_{&drawing_};
};
