/*
 * Gives each test a drawing window from DrawingViewTest, a new temporary folder whose settings
 * file the ini layer is pointed at, a recorder for message-box texts, and a settings form bound to
 * the view and loaded from the drawing. TearDown undoes these in reverse order. Ini and WriteIni
 * read and replace the whole file byte for byte.
 */
#pragma once
// The settings form on a drawing window, with its own settings file in a
// temporary folder; message boxes are recorded.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "dialogs/settings_form.h"
#include "model/ini_file.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/shell/drawing_view_fixture.h"

namespace settings_test {

using dialogs_test::RecordedBoxes;

class SettingsForm : public view_test::DrawingViewTest {
 protected:
  void SetUp() override {
    DrawingViewTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "vexa-settings-form-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so pattern names the created folder afterwards; a null
    // return stops the setup.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    iniPath = (folder / "VEXACAD.INI").string();
    Vexa::IniSetFile(iniPath.c_str());
    previous_ = platform::SetMessageBoxResponder(&boxes);
    Open();
    form = std::make_unique<TSettingsFrm>(nullptr);
    form->SetView(view.get());
    form->LoadFromDrawing();
  }
  void TearDown() override {
    // The form goes before the responder is restored and before the base fixture closes the
    // drawing it points at.
    form.reset();
    platform::SetMessageBoxResponder(previous_);
    DrawingViewTest::TearDown();
    std::filesystem::remove_all(folder);
  }
  std::string Ini() const {
    std::ifstream file(iniPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  void WriteIni(const std::string& text) {
    std::ofstream file(iniPath, std::ios::binary);
    file << text;
  }

  std::filesystem::path folder;
  std::string iniPath;
  RecordedBoxes boxes;
  std::unique_ptr<TSettingsFrm> form;

 private:
  platform::MessageBoxResponder* previous_ = nullptr;
};

}  // namespace settings_test
