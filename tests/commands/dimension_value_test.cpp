// The value text of dimensions: one table, in the C locale and again under
// a Slovenian locale, whose decimal comma must not reach the text.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "annotation/dimension/d_dimension.h"
#include "commands/annotation_defaults.h"
#include "commands/dimension_value.h"
#include "model/defaults/dim_info.h"

namespace {

// One row of the table: the value, precision and cut flag given to LinearValueText, the scale as
// numerator and denominator, and the exact text wanted; id names the row in failure messages.
struct Case {
  const char* id;
  double value;
  int precision;
  bool cut;
  double scaleNom, scaleDen;
  std::string want;
};

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Shared by both tests so the same rows are checked under whatever locale is in force when it
// runs.
void RunTable() {
  const std::vector<Case> cases = {
      {"12.5 cut", 12.5, 2, true, 1, 1, "12.5"},
      {"12 cut", 12.0, 2, true, 1, 1, "12"},
      {"100 cut", 100.0, 2, true, 1, 1, "100"},
      {"0 cut", 0.0, 2, true, 1, 1, "0"},
      {"12.5 uncut", 12.5, 2, false, 1, 1, "12.50"},
      {"precision 0 keeps its zeros", 100.0, 0, true, 1, 1, "100"},
      {"scale 1:50", 20.0, 2, true, 1, 50, "1000"},
      {"numerator 0 reads as 1", 20.0, 2, true, 0, 1, "20"},
      {"nan numerator reads as 1", 20.0, 2, true, kNan, 1, "20"},
      {"inf numerator reads as 1", 20.0, 2, true, kInf, 1, "20"},
      {"nan denominator reads as 1", 20.0, 2, true, 1, kNan, "20"},
      {"denominator 0 reads as 1", 20.0, 2, true, 1, 0, "20"},
      {"negative numerator reads as 1", 20.0, 2, true, -2, 1, "20"},
      {"negative denominator reads as 1", 20.0, 2, true, 1, -50, "20"},
  };
  for (const Case& c : cases) {
    Info::DimInfo defaults;
    // Precision is stored as an unsigned char, so table precisions stay within 0..255.
    defaults.precision = static_cast<unsigned char>(c.precision);
    defaults.cut = c.cut ? 1 : 0;
    defaults.scaleNom = c.scaleNom;
    defaults.scaleDen = c.scaleDen;
    // The scale multiplies by denominator over numerator: 20 at 1:50 gives 20 * 50 / 1 = 1000. A
    // numerator or denominator that is zero, negative or not finite reads as 1, so 20 stays "20".
    EXPECT_EQ(LinearValueText(c.value, defaults), c.want) << c.id;
    // The repaired scale stays in the document's defaults.
    EXPECT_TRUE(std::isfinite(defaults.scaleNom) && defaults.scaleNom > 0) << c.id;
    EXPECT_TRUE(std::isfinite(defaults.scaleDen) && defaults.scaleDen > 0) << c.id;
  }
  // Angle text ends in "_G": 90 cut at two decimals gives "90_G", while 22.5 uncut at three gives
  // "22.500_G".
  EXPECT_EQ(FormatAngleValue(90.0, 2, true), "90_G");
  EXPECT_EQ(FormatAngleValue(22.5, 3, false), "22.500_G");

  // 255 decimals of 1e300: 301 digits, the point and the decimals.
  const std::string huge = FormatDimensionValue(1e300, 255, false);
  // 1e300 printed in fixed notation has 301 integer digits, so the point sits at index 301.
  EXPECT_EQ(huge.size(), 301u + 1u + 255u);
  EXPECT_EQ(huge[301], '.');
  const std::string cut = FormatDimensionValue(1e300, 255, true);
  // Cutting may drop decimals but never the integer digits, and the text holds no exponent or
  // comma.
  EXPECT_EQ(cut.find_first_not_of("0123456789."), std::string::npos);
  EXPECT_GE(cut.size(), 301u);
}

TEST(DimensionValue, FormatsInTheCLocale) { RunTable(); }

TEST(DimensionValue, FormatsAlikeUnderASlovenianLocale) {
  // The locale name is copied because a later setlocale call may overwrite the string it returns.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "sl_SI.UTF-8")) GTEST_SKIP() << "locale sl_SI.UTF-8 is not installed (locales-all)";
  // The locale is in force: printf would write a decimal comma.
  char probe[16];
  // Proves the comma locale is really active, so RunTable passing shows the formatter ignores it.
  std::snprintf(probe, sizeof probe, "%.2f", 12.5);
  EXPECT_STREQ(probe, "12,50");
  RunTable();
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(AnnotationDefaults, NonFiniteDefaultsReadAsThoseOfANewInstallation) {
  Info::DimInfo damaged;
  damaged.arrowSize = kNan;
  damaged.extLineOverhang = kInf;
  damaged.offset = -kInf;
  damaged.text.height = kNan;
  damaged.text.lineSpacing = kInf;
  const Info::DimInfo fresh;
  DDimension dimension;
  // A non-finite arrowSize arrives in the dimension as markSize.
  ApplyDimensionDefaults(dimension, damaged, 8);
  EXPECT_EQ(dimension.markSize, fresh.arrowSize);
  EXPECT_EQ(dimension.extLineOverhang, fresh.extLineOverhang);
  EXPECT_EQ(dimension.text.height, fresh.text.height);
  EXPECT_EQ(dimension.text.lineSpacing, fresh.text.lineSpacing);
  EXPECT_EQ(BaselineOffset(damaged), fresh.offset);
}

}  // namespace
