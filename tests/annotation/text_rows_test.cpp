// The rows of a text: its own text on one line with "|" for line breaks,
// and its font chosen from the TrueType faces and vector font files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "annotation/fonts/font_names.h"
#include "annotation/text/font_property.h"
#include "annotation/text/m_line_property.h"
#include "platform/owl/controls/combo_box.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "tests/annotation/font_bytes.h"
#include "annotation/fonts/font_lists.h"
#include "tests/model/properties/property_window_fixture.h"
#include "tests/annotation/temp_font_folder.h"

namespace {

// Every row here is built with both flags, so a committed edit reaches the string the row was
// given, as the window test reads from bars and other.
constexpr unsigned char kOwnCopyWrittenBack = PropertyBox::kOwnCopy | PropertyBox::kWriteBack;

// A CR LF shows as "|" and a literal "|" shows as "||". On reading back, "||" becomes "|" and a
// single "|" becomes CR LF. So "a\r\nb|c" shows as "a|b||c", and a lone CR comes back as CR LF.
TEST(MLineRow, LineBreaksShowAsBarsAndReadBackWithoutLosingCharacters) {
  struct Case {
    const char* text;
    const char* shown;
    const char* back;
  } cases[] = {
      {"a\r\nb|c", "a|b||c", "a\r\nb|c"},
      {"a\rb", "a|b", "a\r\nb"},  // a lone CR keeps the character after it
      {"a\nb", "a\nb", "a\nb"},   // a lone LF stays
      {"x\r", "x|", "x\r\n"},     // a CR at the end reads nothing beyond
      {"||", "||||", "||"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    Vexa::String text(c.text);
    MLineProperty row(336, "Besedilo", &text, kOwnCopyWrittenBack);
    char buffer[64];
    row.GetText(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.shown) << c.text;
    ASSERT_TRUE(row.SetText(buffer));
    // An empty value may have a null CStr, so it is compared as "".
    EXPECT_STREQ(row.Value().CStr() ? row.Value().CStr() : "", c.back) << c.text;
  }
}

// A 4-byte buffer holds three characters, and "ab||c" would cut to "ab|", which would read back as
// a line break. The doubled bar is dropped whole, leaving "ab".
TEST(MLineRow, ShortBuffersCutBeforeAWholeShownCharacterAndTheEditorTakesEverything) {
  Vexa::String text("ab|c");
  MLineProperty row(336, "Besedilo", &text, kOwnCopyWrittenBack);
  char buffer[4];
  row.GetText(buffer, sizeof buffer);  // "ab||c" does not fit: "ab|" would read as a line break
  EXPECT_STREQ(buffer, "ab");
  Vexa::String bars(std::string(80, '|').c_str());
  MLineProperty many(336, "Besedilo", &bars, kOwnCopyWrittenBack);
  // 80 bars show as 160 characters, plus 1 for the terminator. The short text below still gets a
  // limit of 100.
  EXPECT_EQ(many.TextLimit(), 161);  // with the terminator
  EXPECT_EQ(row.TextLimit(), 100);
}

class MLineWindow : public vexa_test::PropertyWindow {};

// The editor shows all 140 characters of the 70 doubled bars. Tab moves to the next row without
// changing the first. Typing "a|b" and pressing Return commits it as "a\r\nb" and closes the
// window.
TEST_F(MLineWindow, TheEditorShowsEveryDoubledBarAndTypedBarsBecomeLineBreaks) {
  Vexa::String bars(std::string(70, '|').c_str());
  Vexa::String other("x");
  Open(new PropertyList{new MLineProperty(336, "Besedilo", &bars, kOwnCopyWrittenBack),
                        new MLineProperty(336, "Besedilo", &other, kOwnCopyWrittenBack)});
  Key("F2");
  EXPECT_EQ(EditorText(), std::string(140, '|'));
  Key("Tab", "\t");  // passing over keeps the text
  EXPECT_EQ(EditorText(), "x");
  Type("a|b");
  Key("Return", "\r");
  EXPECT_FALSE(Open());
  EXPECT_STREQ(bars.CStr(), std::string(70, '|').c_str());
  EXPECT_STREQ(other.CStr(), "a\r\nb");
}

// Order matters, since FindFontName returns an index into this list.
FontNames Names(std::initializer_list<const char*> names) {
  FontNames list;
  for (const char* name : names) list.Append(Vexa::String(name));
  return list;
}

// FindFontName returns an index or -1. An exact name wins, then the first name that matches
// ignoring case. A prefix never matches. With vector set, a name matches a .DAT file by its base
// name ahead of a face of that name.
TEST(FontChoice, ExactNamesWinOverPrefixesAndCaseVectorFontsMatchTheirFiles) {
  const FontNames names =
      Names({"DejaVu Sans Mono", "DejaVu Sans", "dejavu sans", "SIMP_SLO.DAT", "simp_slo", "foo.dat", "Arial"});
  struct Case {
    const char* font;
    bool vector;
    int expected;
  } cases[] = {
      {"DejaVu Sans", false, 1},   // exact, though a longer name comes first
      {"dejavu sans", false, 2},   // exact before the same name in another case
      {"DEJAVU SANS", false, 1},   // case only: the first such entry
      {"DejaVu", false, -1},       // a prefix alone matches nothing
      {"SIMP_SLO", true, 3},       // a vector font by its file
      {"simp_slo", true, 3},       // the file before the TrueType face of that name
      {"simp_slo", false, 4},      // a TrueType face by its name
      {"FOO", true, 5},            // a lower-case file
      {"Nič", false, -1},          // missing
      {"", false, -1},
      {"arial", false, 6},
  };
  for (const Case& c : cases) EXPECT_EQ(FindFontName(names, c.font, c.vector), c.expected) << c.font;
}

// The name must end in a dot and "dat" in any case; "DAT" alone and "x.DATA" do not qualify.
TEST(FontChoice, VectorFileNamesEndInDatInAnyCase) {
  EXPECT_TRUE(IsVectorFontName("SIMP_SLO.DAT"));
  EXPECT_TRUE(IsVectorFontName("foo.dat"));
  EXPECT_TRUE(IsVectorFontName("Bar.Dat"));
  EXPECT_FALSE(IsVectorFontName("Arial"));
  EXPECT_FALSE(IsVectorFontName("x.DATA"));
  EXPECT_FALSE(IsVectorFontName("DAT"));
}

class FontFolder : public testing::Test {
 protected:
  TempFontFolder folder_;
};

// EnumFonts callback that records through the LPARAM that a face exists and returns 0 to stop
// after the first one.
int HasFace(const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// Vector files come last and in case-insensitive order, so "lower.dat" comes before
// "SIMP_SLO.DAT". Every entry before them is a non-vector name.
TEST_F(FontFolder, FacesComeFirstThenTheDatFilesInNameOrderWithAliasesOfInstalledSubstitutes) {
  TempFolder::WriteBytes(folder_.File("SIMP_SLO.DAT"), {0});
  TempFolder::WriteBytes(folder_.File("lower.dat"), {0});
  TempFolder::WriteBytes(folder_.File("notes.txt"), {0});
  const FontNames names = CollectFontNames();
  ASSERT_GE(names.Count(), 2);
  EXPECT_STREQ(names[names.Count() - 2].CStr(), "lower.dat");
  EXPECT_STREQ(names[names.Count() - 1].CStr(), "SIMP_SLO.DAT");
  for (int i = 0; i < names.Count() - 2; ++i) EXPECT_FALSE(IsVectorFontName(names[i].CStr())) << names[i].CStr();

  bool liberation = false;
  HDC screen = GetDC(nullptr);
  EnumFonts(screen, "Liberation Sans", &HasFace, reinterpret_cast<LPARAM>(&liberation));
  ReleaseDC(nullptr, screen);
  const auto listed = [&](const char* face) {
    return std::any_of(names.begin(), names.end(), [&](const Vexa::String& n) { return std::string(n.CStr()) == face; });
  };
  // Arial is expected in the list exactly when Liberation Sans is installed on this system.
  EXPECT_EQ(listed("Arial"), liberation);
}

class FontRow : public vexa_test::PropertyWindow {
 protected:
  void SetUp() override {
    PropertyWindow::SetUp();
    // A vector font file whose 'A' measures 50, as the lower-case .DAT test checks after choosing
    // it.
    TempFolder::WriteBytes(folder_.File("foo.dat"),
                           FontBytes().Record('A', {{'m', 0, 0}, {'d', 50, 0}}).Bytes());
  }
  // The font lists are flushed after the window closes, so fonts loaded from the temporary folder
  // are not kept for later tests.
  void TearDown() override {
    PropertyWindow::TearDown();
    VexaFontList().Flush();
    FontList().Flush();
  }
  // Opens the drop-down of the text's font row.
  owl::TComboBox* OpenFontRow(DText& text) {
    // F2 opens the row's editor; the cast gives null if that editor is not a combo box.
    Open(new PropertyList{new FontProperty(348, "Pisava", &text, kOwnCopyWrittenBack, &names_)});
    Key("F2");
    return dynamic_cast<owl::TComboBox*>(listBox->Editor());
  }

  FontNames names_ = Names({"DejaVu Sans Mono", "DejaVu Sans", "SIMP_SLO.DAT", "foo.dat"});
  TempFontFolder folder_;
};

// Index 1 is selected, not the longer "DejaVu Sans Mono" at 0, and committing the same choice
// leaves the name as it was.
TEST_F(FontRow, TheSetFaceIsSelectedAndCommittingItChangesNothing) {
  DText text;
  text.trueType = 1;
  text.SetFontName("DejaVu Sans");
  owl::TComboBox* combo = OpenFontRow(text);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetCount(), 4);
  EXPECT_EQ(combo->GetSelIndex(), 1);
  Key("Return", "\r");
  EXPECT_FALSE(Open());
  EXPECT_STREQ(text.fontName, "DejaVu Sans");
}

// With no match the selection is -1, and Return keeps both the name and the vector kind.
TEST_F(FontRow, NoEntryForTheFontSelectsNothingAndCommittingKeepsTheFont) {
  DText text;
  text.trueType = 0;
  text.SetFontName("MISSING");
  owl::TComboBox* combo = OpenFontRow(text);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetSelIndex(), -1);
  Key("Return", "\r");
  EXPECT_STREQ(text.fontName, "MISSING");
  EXPECT_EQ(text.trueType, 0);
}

// Index 3 is "foo.dat": the text becomes a vector text named "foo" whose font is loaded from the
// folder's file.
TEST_F(FontRow, ALowerCaseDatFileMakesAVectorTextOfItsBaseName) {
  DText text;
  text.trueType = 1;
  text.SetFontName("DejaVu Sans");
  owl::TComboBox* combo = OpenFontRow(text);
  ASSERT_NE(combo, nullptr);
  combo->SetSelIndex(3);
  Key("Return", "\r");
  EXPECT_EQ(text.trueType, 0);
  EXPECT_STREQ(text.fontName, "foo");
  ASSERT_NE(text.fontElement, nullptr);
  EXPECT_EQ(text.fontElement->font->CharWidth('A'), 50);
}

// A vector "SIMP_SLO" selects its .DAT entry at 2. Choosing face 0 makes the text TrueType with
// that face's name.
TEST_F(FontRow, AFaceMakesATrueTypeTextAndOneNameOffersNoEditor) {
  DText text;
  text.trueType = 0;
  text.SetFontName("SIMP_SLO");
  owl::TComboBox* combo = OpenFontRow(text);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetSelIndex(), 2);
  combo->SetSelIndex(0);
  Key("Return", "\r");
  EXPECT_EQ(text.trueType, 1);
  EXPECT_STREQ(text.fontName, "DejaVu Sans Mono");

  FontNames one = Names({"Arial"});
  FontProperty single(348, "Pisava", &text, kOwnCopyWrittenBack, &one);
  // With only one name there is nothing to choose, so no editor is created.
  EXPECT_EQ(single.CreateEditor(owl::TRect(0, 0, 50, 20)), nullptr);
}

}  // namespace
