// Texts and dimensions in the export.

#include <gtest/gtest.h>

#include <vector>

#include "annotation/dimension/d_dimension.h"
#include "annotation/fonts/font_lists.h"
#include "annotation/text/d_text.h"
#include "tests/document/svg/svg_fixture.h"

namespace svg_test {
namespace {

class SvgTexts : public SvgExportTest {
 protected:
  DText* AddText(const char* content, bool trueType, VPt at = VPt(10, 20)) {
    auto text = std::make_unique<DText>();
    text->refPoint = at;
    text->height = 5;
    text->charWidth = 100;
    text->spacing = 100;
    text->lineSpacing = 1.5;
    text->trueType = trueType ? 1 : 0;
    if (trueType) {
      text->SetFontName("Liberation Sans");
    } else {
      char name[DText::FontNameSize] = "SIMP_SLO";
      text->SetFontName("SIMP_SLO");
      text->fontElement = ObtainFontElement(name);
    }
    text->text.Assign(content);
    return Add(std::move(text));
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(SvgTexts, AVectorTextIsOneElementPerLineWithOnePositionPerCharacter) {
  // "Č&<" and a symbol, a control character, a line break, "b", then the
  // hidden part after the grave accent.
  AddText("\xC8&<_G\x01\rb`hidden", false);
  const std::string svg = Export();
  EXPECT_EQ(Count(svg, "<text "), 2) << svg;
  // Standing on the baseline, a quarter of the height above the point.
  EXPECT_NE(svg.find("<tspan x='0.00' y='-1.25'>&#268;</tspan><tspan x='5.00' y='-1.25'>&amp;</tspan>"
                     "<tspan x='10.00' y='-1.25'>&lt;</tspan><tspan x='15.00' y='-1.25'>&#176;</tspan></text>"),
            std::string::npos);
  EXPECT_NE(svg.find("'>b</tspan></text>"), std::string::npos);
  EXPECT_EQ(svg.find("hidden"), std::string::npos);
  EXPECT_NE(svg.find("xml:space='preserve'"), std::string::npos);
  // The second line is one line pitch (7.5) lower.
  EXPECT_NE(svg.find("transform='translate(10.00,-12.50) rotate(0.00)'"), std::string::npos);
  // One SVG font for the family, with the symbol glyphs of svgsfon.xss.
  EXPECT_EQ(Count(svg, "<font-face font-family='SIMPSLO'"), 1);
  EXPECT_NE(svg.find("<glyph unicode='&#176;'"), std::string::npos);
}

TEST_F(SvgTexts, TextsMatchTheirGoldenExport) {
  DText* turned = AddText("Ab_+", false, VPt(20, 30));
  turned->angle = Angle(30, true);
  turned->proportional = true;
  turned->decoration = 1;
  AddText("x\ry", true, VPt(60, 30))->alignment = 1;
  const std::string svg = Export();
  // The font's glyphs are the font tool's business: compared without them.
  std::string shown;
  for (size_t at = 0, end; at < svg.size(); at = end + 1) {
    end = svg.find('\n', at);
    if (end == std::string::npos) end = svg.size();
    const std::string line = svg.substr(at, end - at);
    if (line.find("<glyph ") == std::string::npos) shown += line + '\n';
  }
  const std::string golden =
#include "tests/document/svg/golden_texts.inc"
      ;
  EXPECT_EQ(shown, golden);
  EXPECT_TRUE(InkedNear(VPt(57.5, 31), 2));  // the TrueType text's first line, right-aligned
}

TEST_F(SvgTexts, ItalicVectorTextsAreShearedAsOnTheScreen) {
  DText* text = AddText("l", false, VPt(20, 20));
  text->italic = true;
  text->height = 20;
  const std::string svg = Export();
  // A slant of 75 degrees moves a point right by cos 75 of its height.
  EXPECT_NE(svg.find("skewX(-14.51)"), std::string::npos) << svg;
  EXPECT_NE(svg.find("font-style='normal'"), std::string::npos);
  // The stroke of "l" leans right: 10 mm higher, cos 75 * 10 = 2.6 mm
  // further right.
  const auto inkCentre = [&](double y) {
    const int row = static_cast<int>((50 - y) * zoom_);
    double sum = 0;
    int count = 0;
    for (int x = 0; x < image_.width; ++x)
      if (image_.Inked(x, row)) sum += x, ++count;
    return count ? sum / count / zoom_ : -1.0;
  };
  const double foot = inkCentre(27), top = inkCentre(37);
  ASSERT_GT(foot, 0);
  EXPECT_NEAR(top - foot, 2.6, 0.6);
}

TEST_F(SvgTexts, TwoTextsInOneFontShareItsDefinition) {
  AddText("a", false);
  AddText("b", false, VPt(10, 30));
  const std::string svg = Export();
  EXPECT_EQ(Count(svg, "<font-face"), 1);
  EXPECT_LT(svg.find("<font-face"), svg.find("<text "));
}

TEST_F(SvgTexts, ATrueTypeTextWritesEachLineAndItsSymbols) {
  AddText("10_G\r\nb", true)->text.Assign("10_G\r\nb");
  const std::string svg = Export();
  EXPECT_EQ(Count(svg, "<text "), 2) << svg;
  // Three characters, each placed where the screen puts it.
  const std::string first = svg.substr(svg.find("<text "), svg.find("</text>") - svg.find("<text "));
  EXPECT_EQ(Count(first, "<tspan "), 3);
  EXPECT_NE(first.find("'>1</tspan>"), std::string::npos);
  EXPECT_NE(first.find("'>&#176;</tspan>"), std::string::npos);
  EXPECT_NE(svg.find("font-family='\"Liberation Sans\", sans-serif'"), std::string::npos);
  EXPECT_NE(svg.find("class='wingggggg'"), std::string::npos);
}

TEST_F(SvgTexts, TrueTypeTextsRenderWithinTheirBoxesOnTheScreen) {
  // Widened and narrowed glyphs, a band of the sheet each.
  const int widths[] = {100, 50};
  std::vector<TextCorners> boxes;
  for (int i = 0; i < 2; ++i) {
    DText* text = AddText("HHgH", true, VPt(20, 5 + 20 * i));
    text->height = 10;
    text->charWidth = static_cast<int16_t>(widths[i]);
    text->spacing = static_cast<int16_t>(widths[i] * 0.9);
    boxes.push_back(text->GetCornerPoints());
  }
  Export();
  const double sheetHeight = 50;
  for (int i = 0; i < 2; ++i) {
    const TextCorners& box = boxes[static_cast<size_t>(i)];
    // Ink in the band of the box's rows, 3 mm around them.
    const int rowTop = static_cast<int>((sheetHeight - box[3].y - 3) * zoom_);
    const int rowBottom = static_cast<int>((sheetHeight - box[0].y + 3) * zoom_);
    int inkLeft = image_.width, inkRight = -1, inkTop = image_.height, inkBottom = -1;
    for (int y = std::max(0, rowTop); y < std::min(image_.height, rowBottom); ++y)
      for (int x = 0; x < image_.width; ++x)
        if (image_.Inked(x, y)) {
          inkLeft = std::min(inkLeft, x);
          inkRight = std::max(inkRight, x);
          inkTop = std::min(inkTop, y);
          inkBottom = std::max(inkBottom, y);
        }
    const double left = double(inkLeft) / zoom_, right = double(inkRight) / zoom_;
    const double bottom = sheetHeight - double(inkBottom) / zoom_, top = sheetHeight - double(inkTop) / zoom_;
    EXPECT_NEAR(left, box[0].x, 1.5) << widths[i];
    EXPECT_NEAR(right, box[3].x, 1.5) << widths[i];
    EXPECT_GE(bottom, box[0].y - 0.5) << widths[i];
    EXPECT_LE(top, box[3].y + 0.5) << widths[i];
    EXPECT_GT(top - bottom, 5.0) << widths[i];
  }
}

TEST_F(SvgTexts, ADimensionWritesItsLinesFilledMarksAndText) {
  auto dimension = std::make_unique<DDimension>();
  dimension->refPoint = VPt(10, 10);
  dimension->end1 = VPt(0, 10);
  dimension->end2 = VPt(60, 10);
  dimension->extLineLength1 = 10;
  dimension->extLineLength2 = 10;
  dimension->markKind = 1;
  dimension->markSize = 3;
  dimension->visibleMarks = 2;
  dimension->text.height = 3.5;
  dimension->text.charWidth = 100;
  dimension->text.spacing = 100;
  dimension->text.refPoint = VPt(25, 12);
  dimension->text.SetFontName("SIMP_SLO");
  char name[DText::FontNameSize] = "SIMP_SLO";
  dimension->text.fontElement = ObtainFontElement(name);
  dimension->text.text.Assign("60");
  const DDimension* added = Add(std::move(dimension), 1);
  const std::string svg = Export();
  EXPECT_EQ(Count(svg, "<polygon class='ggggff ggggfff'"), 2) << svg;
  EXPECT_NE(svg.find("class='fontggggff'"), std::string::npos);
  // The text was written from a copy: the dimension's own is unchanged.
  EXPECT_EQ(added->text.refPoint, VPt(25, 12));
  EXPECT_TRUE(InkedNear(VPt(40, 20)));  // the dimension line
}

}  // namespace
}  // namespace svg_test
