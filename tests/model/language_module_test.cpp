/*
 * Tests opening and closing the process-wide language module. The default file name is used
 * without being written to the settings. A configured name without the program name is replaced
 * and written back. A name that contains it is kept even when the file cannot load. The text
 * lookup opens the module on first use.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/ini_file.h"
#include "model/language_module.h"
#include "settings_fixture.h"

namespace {

class LanguageModuleTest : public SettingsTest {
 protected:
  void TearDown() override {
    // Closing before the settings fixture tears down means the next test starts with no module
    // open, which TextsOpenTheModuleOnFirstUse asserts.
    Vexa::CloseLanguageModule();
    SettingsTest::TearDown();
  }

  std::string IntlValue() {
    char buffer[Vexa::IniStringSize];
    // Reads the INTL.dll entry under [Files]; "<missing>" comes back only when nothing was written
    // there.
    return Vexa::IniReadString(buffer, "Files", "INTL.dll", "<missing>");
  }
};

// The program's vexacad.SLV is built beside the test executables.
TEST_F(LanguageModuleTest, OpensTheDefaultModule) {
  Vexa::LanguageModuleResult result = Vexa::OpenLanguageModule();
  EXPECT_EQ(result.state, Vexa::LanguageModuleState::Open);
  EXPECT_EQ(result.fileName, "vexacad.SLV");
  EXPECT_NE(Vexa::LanguageModule(), nullptr);
  EXPECT_EQ(IntlValue(), "<missing>");  // a default is not written
  Vexa::CloseLanguageModule();
  EXPECT_EQ(Vexa::LanguageModule(), nullptr);
}

TEST_F(LanguageModuleTest, AForeignModuleNameRepairsItself) {
  WriteIni("[Files]\r\nINTL.dll=other.dll\r\n");
  Vexa::LanguageModuleResult result = Vexa::OpenLanguageModule();
  EXPECT_EQ(result.state, Vexa::LanguageModuleState::Open);
  EXPECT_EQ(result.fileName, "vexacad.SLV");
  EXPECT_EQ(IntlValue(), "vexacad.SLV");
}

TEST_F(LanguageModuleTest, ANameWithTheProgramNameIsKept) {
  // Both names contain the program name in another case, one under a backslash folder and one
  // under a slash folder, so the match ignores case and folders. The second file does not exist,
  // yet its name is still kept and the module stays unloaded.
  for (const char* name : {"C:\\Lang\\VEXACAD.ENG", "/opt/vexa/VexaCad.missing"}) {
    WriteIni(std::string("[Files]\r\nINTL.dll=") + name + "\r\n");
    Vexa::LanguageModuleResult result = Vexa::OpenLanguageModule();
    EXPECT_EQ(result.fileName, name);
    EXPECT_EQ(result.state, Vexa::LanguageModuleState::NotLoaded) << name;
    EXPECT_EQ(Vexa::LanguageModule(), nullptr);
    EXPECT_EQ(IntlValue(), name);
  }
}

TEST_F(LanguageModuleTest, TextsOpenTheModuleOnFirstUse) {
  ASSERT_EQ(Vexa::LanguageModule(), nullptr);
  // The first call opens the module; the second returns the same handle that LanguageModule now
  // reports.
  EXPECT_NE(Vexa::LanguageModuleForTexts(), nullptr);
  EXPECT_EQ(Vexa::LanguageModuleForTexts(), Vexa::LanguageModule());
}

}  // namespace
