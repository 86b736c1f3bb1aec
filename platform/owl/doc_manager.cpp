/*
 * Keeps the open documents, owning each one, and creates them from a linked list of document
 * templates whose head the caller owns. The new and open commands go through CreateAnyDoc and
 * CreateDoc. These offer templates, ask the user interface for a type or path through
 * SelectDocType and ChoosePath, and refuse a path that is already open. They then construct,
 * initialize, open and view the document, removing it again on failure. Save, save-as and close
 * act on the current document, and SaveAs puts back the old template, path and title when the
 * commit fails. Prompts go through ui_; without one, each prompt answers as a user backing out.
 */
#include "platform/owl/doc_manager.h"

#include <algorithm>
#include <cstring>

#include "platform/owl/view.h"
#include "platform/win/module.h"
#include "platform/win/winuser.h"

namespace owl {
namespace {

// Texts are loaded into this many characters, terminator included.
constexpr int kTextCapacity = 256;
// Paths passed through SelectDocPath, terminator included.
constexpr int kPathCapacity = 4096;

// These fallbacks are used when the resource module has no string for the id.
constexpr const char* kMessageNotFound = "Error: Message not found";
constexpr const char* kUntitled = "Untitled";

// The answer of a user who is not there: the box's way out.
int UnansweredBox(UINT type) {
  // MB_YESNOCANCEL falls through to IDCANCEL, so an unanswered FlushDoc keeps the document open.
  switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    default: return IDCANCEL;
  }
}

}  // namespace

TDocManager::TDocManager(int mode, TDocTemplate*& templates, HINSTANCE resources)
    : mode_(mode), templates_(&templates), resources_(resources) {
  for (TDocTemplate* tpl = *templates_; tpl; tpl = tpl->GetNextTemplate()) tpl->SetDocManager(this);
}

TDocManager::~TDocManager() {
  // Cleared first, so no current document refers into the list while it is torn down.
  current_ = nullptr;
  // Every document is closed before any is destroyed by clearing the list.
  for (const std::unique_ptr<TDocument>& doc : documents_) doc->Close();
  documents_.clear();
  // Only templates still pointing at this manager are detached; templates that another manager has
  // taken over are left alone.
  for (TDocTemplate* tpl = *templates_; tpl; tpl = tpl->GetNextTemplate())
    if (tpl->GetDocManager() == this) tpl->SetDocManager(nullptr);
}

TDocTemplate* TDocManager::GetNextTemplate(const TDocTemplate* previous) const {
  // A null previous starts the walk at the head of the list.
  return previous ? previous->GetNextTemplate() : *templates_;
}

std::vector<TDocTemplate*> TDocManager::GetTemplates() const {
  std::vector<TDocTemplate*> templates;
  for (TDocTemplate* tpl = *templates_; tpl; tpl = tpl->GetNextTemplate()) templates.push_back(tpl);
  return templates;
}

TDocTemplate* TDocManager::MatchTemplate(const char* path) const {
  for (TDocTemplate* tpl = *templates_; tpl; tpl = tpl->GetNextTemplate())
    if (tpl->MatchesFileName(path)) return tpl;
  return nullptr;
}

TDocument* TDocManager::FindDocument(const char* path) const {
  if (!path || !*path) return nullptr;
  // Paths compare byte for byte, so two spellings of one file count as different documents.
  for (const std::unique_ptr<TDocument>& doc : documents_)
    if (doc->GetDocPath() && std::strcmp(doc->GetDocPath(), path) == 0) return doc.get();
  return nullptr;
}

TDocument* TDocManager::CreateAnyDoc(const char* path, long flags) {
  std::vector<TDocTemplate*> offered = OfferedTemplates(flags, nullptr);
  if (offered.empty()) return nullptr;
  const int count = static_cast<int>(offered.size());
  if (flags & dtNewDoc) {
    // With one offered template there is nothing to choose. Indices are 1-based, and anything
    // outside 1..count means the choice was cancelled.
    const int index = count == 1 ? 1 : SelectDocType(offered.data(), count);
    if (index < 1 || index > count) return nullptr;
    return CreateDoc(offered[index - 1], nullptr, nullptr, flags);
  }
  std::string chosen = path ? path : "";
  // The caller's path seeds the chooser, which may replace it.
  TDocTemplate* tpl = ChoosePath(offered, chosen, 0, false, nullptr);
  if (!tpl) return nullptr;
  if (TDocument* open = FindDocument(chosen.c_str())) {
    PostDocError(*open, IDS_DUPLICATEDOC);
    return nullptr;
  }
  return CreateDoc(tpl, chosen.c_str(), nullptr, flags);
}

TDocument* TDocManager::CreateDoc(TDocTemplate* tpl, const char* path, TDocument* parent, long flags) {
  if (!tpl) return nullptr;
  // Template flags add to the caller's flags, so a template can force dtNewDoc or dtNoAutoView.
  flags |= tpl->GetFlags();
  std::string chosen;
  if (flags & dtNewDoc) {
    // A new document has no file, even when a path was given.
    path = nullptr;
  } else if (!path || !*path) {
    std::vector<TDocTemplate*> only{tpl};
    // Without a path, the user picks one from this template only.
    if (!ChoosePath(only, chosen, 0, false, nullptr)) return nullptr;
    if (TDocument* open = FindDocument(chosen.c_str())) {
      PostDocError(*open, IDS_DUPLICATEDOC);
      return nullptr;
    }
    path = chosen.c_str();
  }

  std::unique_ptr<TDocument> created = tpl->ConstructDoc(parent);
  if (!created) return nullptr;
  TDocument& doc = *created;
  doc.SetTemplate(tpl);
  doc.manager_ = this;
  // The list owns the document before initialization, so every failure path below can remove it
  // through DeleteDoc.
  documents_.push_back(std::move(created));
  try {
    doc.SetDocPath(path);
    // InitDoc must succeed. Open runs only for a path with dtAutoOpen, so a path without that flag
    // is recorded but not read.
    const bool opened = doc.InitDoc() && (!path || !(flags & dtAutoOpen) || doc.Open(ofRead, path));
    if (!opened) {
      PostDocError(doc, IDS_UNABLEOPEN);
      DeleteDoc(doc);
      return nullptr;
    }
  } catch (...) {
    // The half-made document is removed before the exception propagates.
    DeleteDoc(doc);
    throw;
  }
  // Made current before the view is created; DeleteDoc clears this again if creating the view
  // throws.
  current_ = &doc;
  if (!(flags & dtNoAutoView)) {
    // A document whose view could not be made is not left open unseen.
    try {
      tpl->CreateView(doc);
    } catch (...) {
      DeleteDoc(doc);
      throw;
    }
  }
  return &doc;
}

void TDocManager::DeleteDoc(TDocument& doc) {
  // Cleared first, so no pointer to the destroyed document remains.
  if (current_ == &doc) current_ = nullptr;
  const auto found = std::find_if(documents_.begin(), documents_.end(),
                                  [&doc](const std::unique_ptr<TDocument>& owned) { return owned.get() == &doc; });
  if (found == documents_.end()) return;
  // Out of the list first, so the document's destruction sees a consistent
  // manager.
  std::unique_ptr<TDocument> owned = std::move(*found);
  // The document is destroyed when owned leaves scope, after it is already out of the list.
  documents_.erase(found);
}

int TDocManager::SelectDocPath(TDocTemplate** templates, int count, char* path, int capacity, long flags, bool save,
                               TDocument* doc) {
  // A result of 0 means no path was chosen, including when there is no user interface or the
  // arguments are empty.
  if (!ui_ || !templates || count <= 0 || !path || capacity <= 0) return 0;
  // The buffer's current text becomes the chooser's starting path.
  std::string chosen = path;
  const int index = ui_->SelectDocPath(std::span<TDocTemplate* const>(templates, static_cast<size_t>(count)), chosen,
                                       flags, save ? DocPathPurpose::Save : DocPathPurpose::Open, doc);
  if (index < 1 || index > count) return 0;
  // A cut path would name another file.
  if (chosen.size() >= static_cast<size_t>(capacity)) return 0;
  // The size check above guarantees room: with capacity 4096, at most 4095 characters are copied
  // along with their terminator.
  std::memcpy(path, chosen.c_str(), chosen.size() + 1);
  // Exactly one template in the manager's list ends up flagged dtSelected.
  for (TDocTemplate* tpl = *templates_; tpl; tpl = tpl->GetNextTemplate()) tpl->ClearFlag(dtSelected);
  templates[index - 1]->SetFlag(dtSelected);
  return index;
}

int TDocManager::SelectDocType(TDocTemplate** templates, int count) {
  if (!ui_ || !templates || count <= 0) return 0;
  const int index = ui_->SelectDocType(std::span<TDocTemplate* const>(templates, static_cast<size_t>(count)));
  // Out-of-range answers become 0.
  return index >= 1 && index <= count ? index : 0;
}

int TDocManager::PostDocError(TDocument& doc, UINT sid, UINT choice) {
  std::string text = LoadText(sid);
  if (text.empty()) text = kMessageNotFound;
  // With no user interface, the box's way out is returned and the loaded text goes unused.
  if (!ui_) return UnansweredBox(choice);
  return ui_->ShowMessage(text.c_str(), doc.GetTitle(), choice);
}

bool TDocManager::FlushDoc(TDocument& doc) {
  if (!doc.IsDirty()) return true;
  // Yes saves, asking for a path when there is none. No discards the changes. Cancel, or any other
  // answer, refuses.
  switch (PostDocError(doc, IDS_DOCCHANGED, MB_YESNOCANCEL)) {
    case IDYES: return doc.GetDocPath() ? doc.Commit() : SaveAs(doc);
    case IDNO: return true;
    default: return false;
  }
}

bool TDocManager::CanClose() {
  // The first document that refuses stops the check, and later documents are not asked.
  for (const std::unique_ptr<TDocument>& doc : documents_)
    if (!doc->CanClose()) return false;
  return true;
}

std::string TDocManager::LoadText(UINT id) const {
  char text[kTextCapacity];
  const int length = LoadString(resources_, id, text, kTextCapacity);
  // A negative length is treated as no text.
  return std::string(text, static_cast<size_t>(std::max(length, 0)));
}

std::string TDocManager::UntitledTitle() const {
  std::string title = LoadText(IDS_UNTITLED);
  return title.empty() ? kUntitled : title;
}

DEFINE_RESPONSE_TABLE1(TDocManager, TEventHandler)
  EV_COMMAND(CM_FILENEW, CmFileNew),
  EV_COMMAND(CM_FILEOPEN, CmFileOpen),
  EV_COMMAND(CM_FILESAVE, CmFileSave),
  EV_COMMAND(CM_FILESAVEAS, CmFileSaveAs),
  EV_COMMAND(CM_FILECLOSE, CmFileClose),
END_RESPONSE_TABLE;

void TDocManager::CmFileNew() { CreateAnyDoc(nullptr, dtNewDoc); }

void TDocManager::CmFileOpen() { CreateAnyDoc(nullptr, 0); }

void TDocManager::CmFileSave() {
  TDocument* doc = GetCurrentDoc();
  if (!doc) return;
  if (!doc->GetDocPath()) {
    SaveAs(*doc);
    return;
  }
  // Without dmSaveEnable, an unchanged document that has a path is not saved; the user is told
  // instead.
  if (!(mode_ & dmSaveEnable) && !doc->IsDirty()) {
    PostDocError(*doc, IDS_NOTCHANGED);
    return;
  }
  doc->Commit();
}

void TDocManager::CmFileSaveAs() {
  if (TDocument* doc = GetCurrentDoc()) SaveAs(*doc);
}

void TDocManager::CmFileClose() {
  TDocument* doc = GetCurrentDoc();
  // A document that refuses to close is left as it is.
  if (!doc || !doc->CanClose()) return;
  if (!doc->Close()) {
    PostDocError(*doc, IDS_UNABLECLOSE);
    return;
  }
  // Only a document that closed is removed from the list and destroyed.
  DeleteDoc(*doc);
}

std::vector<TDocTemplate*> TDocManager::OfferedTemplates(long flags, TDocument* saved) const {
  std::vector<TDocTemplate*> offered;
  for (TDocTemplate* tpl = *templates_; tpl; tpl = tpl->GetNextTemplate()) {
    // Hidden templates are never offered. dtForbidNew templates are left out of new-document
    // choices, and when saving, only templates of the document's kind remain.
    if (!tpl->IsVisible()) continue;
    if ((flags & dtNewDoc) && tpl->IsFlagSet(dtForbidNew)) continue;
    if (saved && !tpl->IsMyKindOfDoc(*saved)) continue;
    offered.push_back(tpl);
  }
  return offered;
}

TDocTemplate* TDocManager::ChoosePath(std::vector<TDocTemplate*>& templates, std::string& path, long flags, bool save,
                                      TDocument* doc) {
  std::vector<char> buffer(kPathCapacity, '\0');
  // The starting path is cut to 4095 characters so the buffer keeps its terminator.
  path.copy(buffer.data(), std::min<size_t>(path.size(), kPathCapacity - 1));
  const int count = static_cast<int>(templates.size());
  const int index = SelectDocPath(templates.data(), count, buffer.data(), kPathCapacity, flags, save, doc);
  // An empty path is treated like a cancelled choice.
  if (index < 1 || index > count || buffer[0] == '\0') return nullptr;
  path = buffer.data();
  TDocTemplate* tpl = templates[static_cast<size_t>(index - 1)];
  const size_t separator = path.find_last_of("\\/");
  // With dtUpdateDir, the template remembers the chosen folder: "C:\docs\a.txt" sets "C:\docs". A
  // separator at index 0 is ignored, so no empty directory is ever set.
  if (tpl->IsFlagSet(dtUpdateDir) && separator != std::string::npos && separator > 0)
    tpl->SetDirectory(path.substr(0, separator).c_str());
  return tpl;
}

bool TDocManager::SaveAs(TDocument& doc) {
  std::vector<TDocTemplate*> offered = OfferedTemplates(0, &doc);
  std::string path = doc.GetDocPath() ? doc.GetDocPath() : "";
  const long flags = doc.GetTemplate() ? doc.GetTemplate()->GetFlags() : 0;
  TDocTemplate* tpl = ChoosePath(offered, path, flags, true, &doc);
  if (!tpl) return false;
  TDocument* other = FindDocument(path.c_str());
  // Saving to the document's own path is allowed, but a path held by another open document is
  // refused.
  if (other && other != &doc) {
    PostDocError(*other, IDS_DUPLICATEDOC);
    return false;
  }
  TDocTemplate* const oldTemplate = doc.GetTemplate();
  const std::string oldPath = doc.GetDocPath() ? doc.GetDocPath() : "";
  const std::string oldTitle = doc.GetTitle();
  // The new template and path are set before Commit so that it writes to the chosen file.
  doc.SetTemplate(tpl);
  doc.SetDocPath(path.c_str());
  // On success the new path and template stay; otherwise all three old values are put back below.
  if (doc.Commit(true)) return true;
  // The document still belongs to its old file.
  doc.SetTemplate(oldTemplate);
  doc.SetDocPath(oldPath.c_str());
  doc.SetTitle(oldTitle.c_str());
  return false;
}

}  // namespace owl
