#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "annotation/text/symbol_escapes.h"
#include "annotation/text/true_type_text.h"
#include "platform/win/wingdi.h"
#include "tests/annotation/text_draw_fixture.h"
#include "tests/model/memory_canvas.h"

namespace {

class TrueTypeTextTest : public TextDrawTest {
 protected:
  // Arial, height 20 mm (14 pixels at one pixel per millimetre), character
  // width 50 %, spacing 60 %, fixed pitch.
  static DText TrueType(const char* content, VPt at = VPt(100, 100)) {
    DText text;
    text.refPoint = at;
    text.height = 20;
    text.charWidth = 50;
    text.spacing = 60;
    text.lineSpacing = 1.5;
    text.trueType = 1;
    text.SetFontName("Arial");
    text.text.Assign(content);
    return text;
  }

  // The characters written and their faces: "Arial:a".
  static std::vector<std::string> Written(const Calls& calls) {
    std::vector<std::string> written;
    for (const std::string& call : calls) {
      if (!call.starts_with("TextOut(")) continue;
      const size_t quote = call.find('"');
      const size_t close = call.find('"', quote + 1);
      const size_t faceEnd = call.find(',', close + 2);
      written.push_back(call.substr(close + 2, faceEnd - close - 2) + ":" + call.substr(quote + 1, close - quote - 1));
    }
    return written;
  }
  // The device y of each character written.
  static std::vector<int> Rows(const Calls& calls) {
    std::vector<int> rows;
    for (const std::string& call : calls)
      if (call.starts_with("TextOut(")) rows.push_back(std::stoi(call.substr(call.find(',') + 1)));
    return rows;
  }
};

TEST_F(TrueTypeTextTest, EscapesWriteTheirSymbolsFromTheTextFontOrSymbol) {
  struct Case {
    const char* text;
    std::vector<std::string> written;
  } cases[] = {
      {"10_G", {"Arial:1", "Arial:0", "Arial:\xB0"}},
      {"_a_b", {"Symbol:a", "Symbol:b"}},
      {"_+_<_D", {"Arial:\xB1", "Symbol:\xA3", "Symbol:\xC6"}},
      {"_x__", {"Arial:x", "Arial:_"}},
      {"ab_", {"Arial:a", "Arial:b"}},  // a final '_' ends the line
  };
  for (const Case& c : cases) EXPECT_EQ(Written(Drawn(TrueType(c.text))), c.written) << c.text;
}

TEST_F(TrueTypeTextTest, LinesEndAtCarriageReturnsLineFeedsOrBoth) {
  for (const char* text : {"a\r\nb", "a\nb", "a\rb", "a\n\rb"}) {
    const std::vector<int> rows = Rows(Drawn(TrueType(text)));
    ASSERT_EQ(rows.size(), 2u) << text;
    EXPECT_EQ(rows[1] - rows[0], 30) << text;  // one line pitch of 1.5 x 20 mm lower
  }
  EXPECT_EQ(Written(Drawn(TrueType("a`b"))), std::vector<std::string>{"Arial:a"});
}

TEST_F(TrueTypeTextTest, FontsCarryHeightWidthAndTheAngleOfTheTextOnTheDevice) {
  DText text = TrueType("a");
  text.angle = Angle(30, true);
  system_.SetRotation(Angle(15, true));
  const Calls calls = Drawn(text);
  const auto call = std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("TextOut("); });
  ASSERT_NE(call, calls.end());
  // -trunc(20 x 0.74), trunc(10 x 0.35), (30 + 15) x 10
  EXPECT_NE(call->find(",Arial,-14,3,450,"), std::string::npos) << *call;
}

// A font turns but cannot shear: under a sheared system (a turned symbol in
// an unevenly scaled one) each character stands on the image of its place,
// turned along the image of the baseline. Here (x, y) -> (x, y + x) turns
// the baseline of a text at 0 degrees to 45.
TEST_F(TrueTypeTextTest, UnderAShearedSystemCharactersStandOnTheirPlacesAlongTheShearedBaseline) {
  const DText text = TrueType("ab");
  const auto placesAndFonts = [](const Calls& calls) {
    std::vector<std::pair<owl::TPoint, std::string>> written;
    for (const std::string& call : calls) {
      if (!call.starts_with("TextOut(")) continue;
      const size_t comma = call.find(',');
      const owl::TPoint at(std::stoi(call.substr(8)), std::stoi(call.substr(comma + 1)));
      const size_t face = call.find(",Arial,");
      written.emplace_back(at, call.substr(face, call.find(',', call.find(',', call.find(',', face + 7) + 1) + 1) - face));
    }
    return written;
  };
  const auto upright = placesAndFonts(Drawn(text));
  system_.SetLinear(1, 0, 1, 1);
  const auto sheared = placesAndFonts(Drawn(text));
  ASSERT_EQ(upright.size(), 2u);
  ASSERT_EQ(sheared.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    // The device point (x, 999 - y) of (x, y) goes to that of (x, y + x).
    const owl::TPoint place(upright[i].first.x, upright[i].first.y - upright[i].first.x);
    EXPECT_LE(std::abs(sheared[i].first.x - place.x), 1) << i;
    EXPECT_LE(std::abs(sheared[i].first.y - place.y), 1) << i;
    EXPECT_EQ(upright[i].second, ",Arial,-14,3,0");
    EXPECT_EQ(sheared[i].second, ",Arial,-14,3,450");
  }
}

TEST_F(TrueTypeTextTest, ThePreviewWritesNoCharactersButDrawsTheFrame) {
  SetROP2(hdc_, R2_NOT);
  const Calls calls = Drawn(TrueType("ab"));
  EXPECT_EQ(Written(calls), std::vector<std::string>{});
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("Polyline("); }),
            1);
}

// The preview's lines (frame, underline, overline, a tiny text's baseline)
// drawn a second time give back every pixel.
TEST_F(TrueTypeTextTest, ThePreviewDrawnTwiceLeavesNoTrace) {
  MemoryCanvas canvas(120, 60);
  canvas.FillWithPattern();
  const std::vector<owl::TColor> before = canvas.Pixels();
  canvas.Dc().SetROP2(R2_NOT);
  DrawEnv env(&view_, &canvas.Dc(), &system_, kColor);
  for (auto [decoration, height] : {std::pair<uint8_t, double>{1, 20}, {2, 20}, {0, 2}}) {
    DText text = TrueType("ab", VPt(10, 960));
    text.decoration = decoration;
    text.height = height;
    text.Draw(env);
    EXPECT_NE(canvas.Pixels(), before) << int(decoration) << " " << height;
    text.Draw(env);
    EXPECT_EQ(canvas.Pixels(), before) << int(decoration) << " " << height;
  }
}

TEST_F(TrueTypeTextTest, ATextOfTwoPixelsOrLessIsOneLineAlongItsBaseline) {
  DText text = TrueType("abc");
  text.height = 2;  // trunc(2 x 0.74) = 1 pixel
  const Calls calls = Drawn(text);
  EXPECT_EQ(Written(calls), std::vector<std::string>{});
  // Fixed pitch: from half a character width (0.5 mm) along, two spacings
  // (2.4 mm) long: from 100.5 to 102.9.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "MoveTo(101,899)"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "LineTo(103,899)"), calls.end());
}

TEST_F(TrueTypeTextTest, ExtremeZoomKeepsFontSizesInRangeAndAViewWithoutScaleDividesByNothing) {
  view_.scale = 1e12;
  const Calls zoomed = Drawn(TrueType("a", VPt(0, 0)));
  const auto call =
      std::find_if(zoomed.begin(), zoomed.end(), [](const std::string& c) { return c.starts_with("TextOut("); });
  ASSERT_NE(call, zoomed.end());
  EXPECT_NE(call->find(",Arial,-1048576,1048576,"), std::string::npos) << *call;

  view_.scale = 0;
  EXPECT_EQ(Written(Drawn(TrueType("a"))), std::vector<std::string>{});
}

// Numbers no drawing can hold, as a damaged file may still bring them:
// the text is measured and drawn without a font of no size.
TEST_F(TrueTypeTextTest, AHeightOrAngleThatIsNoNumberWritesNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    double height;
    double degrees;
  } cases[] = {{"height", nan, 0}, {"angle", 20, nan}, {"both", nan, nan}, {"view rotation", 20, 0}};
  for (const Case& c : cases) {
    DText text = TrueType("ab");
    text.height = c.height;
    text.angle = Angle(c.degrees, true);
    system_.SetRotation(Angle(std::string_view(c.name) == "view rotation" ? nan : 0.0, true));
    EXPECT_EQ(Written(Drawn(text)), std::vector<std::string>{}) << c.name;
  }
}

TEST_F(TrueTypeTextTest, CornersOfAFixedPitchLineSpanTheSpacingsAndAW) {
  const DText text = TrueType("abc", VPt(0, 0));
  const TextCorners corners = text.GetCornerPoints();
  // Start half a character width (5 mm) along; two spacings (24 mm) long,
  // widened by half a "W" at each end; as high as the text.
  const double w = corners[1].x - corners[0].x - 24;
  EXPECT_GT(w, 5);
  EXPECT_LT(w, 20);
  EXPECT_NEAR(corners[0].x, 5 - w / 2, 1e-9);
  EXPECT_NEAR(corners[0].y, 0, 1e-9);
  EXPECT_NEAR(corners[2].y, 20, 1e-9);
  EXPECT_EQ(text.Distance(system_, VPt(10, 10)), 0);
}

// The frame reaches half a "W" beyond the outer characters, measured as the
// context measures it, extra spacing between characters included, also
// when the same font measured without it before.
TEST_F(TrueTypeTextTest, TheFrameFollowsTheContextsSpacingBetweenCharacters) {
  DText text = TrueType("ab");
  text.decoration = 3;
  const auto frame = [&] {
    const Calls calls = Drawn(text);
    const auto call = std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("Polyline("); });
    return call == calls.end() ? std::string() : *call;
  };
  const std::string plain = frame();
  ASSERT_NE(plain, "");
  SetTextCharacterExtra(hdc_, 8);
  const std::string spaced = frame();
  SetTextCharacterExtra(hdc_, 0);
  EXPECT_EQ(frame(), plain);
  EXPECT_NE(spaced, plain);
}

TEST_F(TrueTypeTextTest, AlignmentPlacesEachLayoutAgainstTheReferencePoint) {
  // Character width 10 mm, spacing 12 mm; m is half a "W" at each end of
  // fixed-pitch and vertical boxes.
  const TextCorners single = TrueType("a", VPt(0, 0)).GetCornerPoints();  // exactly one "W" wide
  const double halfW = (single[1].x - single[0].x) / 2;
  struct Case {
    const char* id;
    bool proportional, vertical;
    uint8_t alignment;
    double left, right;  // expected x of the box's left or right edge (NaN: not checked)
  } cases[] = {
      {"proportional, left: starts one spacing along", true, false, 0, 12, NAN},
      {"proportional, right: ends one spacing before", true, false, 1, NAN, -12},
      {"fixed, right: the last character centred half a width before", false, false, 1, NAN, -5 + halfW},
      {"vertical, left: half a width along", false, true, 0, 5 - halfW, 15 + halfW},
      {"vertical, centre: half a width back", false, true, 2, -5 - halfW, 5 + halfW},
  };
  for (const Case& c : cases) {
    DText text = TrueType("abc", VPt(0, 0));
    text.proportional = c.proportional;
    text.direction = c.vertical ? 1 : 0;
    text.alignment = c.alignment;
    const TextCorners corners = text.GetCornerPoints();
    if (!std::isnan(c.left)) {
      EXPECT_NEAR(corners[0].x, c.left, 1e-9) << c.id;
    }
    if (!std::isnan(c.right)) {
      EXPECT_NEAR(corners[1].x, c.right, 1e-9) << c.id;
    }
  }
}

TEST_F(TrueTypeTextTest, AnEmptyTextHasItsReferencePointAsItsBox) {
  const DText text = TrueType("`abc", VPt(3, 4));
  for (const VPt& corner : text.GetCornerPoints()) EXPECT_EQ(corner, VPt(3, 4));
}

// The lowest and highest rows (world y) with ink in columns [x0, x1).
std::pair<int, int> InkRows(const MemoryCanvas& canvas, int x0, int x1, int height) {
  int low = height, high = -1;
  for (int y = 0; y < height; ++y)
    for (int x = x0; x < x1; ++x)
      if (canvas.At(x, y) != owl::TColor(255, 255, 255)) {
        low = std::min(low, height - 1 - y);
        high = std::max(high, height - 1 - y);
      }
  return {low, high};
}

TEST_F(TrueTypeTextTest, SideBySideAVectorTextSitsAQuarterHeightAboveItsReferencePoint) {
  // Two texts 100 mm high on the line y = 20, at one pixel per millimetre:
  // the vector "H" stands on its baseline a quarter of the height up and
  // reaches the full height; the TrueType "H" stands on the font's descent
  // line above the same reference line, its cell from the line up to the
  // height.
  MemoryCanvas canvas(400, 200);
  DrawingView view;
  view.origin = owl::TPoint(0, 200);
  view.world = BoundingBox(VPt(0, 0), VPt(400, 200));
  DrawEnv env(&view, &canvas.Dc(), &system_, owl::TColor(0, 0, 0));
  DText vector = VectorText("H");
  vector.refPoint = VPt(10, 20);
  vector.height = 100;
  vector.charWidth = 60;
  DText trueType = TrueType("H", VPt(200, 20));
  trueType.height = 100;
  trueType.charWidth = 60;
  vector.Draw(env);
  trueType.Draw(env);

  const auto [vectorLow, vectorHigh] = InkRows(canvas, 0, 190, 200);
  EXPECT_NEAR(vectorLow, 20 + 25, 1);
  EXPECT_NEAR(vectorHigh, 20 + 100, 1);
  const auto [trueTypeLow, trueTypeHigh] = InkRows(canvas, 190, 400, 200);
  EXPECT_GT(trueTypeLow, 20 + 10);  // the descent: about a fifth of the em, 0.74 of the height
  EXPECT_LT(trueTypeLow, 20 + 25);
  EXPECT_GT(trueTypeHigh, 20 + 50);
  EXPECT_LT(trueTypeHigh, 20 + 100);
}

TEST_F(TrueTypeTextTest, AVectorAndATrueTypeTextOfEqualHeightStandOnTheSameReferencePoint) {
  // Both measure up from the reference point, at the bottom of the
  // descenders: the vector text's box is one line pitch high, the TrueType
  // text's one height.
  DText vector = Text("Hp", VPt(0, 0));
  vector.height = 20;
  vector.lineSpacing = 1;
  const DText trueType = TrueType("Hp", VPt(0, 0));
  const TextCorners v = vector.GetCornerPoints(), t = trueType.GetCornerPoints();
  EXPECT_NEAR(v[0].y, 0, 1e-9);
  EXPECT_NEAR(t[0].y, 0, 1e-9);
  EXPECT_NEAR(v[2].y, 20, 1e-9);
  EXPECT_NEAR(t[2].y, 20, 1e-9);
}

}  // namespace
