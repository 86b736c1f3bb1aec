/*
 * Drives the document manager through its file commands, templates, views and error routine, using
 * the scripted interface to answer each question and the journal to check which document calls
 * ran. Each test queues type, path or message-box answers before the command that asks for them,
 * and an empty queue means cancel. The expected texts and the untitled title come from the module
 * loaded in SetUp. The checks read back what the interface recorded, the manager's document list
 * and the file contents on disk.
 */
#include <gtest/gtest.h>

#include "doc_fixture.h"

namespace doc_test {
namespace {

using Calls = std::vector<std::string>;

TEST_F(DocManagerTest, NewDocumentIsUntitledAndSavedWhereTheUserSays) {
  // Index 1 in chain order picks the Notes template.
  ui_.typeAnswer = 1;
  manager_->CmFileNew();
  NoteDoc* doc = Current();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTemplate(), note_.get());
  // Untitled: no path, and the title is the module's untitled text.
  EXPECT_EQ(doc->GetDocPath(), nullptr);
  EXPECT_STREQ(doc->GetTitle(), "Risba");
  EXPECT_FALSE(doc->IsDirty());
  EXPECT_EQ(TheJournal().calls, Calls{"InitDoc"});  // nothing to open

  doc->text = "first";
  doc->SetDirty();
  const std::string path = FileIn("first.not");
  // Index 1 keeps the Notes kind for the chosen path.
  ui_.pathAnswers.push_back({1, path});
  manager_->CmFileSave();  // without a path it is Save As

  ASSERT_EQ(ui_.purposes.size(), 1u);
  EXPECT_EQ(ui_.purposes[0], owl::DocPathPurpose::Save);
  // The proposed path is empty because the document never had one.
  EXPECT_EQ(ui_.proposed[0], "");
  EXPECT_STREQ(doc->GetDocPath(), path.c_str());
  EXPECT_STREQ(doc->GetTitle(), "first.not");
  EXPECT_FALSE(doc->IsDirty());
  EXPECT_EQ(TempFolder::Read(path), "first");
  EXPECT_STREQ(note_->GetDirectory(), folder_.Path().string().c_str());  // dtUpdateDir
  EXPECT_EQ(plan_->GetDirectory(), std::string("/nowhere"));
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(DocManagerTest, OpenInitialisesThenReadsTheChosenFile) {
  const std::string path = folder_.Write("plans/house.pln", "walls").string();
  // Index 2 is the Plans template, so the document takes that kind.
  ui_.pathAnswers.push_back({2, path});
  manager_->CmFileOpen();

  NoteDoc* doc = Current();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(ui_.purposes, std::vector<owl::DocPathPurpose>{owl::DocPathPurpose::Open});
  EXPECT_EQ(ui_.offered, (std::vector<owl::TDocTemplate*>{note_.get(), plan_.get(), draft_.get()}));
  EXPECT_EQ(doc->GetTemplate(), plan_.get());
  // Opening runs InitDoc before Open, while a new document gets only InitDoc.
  EXPECT_EQ(TheJournal().calls, (Calls{"InitDoc", "Open"}));
  EXPECT_EQ(doc->text, "walls");
  EXPECT_TRUE(doc->IsOpen());
  EXPECT_STREQ(doc->GetTitle(), "house.pln");
  EXPECT_EQ(plan_->GetDirectory(), std::string("/nowhere"));  // no dtUpdateDir
}

TEST_F(DocManagerTest, FileDialogMarksTheChosenTemplateSelected) {
  const std::string plan = folder_.Write("a.pln", "").string();
  const std::string draft = folder_.Write("b.drf", "").string();
  // The first open answers Plans and the second Drafts; the third open finds the queue empty.
  ui_.pathAnswers = {{2, plan}, {3, draft}};
  manager_->CmFileOpen();
  EXPECT_TRUE(plan_->IsFlagSet(owl::dtSelected));
  EXPECT_FALSE(note_->IsFlagSet(owl::dtSelected) || draft_->IsFlagSet(owl::dtSelected));

  manager_->CmFileOpen();
  EXPECT_TRUE(draft_->IsFlagSet(owl::dtSelected));
  EXPECT_FALSE(note_->IsFlagSet(owl::dtSelected) || plan_->IsFlagSet(owl::dtSelected));

  manager_->CmFileOpen();  // cancelled: the mark stays
  EXPECT_TRUE(draft_->IsFlagSet(owl::dtSelected));
  // Only the two answered opens produced documents.
  EXPECT_EQ(manager_->GetDocList().size(), 2u);
}

TEST_F(DocManagerTest, HiddenTemplatesAreNotOfferedForNewOrOpen) {
  manager_->CmFileNew();  // three visible templates: the user is asked
  EXPECT_EQ(ui_.typeQuestions, 1);
  // With typeAnswer still 0 the question yields no document.
  EXPECT_TRUE(manager_->GetDocList().empty());

  ui_.typeAnswer = 2;
  manager_->CmFileNew();
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->GetTemplate(), plan_.get());

  // Only the first visible: a new document of it without a question.
  plan_->SetFlag(owl::dtHidden);
  draft_->SetFlag(owl::dtHidden);
  manager_->CmFileNew();
  // The count stays at 2, so the third new document was made without asking.
  EXPECT_EQ(ui_.typeQuestions, 2);
  ASSERT_EQ(manager_->GetDocList().size(), 2u);
  EXPECT_EQ(Current()->GetTemplate(), note_.get());

  manager_->CmFileOpen();
  // The open dialog lists only the visible template; with no path queued it cancels.
  EXPECT_EQ(ui_.offered, std::vector<owl::TDocTemplate*>{note_.get()});
}

TEST_F(DocManagerTest, TemplateAsksForThePathWhenCreatingWithoutOne) {
  const std::string path = folder_.Write("t.drf", "template").string();
  ui_.pathAnswers.push_back({1, path});
  // Without dtNewDoc and without a path, the template asks for one and offers only itself, so
  // index 1 means Drafts.
  NoteDoc* doc = dynamic_cast<NoteDoc*>(draft_->CreateDoc(nullptr));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(ui_.offered, std::vector<owl::TDocTemplate*>{draft_.get()});
  EXPECT_EQ(doc->text, "template");

  EXPECT_EQ(draft_->CreateDoc(nullptr), nullptr);  // cancelled
  EXPECT_EQ(manager_->GetDocList().size(), 1u);
}

TEST_F(DocManagerTest, FailedOpenOrInitShowsUnableToOpenAndDiscardsTheDocument) {
  const std::string missing = FileIn("missing.not");
  // The file does not exist, so Open fails and the document is discarded.
  EXPECT_EQ(note_->CreateDoc(missing.c_str()), nullptr);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "Risbe ni možno odpreti.");
  // The caption is the file name, not the full path.
  EXPECT_EQ(ui_.messages[0].caption, "missing.not");
  EXPECT_EQ(ui_.messages[0].type, MB_OK);

  TheJournal().failInit = true;
  // dtNewDoc skips Open, so the failure comes from InitDoc alone and the caption is the untitled
  // title.
  EXPECT_EQ(note_->CreateDoc(nullptr, owl::dtNewDoc), nullptr);
  EXPECT_EQ(ui_.messages.size(), 2u);
  EXPECT_EQ(ui_.messages[1].caption, "Risba");
  EXPECT_TRUE(manager_->GetDocList().empty());
  EXPECT_EQ(manager_->GetCurrentDoc(), nullptr);
}

TEST_F(DocManagerTest, ExceptionWhileOpeningLeavesNoDocumentBehind) {
  const std::string path = folder_.Write("a.not", "x").string();
  TheJournal().throwOnOpen = true;
  // The exception leaves CreateDoc, yet the half-made document is not kept in the list.
  EXPECT_THROW(note_->CreateDoc(path.c_str()), std::runtime_error);
  EXPECT_TRUE(manager_->GetDocList().empty());
}

TEST_F(DocManagerTest, OpeningAnOpenPathAgainShowsItIsInUse) {
  const std::string path = folder_.Write("a.not", "x").string();
  // Both opens answer the same path; the second finds it already open and shows the in-use text
  // instead of making a document.
  ui_.pathAnswers = {{1, path}, {1, path}};
  manager_->CmFileOpen();
  manager_->CmFileOpen();
  EXPECT_EQ(manager_->GetDocList().size(), 1u);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "Risba je že v uporabi.");
  EXPECT_EQ(ui_.messages[0].caption, "a.not");
}

TEST_F(DocManagerTest, SaveWritesOnlyAModifiedDocument) {
  const std::string path = folder_.Write("a.not", "old").string();
  NoteDoc* doc = dynamic_cast<NoteDoc*>(note_->CreateDoc(path.c_str()));
  ASSERT_NE(doc, nullptr);
  doc->text = "new";
  // Not dirty yet, so saving shows the not-changed text and leaves the file as it was.
  manager_->CmFileSave();
  EXPECT_EQ(TempFolder::Read(path), "old");
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "Risba ni bila spremenjena.");

  doc->SetDirty();
  // Once dirty, saving writes the file and clears the flag without any message.
  manager_->CmFileSave();
  EXPECT_EQ(TempFolder::Read(path), "new");
  EXPECT_FALSE(doc->IsDirty());
  EXPECT_EQ(ui_.messages.size(), 1u);
}

TEST_F(DocManagerTest, FailedSaveAsKeepsTheOldFileAndTheOldName) {
  const std::string path = folder_.Write("a.not", "old").string();
  NoteDoc* doc = dynamic_cast<NoteDoc*>(note_->CreateDoc(path.c_str()));
  ASSERT_NE(doc, nullptr);
  // A title set by hand has to survive the failed attempt as well.
  doc->SetTitle("renamed by hand");
  doc->text = "new";
  doc->SetDirty();
  TheJournal().failWrite = true;
  // Index 2 asks to save as Plans under b.pln, but the writer refuses.
  ui_.pathAnswers.push_back({2, FileIn("b.pln")});
  manager_->CmFileSaveAs();

  EXPECT_STREQ(doc->GetDocPath(), path.c_str());
  EXPECT_STREQ(doc->GetTitle(), "renamed by hand");
  EXPECT_EQ(doc->GetTemplate(), note_.get());
  EXPECT_TRUE(doc->IsDirty());
  EXPECT_FALSE(std::filesystem::exists(FileIn("b.pln")));
  EXPECT_EQ(TempFolder::Read(path), "old");
  // Only a.not remains in the folder after the refused write.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);  // no temporary left

  TheJournal().failWrite = false;
  ui_.pathAnswers.push_back({2, FileIn("b.pln")});
  manager_->CmFileSaveAs();
  EXPECT_EQ(doc->GetTemplate(), plan_.get());  // saved in the chosen kind
  EXPECT_EQ(TempFolder::Read(FileIn("b.pln")), "new");
  // The dialog proposed the document's current path.
  EXPECT_EQ(ui_.proposed.back(), path);
}

TEST_F(DocManagerTest, ClosingAModifiedDocumentAsksToSaveIt) {
  struct Case {
    const char* name;
    std::deque<int> answers;
    bool hasPath;
    bool closed;
    const char* fileAfter;
  } cases[] = {
      {"yes saves", {IDYES}, true, true, "new"},
      {"no discards", {IDNO}, true, true, "old"},
      {"cancel keeps it open", {IDCANCEL}, true, false, "old"},
      {"yes without a path asks for one", {IDYES}, false, true, "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rewrites a.not with "old" so each case starts from the same file.
    const std::string path = folder_.Write("a.not", "old").string();
    // With a path the file is opened; without one, dtNewDoc makes an untitled document that has to
    // ask where to save.
    NoteDoc* doc = dynamic_cast<NoteDoc*>(note_->CreateDoc(c.hasPath ? path.c_str() : nullptr, c.hasPath ? 0 : owl::dtNewDoc));
    ASSERT_NE(doc, nullptr);
    // Queued before closing so the untitled case's Save As has an answer.
    if (!c.hasPath) ui_.pathAnswers.push_back({1, path});
    doc->text = "new";
    doc->SetDirty();
    ui_.messages.clear();
    ui_.boxAnswers = c.answers;
    manager_->CmFileClose();

    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "Risba je spremenjena.\n\nAli želite shraniti spremembe?");
    EXPECT_EQ(ui_.messages[0].type, MB_YESNOCANCEL);
    // The list is empty only when the close went through.
    EXPECT_EQ(manager_->GetDocList().empty(), c.closed);
    EXPECT_EQ(TempFolder::Read(path), c.fileAfter);
    // A cancelled close leaves the document open; deleting it lets the next case start from an
    // empty list.
    if (!c.closed) manager_->DeleteDoc(*doc);
  }
}

TEST_F(DocManagerTest, CancelledPathKeepsAnUntitledDocumentOpen) {
  note_->CreateDoc(nullptr, owl::dtNewDoc);
  Current()->SetDirty();
  // IDYES asks to save, and the path dialog, with nothing queued, returns 0.
  ui_.boxAnswers = {IDYES};
  manager_->CmFileClose();  // no path answer: the file dialog is cancelled
  EXPECT_EQ(manager_->GetDocList().size(), 1u);
  // Asking about the dirty document again meets an empty box queue, so the scripted answer is
  // IDCANCEL.
  EXPECT_FALSE(manager_->CanClose());
}

TEST_F(DocManagerTest, ErrorRoutineShowsTextsByIdWithTheTitleAsCaption) {
  NoteDoc* doc = dynamic_cast<NoteDoc*>(note_->CreateDoc(nullptr, owl::dtNewDoc));
  ASSERT_NE(doc, nullptr);
  doc->SetTitle("Načrt");
  struct Case {
    UINT id;
    UINT choice;
    const char* text;
  } cases[] = {
      {owl::IDS_UNABLEOPEN, MB_OK, "Risbe ni možno odpreti."},
      {owl::IDS_NOTCHANGED, MB_OK, "Risba ni bila spremenjena."},
      {owl::IDS_DOCCHANGED, MB_YESNOCANCEL | MB_ICONQUESTION, "Risba je spremenjena.\n\nAli želite shraniti spremembe?"},
      {owl::IDS_UNABLECLOSE, MB_OK, "Error: Message not found"},
      {12345, MB_YESNOCANCEL, "Error: Message not found"},
  };
  for (const Case& c : cases) {
    ui_.messages.clear();
    ui_.boxAnswers = {IDNO};
    // Each case answers IDNO, which PostDocError passes back whatever buttons were asked for.
    EXPECT_EQ(manager_->PostDocError(*doc, c.id, c.choice), IDNO) << c.id;
    ASSERT_EQ(ui_.messages.size(), 1u);
    // Ids without a text in the module, here IDS_UNABLECLOSE and 12345, yield the not-found text.
    EXPECT_EQ(ui_.messages[0].text, c.text) << c.id;
    EXPECT_EQ(ui_.messages[0].caption, "Načrt") << c.id;
    EXPECT_EQ(ui_.messages[0].type, c.choice) << c.id;
  }

  // Nobody to ask: the box's way out.
  manager_->SetUi(nullptr);
  EXPECT_EQ(manager_->PostDocError(*doc, owl::IDS_UNABLEOPEN), IDOK);
  // MB_OK comes back as IDOK and a yes/no/cancel box as IDCANCEL.
  EXPECT_EQ(manager_->PostDocError(*doc, owl::IDS_DOCCHANGED, MB_YESNOCANCEL), IDCANCEL);
}

TEST_F(DocManagerTest, UntitledTitleFallsBackWithoutTheText) {
  owl::TDocManager bare(owl::dmMDI, chain_);  // the program's own texts: none here
  EXPECT_EQ(bare.UntitledTitle(), "Untitled");
  EXPECT_EQ(manager_->UntitledTitle(), "Risba");
}

TEST_F(DocManagerTest, ClosingThePathClearsToTheUntitledTitleAndViewsFollowTheTitle) {
  const std::string path = folder_.Write("a.not", "x").string();
  NoteDoc* doc = dynamic_cast<NoteDoc*>(note_->CreateDoc(path.c_str()));
  ASSERT_NE(doc, nullptr);
  auto* view = dynamic_cast<NoteView*>(doc->GetViewList().front());
  ASSERT_NE(view, nullptr);
  // Clearing the path resets the title to the untitled text, which the view records.
  doc->SetDocPath(nullptr);
  EXPECT_STREQ(doc->GetTitle(), "Risba");
  // The title reaches the view as given, not reduced to a file name.
  doc->SetTitle("C:\\dwg\\plan.DFT");
  EXPECT_EQ(view->titles, (std::vector<std::string>{"Risba", "C:\\dwg\\plan.DFT"}));

  new NoteView(*doc);  // a second view: the titles are numbered
  doc->SetTitle("two");
  // The first view now gets index 1 appended.
  EXPECT_EQ(view->titles.back(), "two:1");
}

TEST_F(DocManagerTest, ViewsBelongToTheirDocument) {
  owl::TDocTemplate* chain = nullptr;
  // A chain of its own, so the fixture's templates on chain_ take no part here.
  NoteTemplate single("Single", "*.one", nullptr, "ONE", owl::dtSingleView, chain);
  NoteTemplate none("None", "*.zero", nullptr, "ZERO", owl::dtNoAutoView, chain);
  owl::TDocManager manager(owl::dmMDI, chain);

  owl::TDocument* doc = single.CreateDoc(nullptr, owl::dtNewDoc);
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->GetViewList().size(), 1u);
  // dtSingleView refuses a second view.
  EXPECT_EQ(single.CreateView(*doc), nullptr);

  owl::TDocument* bare = none.CreateDoc(nullptr, owl::dtNewDoc);
  ASSERT_NE(bare, nullptr);
  // dtNoAutoView creates the document without a view.
  EXPECT_TRUE(bare->GetViewList().empty());
  owl::TView* first = none.CreateView(*bare);
  owl::TView* second = none.CreateView(*bare);
  EXPECT_TRUE(first->CanClose());  // another view still shows the document
  delete first;                    // a view closed on its own leaves the list
  EXPECT_EQ(bare->GetViewList(), std::vector<owl::TView*>{second});
  bare->SetDirty();
  EXPECT_FALSE(second->CanClose());  // the last view: the document is asked, and nobody answers
  manager.DeleteDoc(*bare);          // deletes the remaining view (checked by the leak checker)

  owl::TDocTemplateT<NoteDoc, owl::TView> plain("Plain", "*.p", nullptr, "P", 0, chain);
  owl::TDocument* shown = plain.CreateDoc(nullptr, owl::dtNewDoc);
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->GetViewList().size(), 1u);
  // A plain TView reports the default name.
  EXPECT_STREQ(shown->GetViewList().front()->GetViewName(), "View");
  // The single template's views are NoteViews, so a plain TView is not its kind.
  EXPECT_FALSE(single.IsMyKindOfView(*shown->GetViewList().front()));
}

TEST_F(DocManagerTest, ManagerClosesItsDocumentsWhenItGoes) {
  note_->CreateDoc(nullptr, owl::dtNewDoc)->SetTitle("one");
  plan_->CreateDoc(nullptr, owl::dtNewDoc)->SetTitle("two");
  // Cleared so only the closes remain.
  TheJournal().calls.clear();
  manager_.reset();
  // Closed in creation order, with the titles still set.
  EXPECT_EQ(TheJournal().calls, (Calls{"Close one", "Close two"}));
  EXPECT_EQ(note_->GetDocManager(), nullptr);
  // With no manager left, the template creates nothing.
  EXPECT_EQ(note_->CreateDoc(nullptr, owl::dtNewDoc), nullptr);
}

TEST_F(DocManagerTest, FindDocumentComparesPathsWithRegardToCase) {
  const std::string path = folder_.Write("a.not", "x").string();
  owl::TDocument* doc = note_->CreateDoc(path.c_str());
  EXPECT_EQ(manager_->FindDocument(path.c_str()), doc);
  std::string upper = path;
  // The path ends in "a.not", so this makes it "a.noT".
  upper.back() = 'T';
  EXPECT_EQ(manager_->FindDocument(upper.c_str()), nullptr);
  EXPECT_EQ(manager_->FindDocument(nullptr), nullptr);
}

TEST_F(DocManagerTest, FileCommandsArriveThroughTheResponseTable) {
  ui_.typeAnswer = 1;
  // DispatchEvent returns whether the manager's response table handled the id.
  const auto command = [this](UINT id) {
    owl::TEventInfo info(WM_COMMAND, id);
    LRESULT result = 0;
    return manager_->DispatchEvent(info, id, 0, result);
  };
  EXPECT_TRUE(command(owl::CM_FILENEW));
  ASSERT_EQ(manager_->GetDocList().size(), 1u);

  Current()->text = "saved";
  ui_.pathAnswers.push_back({1, FileIn("c.not")});
  // Not dirty, but with no path the save still goes to the path dialog.
  EXPECT_TRUE(command(owl::CM_FILESAVE));
  EXPECT_EQ(TempFolder::Read(FileIn("c.not")), "saved");

  // Saved and clean, so closing asks nothing.
  EXPECT_TRUE(command(owl::CM_FILECLOSE));
  EXPECT_TRUE(manager_->GetDocList().empty());

  ui_.pathAnswers.push_back({1, FileIn("c.not")});
  EXPECT_TRUE(command(owl::CM_FILEOPEN));
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->text, "saved");
  EXPECT_FALSE(command(24310));  // not the manager's
}

}  // namespace
}  // namespace doc_test

namespace doc_test {

TEST_F(DocManagerTest, TheShellHearsOfEachViewCreatedAndClosed) {
  owl::TDocument* doc = note_->CreateDoc(nullptr, owl::dtNewDoc);
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(ui_.shown.size(), 1u);
  // Exactly one view is shown, the one created with the document.
  owl::TView* view = ui_.shown.front();
  EXPECT_TRUE(ui_.closed.empty());
  // Deleting the view directly reports it closed and drops it from the document's list.
  delete view;
  EXPECT_EQ(ui_.closed, std::vector<owl::TView*>{view});
  EXPECT_TRUE(doc->GetViewList().empty());
}

}  // namespace doc_test
