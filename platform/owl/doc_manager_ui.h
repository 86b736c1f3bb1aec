#pragma once
// What the document manager asks of the user: message boxes, the file
// dialog and the choice of a document type. The shell answers with its
// windows and dialogs; tests answer directly. A manager without one shows
// nothing and takes every question as cancelled.

#include <span>
#include <string>

#include "platform/win/windef.h"

namespace owl {

class TDocTemplate;
class TDocument;
class TView;

enum class DocPathPurpose { Open, Save };

class TDocManagerUi {
 public:
  virtual ~TDocManagerUi() = default;

  // A message box: text and caption CP1250, type the MB_ flags. Returns the
  // button pressed (IDOK, IDYES, IDNO, IDCANCEL ...).
  virtual int ShowMessage(const char* text, const char* caption, UINT type) = 0;

  // The file dialog over templates (filters in list order). path comes in
  // as the proposed name and goes out as the chosen one; doc is the
  // document being saved (null for an open). Returns the 1-based position
  // of the template whose filter was chosen, 0 when cancelled.
  virtual int SelectDocPath(std::span<TDocTemplate* const> templates, std::string& path, long flags,
                            DocPathPurpose purpose, TDocument* doc) = 0;

  // The choice among several templates for a new document: the 1-based
  // position chosen, 0 when cancelled.
  virtual int SelectDocType(std::span<TDocTemplate* const> templates) = 0;

  // A view the manager created for a document: the shell puts its window in
  // a frame and shows it.
  virtual void ShowView(TView& /*view*/) {}
  // A view of a document is going (its own part is gone already): the
  // shell lets running work that may depend on it end.
  virtual void ViewClosed(TView& /*view*/) {}
};

}  // namespace owl
