#include "platform/owl/view.h"

#include "platform/owl/document.h"

namespace owl {

TView::TView(TDocument& doc) : doc_(&doc) { doc.AttachView(*this); }

TView::~TView() { doc_->DetachView(*this); }

bool TView::SetDocTitle(const char* /*title*/, int /*index*/) { return false; }

// Closing one of several views leaves the data shown elsewhere; closing the
// last one is closing the document.
bool TView::CanClose() { return doc_->GetViewList().size() > 1 || doc_->CanClose(); }

}  // namespace owl
