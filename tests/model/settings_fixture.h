#pragma once
// A temporary folder holding the test's own VEXACAD.INI, made the program's
// settings file for the test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/ini_file.h"

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexa-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    iniPath_ = (folder_ / "VEXACAD.INI").string();
    Vexa::IniSetFile(iniPath_.c_str());
  }

  void TearDown() override { std::filesystem::remove_all(folder_); }

  // INI text as CP1250 bytes, lines ending in CR LF as the program writes them.
  void WriteIni(const std::string& text) {
    std::ofstream file(iniPath_, std::ios::binary);
    file << text;
  }

  std::string ReadIni() const {
    std::ifstream file(iniPath_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::string iniPath_;
};
