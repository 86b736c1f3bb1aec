#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "tests/annotation/text_draw_fixture.h"
#include "tests/model/memory_canvas.h"

namespace {

using VectorTextDrawTest = TextDrawTest;

// The calls between the text's pen and the pen put back.
Calls Strokes(const Calls& calls) {
  if (calls.size() < 2) return calls;
  return Calls(calls.begin() + 1, calls.end() - 1);
}

TEST_F(VectorTextDrawTest, GlyphsFollowPitchSlantAndAlignment) {
  struct Case {
    const char* id;
    const char* text;
    void (*setup)(DText&);
    Calls strokes;
  } cases[] = {
      {"fixed pitch: every glyph one spacing further", "AB", [](DText&) {},
       {"MoveTo(100,899)", "LineTo(300,699)", "SetPixel(300,699,0x0000FF)", "SetPixel(300,799,0x0000FF)"}},
      {"italic shears by the cosine of the slant", "A", [](DText& t) { t.italic = true; },
       {"MoveTo(100,899)", "LineTo(352,699)", "SetPixel(352,699,0x0000FF)"}},
      {"proportional: advance by width plus spacing, drawn from the smallest x", "CA",
       [](DText& t) { t.proportional = true; },
       {"MoveTo(200,899)", "LineTo(300,899)", "SetPixel(300,899,0x0000FF)", "MoveTo(400,899)", "LineTo(600,699)",
        "SetPixel(600,699,0x0000FF)"}},
      {"right alignment ends the line at the reference point", "AB",
       [](DText& t) {
         t.alignment = 1;
         t.refPoint = VPt(400, 100);
       },
       {"MoveTo(200,899)", "LineTo(400,699)", "SetPixel(400,699,0x0000FF)", "SetPixel(400,799,0x0000FF)"}},
      {"alignment 3 lays out as centre", "AB", [](DText& t) { t.alignment = 3; },
       {"MoveTo(0,899)", "LineTo(200,699)", "SetPixel(200,699,0x0000FF)", "SetPixel(200,799,0x0000FF)"}},
      {"a carriage return and line feed start the next line one pitch lower", "B\r\nB", [](DText&) {},
       {"SetPixel(200,799,0x0000FF)", "SetPixel(200,1099,0x0000FF)"}},
      {"a grave accent ends the shown text", "B`A", [](DText&) {}, {"SetPixel(200,799,0x0000FF)"}},
      {"a final '_' ends the line", "B_\rB_", [](DText&) {},
       {"SetPixel(200,799,0x0000FF)", "SetPixel(200,1099,0x0000FF)"}},
      {"underline along each line's extent", "AB", [](DText& t) { t.decoration = 1; },
       {"MoveTo(100,899)", "LineTo(300,699)", "SetPixel(300,699,0x0000FF)", "SetPixel(300,799,0x0000FF)",
        "MoveTo(100,899)", "LineTo(300,899)", "SetPixel(300,899,0x0000FF)"}},
      {"vertical columns start one height below and step down by it", "BB", [](DText& t) { t.direction = 1; },
       {"SetPixel(200,999,0x0000FF)", "SetPixel(200,1199,0x0000FF)"}},
  };
  for (const Case& c : cases) {
    DText text = Text(c.text);
    c.setup(text);
    EXPECT_EQ(Strokes(Drawn(text)), c.strokes) << c.id;
  }
}

TEST_F(VectorTextDrawTest, OnePenAndOneColourServeAWholeText) {
  env_->budget = 10;
  const Calls calls = Drawn(Text("ABABABABABABAB", VPt(0, 0)));
  EXPECT_EQ(calls.front(), "Pen(0,0,0x0000FF)");
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("Pen("); }),
            2);
  EXPECT_EQ(env_->budget, 9);
}

TEST_F(VectorTextDrawTest, FrameDrawsTheOutlineAfterTheGlyphs) {
  DText text = Text("AB");
  text.decoration = 3;
  const Calls strokes = Strokes(Drawn(text));
  ASSERT_GE(strokes.size(), 1u);
  EXPECT_EQ(strokes.back(), "Polyline(100,899 300,899 300,699 100,699 100,899)");
}

// A text in a turned symbol inside an unevenly scaled one is sheared point
// by point: every point drawn, of the glyphs, the underline and the frame,
// is the image of the point drawn unsheared. The shear (x, y) -> (x + y, y)
// keeps whole numbers whole.
TEST_F(VectorTextDrawTest, UnderAShearedSystemEveryPointIsSheared) {
  DText text = Text("ADE");
  text.italic = true;
  for (unsigned char decoration : {1, 3}) {
    text.decoration = decoration;
    const Calls upright = Drawn(text);
    system_.SetLinear(1, 1, 0, 1);
    const Calls sheared = Drawn(text);
    system_ = VirtCoordSystem();
    // The device point (x, 999 - y) of the world point (x, y) becomes the
    // device point of (x + y, y).
    Calls expected;
    const std::regex pair("(\\d+),(\\d+)");
    for (const std::string& call : upright) {
      if (call.starts_with("Pen(")) {
        expected.push_back(call);
        continue;
      }
      std::string mapped;
      auto from = call.cbegin();
      for (std::sregex_iterator it(call.begin(), call.end(), pair), end; it != end; ++it) {
        const int x = std::stoi((*it)[1]), y = 999 - std::stoi((*it)[2]);
        mapped.append(from, (*it)[0].first);
        mapped += std::to_string(x + y) + "," + std::to_string(999 - y);
        from = (*it)[0].second;
      }
      expected.push_back(mapped.append(from, call.cend()));
    }
    EXPECT_EQ(sheared, expected) << int(decoration);
  }
}

TEST_F(VectorTextDrawTest, EscapesDrawTheGlyphOfTheEscapeFont) {
  const FontListElement* escape = EscapeFontElement();
  ASSERT_NE(escape, nullptr);
  // The moves, lines and dots of TS's alpha, as drawn.
  int expected = 0;
  StrokeWalker walker(escape->font->GlyphStrokes('a'));
  StrokeWalker::Step step;
  while (walker.Next(step)) expected += step.code == VectorFont::LineTo ? 2 : 1;
  ASSERT_GT(expected, 0);
  EXPECT_EQ(Strokes(Drawn(Text("_a"))).size(), static_cast<size_t>(expected));
}

TEST_F(VectorTextDrawTest, TextsWithoutGlyphsOrAwayFromTheViewDrawNothing) {
  DText noFont = Text("AB");
  noFont.fontElement = nullptr;
  EXPECT_EQ(Strokes(Drawn(noFont)), Calls{});
  EXPECT_EQ(Drawn(Text("`AB")), Calls{});
  env_->budget = 3;
  EXPECT_EQ(Drawn(Text("AB", VPt(5000, 5000))), Calls{});
  EXPECT_EQ(env_->budget, 3);
}

// Previews draw texts inverted (R2_NOT) and draw them again to erase them:
// the first drawing shows the text, the second gives back every pixel, at
// the ends and joints of strokes, at dots, along an underline and a frame.
TEST_F(VectorTextDrawTest, DrawnTwiceInvertedLeavesNoTrace) {
  MemoryCanvas canvas(200, 80);
  canvas.FillWithPattern();
  const std::vector<owl::TColor> before = canvas.Pixels();
  canvas.Dc().SetROP2(R2_NOT);
  DrawEnv env(&view_, &canvas.Dc(), &system_, kColor);
  for (uint8_t decoration : {0, 1, 3}) {
    // Height 40: glyph units of a fifth of a pixel; at device (10, 69).
    DText text = Text("DBAD", VPt(10, 930));
    text.height = 40;
    text.decoration = decoration;
    text.Draw(env);
    EXPECT_NE(canvas.Pixels(), before) << int(decoration);
    text.Draw(env);
    EXPECT_EQ(canvas.Pixels(), before) << int(decoration);
  }
}

// A dot does not move the pen, in a preview as on paper: the stroke goes
// on from where it was, and its corner is drawn once.
TEST_F(VectorTextDrawTest, ADotInAnInvertedPreviewLeavesThePenWhereItWas) {
  for (int rop : {R2_COPYPEN, R2_NOT}) {
    MemoryCanvas canvas(80, 80);
    canvas.Dc().SetROP2(rop);
    DrawEnv env(&view_, &canvas.Dc(), &system_, owl::TColor::Black);
    // Glyph units of a fifth of a pixel. The stroke runs from device
    // (10, 69) to (30, 69) and up to (30, 49); the dot is at (40, 39).
    element_.DrawGlyph(env, VirtCoordSystem(), 'E', VPt(10, 930), 40, 40, false, false, owl::TColor::Black);
    std::set<std::pair<int, int>> drawn;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x)
        if (canvas.At(x, y) != owl::TColor::White) drawn.emplace(x, y);
    std::set<std::pair<int, int>> expected = {{40, 39}};
    for (int x = 10; x <= 30; ++x) expected.emplace(x, 69);
    for (int y = 49; y < 69; ++y) expected.emplace(30, y);
    EXPECT_EQ(drawn, expected) << rop;
  }
}

}  // namespace
