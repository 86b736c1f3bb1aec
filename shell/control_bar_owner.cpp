/*
 * Keeps a single context-bar pointer, set by each TVarControlBar constructor, and lets owners fill
 * that bar with gadgets they keep. TakeControlBar empties the bar, records the owner, inserts its
 * gadgets in list order and lays the bar out if it has a window. An owner's destructor empties the
 * bar only while it is the bar's owner.
 */
#include "shell/control_bar_owner.h"

namespace {
TVarControlBar* contextBar = nullptr;
}  // namespace

void OwnedGadgets::Add(owl::TGadget* gadget) {
  gadgets_.emplace_back(gadget);
  items_.Append(new GadgetItem(gadget));
}

TVarControlBar::TVarControlBar(owl::TWindow* parent) : owl::TControlBar(parent) { contextBar = this; }

TVarControlBar::~TVarControlBar() {
  // A newer bar may have taken the pointer already; then it stays pointing at that one.
  if (contextBar == this) contextBar = nullptr;
}

TVarControlBar* TVarControlBar::Instance() { return contextBar; }

TControlBarOwner::~TControlBarOwner() {
  if (contextBar && contextBar->owner_ == this) {
    contextBar->RemoveAll();
    contextBar->owner_ = nullptr;
    if (contextBar->GetHandle()) contextBar->Invalidate();
  }
}

void TControlBarOwner::TakeControlBar(bool force) {
  TVarControlBar* bar = contextBar;
  if (!bar || (!force && bar->owner_ == this)) return;
  bar->RemoveAll();
  bar->owner_ = this;
  InsertGadgets();
  if (bar->GetHandle()) {
    bar->LayoutSession();
    bar->Invalidate();
  }
}

void TControlBarOwner::InsertGadgets() {
  if (!contextBar) return;
  for (GadgetItem* item = GetGadgets().Head(); item; item = item->Next()) contextBar->InsertBorrowed(*item->gadget);
}
