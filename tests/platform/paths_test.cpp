/*
 * Checks how paths held in Windows syntax become host paths: backslashes turn into slashes, a
 * leading "C:" is dropped, and components missing on disk are matched against existing entries
 * without regard to case, with CP1250 names found under their UTF-8 spelling. It also checks that
 * ProgramFolder and ProgramPath name the running test executable, and that GetModuleFileName and
 * _access work on the resolved paths. Each test that touches the disk uses its own TempFolder, so
 * the cases never see each other's files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/win/module.h"
#include "platform/win/paths.h"
#include "tests/common/temp_folder.h"

namespace {

// The folder of a test in Windows syntax: "C:\tmp\vexa-test-ab12cd".
std::string WindowsPath(const std::filesystem::path& path) {
  // The host path is absolute and starts with '/', so putting "C:" in front before the replacement
  // gives a drive-rooted Windows path.
  std::string text = "C:" + path.string();
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

TEST(HostPath, SeparatorsAndDriveLetter) {
  const TempFolder folder;
  const std::string root = folder.Path().string();
  EXPECT_EQ(platform::HostPath(root + "\\a\\b.txt"), root + "/a/b.txt");
  EXPECT_EQ(platform::HostPath(WindowsPath(folder.Path()) + "\\x.ini"), root + "/x.ini");
  // A drive letter with no backslash after it is stripped, and the rest stays relative.
  EXPECT_EQ(platform::HostPath("C:relative\\name"), "relative/name");
  EXPECT_EQ(platform::HostPath(""), "");
}

TEST(HostPath, MissingComponentsAreFoundWithoutRegardToCase) {
  const TempFolder folder;
  // "Načrt.dft" is UTF-8 on disk and CP1250 in the program.
  folder.Write("Risbe/Podmapa/Na\xC4\x8Drt.dft", "");
  folder.Write("Data/x.txt", "");
  // Adding "data" beside "Data" gives two folders that match without regard to case, which the
  // last two cases need.
  std::filesystem::create_directory(folder.Path() / "data");
  const std::string root = folder.Path().string();
  struct Case {
    std::string asHeld;
    std::string expected;
  } cases[] = {
      {root + "/Risbe/Podmapa/Načrt.dft", root + "/Risbe/Podmapa/Na\xC4\x8Drt.dft"},
      {WindowsPath(folder.Path()) + "\\RISBE\\podmapa\\NAČRT.DFT", root + "/Risbe/Podmapa/Na\xC4\x8Drt.dft"},
      {root + "/risbe/PODMAPA/", root + "/Risbe/Podmapa/"},
      {root + "/risbe/nova.ini", root + "/Risbe/nova.ini"},               // a file yet to be created
      {root + "/RISBE/Nova/Mapa/x.ini", root + "/Risbe/Nova/Mapa/x.ini"},  // below a missing folder
      {root + "/data/x.txt", root + "/data/x.txt"},                       // the existing folder wins
      {root + "/DATA/X.TXT", root + "/Data/x.txt"},                       // several matches: first in byte order
  };
  for (const Case& c : cases) EXPECT_EQ(platform::HostPath(c.asHeld), c.expected) << c.asHeld;
}

TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable) {
  const std::string folder = platform::ProgramFolder();
  // This depends on the test binary being named platform_tests.
  EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/platform_tests")) << folder;
  EXPECT_EQ(platform::ProgramPath(), folder + "/platform_tests");
}

TEST(GetModuleFileName, CopiesTheProgramPathCutToTheBuffer) {
  const std::string& path = platform::ProgramPath();
  char buffer[1024];
  // When the path fits, the result is its length, not counting the NUL.
  EXPECT_EQ(GetModuleFileName(nullptr, buffer, sizeof buffer), path.size());
  EXPECT_EQ(std::string(buffer), path);
  char small[5];
  // When the buffer is too small, the result is the buffer size, 5, and the buffer holds four
  // characters and a NUL.
  EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), 5u);
  EXPECT_EQ(std::string(small), path.substr(0, 4));
  // The program's own module handle names the same file.
  EXPECT_EQ(GetModuleFileName(GetModuleHandle(nullptr), buffer, sizeof buffer), path.size());
}

TEST(Access, ChecksTheResolvedPath) {
  const TempFolder folder;
  folder.Write("Bloki/Vrata.BLK", "x");
  const std::string windows = WindowsPath(folder.Path());
  // The lower-case path resolves to Bloki/Vrata.BLK. Mode 0 checks that the file exists, and mode
  // 6 checks read and write access.
  EXPECT_EQ(_access((windows + "\\bloki\\vrata.blk").c_str(), 0), 0);
  EXPECT_EQ(_access((windows + "\\bloki\\vrata.blk").c_str(), 6), 0);
  EXPECT_EQ(_access((windows + "\\bloki\\okno.blk").c_str(), 0), -1);
  EXPECT_EQ(_access(nullptr, 0), -1);
}

}  // namespace
