// What a window offers its tree: direct delivery of messages, idle work
// down to the leaves, and the resource module it inherits.
#include <algorithm>
#include <vector>

#include "platform/owl/module.h"
#include "platform/owl/window.h"

namespace owl {

TModule* TWindow::GetModule() const {
  for (const TWindow* w = this; w; w = w->parent_) {
    if (w->module_) return w->module_;
  }
  return &TModule::Program();
}

LRESULT TWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) { return ReceiveMessage(msg, wParam, lParam); }

bool TWindow::IdleAction(long idleCount) {
  bool more = false;
  // A child's idle work may delete a sibling.
  std::vector<TWindow*> children = children_;
  for (TWindow* child : children) {
    if (std::find(children_.begin(), children_.end(), child) != children_.end()) {
      more = child->IdleAction(idleCount) || more;
    }
  }
  return more;
}

}  // namespace owl
