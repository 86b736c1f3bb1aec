/*
 * Checks the platform C-locale helpers on a thread switched to a Slovenian locale that uses a
 * decimal comma. FormatC, ScanC and StrtodC must use a point whatever the thread's locale is, and
 * CLocaleScope must put the thread in the C locale only while it lasts. SetUp skips every test
 * when the locale is missing and first asserts that snprintf really writes a comma.
 */
#include "platform/win/c_locale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The calling thread in a decimal-comma locale, as the toolkit or a library
// may set it for the process.
class CommaLocale : public testing::Test {
 protected:
  void SetUp() override {
    comma_ = newlocale(LC_ALL_MASK, "sl_SI.UTF-8", static_cast<locale_t>(0));
    if (!comma_) GTEST_SKIP() << "sl_SI.UTF-8 is not installed";
    // uselocale changes only this thread; the locale it returns is kept so TearDown can restore
    // it.
    previous_ = uselocale(comma_);
    char text[16];
    std::snprintf(text, sizeof text, "%g", 2.5);
    ASSERT_STREQ(text, "2,5");
  }
  void TearDown() override {
    // When SetUp skipped the test, comma_ is still null and nothing was switched.
    if (!comma_) return;
    uselocale(previous_);
    freelocale(comma_);
  }

 private:
  locale_t comma_ = static_cast<locale_t>(0);
  locale_t previous_ = static_cast<locale_t>(0);
};

TEST_F(CommaLocale, NumbersAreWrittenAndReadWithAPoint) {
  char text[64];
  EXPECT_EQ(platform::FormatC(text, sizeof text, "(%6.2f,%lg) %d", 72.144, -0.5, 7), 15);
  EXPECT_STREQ(text, "( 72.14,-0.5) 7");

  double x = 0, y = 0;
  EXPECT_EQ(platform::ScanC("(10.5,20)", "(%lf,%lf)", &x, &y), 2);
  EXPECT_EQ(x, 10.5);
  EXPECT_EQ(y, 20);
  // A comma ends a number: it is no decimal separator.
  EXPECT_EQ(platform::ScanC("(10,5,20)", "(%lf,%lf)", &x, &y), 2);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 5);

  const char* number = "210.5mm";
  char* end = nullptr;
  EXPECT_EQ(platform::StrtodC(number, &end), 210.5);
  EXPECT_EQ(std::string(end), "mm");
  EXPECT_EQ(platform::StrtodC("2,5"), 2);
}

TEST_F(CommaLocale, TheThreadsLocaleComesBack) {
  {
    platform::CLocaleScope scope;
    char text[16];
    std::snprintf(text, sizeof text, "%g", 2.5);
    EXPECT_STREQ(text, "2.5");
  }
  char text[16];
  // FormatC must leave the thread's locale alone: the snprintf after it still writes a comma.
  platform::FormatC(text, sizeof text, "%g", 2.5);
  std::snprintf(text, sizeof text, "%g", 2.5);
  EXPECT_STREQ(text, "2,5");
}

}  // namespace
