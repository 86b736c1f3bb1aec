#pragma once
// TDocManager: keeps the open documents and runs the file commands over a
// chain of document templates: new, open, save, save as and close, the
// template lookup by file name, and the error messages by string id.
//
// It needs no window: questions go to a TDocManagerUi, texts come from a
// resource module. The file commands arrive through its response table once
// the shell puts the manager in its command chain; the shell also answers
// the manager's questions, and a program's manager overrides the virtual
// steps.

#include <memory>
#include <string>
#include <vector>

#include "platform/owl/doc_manager_ui.h"
#include "platform/owl/doc_template.h"
#include "platform/owl/document.h"
#include "platform/owl/event_handler.h"
#include "platform/win/windef.h"

namespace owl {

// Modes.
constexpr int dmSDI = 0x0001;
constexpr int dmMDI = 0x0002;
constexpr int dmMenu = 0x0004;
constexpr int dmSaveEnable = 0x0008;  // save even an unmodified document
constexpr int dmNoRevert = 0x0010;

// The file commands it answers.
constexpr UINT CM_FILENEW = 24331;
constexpr UINT CM_FILEOPEN = 24332;
constexpr UINT CM_FILESAVE = 24333;
constexpr UINT CM_FILESAVEAS = 24334;
constexpr UINT CM_FILECLOSE = 24339;

// String ids of the manager's texts in its resource module.
constexpr UINT IDS_DOCMANAGERFILE = 32500;
constexpr UINT IDS_DOCLIST = 32501;
constexpr UINT IDS_VIEWLIST = 32502;
constexpr UINT IDS_UNTITLED = 32503;
constexpr UINT IDS_UNABLEOPEN = 32504;
constexpr UINT IDS_UNABLECLOSE = 32505;
constexpr UINT IDS_READERROR = 32506;
constexpr UINT IDS_WRITEERROR = 32507;
constexpr UINT IDS_DOCCHANGED = 32508;
constexpr UINT IDS_NOTCHANGED = 32509;
constexpr UINT IDS_NODOCMANAGER = 32510;
constexpr UINT IDS_NOMEMORYFORVIEW = 32511;
constexpr UINT IDS_DUPLICATEDOC = 32512;

class TDocManager : public TEventHandler {
 public:
  using DocumentList = std::vector<std::unique_ptr<TDocument>>;

  // Works over the chain of templates that starts at templates (registered
  // before or after); texts are loaded from resources (null: the program).
  TDocManager(int mode, TDocTemplate*& templates, HINSTANCE resources = nullptr);
  // Closes every open document and deletes it.
  ~TDocManager() override;
  TDocManager(const TDocManager&) = delete;
  TDocManager& operator=(const TDocManager&) = delete;

  int GetMode() const { return mode_; }
  void SetUi(TDocManagerUi* ui) { ui_ = ui; }
  TDocManagerUi* GetUi() const { return ui_; }
  HINSTANCE GetResources() const { return resources_; }
  void SetResources(HINSTANCE resources) { resources_ = resources; }

  // Templates in chain order.
  TDocTemplate* GetNextTemplate(const TDocTemplate* previous) const;
  std::vector<TDocTemplate*> GetTemplates() const;
  // The first template (hidden ones included) whose filter matches the file
  // name of path; null when none does.
  TDocTemplate* MatchTemplate(const char* path) const;

  // Open documents in the order they were created.
  const DocumentList& GetDocList() const { return documents_; }
  // The open document whose path is path, compared with regard to case.
  TDocument* FindDocument(const char* path) const;
  // The document the commands work on: set by the shell when a view becomes
  // active, and to each document the manager creates.
  virtual TDocument* GetCurrentDoc() { return current_; }
  void SetCurrentDoc(TDocument* doc) { current_ = doc; }

  // A new document (flags with dtNewDoc) of a visible template, chosen by
  // SelectDocType when several may be new; or a document opened from a
  // path chosen with SelectDocPath (path is the proposal), refused with
  // IDS_DUPLICATEDOC when that path is open already.
  virtual TDocument* CreateAnyDoc(const char* path, long flags = 0);
  // A document of tpl: constructed, added to the list, titled, InitDoc,
  // then for a path Open when the template auto-opens, then its view unless
  // dtNoAutoView. Without a path and without dtNewDoc the path is asked for
  // with SelectDocPath over tpl alone. A failed InitDoc or Open shows
  // IDS_UNABLEOPEN and discards the document. Flags add to the template's.
  virtual TDocument* CreateDoc(TDocTemplate* tpl, const char* path, TDocument* parent = nullptr, long flags = 0);
  // Removes doc from the list and deletes it with its views (without Close).
  void DeleteDoc(TDocument& doc);

  // The file dialog: the 1-based position in templates of the chosen
  // template with the chosen path in path (at most capacity-1 characters;
  // a longer path counts as cancelled), 0 when cancelled. Marks the chosen
  // template dtSelected and clears the mark on the others of the chain.
  virtual int SelectDocPath(TDocTemplate** templates, int count, char* path, int capacity, long flags,
                            bool save = false, TDocument* doc = nullptr);
  // The choice of a template for a new document, 1-based, 0 when cancelled.
  virtual int SelectDocType(TDocTemplate** templates, int count);

  // Shows the text with string id sid ("Error: Message not found" when the
  // resources lack it), captioned with the document's title, with the
  // buttons and icon of choice (MB_ flags). Returns the button pressed.
  virtual int PostDocError(TDocument& doc, UINT sid, UINT choice = 0);

  // Asks whether to save a modified document: Yes saves it (asking for a
  // path when it has none) and answers whether it was saved, No answers
  // true without saving, Cancel answers false.
  bool FlushDoc(TDocument& doc);
  // True when every document may close.
  bool CanClose();

  // The text of string id from the resources, empty when missing.
  std::string LoadText(UINT id) const;
  // The title of a document without a path.
  std::string UntitledTitle() const;

  // File commands; all but new and open work on the current document.
  void CmFileNew();
  void CmFileOpen();
  void CmFileSave();
  void CmFileSaveAs();
  void CmFileClose();

 private:
  // Templates offered for a choice: visible ones, for a new document only
  // those that allow new documents, for a save only those of doc's kind.
  std::vector<TDocTemplate*> OfferedTemplates(long flags, TDocument* saved) const;
  // Runs SelectDocPath; on a choice, a dtUpdateDir template takes the
  // chosen file's folder. Null when cancelled.
  TDocTemplate* ChoosePath(std::vector<TDocTemplate*>& templates, std::string& path, long flags, bool save,
                           TDocument* doc);
  // Save as: asks for a path (and so a template) and commits the document
  // there; the old path and template stay when that fails.
  bool SaveAs(TDocument& doc);

  int mode_;
  TDocTemplate** templates_;
  HINSTANCE resources_;
  TDocManagerUi* ui_ = nullptr;
  DocumentList documents_;
  TDocument* current_ = nullptr;

  DECLARE_RESPONSE_TABLE(TDocManager);
};

}  // namespace owl
