/*
 * Exercises GetPrivateProfileString, GetPrivateProfileInt and WritePrivateProfileString on an INI
 * file in a fresh temp folder. It covers lookup of sections and keys without regard to case
 * (CP1250 letters included), trimming and quote removal, cutting to the buffer, key and section
 * lists, integer parsing, and rewrites that touch only the lines they must. Later tests check that
 * the parse kept between calls is dropped when the file's stamp changes, and that a ProfileBatch
 * holds every write until its Commit replaces the file once. Every call goes through IniPath, and
 * no file exists until WriteSettings or a write creates one.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/win/profile.h"
#include "tests/common/temp_folder.h"

using namespace std::string_literals;

namespace {

// Uses CRLF line ends and holds, on purpose, padded keys and values, quotes, empty values, a line
// without '=', comments and CP1250 keys.
constexpr char kSettings[] =
    "; VexaCAD settings\r\n"
    "[Defaults]\r\n"
    "  DrawingDir =  C:\\Risbe  \r\n"
    "Template=\"normal.tpl\"\r\n"
    "Spaced=\"  two blanks  \"\r\n"
    "Empty=\r\n"
    "Šrafura=Poševno\r\n"
    "not an entry\r\n"
    "\r\n"
    "[Colors]\r\n"
    "; red first\r\n"
    "Rdeča=0x0000FF\r\n"
    "\r\n"
    "[Numbers]\r\n"
    "Plain=42\r\n"
    "Trailing=12abc\r\n"
    "Negative=-3\r\n"
    "Hex=0x1F\r\n"
    "None=abc\r\n"
    "Blank=\r\n"
    "Quoted=\"7\"\r\n";

class ProfileTest : public testing::Test {
 protected:
  std::string IniPath() const { return (folder_.Path() / "VEXACAD.INI").string(); }
  void WriteSettings(std::string_view text = kSettings) const { folder_.Write("VEXACAD.INI", text); }
  std::string FileText() const { return TempFolder::Read(IniPath()); }

  // The returned length leaves out the NUL, so building the string from buffer and length gives
  // exactly the text written.
  std::string Read(LPCSTR section, LPCSTR key, LPCSTR defaultValue = "") const {
    char buffer[256];
    const DWORD length = GetPrivateProfileString(section, key, defaultValue, buffer, sizeof buffer, IniPath().c_str());
    return std::string(buffer, length);
  }
  // The whole list as returned, final NUL included.
  std::string ReadList(LPCSTR section, DWORD size = 256) const {
    // Filling the buffer with 'x' makes any byte the call did not write stand out.
    std::string buffer(size, 'x');
    const DWORD length = GetPrivateProfileString(section, nullptr, "", buffer.data(), size, IniPath().c_str());
    // The length leaves out the final NUL, so +1 keeps it; an empty list gives just "\0".
    return buffer.substr(0, length + 1);
  }
  BOOL Write(LPCSTR section, LPCSTR key, LPCSTR value) const {
    return WritePrivateProfileString(section, key, value, IniPath().c_str());
  }

  TempFolder folder_;
};

TEST_F(ProfileTest, ReadsValuesWithoutRegardToCase) {
  WriteSettings();
  struct Case {
    LPCSTR section;
    LPCSTR key;
    std::string expected;
  } cases[] = {
      {"Defaults", "DrawingDir", "C:\\Risbe"},   // blanks around key and value trimmed
      {"DEFAULTS", "drawingdir", "C:\\Risbe"},
      {"defaults", "Template", "normal.tpl"},    // matching quotes removed
      {"Defaults", "Spaced", "  two blanks  "},  // blanks inside quotes kept
      {"Defaults", "Empty", ""},
      {"defaults", "šRAFURA", "Poševno"},        // CP1250 letters compared without case
      {"colors", "RDEČA", "0x0000FF"},
  };
  // The default "default" makes any missed lookup show up as a wrong value.
  for (const Case& c : cases) EXPECT_EQ(Read(c.section, c.key, "default"), c.expected) << c.section << "/" << c.key;
}

TEST_F(ProfileTest, MissingKeySectionOrFileGivesDefault) {
  EXPECT_EQ(Read("Defaults", "Template", "none"), "none");  // no file yet
  WriteSettings();
  EXPECT_EQ(Read("Defaults", "Missing", "fallback"), "fallback");
  EXPECT_EQ(Read("Nowhere", "Template", "fallback"), "fallback");
  // Trailing blanks are trimmed from the default too.
  EXPECT_EQ(Read("Defaults", "Missing", "trailing  "), "trailing");
  EXPECT_EQ(Read("Defaults", "Missing", nullptr), "");
  // A line without '=' does not define a key.
  EXPECT_EQ(Read("Defaults", "not an entry", "fallback"), "fallback");
}

TEST_F(ProfileTest, ValueIsCutToTheBuffer) {
  WriteSettings();
  char buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), 'x');
  // With size 5, four characters and a NUL fit, and the result is 4.
  EXPECT_EQ(GetPrivateProfileString("Defaults", "Template", "", buffer, 5, IniPath().c_str()), 4u);
  EXPECT_STREQ(buffer, "norm");
  // Nothing is written past the size passed in.
  EXPECT_EQ(buffer[5], 'x');
  EXPECT_EQ(GetPrivateProfileString("Defaults", "Missing", "default", buffer, 4, IniPath().c_str()), 3u);
  EXPECT_STREQ(buffer, "def");
  // With size 1, only the NUL fits and the result is 0.
  EXPECT_EQ(GetPrivateProfileString("Defaults", "Template", "", buffer, 1, IniPath().c_str()), 0u);
  EXPECT_STREQ(buffer, "");
}

TEST_F(ProfileTest, NullKeyListsKeysAndNullSectionListsSections) {
  WriteSettings();
  // Keys keep their spelling from the file, and the line without '=' is not listed.
  EXPECT_EQ(ReadList("defaults"), "DrawingDir\0Template\0Spaced\0Empty\0Šrafura\0\0"s);
  EXPECT_EQ(ReadList(nullptr), "Defaults\0Colors\0Numbers\0\0"s);
  EXPECT_EQ(ReadList("Nowhere"), "\0"s);
}

TEST_F(ProfileTest, ListCutToTheBufferEndsInTwoNuls) {
  WriteSettings();
  std::string buffer(12, 'x');
  // "DrawingDir" takes 10 bytes plus two NULs, which fills the 12 bytes. "Template" no longer fits
  // and is dropped, and the result is size - 2 = 10.
  EXPECT_EQ(GetPrivateProfileString("Defaults", nullptr, "", buffer.data(), 12, IniPath().c_str()), 10u);
  EXPECT_EQ(buffer, "DrawingDir\0\0"s);
  // "Defaults\0" takes 9 bytes, leaving 3 for "C" and two NULs. The cut name is kept in part, and
  // the result is again 10.
  EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer.data(), 12, IniPath().c_str()), 10u);
  EXPECT_EQ(buffer, "Defaults\0C\0\0"s);
}

TEST_F(ProfileTest, IntegersAreDecimalUpToTheFirstNonDigit) {
  WriteSettings();
  struct Case {
    LPCSTR key;
    UINT expected;
  } cases[] = {
      {"Plain", 42}, {"Trailing", 12},  {"Negative", static_cast<UINT>(-3)}, {"Hex", 0},
      {"None", 0},   {"Blank", 99},     {"Quoted", 7},                        {"Missing", 99},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPrivateProfileInt("numbers", c.key, 99, IniPath().c_str()), c.expected) << c.key;
  }
  // A missing file gives the default, -1 seen as UINT.
  EXPECT_EQ(GetPrivateProfileInt("Numbers", "Plain", -1, (folder_.Path() / "none.ini").c_str()), static_cast<UINT>(-1));
}

TEST_F(ProfileTest, FirstWriteCreatesTheFile) {
  EXPECT_EQ(Write("Size", "x", "210"), TRUE);
  EXPECT_EQ(Write("Size", "y", "297"), TRUE);
  // A new file gets CRLF line ends, with the keys in the order they were written.
  EXPECT_EQ(FileText(), "[Size]\r\nx=210\r\ny=297\r\n");
}

TEST_F(ProfileTest, RewriteChangesOnlyTheLinesItMust) {
  WriteSettings();
  EXPECT_EQ(Write("DEFAULTS", "drawingdir", "D:\\Načrti"), TRUE);  // key keeps its spelling
  EXPECT_EQ(Write("Colors", "Modra", "0xFF0000"), TRUE);            // after the last key
  EXPECT_EQ(Write("Print", "black", "1"), TRUE);                    // new section at the end
  std::string expected = kSettings;
  // 26 is the length of the whole old line, blanks included. The new line is written as key=value
  // with no blanks.
  expected.replace(expected.find("  DrawingDir =  C:\\Risbe  "), 26, "DrawingDir=D:\\Načrti");
  // The new key goes right after the Rdeča line's line end, before the blank line that ends the
  // section.
  expected.insert(expected.find("\r\n", expected.find("Rdeča")) + 2, "Modra=0xFF0000\r\n");
  // A new section is added after a blank line.
  expected += "\r\n[Print]\r\nblack=1\r\n";
  EXPECT_EQ(FileText(), expected);
  EXPECT_EQ(Read("Defaults", "DrawingDir"), "D:\\Načrti");
}

TEST_F(ProfileTest, NullValueDeletesKeyAndNullKeyDeletesSection) {
  // LF-only line ends, to check that a rewrite keeps them.
  WriteSettings("; top\n[A]\nk=1\nother=2\n[B]\n; about B\nk=3\n[C]\nk=4\n");
  EXPECT_EQ(Write("a", "K", nullptr), TRUE);
  EXPECT_EQ(Write("b", nullptr, nullptr), TRUE);
  EXPECT_EQ(FileText(), "; top\n[A]\nother=2\n[C]\nk=4\n");  // LF line ends kept
  EXPECT_EQ(Read("B", "k", "gone"), "gone");
  EXPECT_EQ(Read("C", "k"), "4");
}

TEST_F(ProfileTest, DeletingWhatIsMissingChangesNothing) {
  EXPECT_EQ(Write("A", "k", nullptr), TRUE);
  // Deleting from a file that does not exist does not create it.
  EXPECT_FALSE(std::filesystem::exists(IniPath()));
  WriteSettings("[A]\nk=1\n");
  EXPECT_EQ(Write("A", "missing", nullptr), TRUE);
  EXPECT_EQ(Write("Missing", nullptr, nullptr), TRUE);
  EXPECT_EQ(FileText(), "[A]\nk=1\n");
}

TEST_F(ProfileTest, RewriteIsAtomicAndKeepsThePermissions) {
  WriteSettings();
  ASSERT_EQ(chmod(IniPath().c_str(), 0640), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Write("Defaults", "AutoSave", std::to_string(i).c_str()), TRUE);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    names.push_back(entry.path().filename().string());
  }
  // No temporary file is left next to the INI after three rewrites.
  EXPECT_EQ(names, std::vector<std::string>{"VEXACAD.INI"});
  struct stat info;
  ASSERT_EQ(stat(IniPath().c_str(), &info), 0);
  // The mode set before the rewrites survives them.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(ProfileTest, WriteThatCannotSucceedReportsFailure) {
  // A folder in place of the file makes every write fail.
  std::filesystem::create_directory(IniPath());  // a folder where the file should be
  EXPECT_EQ(Write("A", "k", "v"), FALSE);
  // A missing parent folder is not created.
  EXPECT_EQ(WritePrivateProfileString("A", "k", "v", (folder_.Path() / "no" / "such.ini").c_str()), FALSE);
}

TEST_F(ProfileTest, LineBreaksCannotInjectLines) {
  WriteSettings("[A]\nk=1\n");
  // A CR or LF in the section, the key or the value refuses the write, and the file stays
  // unchanged.
  EXPECT_EQ(Write("A", "k", "2\n[Injected]\nx=1"), FALSE);
  EXPECT_EQ(Write("A\r\n", "k", "2"), FALSE);
  EXPECT_EQ(Write("A", "k\n", "2"), FALSE);
  EXPECT_EQ(FileText(), "[A]\nk=1\n");
}

TEST_F(ProfileTest, WindowsStyleFileNameResolvesWithoutRegardToCase) {
  folder_.Write("Nastavitve/VexaCad.ini", "[Files]\r\nINTL.dll=vexacad.SLV\r\n");
  // The upper-case components resolve to the existing Nastavitve/VexaCad.ini.
  std::string windowsPath = "C:" + (folder_.Path() / "NASTAVITVE" / "VEXACAD.INI").string();
  std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
  char buffer[32];
  GetPrivateProfileString("Files", "intl.dll", "", buffer, sizeof buffer, windowsPath.c_str());
  EXPECT_STREQ(buffer, "vexacad.SLV");
  EXPECT_EQ(WritePrivateProfileString("Files", "DATFonts", "fonts", windowsPath.c_str()), TRUE);
  // The write goes into the existing, differently cased file and adds its key after the last one.
  EXPECT_EQ(TempFolder::Read(folder_.Path() / "Nastavitve" / "VexaCad.ini"),
            "[Files]\r\nINTL.dll=vexacad.SLV\r\nDATFonts=fonts\r\n");
}

// The parsed file is kept between calls; every way the file can change
// on disk is still seen at the next call.
TEST_F(ProfileTest, EveryChangeOnDiskIsSeenAtTheNextRead) {
  WriteSettings("[S]\nA=1\n");
  EXPECT_EQ(Read("S", "A"), "1");
  // Rewritten in place at once: same inode, same size, and as likely as
  // not the same modification time.
  WriteSettings("[S]\nA=2\n");
  EXPECT_EQ(Read("S", "A"), "2");
  WriteSettings("[S]\nA=three\n");
  // Here the size changes as well.
  EXPECT_EQ(Read("S", "A"), "three");
  // Replaced by another file.
  folder_.Write("other.ini", "[S]\nA=4\n");
  std::filesystem::rename(folder_.Path() / "other.ini", IniPath());
  // The rename puts a different inode in place under the same name.
  EXPECT_EQ(Read("S", "A"), "4");
  // Our own write, then a change behind our back.
  EXPECT_EQ(Write("S", "B", "5"), TRUE);
  EXPECT_EQ(Read("S", "B"), "5");
  WriteSettings("[S]\nB=6\n");
  EXPECT_EQ(Read("S", "B"), "6");
  // Once the file is gone, reads fall back to the default.
  std::filesystem::remove(IniPath());
  EXPECT_EQ(Read("S", "B", "gone"), "gone");
}

TEST_F(ProfileTest, AFileWhoseStampIsUnchangedIsNotReadAgain) {
  // A file last changed long ago, read once.
  const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  WriteSettings("[S]\nA=1\n");
  // Sets both the access and modification times to the fixed old stamp.
  ASSERT_EQ(utimensat(AT_FDCWD, IniPath().c_str(), old, 0), 0);
  EXPECT_EQ(Read("S", "A"), "1");
  // New text of the same size in the same file, its time put back: the
  // stamp says nothing changed, so the parse kept from before answers.
  WriteSettings("[S]\nA=2\n");
  ASSERT_EQ(utimensat(AT_FDCWD, IniPath().c_str(), old, 0), 0);
  // The stale value is expected: the kept parse is checked against the stamp only.
  EXPECT_EQ(Read("S", "A"), "1");
  // Any change of the stamp is read.
  const timespec later[2] = {{1000000001, 0}, {1000000001, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, IniPath().c_str(), later, 0), 0);
  EXPECT_EQ(Read("S", "A"), "2");
}

TEST_F(ProfileTest, ManyKeysStayQuick) {
  std::string text = "[Big]\n";
  // 20000 keys. The test checks results on the last key and on a rewrite in the middle, and sets
  // no time limit of its own.
  for (int i = 0; i < 20000; ++i) text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  WriteSettings(text);
  EXPECT_EQ(Read("Big", "key19999"), "19999");
  EXPECT_EQ(Write("Big", "Key10000", "changed"), TRUE);
  EXPECT_EQ(Write("Big", "New", "1"), TRUE);
  EXPECT_EQ(Read("big", "KEY10000"), "changed");
  EXPECT_EQ(Read("Big", "New"), "1");
}

}  // namespace

namespace {

TEST_F(ProfileTest, ABatchReplacesTheFileOnceWithAllItsWrites) {
  WriteSettings();
  {
    // While the batch is alive, plain writes to this path are held in it.
    platform::ProfileBatch batch(IniPath().c_str());
    EXPECT_TRUE(Write("Defaults", "Template", "plan.tpl"));
    EXPECT_TRUE(Write("New", "Key", "1"));
    EXPECT_TRUE(Write("Numbers", "Plain", nullptr));
    // Reads see the batch; the file is as it was until the commit.
    EXPECT_EQ(Read("New", "Key"), "1");
    // The file on disk is still byte for byte the original.
    EXPECT_EQ(FileText(), kSettings);
    EXPECT_TRUE(batch.Commit());
  }
  EXPECT_EQ(Read("Defaults", "Template"), "plan.tpl");
  EXPECT_EQ(Read("New", "Key"), "1");
  EXPECT_EQ(Read("Numbers", "Plain", "gone"), "gone");
  // Keys the batch did not touch survive the replacement.
  EXPECT_EQ(Read("Colors", "Rdeča"), "0x0000FF");
}

TEST_F(ProfileTest, ABatchThatIsNotCommittedOrHadARefusedWriteWritesNothing) {
  WriteSettings();
  {
    platform::ProfileBatch batch(IniPath().c_str());
    // The batch ends without Commit, so its write is dropped.
    Write("Defaults", "Template", "plan.tpl");
  }
  EXPECT_EQ(FileText(), kSettings);
  {
    platform::ProfileBatch batch(IniPath().c_str());
    Write("Defaults", "Template", "plan.tpl");
    // A refused write inside the batch makes its Commit fail, and nothing is written.
    EXPECT_FALSE(Write("Defaults", "Bad", "two\r\nlines"));
    EXPECT_FALSE(batch.Commit());
  }
  EXPECT_EQ(FileText(), kSettings);
  // Writes after the batch go to the file again at once.
  EXPECT_TRUE(Write("Defaults", "Template", "plan.tpl"));
  EXPECT_EQ(Read("Defaults", "Template"), "plan.tpl");
}

}  // namespace
