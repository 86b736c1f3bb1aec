#pragma once
// Texts drawn into a recording surface: a view of the world (0, 0)-(1000,
// 1000) at one device unit per millimetre, device y growing downwards, so
// that the world point (x, y) lands on (x, 999 - y) for whole numbers; and
// a small font whose glyphs are easy to follow.

#include <memory>
#include <string>
#include <vector>

#include "annotation/fonts/font_list_element.h"
#include "annotation/fonts/vector_font.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/recording_surface.h"
#include "tests/annotation/font_bytes.h"
#include "tests/annotation/text_fixture.h"

using Calls = std::vector<std::string>;

class TextDrawTest : public TextTest {
 protected:
  static constexpr owl::TColor kColor = owl::TColor::LtRed;  // recorded as 0x0000FF

  void SetUp() override {
    TextTest::SetUp();
    auto surface = std::make_unique<gdi::RecordingSurface>();
    recording_ = surface.get();
    hdc_ = gdi::CreateSurfaceDC(std::move(surface));
    dc_ = std::make_unique<owl::TDC>(hdc_);
    view_.origin = owl::TPoint(0, 1000);
    view_.world = BoundingBox(VPt(0, 0), VPt(1000, 1000));
    env_ = std::make_unique<DrawEnv>(&view_, dc_.get(), &system_, kColor);
  }
  void TearDown() override {
    env_.reset();
    dc_.reset();
    DeleteDC(hdc_);
    TextTest::TearDown();
  }

  Calls Drawn(const DObject& object) {
    recording_->Clear();
    EXPECT_EQ(object.Draw(*env_), 1);
    return recording_->Calls();
  }

  // 'A' a diagonal over the whole cell, 'B' a dot in its middle, 'C' a
  // short stroke at x 50-150, 'D' a stroke of three segments, 'E' a stroke
  // that a dot interrupts.
  VectorFont font_{"TEST", FontBytes()
                               .Record('A', {{'m', 0, 0}, {'d', 200, 200}})
                               .Record('B', {{'o', 100, 100}})
                               .Record('C', {{'m', 50, 0}, {'d', 150, 0}})
                               .Record('D', {{'m', 0, 0}, {'d', 150, 0}, {'d', 150, 150}, {'d', 30, 190}})
                               .Record('E', {{'m', 0, 0}, {'d', 100, 0}, {'o', 150, 150}, {'d', 100, 100}})
                               .Bytes()};
  FontListElement element_{&font_, FontListElement::DefaultSlant, 0, 0};

  // Height 200 and character width 100 %: font units are millimetres and
  // pixels. Spacing 50 %: 100 mm; fixed pitch; line pitch 1.5.
  DText Text(const char* content, VPt at = VPt(100, 100)) {
    DText text;
    text.refPoint = at;
    text.height = 200;
    text.charWidth = 100;
    text.spacing = 50;
    text.lineSpacing = 1.5;
    text.SetFontName("TEST");
    text.fontElement = &element_;
    text.text.Assign(content);
    return text;
  }

  DrawingView view_;
  VirtCoordSystem system_;
  gdi::RecordingSurface* recording_ = nullptr;
  HDC hdc_ = nullptr;
  std::unique_ptr<owl::TDC> dc_;
  std::unique_ptr<DrawEnv> env_;
};
