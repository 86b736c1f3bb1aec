/*
 * Tests the document template and manager layer. It covers file-name filters matched by extension
 * without regard to case, and the chain that templates join when built and leave when destroyed.
 * It also covers the template flag values and visibility, how the manager picks a template for a
 * path, and how a template makes a document with its view. Templates link onto a shared chain
 * pointer, which a manager is then given. The fixture tests use chain_, manager_, note_, plan_ and
 * ui_ from the shared document fixture.
 */
#include <gtest/gtest.h>

#include "doc_fixture.h"

namespace doc_test {
namespace {

TEST(DocTemplate, FilterMatchesTheFileNameWithoutRegardToCase) {
  owl::TDocTemplate* chain = nullptr;
  // Each template links itself onto chain; a filter may hold several patterns separated by
  // semicolons.
  NoteTemplate drawings("Risbe", "*.dft;*.DFT", nullptr, "DFT", 0, chain);
  // Spaces around the patterns and a non-ASCII extension test trimming and case folding: "x.ČŠŽ"
  // must match "*.čšž", and "ab?.x" needs exactly one character after "ab".
  NoteTemplate letters("Črke", " *.čšž ; ab?.x ", nullptr, "ČŠŽ", 0, chain);
  NoteTemplate all("Vse", "*.*", nullptr, "", 0, chain);
  struct Case {
    const char* path;
    bool drawing;
    bool letters;
  } cases[] = {
      {"C:\\DWG\\plan.dft", true, false},
      {"/home/ana/PLAN.Dft", true, false},
      {"nekaj.DFT", true, false},
      {"C:\\a.dft\\plan", false, false},  // the dot of a folder is no extension
      {"plan.dft.bak", false, false},
      {"plan.dftx", false, false},
      {".dft", true, false},
      {"x.ČŠŽ", false, true},
      {"abc.X", false, true},
      {"ab.x", false, false},
      {"abcd.x", false, false},
      {"C:\\DWG\\", false, false},
  };
  // Only the extension of the last path element counts, so "C:\a.dft\plan" fails. "plan.dft.bak"
  // fails because its last extension is bak, and a bare ".dft" still matches.
  for (const Case& c : cases) {
    EXPECT_EQ(drawings.MatchesFileName(c.path), c.drawing) << c.path;
    EXPECT_EQ(letters.MatchesFileName(c.path), c.letters) << c.path;
  }
  EXPECT_TRUE(all.MatchesFileName("README"));
  // A null path matches nothing, even for the catch-all filter.
  EXPECT_FALSE(all.MatchesFileName(nullptr));
}

TEST(DocTemplate, ChainKeepsRegistrationOrderAndLosesDestroyedTemplates) {
  owl::TDocTemplate* chain = nullptr;
  auto first = std::make_unique<NoteTemplate>("1", "*.a", nullptr, "A", 0, chain);
  auto second = std::make_unique<NoteTemplate>("2", "*.b", nullptr, "B", 0, chain);
  // The manager is handed the chain built so far. A template built afterwards on the same chain
  // still lands at the end and knows its manager.
  owl::TDocManager manager(owl::dmMDI, chain);
  auto third = std::make_unique<NoteTemplate>("3", "*.c", nullptr, "C", 0, chain);

  EXPECT_EQ(manager.GetTemplates(), (std::vector<owl::TDocTemplate*>{first.get(), second.get(), third.get()}));
  EXPECT_EQ(third->GetDocManager(), &manager);

  // Destroying a template unlinks it, so the manager's list closes the gap.
  second.reset();
  EXPECT_EQ(manager.GetTemplates(), (std::vector<owl::TDocTemplate*>{first.get(), third.get()}));
  first.reset();
  // GetNextTemplate walks the chain: null starts at the head, and the last template yields null.
  EXPECT_EQ(manager.GetNextTemplate(nullptr), third.get());
  EXPECT_EQ(manager.GetNextTemplate(third.get()), nullptr);
}

TEST(DocTemplate, FlagsCarryTheFrameworkValues) {
  // The program states template flags as numbers: the native templates use
  // 0x4c000002, the file dialog marks its choice with 0x01000000 and new
  // documents hide templates with 0x02000000.
  EXPECT_EQ(owl::dtAutoDelete | owl::dtAutoOpen | owl::dtUpdateDir | owl::dtOverwritePrompt, 0x4c000002L);
  EXPECT_EQ(owl::dtSelected, 0x01000000L);
  EXPECT_EQ(owl::dtHidden, 0x02000000L);
  // dtNewDoc occupies the sign bit, so the signed flag value reads negative.
  EXPECT_LT(owl::dtNewDoc, 0);  // the sign bit

  owl::TDocTemplate* chain = nullptr;
  NoteTemplate tpl("Risbe", "*.DFT", "C:\\DWG", "DFT", 0x4c000002L, chain);
  EXPECT_TRUE(tpl.IsVisible());
  // Hidden and selected are set together but only hidden is cleared, so the final flags are the
  // original value plus dtSelected.
  tpl.SetFlag(owl::dtHidden | owl::dtSelected);
  EXPECT_FALSE(tpl.IsVisible());
  tpl.ClearFlag(owl::dtHidden);
  EXPECT_TRUE(tpl.IsVisible());
  EXPECT_EQ(tpl.GetFlags(), 0x4c000002L | owl::dtSelected);
  EXPECT_STREQ(tpl.GetDirectory(), "C:\\DWG");
  // A null directory is kept as null, not turned into an empty string.
  tpl.SetDirectory(nullptr);
  EXPECT_EQ(tpl.GetDirectory(), nullptr);
}

TEST_F(DocManagerTest, MatchTemplateTakesTheFirstMatchingTemplateHiddenOrNot) {
  NoteTemplate secondNotes("More notes", "*.NOT", nullptr, "NOT", 0, chain_);
  // Hiding a template does not exclude it from path matching; note_, registered first for .NOT,
  // still wins over secondNotes.
  note_->SetFlag(owl::dtHidden);
  EXPECT_EQ(manager_->MatchTemplate("C:\\X\\a.not"), note_.get());
  EXPECT_EQ(manager_->MatchTemplate("b.PLN"), plan_.get());
  EXPECT_EQ(manager_->MatchTemplate("b.txt"), nullptr);
}

TEST_F(DocManagerTest, TemplatesOfADocumentKindKnowTheirDocumentsAndViews) {
  // With no path and dtNewDoc, CreateDoc makes a fresh document, and, as the checks below show,
  // one view that the fixture's ui_ records as shown.
  NoteDoc* doc = dynamic_cast<NoteDoc*>(note_->CreateDoc(nullptr, owl::dtNewDoc));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTemplate(), note_.get());
  EXPECT_TRUE(note_->IsMyKindOfDoc(*doc));
  ASSERT_EQ(doc->GetViewList().size(), 1u);
  EXPECT_TRUE(note_->IsMyKindOfView(*doc->GetViewList().front()));
  EXPECT_STREQ(note_->GetViewName(), "Note View");
  EXPECT_EQ(ui_.shown, doc->GetViewList());
}

}  // namespace
}  // namespace doc_test
