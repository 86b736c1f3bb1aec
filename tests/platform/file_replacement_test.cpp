/*
 * Tests FileReplacement, which takes a file's new content in a temporary file in the target's
 * folder and moves it over the target only on Commit, optionally keeping the old file as a backup.
 * It also tests a document's WriteFile and TFileDocument's Open. Dropping an uncommitted
 * replacement leaves the target and folder as they were. Commit keeps the existing file's
 * permissions and resolves a Windows-style path onto the existing file without regard to case. It
 * makes no backup when there was no old file. Program paths are mapped with HostPath before the C
 * library sees them.
 */
#include "platform/win/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

#include "doc_fixture.h"
#include "tests/common/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Writes text to a program path.
bool WriteText(const std::string& path, std::string_view text) {
  // fopen needs the host form of the path; the temporary path from FileReplacement is a program
  // path.
  std::FILE* file = std::fopen(platform::HostPath(path).c_str(), "wb");
  if (!file) return false;
  // fclose runs even after a short write, and both it and the write must succeed for a true
  // result.
  const bool complete = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && complete;
}

size_t EntriesIn(const fs::path& folder) {
  // Counts what remains in the folder, which shows that no temporary or backup was left behind.
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(FileReplacement, TargetChangesOnlyOnCommit) {
  TempFolder folder;
  const fs::path target = folder.Write("plan.dft", "old");
  {
    platform::FileReplacement replacement(target.string());
    ASSERT_TRUE(replacement.IsReady());
    // The temporary is created in the target's own folder.
    EXPECT_EQ(fs::path(platform::HostPath(replacement.TempPath())).parent_path(), folder.Path());
    ASSERT_TRUE(WriteText(replacement.TempPath(), "half"));
  }  // not committed: a failed write
  // Destroying an uncommitted replacement discards the temporary: the target keeps "old" and is
  // the folder's only entry.
  EXPECT_EQ(TempFolder::Read(target), "old");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);

  platform::FileReplacement replacement(target.string());
  ASSERT_TRUE(WriteText(replacement.TempPath(), "new"));
  // Writing the temporary alone leaves the target untouched.
  EXPECT_EQ(TempFolder::Read(target), "old");
  ASSERT_TRUE(replacement.Commit());
  EXPECT_EQ(TempFolder::Read(target), "new");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(FileReplacement, OldFileBecomesTheBackupOnlyWithTheNewOne) {
  TempFolder folder;
  const fs::path target = folder.Write("plan.dft", "old");
  folder.Write("plan.bak", "older");
  platform::FileReplacement replacement(target.string());
  ASSERT_TRUE(WriteText(replacement.TempPath(), "new"));
  // The existing plan.bak is overwritten by the old target, so its earlier content is lost.
  ASSERT_TRUE(replacement.Commit((folder.Path() / "plan.bak").string().c_str()));
  EXPECT_EQ(TempFolder::Read(target), "new");
  EXPECT_EQ(TempFolder::Read(folder.Path() / "plan.bak"), "old");
}

TEST(FileReplacement, ADocumentNamedLikeItsBackupIsKept) {
  TempFolder folder;
  const fs::path target = folder.Write("plan.bak", "old");
  platform::FileReplacement replacement(target.string());
  ASSERT_TRUE(WriteText(replacement.TempPath(), "new"));
  // When the backup path names the target itself, Commit just replaces the file and leaves one
  // entry.
  ASSERT_TRUE(replacement.Commit(target.string().c_str()));
  EXPECT_EQ(TempFolder::Read(target), "new");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(FileReplacement, NewFileNeedsNoBackupAndExistingKeepsItsPermissions) {
  TempFolder folder;
  const fs::path fresh = folder.Path() / "fresh.dft";
  {
    platform::FileReplacement replacement(fresh.string());
    ASSERT_TRUE(WriteText(replacement.TempPath(), "x"));
    // With no old file to keep, Commit succeeds and creates no backup.
    ASSERT_TRUE(replacement.Commit((folder.Path() / "fresh.bak").string().c_str()));
  }
  EXPECT_EQ(TempFolder::Read(fresh), "x");
  EXPECT_FALSE(fs::exists(folder.Path() / "fresh.bak"));

  const fs::path shared = folder.Write("shared.dft", "old");
  // 0640 is set explicitly so that the check below shows the mode was carried over to the new
  // file.
  ASSERT_EQ(chmod(shared.c_str(), 0640), 0);
  platform::FileReplacement replacement(shared.string());
  ASSERT_TRUE(WriteText(replacement.TempPath(), "new"));
  ASSERT_TRUE(replacement.Commit());
  struct stat info;
  ASSERT_EQ(stat(shared.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(FileReplacement, WindowsPathInAnotherCaseReplacesTheExistingFile) {
  TempFolder folder;
  const fs::path target = folder.Write("Risbe/Plan.DFT", "old");
  // A drive letter, backslashes and different letter case all name the existing Risbe/Plan.DFT;
  // the replacement must overwrite it, leaving one file in the folder.
  const std::string windowsPath = "C:" + (folder.Path() / "RISBE" / "plan.dft").string();
  std::string backslashed = windowsPath;
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  platform::FileReplacement replacement(backslashed);
  ASSERT_TRUE(WriteText(replacement.TempPath(), "new"));
  ASSERT_TRUE(replacement.Commit());
  EXPECT_EQ(TempFolder::Read(target), "new");
  EXPECT_EQ(EntriesIn(folder.Path() / "Risbe"), 1u);
}

TEST(FileReplacement, MissingFolderIsNotReady) {
  TempFolder folder;
  platform::FileReplacement replacement((folder.Path() / "none" / "plan.dft").string());
  // No temporary can be made in a missing folder, so the replacement is not ready and Commit
  // fails.
  EXPECT_FALSE(replacement.IsReady());
  EXPECT_FALSE(replacement.Commit());
}

TEST(FileDocument, WriteFileLeavesTheOldFileWhenTheWriterFailsOrThrows) {
  TempFolder folder;
  const fs::path target = folder.Write("note.not", "old");
  doc_test::NoteDoc doc(nullptr);
  // A document without a path fails to write, even with a writer that would succeed.
  EXPECT_FALSE(doc.WriteFile([](const char*) { return true; }));  // no path yet
  doc.SetDocPath(target.string().c_str());

  // A writer that returns false and a writer that throws both leave the target at "old" with no
  // temporary behind. The exception reaches the caller.
  EXPECT_FALSE(doc.WriteFile([](const char* path) { return WriteText(path, "half") && false; }));
  EXPECT_THROW(doc.WriteFile([](const char* path) -> bool {
    WriteText(path, "half");
    throw std::runtime_error("disk full");
  }),
               std::runtime_error);
  EXPECT_EQ(TempFolder::Read(target), "old");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);

  // The writer gets the temporary's path. On success, with a backup path given, the old content
  // moves to note.bak.
  EXPECT_TRUE(doc.WriteFile([](const char* path) { return WriteText(path, "new"); },
                            (folder.Path() / "note.bak").string().c_str()));
  EXPECT_EQ(TempFolder::Read(target), "new");
  EXPECT_EQ(TempFolder::Read(folder.Path() / "note.bak"), "old");
}

TEST(FileDocument, OpenChecksTheFileForTheMode) {
  TempFolder folder;
  const fs::path existing = folder.Write("a.not", "x");
  const std::string missing = (folder.Path() / "b.not").string();
  struct Case {
    std::string path;
    int mode;
    bool opens;
  } cases[] = {
      {existing.string(), owl::ofRead, true},
      {missing, owl::ofRead, false},
      {missing, owl::ofWrite, true},
      {missing, owl::ofWrite | owl::ofNoCreate, false},
      {(folder.Path() / "none" / "c.not").string(), owl::ofWrite, false},
  };
  for (const Case& c : cases) {
    owl::TFileDocument doc;
    // Read needs an existing file. Write may create one unless ofNoCreate is set, but never in a
    // missing folder. The path is kept whether or not Open succeeds.
    EXPECT_EQ(doc.Open(c.mode, c.path.c_str()), c.opens) << c.path << " " << c.mode;
    EXPECT_EQ(doc.IsOpen(), c.opens) << c.path;
    EXPECT_STREQ(doc.GetDocPath(), c.path.c_str());
    doc.Close();
    EXPECT_FALSE(doc.IsOpen());
  }
  owl::TFileDocument untitled;
  // A document without a path neither opens nor exists.
  EXPECT_FALSE(untitled.Open(owl::ofRead));
  EXPECT_FALSE(untitled.FileExists());
}

}  // namespace
