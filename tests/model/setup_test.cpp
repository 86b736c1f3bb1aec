/*
 * Checks that ReadSetup fills the Vexa setup globals from the fixture's settings file and falls
 * back to built-in values for missing or empty entries, and that ReleaseSetup empties them again.
 * Each test writes its file first, with CR LF line ends, and then reads it.
 */
#include <gtest/gtest.h>

#include "model/setup.h"
#include "settings_fixture.h"

namespace {

class SetupTest : public SettingsTest {
 protected:
  // Setup values are globals, so they are released before the folder is removed, and each test
  // starts from empty values.
  void TearDown() override {
    Vexa::ReleaseSetup();
    SettingsTest::TearDown();
  }
};

TEST_F(SetupTest, ReadsEveryValue) {
  WriteIni(
      "[Defaults]\r\nDrawingDir=C:\\Risbe\\\r\nBlocksDir=/home/u/bloki\r\nTemplateDir=predloge\r\n"
      "Template=plan.tpl\r\nInetHomeSite=https://example.org/\r\nAutoSave=10\r\nBackup=2\r\n"
      "[Size]\r\nx=297\r\ny=420,5\r\n[Files]\r\nDATFonts=C:\\Pisave\r\n");
  Vexa::ReadSetup();
  EXPECT_STREQ(Vexa::DrawingDir.CStr(), "C:\\Risbe\\");
  EXPECT_STREQ(Vexa::BlocksDir.CStr(), "/home/u/bloki");
  EXPECT_STREQ(Vexa::TemplateDir.CStr(), "predloge");
  EXPECT_STREQ(Vexa::Template.CStr(), "plan.tpl");
  EXPECT_STREQ(Vexa::InetHomeSite.CStr(), "https://example.org/");
  EXPECT_EQ(Vexa::AutoSave, 10);
  EXPECT_TRUE(Vexa::Backup);  // any non-zero integer
  EXPECT_EQ(Vexa::Paper.x, 297.0);
  // The y size is written with a decimal comma, 420,5, and read as 420.5.
  EXPECT_EQ(Vexa::Paper.y, 420.5);
  EXPECT_STREQ(Vexa::DATFonts.CStr(), "C:\\Pisave");
}

TEST_F(SetupTest, DefaultsForAMissingFile) {
  Vexa::ReadSetup();
  // With no file, folders and fonts stay empty while the template, the home site and the 210 by
  // 297 paper get their defaults.
  EXPECT_TRUE(Vexa::DrawingDir.IsEmpty());
  EXPECT_TRUE(Vexa::BlocksDir.IsEmpty());
  EXPECT_TRUE(Vexa::TemplateDir.IsEmpty());
  EXPECT_STREQ(Vexa::Template.CStr(), "normal.tpl");
  EXPECT_FALSE(Vexa::InetHomeSite.IsEmpty());
  EXPECT_EQ(Vexa::AutoSave, 0);
  EXPECT_FALSE(Vexa::Backup);
  EXPECT_EQ(Vexa::Paper.x, 210.0);
  EXPECT_EQ(Vexa::Paper.y, 297.0);
  EXPECT_TRUE(Vexa::DATFonts.IsEmpty());
  EXPECT_EQ(ReadIni(), "");  // reading writes nothing
}

TEST_F(SetupTest, EmptyTemplateAndHomeSiteGetTheirDefaults) {
  // A key that is present but empty counts as missing for these two.
  WriteIni("[Defaults]\r\nTemplate=\r\nInetHomeSite=\r\n");
  Vexa::ReadSetup();
  EXPECT_STREQ(Vexa::Template.CStr(), "normal.tpl");
  EXPECT_STREQ(Vexa::InetHomeSite.CStr(), "https://www.vexacad.si/");
}

TEST_F(SetupTest, ReleaseEmptiesTheValues) {
  WriteIni("[Defaults]\r\nDrawingDir=risbe\r\nAutoSave=5\r\n");
  Vexa::ReadSetup();
  Vexa::ReleaseSetup();
  EXPECT_TRUE(Vexa::DrawingDir.IsEmpty());
  // Release also empties values that came from defaults.
  EXPECT_TRUE(Vexa::Template.IsEmpty());
  EXPECT_EQ(Vexa::AutoSave, 0);
  EXPECT_EQ(Vexa::Paper.x, 0.0);
}

}  // namespace

namespace {

TEST_F(SetupTest, LongFoldersAreReadWhole) {
  // A folder of 182 characters, 180 letters between two slashes, must come back unshortened.
  const std::string folder = "/" + std::string(180, 'p') + "/";
  WriteIni("[Defaults]\r\nDrawingDir=" + folder + "\r\nBlocksDir=" + folder + "b\r\n");
  Vexa::ReadSetup();
  EXPECT_EQ(std::string(Vexa::DrawingDir.CStr()), folder);
  EXPECT_EQ(std::string(Vexa::BlocksDir.CStr()), folder + "b");
}

}  // namespace
