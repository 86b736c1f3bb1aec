/*
 * Supplies the default document hooks: Open records only path and mode, Commit and Revert just
 * clear the modified flag, and a modified document closes only if its manager flushes it. Setting
 * the path retitles the document, and every title reaches all attached views.
 */
#include "platform/owl/document.h"

#include <algorithm>

#include "platform/owl/doc_manager.h"
#include "platform/owl/view.h"

namespace owl {
namespace {

// The file's name: the text after the last '\' or '/'.
const char* FileNameOf(const std::string& path) {
  const size_t separator = path.find_last_of("\\/");
  return path.c_str() + (separator == std::string::npos ? 0 : separator + 1);
}

}  // namespace

TDocument::TDocument(TDocument* parent) : parent_(parent) {}

TDocument::~TDocument() { DestroyViews(); }

void TDocument::DestroyViews() {
  while (!views_.empty()) delete views_.back();
}

bool TDocument::Open(int mode, const char* path) {
  // A null or empty path keeps the current path.
  if (path && *path) SetDocPath(path);
  SetOpenMode(mode);
  return true;
}

bool TDocument::Commit(bool /*force*/) {
  SetDirty(false);
  return true;
}

bool TDocument::Revert(bool /*clear*/) {
  SetDirty(false);
  return true;
}

bool TDocument::CanClose() { return !IsDirty() || !manager_ || manager_->FlushDoc(*this); }

bool TDocument::SetDocPath(const char* path) {
  path_ = path ? path : "";
  if (!path_.empty())
    SetTitle(FileNameOf(path_));
  else
    SetTitle(manager_ ? manager_->UntitledTitle().c_str() : "");
  return true;
}

void TDocument::SetTitle(const char* title) {
  title_ = title ? title : "";
  // With two or more views each one gets its 1-based position; a lone view gets 0.
  const bool numbered = views_.size() > 1;
  for (size_t i = 0; i < views_.size(); ++i) views_[i]->SetDocTitle(title_.c_str(), numbered ? int(i) + 1 : 0);
}

void TDocument::AttachView(TView& view) { views_.push_back(&view); }

void TDocument::DetachView(TView& view) {
  std::erase(views_, &view);
  if (manager_ && manager_->GetUi()) manager_->GetUi()->ViewClosed(view);
}

}  // namespace owl
