/*
 * Checks conversion of library file paths between absolute form and a form relative to the folder
 * of a base file, for both drive-letter backslash paths and slash paths. Drive letters compare
 * without case while folder names keep theirs. A different drive, or a slash path sharing no
 * folder, stays absolute, and a path sharing only the root becomes root-relative. The last test
 * runs each conversion into the other and expects the starting path back.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/library_path.h"

namespace {

struct PathCase {
  const char* path;
  const char* base;
  const char* expected;
};

// Wraps the out-parameter call so cases compare as std::string; the base names a file, and its
// folder is what the path is made relative to.
std::string Relative(const char* path, const char* base) {
  Vexa::String out;
  MakeRelativePath(path, base, out);
  return out.CStr();
}

std::string Absolute(const char* path, const char* base) {
  Vexa::String out;
  MakeAbsolutePath(path, base, out);
  return out.CStr();
}

}  // namespace

TEST(LibraryPath, RelativeToTheBaseFilesFolder) {
  // The Bl and Blokix cases show folders match whole, not by text prefix: from C:\Risbe\Bloki both
  // go up one level. The RISBE case shows only the drive letter ignores case, so differing folder
  // case falls back to the root-relative form.
  const PathCase cases[] = {
      {R"(C:\Risbe\Bloki\a.dft)", R"(C:\Risbe\x.dft)", R"(Bloki\a.dft)"},
      {R"(C:\Risbe\Bloki\a.dft)", R"(C:\Risbe\Druge\x.dft)", R"(..\Bloki\a.dft)"},
      {R"(C:\Risbe\Bloki\a.dft)", R"(D:\x.dft)", R"(C:\Risbe\Bloki\a.dft)"},
      {R"(C:\Risbe\a.dft)", R"(c:\Risbe\x.dft)", "a.dft"},
      {R"(C:\Risbe\a.dft)", R"(C:\Risbe\Druge\Tretje\x.dft)", R"(..\..\a.dft)"},
      {R"(C:\Risbe\Bl\a.dft)", R"(C:\Risbe\Bloki\x.dft)", R"(..\Bl\a.dft)"},
      {R"(C:\Risbe\Blokix\a.dft)", R"(C:\Risbe\Bloki\x.dft)", R"(..\Blokix\a.dft)"},
      {R"(C:\Bloki\a.dft)", R"(C:\Risbe\x.dft)", R"(\Bloki\a.dft)"},        // only the root shared
      {R"(C:\RISBE\Bloki\a.dft)", R"(C:\Risbe\x.dft)", R"(\RISBE\Bloki\a.dft)"},  // folders keep case
      {"/home/ana/risbe/bloki/a.dft", "/home/ana/risbe/x.dft", "bloki/a.dft"},
      {"/home/ana/risbe/bloki/a.dft", "/home/ana/risbe/druge/x.dft", "../bloki/a.dft"},
      {"/opt/bloki/a.dft", "/home/ana/x.dft", "/opt/bloki/a.dft"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(Relative(c.path, c.base), c.expected) << c.path << " to " << c.base;
}

TEST(LibraryPath, AbsoluteFromTheBaseFilesFolder) {
  // Relative parts resolve against the base file's folder. A leading backslash takes the base's
  // drive, so \Bloki\a.dft from C:\Risbe\Druge gives C:\Bloki\a.dft. Surplus .. steps stop at the
  // root rather than failing.
  const PathCase cases[] = {
      {R"(..\Bloki\a.dft)", R"(C:\Risbe\Druge\x.dft)", R"(C:\Risbe\Bloki\a.dft)"},
      {R"(\Bloki\a.dft)", R"(C:\Risbe\Druge\x.dft)", R"(C:\Bloki\a.dft)"},
      {R"(D:\Bloki\a.dft)", R"(C:\Risbe\x.dft)", R"(D:\Bloki\a.dft)"},
      {"a.dft", R"(C:\Risbe\x.dft)", R"(C:\Risbe\a.dft)"},
      {R"(Bloki\a.dft)", R"(C:\Risbe\x.dft)", R"(C:\Risbe\Bloki\a.dft)"},
      {R"(..\..\..\..\a.dft)", R"(C:\Risbe\Druge\x.dft)", R"(C:\a.dft)"},  // stops at the root
      {"../bloki/a.dft", "/home/ana/risbe/druge/x.dft", "/home/ana/risbe/bloki/a.dft"},
      {"/opt/bloki/a.dft", "/home/ana/x.dft", "/opt/bloki/a.dft"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(Absolute(c.path, c.base), c.expected) << c.path << " from " << c.base;
}

TEST(LibraryPath, RelativeThenAbsoluteGivesThePathBack) {
  // The expected field is unused here: each path must come back unchanged from the round trip,
  // including the root-relative and slash cases.
  const PathCase cases[] = {
      {R"(C:\Risbe\Bloki\a.dft)", R"(C:\Risbe\Druge\Tretje\x.dft)", nullptr},
      {R"(C:\Bloki\a.dft)", R"(C:\Risbe\x.dft)", nullptr},
      {"/home/ana/bloki/a.dft", "/home/ana/risbe/druge/x.dft", nullptr},
  };
  for (const PathCase& c : cases) EXPECT_EQ(Absolute(Relative(c.path, c.base).c_str(), c.base), c.path) << c.path;
}
