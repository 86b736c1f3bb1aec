/*
 * Runs the program's start-up against a settings file of the test's own, then checks what start-up
 * loads and what shut-down, or a failed start, releases again. SetUp makes a fresh temporary
 * folder and points the settings module at VEXACAD.INI inside it before any StartUp call. Each
 * test then writes that file, calls app::StartUp and reads the globals that result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/startup.h"
#include "model/catalog/method_catalog.h"
#include "model/ini_file.h"
#include "model/language_module.h"
#include "model/objects/object_descriptors.h"
#include "model/properties/pd_list.h"
#include "model/setup.h"

namespace {

// Start-up against the test's own settings file.
class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the six X's in place, so the string's own buffer is passed; a null result
    // means no folder was made and the test stops there.
    std::string pattern = (std::filesystem::temp_directory_path() / "vexa-startup-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    iniPath_ = (folder_ / "VEXACAD.INI").string();
    Vexa::IniSetFile(iniPath_.c_str());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Binary mode keeps the CRLF line ends exactly as the tests write them.
  void WriteIni(const std::string& text) { std::ofstream(iniPath_, std::ios::binary) << text; }

 private:
  std::filesystem::path folder_;
  std::string iniPath_;
};

TEST_F(StartUpTest, ReadsSettingsOpensTheLanguageModuleAndShutsDown) {
  WriteIni("[Defaults]\r\nTemplate=plan.tpl\r\n");
  app::StartupResult r = app::StartUp();
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_STREQ(Vexa::Template.CStr(), "plan.tpl");
  EXPECT_NE(Vexa::LanguageModule(), nullptr);
  EXPECT_EQ(GroupPDList().Count(), 5);
  EXPECT_NE(MethodCatalog().Find(1002), nullptr);
  ASSERT_NE(DBlockDescriptor(), nullptr);
  EXPECT_NE(DBlockDescriptor()->Properties().Find(349)->Descriptor(), nullptr);
  app::ShutDown();
  EXPECT_EQ(DBlockDescriptor(), nullptr);
  EXPECT_EQ(Vexa::LanguageModule(), nullptr);
  EXPECT_TRUE(Vexa::Template.IsEmpty());
  EXPECT_EQ(GroupPDList().Count(), 0);
  EXPECT_EQ(MethodCatalog().Count(), 0);
}

TEST_F(StartUpTest, AModuleThatCannotBeLoadedEndsStartUpWithAMessage) {
  WriteIni("[Files]\r\nINTL.dll=vexacad.missing\r\n");
  app::StartupResult r = app::StartUp();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "Jezikovnega modula \"vexacad.missing\" ni mogoče naložiti.");
  EXPECT_TRUE(Vexa::Template.IsEmpty());  // what was read is released again
}

}  // namespace
