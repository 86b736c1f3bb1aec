/*
 * Tests the ini-file helpers on files written through the SettingsTest fixture. It covers integer
 * and double parsing, defaults for missing keys, how values are formatted on write, truncation of
 * long values, and where a bare file name resolves. The Int, Long and Get readers are checked to
 * agree on every input, and Get and Put must round-trip like the plain reads and writes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/ini_file.h"
#include "settings_fixture.h"

namespace {

using IniFileTest = SettingsTest;

TEST_F(IniFileTest, IntegersReadWithBasePrefixes) {
  struct Case {
    const char* text;
    long expected;
  };
  // Parsing stops at the first character that is invalid for the base: "08" reads the leading 0 as
  // octal and stops at 8, giving 0; "12abc" gives 12; text with no digits gives 0 rather than the
  // default 77.
  const Case cases[] = {
      {"0x1F", 31},  {"0X1f", 31},  {"010", 8},   {"08", 0},     {"09", 0},
      {"12abc", 12}, {"abc", 0},    {"", 0},      {"-5", -5},    {"0x0100FFFF", 0x0100FFFF},
      // Values beyond 32 bits read as the nearest 32-bit limit, as the
      // files were written with 32-bit numbers.
      {"0xFFFFFFFF", 0x7FFFFFFF}, {"-99999999999", -0x7FFFFFFF - 1},
  };
  for (const Case& c : cases) {
    WriteIni(std::string("[Test]\r\nvalue=") + c.text + "\r\n");
    // All three readers must give the same result for each text.
    EXPECT_EQ(Vexa::IniReadInt("Test", "value", 77), c.expected) << c.text;
    EXPECT_EQ(Vexa::IniReadLong("Test", "value", 77), c.expected) << c.text;
    EXPECT_EQ(Vexa::IniGetInt("Test", "value", 77), c.expected) << c.text;
  }
}

TEST_F(IniFileTest, MissingKeysGiveTheDefaults) {
  WriteIni("[Test]\r\nother=1\r\n");
  EXPECT_EQ(Vexa::IniReadInt("Test", "value", -3), -3);
  EXPECT_EQ(Vexa::IniReadLong("Test", "value", 0x123456), 0x123456);
  EXPECT_EQ(Vexa::IniReadDouble("Test", "value", 210.0), 210.0);
  // The default goes through its "%lf" text: six decimals.
  EXPECT_EQ(Vexa::IniReadDouble("Test", "value", 0.1234567), 0.123457);
  EXPECT_STREQ(Vexa::IniReadStringCopy("Test", "value").get(), "");
  EXPECT_STREQ(Vexa::IniReadStringCopyDefault(nullptr, "Test", "value", "dflt").get(), "dflt");
  char buffer[Vexa::IniStringSize];
  // Returns the buffer it was given, filled with the default because the section is missing.
  EXPECT_EQ(Vexa::IniReadString(buffer, "Missing", "value", "x"), buffer);
  EXPECT_STREQ(buffer, "x");
}

TEST_F(IniFileTest, DoublesAcceptADecimalComma) {
  struct Case {
    const char* text;
    double expected;
  };
  // A present but unparsable value gives 0.0, not the default 1.0; text after the number is
  // ignored.
  const Case cases[] = {{"2,5", 2.5}, {"2.5", 2.5}, {"-1,25e2", -125.0}, {"3.5mm", 3.5}, {"mm", 0.0}};
  for (const Case& c : cases) {
    WriteIni(std::string("[Size]\r\nx=") + c.text + "\r\n");
    EXPECT_EQ(Vexa::IniReadDouble("Size", "x", 1.0), c.expected) << c.text;
  }
}

TEST_F(IniFileTest, ParseDecimalReplacesCommasInPlace) {
  // The argument is changed in place: commas become points before parsing.
  char text[] = "1,5";
  EXPECT_EQ(Vexa::ParseDecimal(text), 1.5);
  EXPECT_STREQ(text, "1.5");
}

TEST_F(IniFileTest, WritesKeepSixSignificantDigits) {
  // 210.123456 is stored as "210.123", six significant digits, so reading it back loses the rest.
  EXPECT_TRUE(Vexa::IniWriteDouble("Size", "x", 210.123456));
  EXPECT_TRUE(Vexa::IniWriteDouble("Size", "y", 0.5));
  EXPECT_TRUE(Vexa::IniWriteInt("Defaults", "AutoSave", -15));
  char buffer[Vexa::IniStringSize];
  EXPECT_STREQ(Vexa::IniReadString(buffer, "Size", "x", ""), "210.123");
  EXPECT_STREQ(Vexa::IniReadString(buffer, "Size", "y", ""), "0.5");
  EXPECT_STREQ(Vexa::IniReadString(buffer, "Defaults", "AutoSave", ""), "-15");
  EXPECT_EQ(Vexa::IniReadDouble("Size", "x", 0), 210.123);
}

TEST_F(IniFileTest, GetAndPutAreTheSameReadsAndWrites) {
  EXPECT_TRUE(Vexa::IniPutInt("Grid", "step", 0x20));
  // Non-ASCII bytes must come back unchanged through every reader.
  EXPECT_TRUE(Vexa::IniPutString("Grid", "name", "Mreža"));
  char buffer[Vexa::IniStringSize];
  EXPECT_EQ(Vexa::IniGetInt("Grid", "step", 0), 32);
  EXPECT_STREQ(Vexa::IniGetString(buffer, "Grid", "name", ""), "Mreža");
  EXPECT_STREQ(Vexa::IniReadStringCopy("Grid", "name").get(), "Mreža");
}

TEST_F(IniFileTest, LongValuesAreCutToTheirBuffers) {
  std::string longText(150, 'a');
  // 48 zeros then "17": cut to 49 characters it reads as octal 01, not 017.
  std::string longNumber = std::string(48, '0') + "17";
  // "0." and 47 zeros then "95": cut to 49 characters it reads as 0.
  std::string longDouble = "0." + std::string(47, '0') + "95";
  WriteIni("[Test]\r\ntext=" + longText + "\r\nnumber=" + longNumber + "\r\ndouble=" + longDouble + "\r\n");
  // Both string readers cut the 150-character value to 99 characters.
  EXPECT_EQ(std::strlen(Vexa::IniReadStringCopy("Test", "text").get()), 99u);
  char buffer[Vexa::IniStringSize];
  EXPECT_EQ(std::strlen(Vexa::IniReadString(buffer, "Test", "text", "")), 99u);
  EXPECT_EQ(Vexa::IniReadInt("Test", "number", 5), 1);
  EXPECT_EQ(Vexa::IniReadDouble("Test", "double", 5), 0.0);
}

TEST_F(IniFileTest, BareNameIsTakenInTheProgramFolder) {
  Vexa::IniSetFile("VEXACAD.INI");
  std::string path = Vexa::IniFile();
  // A name without a folder resolves next to the running executable, found through /proc/self/exe.
  EXPECT_EQ(path, (std::filesystem::canonical("/proc/self/exe").parent_path() / "VEXACAD.INI").string());
}

TEST_F(IniFileTest, AWriteThatCannotBeDoneReportsFalse) {
  // The folder does not exist, so the write cannot happen and must return false.
  std::string path = (Folder() / "missing-folder" / "VEXACAD.INI").string();
  Vexa::IniSetFile(path.c_str());
  EXPECT_FALSE(Vexa::IniWriteInt("Test", "value", 1));
}

}  // namespace
