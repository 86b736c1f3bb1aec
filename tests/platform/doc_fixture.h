/*
 * Supplies the fixture for the document-manager tests: note documents that log every call into one
 * shared journal and can be made to fail on demand, views that keep each title they receive, and a
 * user interface that replays queued answers. SetUp resets the journal, loads the module that
 * supplies the manager's texts, builds three templates on one chain and then the manager on that
 * chain with the scripted interface attached. Tests set journal flags and queue answers before
 * calling into the manager, then compare what was recorded.
 */
#pragma once
// A small document kind for the document/view tests: a note whose text is
// the whole file, a view that records the titles it is shown, and a user
// interface that records what the manager shows and answers from a script.

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/owl/doc_manager.h"
#include "platform/owl/file_document.h"
#include "platform/owl/view.h"
#include "platform/win/module.h"
#include "platform/win/paths.h"
#include "platform/win/winuser.h"
#include "tests/common/temp_folder.h"

namespace doc_test {

// What the note documents did, in order, across all of them.
struct Journal {
  std::vector<std::string> calls;
  // While set, InitDoc reports failure; failWrite makes the commit writer refuse before touching
  // any file; throwOnOpen makes Open throw before the base open runs.
  bool failInit = false;
  bool failWrite = false;
  bool throwOnOpen = false;
};

// One journal serves every NoteDoc, so calls from several documents interleave in the order they
// ran; SetUp replaces it with a fresh one for each test.
inline Journal& TheJournal() {
  static Journal journal;
  return journal;
}

class NoteDoc : public owl::TFileDocument {
 public:
  explicit NoteDoc(owl::TDocument* parent) : TFileDocument(parent) {}

  bool InitDoc() override {
    TheJournal().calls.push_back("InitDoc");
    return !TheJournal().failInit;
  }
  bool Open(int mode, const char* path = nullptr) override {
    TheJournal().calls.push_back("Open");
    if (TheJournal().throwOnOpen) throw std::runtime_error("damaged");
    // The base open must succeed first, because the host path read next comes from it.
    if (!TFileDocument::Open(mode, path)) return false;
    text = TempFolder::Read(GetHostPath());
    return true;
  }
  bool Commit(bool force = false) override {
    TheJournal().calls.push_back("Commit");
    // WriteFile hands the writer the target path; the base Commit runs only when the write
    // succeeded, because of the short-circuit.
    const bool written = WriteFile([this](const char* path) {
      if (TheJournal().failWrite) return false;
      std::FILE* file = std::fopen(platform::HostPath(path).c_str(), "wb");
      if (!file) return false;
      const bool complete = std::fwrite(text.data(), 1, text.size(), file) == text.size();
      // fclose is evaluated first, so the file is closed even after a short write; the result is
      // true only when both the close and the whole write succeeded.
      return std::fclose(file) == 0 && complete;
    });
    return written && TFileDocument::Commit(force);
  }
  bool Close() override {
    // Logged before the base Close so the title is still the document's own, for example "Close
    // one".
    TheJournal().calls.push_back("Close " + std::string(GetTitle()));
    return TFileDocument::Close();
  }

  std::string text;
};

class NoteView : public owl::TView {
 public:
  explicit NoteView(NoteDoc& doc) : TView(doc) {}
  static const char* StaticName() { return "Note View"; }
  const char* GetViewName() override { return StaticName(); }
  bool SetDocTitle(const char* title, int index) override {
    // A nonzero index goes after a colon: title "two" with index 1 gives "two:1", while index 0
    // leaves the title as it is.
    titles.push_back(std::string(title) + (index ? ":" + std::to_string(index) : ""));
    return true;
  }
  std::vector<std::string> titles;
};

using NoteTemplate = owl::TDocTemplateT<NoteDoc, NoteView>;

struct Message {
  std::string text;
  std::string caption;
  UINT type;
};

struct PathAnswer {
  int index;  // 1-based, 0 cancels
  std::string path;
};

class ScriptedUi : public owl::TDocManagerUi {
 public:
  int ShowMessage(const char* text, const char* caption, UINT type) override {
    messages.push_back({text, caption, type});
    // An empty queue answers IDCANCEL, so an unscripted question declines.
    if (boxAnswers.empty()) return IDCANCEL;
    const int answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
  }
  int SelectDocPath(std::span<owl::TDocTemplate* const> templates, std::string& path, long /*flags*/,
                    owl::DocPathPurpose purpose, owl::TDocument* /*doc*/) override {
    // Shared with SelectDocType, so it holds the templates of whichever question came last.
    offered.assign(templates.begin(), templates.end());
    proposed.push_back(path);
    purposes.push_back(purpose);
    // With no queued answer the path is left untouched and 0 is returned, which cancels.
    if (pathAnswers.empty()) return 0;
    const PathAnswer answer = pathAnswers.front();
    pathAnswers.pop_front();
    path = answer.path;
    return answer.index;
  }
  int SelectDocType(std::span<owl::TDocTemplate* const> templates) override {
    offered.assign(templates.begin(), templates.end());
    ++typeQuestions;
    // Defaults to 0, which makes a new-document command create nothing.
    return typeAnswer;
  }
  void ShowView(owl::TView& view) override { shown.push_back(&view); }
  void ViewClosed(owl::TView& view) override { closed.push_back(&view); }

  std::vector<Message> messages;
  std::deque<int> boxAnswers;
  std::deque<PathAnswer> pathAnswers;
  std::vector<std::string> proposed;
  std::vector<owl::DocPathPurpose> purposes;
  std::vector<owl::TDocTemplate*> offered;
  std::vector<owl::TView*> shown;
  std::vector<owl::TView*> closed;
  int typeQuestions = 0;
  int typeAnswer = 0;
};

// Three templates over one chain, a manager with the test module's texts,
// and a temporary folder.
class DocManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    TheJournal() = Journal();
    // The module supplies the manager's texts, such as the untitled title and the error messages
    // the tests expect.
    module_ = LoadLibrary("test_module.so");
    ASSERT_NE(module_, nullptr);
    // Construction order fixes the order the dialogs offer: Notes, Plans, Drafts, answered as
    // indexes 1, 2 and 3.
    note_ = std::make_unique<NoteTemplate>("Notes", "*.not;*.NOT", nullptr, "NOT",
                                           owl::dtAutoOpen | owl::dtUpdateDir | owl::dtOverwritePrompt, chain_);
    plan_ = std::make_unique<NoteTemplate>("Plans", "*.pln", "/nowhere", "PLN", owl::dtAutoOpen, chain_);
    draft_ = std::make_unique<NoteTemplate>("Drafts", "*.drf", nullptr, "DRF", owl::dtAutoOpen, chain_);
    // Built after the templates and on the same chain, so it sees all three.
    manager_ = std::make_unique<owl::TDocManager>(owl::dmMDI, chain_, module_);
    manager_->SetUi(&ui_);
  }
  void TearDown() override {
    // The manager goes first, while the module it was given is still loaded; its destruction
    // closes any open documents.
    manager_.reset();
    if (module_) FreeLibrary(module_);
  }

  // Null when there is no current document or when it is not a NoteDoc.
  NoteDoc* Current() { return dynamic_cast<NoteDoc*>(manager_->GetCurrentDoc()); }
  // Builds a path inside the temporary folder without creating the file.
  std::string FileIn(const char* name) { return (folder_.Path() / name).string(); }

  TempFolder folder_;
  HINSTANCE module_ = nullptr;
  owl::TDocTemplate* chain_ = nullptr;
  std::unique_ptr<NoteTemplate> note_, plan_, draft_;
  ScriptedUi ui_;
  std::unique_ptr<owl::TDocManager> manager_;
};

}  // namespace doc_test
