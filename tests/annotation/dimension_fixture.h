#pragma once
// Dimensions in the text tests' drawing: the dimension class registered
// with its methods, and sample dimensions of both kinds.

#include "annotation/dimension/d_dimension.h"
#include "annotation/dimension/dimension_module.h"
#include "tests/annotation/text_fixture.h"

class DimensionTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    BuildDimensionModule();
    app_.Register(DDimensionDescriptor());
    AddDDimensionMethods(*DDimensionDescriptor());
  }
  void TearDown() override {
    ReleaseDimensionModule();
    TextTest::TearDown();
  }

  // The value in "SIMP_SLO" as TextTest::VectorText makes it.
  static void SetValue(DText& text, const char* value) {
    const DText sample = VectorText(value);
    text.height = sample.height;
    text.charWidth = sample.charWidth;
    text.spacing = sample.spacing;
    text.lineSpacing = sample.lineSpacing;
    text.SetFontName(sample.fontName);
    text.fontElement = sample.fontElement;
    text.text.Assign(value);
  }

  // A horizontal linear dimension 50 long, 10 above its first point, with
  // filled arrows, extension lines and its value above the line.
  static DDimension Linear() {
    DDimension d;
    d.color.SetOwn(8);
    d.kind = 0;
    d.refPoint = {100, 200};
    d.markKind = 1;
    d.markSize = 3;
    d.visibleMarks = 2;
    d.end1 = {0, 10};
    d.end2 = {50, 10};
    d.extLineType = 0;
    d.extLineOverhang = 2;
    d.extLineLength1 = 6;
    d.extLineLength2 = 6;
    SetValue(d.text, "50");
    d.text.refPoint = {20, 11};
    return d;
  }

  // A quarter arc of radius 20 with circles for marks and the value in the
  // middle of the arc.
  static DDimension Angular() {
    DDimension d;
    d.color.SetOwn(8);
    d.kind = 1;
    d.refPoint = {-30, 40};
    d.markKind = 3;
    d.markSize = 1.5;
    d.visibleMarks = 2;
    d.end1 = {20, 0};
    d.end2 = {0, 20};
    d.extension1 = 2;
    d.extLineType = 1;
    d.extLineOverhang = 1;
    SetValue(d.text, "90");
    d.text.refPoint = {15, 15};
    d.text.angle = Angle(30, true);
    return d;
  }
};
