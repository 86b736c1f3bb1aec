#pragma once
// TDocument: the data side of the framework's document/view model. A
// document has a path (none for a new one), a title, a modified flag, the
// template it was created from, and the views that show it. The document
// manager creates, opens, saves and closes documents through the virtual
// hooks below; a program's document overrides the ones it needs.
//
// Ownership: the manager owns its documents. A document owns the views
// attached to it and deletes those still attached when it goes; a view
// deleted earlier (its window closed) detaches itself.

#include <string>
#include <vector>

namespace owl {

class TDocManager;
class TDocTemplate;
class TView;

// Open modes of Open and the document's open mode.
constexpr int ofRead = 0x0001;
constexpr int ofWrite = 0x0002;
constexpr int ofReadWrite = ofRead | ofWrite;
constexpr int ofNoCreate = 0x0020;
constexpr int ofBinary = 0x0080;

class TDocument {
 public:
  explicit TDocument(TDocument* parent = nullptr);
  virtual ~TDocument();
  TDocument(const TDocument&) = delete;
  TDocument& operator=(const TDocument&) = delete;

  // Called once after creation, before Open; false discards the document.
  virtual bool InitDoc() { return true; }
  // Reads the document; path, when given, becomes the document's path.
  virtual bool Open(int mode, const char* path = nullptr);
  virtual bool Close() { return true; }
  // Writes the document; force writes it even when it is not modified.
  virtual bool Commit(bool force = false);
  // Drops the changes since the last Commit (clear: drop the contents too).
  virtual bool Revert(bool clear = false);
  virtual bool IsOpen() { return false; }

  virtual bool IsDirty() { return dirty_; }
  virtual void SetDirty(bool dirty = true) { dirty_ = dirty; }

  // True when the document may close: an unmodified one may; a modified one
  // asks the manager, which offers to save it.
  virtual bool CanClose();

  // The path, CP1250, null for a document that has none.
  const char* GetDocPath() const { return path_.empty() ? nullptr : path_.c_str(); }
  // Sets (null or empty: clears) the path and titles the document after it:
  // the file's name, or the manager's title of untitled documents.
  virtual bool SetDocPath(const char* path);

  const char* GetTitle() const { return title_.c_str(); }
  // Sets the title and shows it in every view.
  virtual void SetTitle(const char* title);

  int GetOpenMode() const { return openMode_; }
  void SetOpenMode(int mode) { openMode_ = mode; }

  TDocument* GetParentDoc() const { return parent_; }
  TDocTemplate* GetTemplate() const { return template_; }
  void SetTemplate(TDocTemplate* tpl) { template_ = tpl; }
  TDocManager* GetDocManager() const { return manager_; }

  // The views in the order they were attached.
  const std::vector<TView*>& GetViewList() const { return views_; }

 protected:
  // Deletes the views, last attached first. The destructor does it last of
  // all; a document whose views reach into its own data does it first.
  void DestroyViews();

 private:
  friend class TDocManager;
  friend class TView;

  void AttachView(TView& view);
  void DetachView(TView& view);

  TDocument* parent_;
  TDocManager* manager_ = nullptr;
  TDocTemplate* template_ = nullptr;
  std::string path_;
  std::string title_;
  std::vector<TView*> views_;
  int openMode_ = 0;
  bool dirty_ = false;
};

}  // namespace owl
