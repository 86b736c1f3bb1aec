/*
 * Checks the path helpers of a document: a backup path swaps only the last extension of the file
 * name for .bak and leaves dots in folder names alone, and an autosave name uses the .$$$ ending,
 * adding ~n only from the second copy on. Autosave keys replace '=', CR, LF and a leading '[' or
 * ';' with underscores and add " (n)" for later copies. InFolder adds a separator only when the
 * folder lacks one.
 */
#include <gtest/gtest.h>

#include <string>

#include "document/document_file_names.h"

namespace {

TEST(DocumentFileNames, BackupNameCutsOnlyTheFileNamesExtension) {
  struct Case {
    const char* path;
    const char* backup;
  } cases[] = {
      {"C:\\dwg\\plan.DFT", "C:\\dwg\\plan.bak"},
      {"C:\\a.b\\plan", "C:\\a.b\\plan.bak"},
      {"C:\\dwg\\plan.v2.DFT", "C:\\dwg\\plan.v2.bak"},
      {"C:\\dwg\\plan.bak", "C:\\dwg\\plan.bak"},
      {"/home/ana/risbe/plan.DFT", "/home/ana/risbe/plan.bak"},
      {"/home/ana.b/plan", "/home/ana.b/plan.bak"},
      {"plan.DFT", "plan.bak"},
  };
  for (const Case& c : cases) EXPECT_EQ(BackupPathOf(c.path), c.backup) << c.path;
}

TEST(DocumentFileNames, AutoSaveNamesKeepTheEndingAndNumberLaterCopies) {
  struct Case {
    const char* base;
    int n;
    const char* name;
  } cases[] = {
      {"C:\\dwg\\plan.DFT", 1, "C:\\dwg\\plan.$$$"},
      {"C:\\a.b\\plan", 1, "C:\\a.b\\plan.$$$"},
      {"C:\\dwg\\plan.DXF", 2, "C:\\dwg\\plan~2.$$$"},
      {"/home/ana/plan.DFT", 1, "/home/ana/plan.$$$"},
      {"Risba", 1, "Risba.$$$"},
      {"Risba", 3, "Risba~3.$$$"},
  };
  for (const Case& c : cases) EXPECT_EQ(AutoSaveNameOf(c.base, c.n), c.name) << c.base << " " << c.n;
}

TEST(DocumentFileNames, AutoSaveKeysCannotBreakTheSettingsLine) {
  EXPECT_EQ(AutoSaveKeyOf("C:\\dwg\\plan.DFT", 1), "C:\\dwg\\plan.DFT");
  EXPECT_EQ(AutoSaveKeyOf("Risba", 2), "Risba (2)");
  EXPECT_EQ(AutoSaveKeyOf("/x/a=b.DFT", 1), "/x/a_b.DFT");
  EXPECT_EQ(AutoSaveKeyOf("[Defaults]", 1), "_Defaults]");
  EXPECT_EQ(AutoSaveKeyOf(";x\r\ny", 1), "_x__y");
}

TEST(DocumentFileNames, FolderJoin) {
  EXPECT_EQ(InFolder("C:\\dwg\\", "Risba.$$$"), "C:\\dwg\\Risba.$$$");
  EXPECT_EQ(InFolder("/home/ana/", "Risba.$$$"), "/home/ana/Risba.$$$");
  EXPECT_EQ(InFolder("C:\\dwg", "Risba.$$$"), "C:\\dwg\\Risba.$$$");
  // An empty folder yields just the file name, with no separator in front of it.
  EXPECT_EQ(InFolder("", "Risba.$$$"), "Risba.$$$");
  // A path counts as having a folder as soon as it contains a backslash or a slash.
  EXPECT_TRUE(HasFolder("C:\\plan"));
  EXPECT_TRUE(HasFolder("/plan"));
  EXPECT_FALSE(HasFolder("Risba"));
}

}  // namespace
