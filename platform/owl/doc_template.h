#pragma once
// Document templates: one per kind of file the program opens, with the
// description and file filter of the file dialogs, a default folder and
// extension, flags, and the classes of its documents and views.
//
// Templates form a chain in registration order: each template appends
// itself to the chain it is given and leaves it when destroyed. The
// document manager works over one chain.

#include <cstdint>
#include <memory>
#include <string>

namespace owl {

class TDocManager;
class TDocument;
class TView;

// Template flags (high bits) and creation flags of CreateDoc. The low word
// holds file-dialog flags. The flags are 32-bit values; the new-document bit
// is their sign bit, so it stays negative in a wider long.
constexpr long dtNewDoc = static_cast<int32_t>(0x80000000U);  // a new document, no path
constexpr long dtAutoDelete = 0x40000000L;                 // delete the document with its last view
constexpr long dtNoAutoView = 0x20000000L;                 // create no view with the document
constexpr long dtSingleView = 0x10000000L;                 // at most one view per document
constexpr long dtAutoOpen = 0x08000000L;                   // open a document created from a path
constexpr long dtUpdateDir = 0x04000000L;                  // the folder follows the file dialog
constexpr long dtHidden = 0x02000000L;                     // not offered for a choice
constexpr long dtSelected = 0x01000000L;                   // chosen last in the file dialog
constexpr long dtForbidNew = 0x00100000L;                  // no new documents of this kind
constexpr long dtReadOnly = 0x0001L;
constexpr long dtOverwritePrompt = 0x0002L;
constexpr long dtHideReadOnly = 0x0004L;
constexpr long dtPathMustExist = 0x0800L;
constexpr long dtFileMustExist = 0x1000L;

class TDocTemplate {
 public:
  // Texts are CP1250; filter is a list of patterns separated by ';' such as
  // "*.dft;*.DFT"; directory may be null. Appends the template to chain.
  TDocTemplate(const char* description, const char* filter, const char* directory, const char* defaultExt,
               long flags, TDocTemplate*& chain);
  virtual ~TDocTemplate();
  TDocTemplate(const TDocTemplate&) = delete;
  TDocTemplate& operator=(const TDocTemplate&) = delete;

  const char* GetDescription() const { return description_.c_str(); }
  const char* GetFileFilter() const { return filter_.c_str(); }
  // Null when the template has no folder.
  const char* GetDirectory() const { return directory_.empty() ? nullptr : directory_.c_str(); }
  void SetDirectory(const char* directory) { directory_ = directory ? directory : ""; }
  const char* GetDefaultExt() const { return defaultExt_.c_str(); }

  long GetFlags() const { return flags_; }
  bool IsFlagSet(long flag) const { return (flags_ & flag) != 0; }
  void SetFlag(long flag) { flags_ |= flag; }
  void ClearFlag(long flag) { flags_ &= ~flag; }
  bool IsVisible() const { return !IsFlagSet(dtHidden); }

  // True when the file name of path (after the last '\' or '/') matches one
  // of the filter's patterns ('*' any run, '?' one character), letters
  // compared without regard to case.
  bool MatchesFileName(const char* path) const;

  // The next template of the chain, null after the last.
  TDocTemplate* GetNextTemplate() const { return next_; }

  TDocManager* GetDocManager() const { return manager_; }
  void SetDocManager(TDocManager* manager) { manager_ = manager; }

  // Creates a document of this template through the manager (see
  // TDocManager::CreateDoc); null without a manager or when creation fails.
  TDocument* CreateDoc(const char* path, long flags = 0);
  // Creates a view on doc (which owns it from then on) and hands it to the
  // manager's user interface; null when the template allows a single view
  // and doc has one.
  TView* CreateView(TDocument& doc);

  virtual std::unique_ptr<TDocument> ConstructDoc(TDocument* parent) = 0;
  virtual std::unique_ptr<TView> ConstructView(TDocument& doc) = 0;
  virtual bool IsMyKindOfDoc(TDocument& doc) = 0;
  virtual bool IsMyKindOfView(TView& view) = 0;
  virtual const char* GetViewName() = 0;

 private:
  std::string description_;
  std::string filter_;
  std::string directory_;
  std::string defaultExt_;
  long flags_;
  TDocTemplate** chain_;
  TDocTemplate* next_ = nullptr;
  TDocManager* manager_ = nullptr;
};

// The template of documents of class D shown in views of class V. D is
// constructed with its parent document, V with its document, and V names
// itself with a static StaticName().
template <class D, class V>
class TDocTemplateT : public TDocTemplate {
 public:
  using TDocTemplate::TDocTemplate;

  std::unique_ptr<TDocument> ConstructDoc(TDocument* parent) override { return std::make_unique<D>(parent); }
  std::unique_ptr<TView> ConstructView(TDocument& doc) override {
    return std::make_unique<V>(static_cast<D&>(doc));
  }
  // Through a pointer variable: with D or V the base class itself, the
  // cast is no cast and the address of a reference is never compared.
  bool IsMyKindOfDoc(TDocument& doc) override {
    TDocument* any = &doc;
    return dynamic_cast<D*>(any) != nullptr;
  }
  bool IsMyKindOfView(TView& view) override {
    TView* any = &view;
    return dynamic_cast<V*>(any) != nullptr;
  }
  const char* GetViewName() override { return V::StaticName(); }
};

}  // namespace owl
