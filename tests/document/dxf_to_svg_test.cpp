// Surveyed drawings read from DXF and exported as SVG: geometry millions of
// millimetres from the origin stays where it is, relative to the sheet.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "document/svg/svg_export.h"
#include "document/svg/template_files.h"
#include "tests/document/dxf_fixture.h"
#include "tests/document/svg/svg_fixture.h"

namespace doc_test {
namespace {

using DxfToSvg = DxfTest;

struct FarCase {
  const char* file;
  BoundingBox sheet;
  // The far line and circle as written, relative to the sheet's corner.
  const char* line;
  const char* circle;
  const char* nearLine;  // the line inside the limits; null when there is none
};

TEST_F(DxfToSvg, FarGeometryKeepsItsPlaceOnASheetAroundIt) {
  const FarCase cases[] = {
      // Only far content: the sheet is its box and a tenth around it; the
      // default limits and the empty block at the origin add nothing.
      {"far_2e7.dxf", BoundingBox(VPt(2e7 - 500, 5e6 - 300), VPt(2e7 + 5500, 5e6 + 3300)),
       "points='500.00 -300.00 5500.00 -3300.00'", "cx='3000.00' cy='-1800.00' r='1000.00'", nullptr},
      // Content on the limits too: the sheet holds both, and nothing is
      // clamped.
      {"far_1e9.dxf", BoundingBox(VPt(0, 0), VPt(1e9 + 5000, 1e9 + 3000)),
       "points='1000000000.00 -1000000000.00 1000005000.00 -1000003000.00'",
       "cx='1000002500.00' cy='-1000001500.00' r='1000.00'", "points='10.00 -10.00 20.00 -20.00'"},
  };
  for (const FarCase& c : cases) {
    SCOPED_TRACE(c.file);
    VexaDoc* doc = ReadFile(DxfFixturePath(c.file));
    EXPECT_EQ(error_, "");
    const BoundingBox& sheet = Main(*doc).extent;
    EXPECT_NEAR(sheet.min.x, c.sheet.min.x, 1e-6);
    EXPECT_NEAR(sheet.min.y, c.sheet.min.y, 1e-6);
    EXPECT_NEAR(sheet.max.x, c.sheet.max.x, 1e-6);
    EXPECT_NEAR(sheet.max.y, c.sheet.max.y, 1e-6);

    const std::string path = File(std::string(c.file) + ".svg");
    svg::ExportOptions options;
    options.templateFolder = svg::DefaultTemplateFolder();
    options.compress = false;
    ASSERT_TRUE(svg::ExportSvg(*doc, path.c_str(), options));
    const std::string svg = svg_test::ReadAll(path);
    EXPECT_EQ(svg_test::RunCommand("xmllint --noout '" + path + "'"), "");
    EXPECT_NE(svg.find(c.line), std::string::npos) << svg;
    EXPECT_NE(svg.find(c.circle), std::string::npos) << svg;
    if (c.nearLine) {
      EXPECT_NE(svg.find(c.nearLine), std::string::npos) << svg;
    }
  }

  // What a viewer shows of the first: the line across the picture and the
  // circle's ring, nothing in the corners. A tenth of a pixel per millimetre
  // makes the 6000 x 3600 mm sheet 600 x 360 pixels; strokes are widened
  // to 30 mm so that they show at that size.
  const std::string png = File("far_2e7.dxf.svg.png");
  const std::string wide = File("wide.css");
  std::ofstream(wide) << "* { stroke-width: 30 !important; }\n";
  EXPECT_EQ(svg_test::RunCommand("rsvg-convert -z 0.1 -b white -s '" + wide + "' -o '" + png + "' '" +
                                 File("far_2e7.dxf.svg") + "'"),
            "");
  const PngImage image = ReadPng(png);
  ASSERT_EQ(image.width, 600);
  ASSERT_EQ(image.height, 360);
  // Whether anything is drawn at a point of the far file.
  const auto drawnAt = [&image](double x, double y) {
    const int px = static_cast<int>((x - (2e7 - 500)) * 0.1), py = static_cast<int>((5e6 + 3300 - y) * 0.1);
    return image.Inked(px, py);
  };
  EXPECT_TRUE(drawnAt(2e7 + 500, 5e6 + 300));    // on the line, near its start
  EXPECT_TRUE(drawnAt(2e7 + 4500, 5e6 + 2700));  // near its end
  EXPECT_TRUE(drawnAt(2e7 + 1500, 5e6 + 1500));  // the circle's left
  EXPECT_FALSE(drawnAt(2e7 + 2500, 5e6 + 1500 + 500));  // inside the circle, off the line
  EXPECT_FALSE(drawnAt(2e7 - 400, 5e6 + 3200));  // the corners
  EXPECT_FALSE(drawnAt(2e7 + 5400, 5e6 - 200));
}

}  // namespace
}  // namespace doc_test
