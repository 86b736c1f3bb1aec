#pragma once
// TView: one presentation of a document. The base attaches itself to its
// document when constructed and detaches when destroyed; a view that is a
// window adds the window part.

namespace owl {

class TDocument;
class TWindow;

class TView {
 public:
  explicit TView(TDocument& doc);
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  TDocument& GetDocument() const { return *doc_; }

  // A plain view serves as a template's view class until a document kind
  // has windows of its own.
  static const char* StaticName() { return "View"; }
  virtual const char* GetViewName() { return StaticName(); }
  // The view's window; null for a view without one.
  virtual TWindow* GetWindow() { return nullptr; }
  // Shows the document's title; index numbers the views of one document
  // when there are several (0 when there is one). False when not shown.
  virtual bool SetDocTitle(const char* title, int index);
  // True when the view may go; the document decides about its data.
  virtual bool CanClose();

 private:
  TDocument* doc_;
};

}  // namespace owl
