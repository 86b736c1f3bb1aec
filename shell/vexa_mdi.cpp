#include "shell/vexa_mdi.h"

#include <memory>
#include <vector>

#include "model/language_module.h"
#include "platform/owl/application.h"
#include "platform/owl/doc_manager.h"
#include "platform/owl/view.h"
#include "shell/vexa_manager_ui.h"
#include "platform/owl/gadgets/gadget.h"
#include "platform/win/window_kinds.h"
#include "shell/cevent_handler.h"
#include "shell/browser_notices.h"
#include "shell/command.h"
#include "shell/command_group_list.h"

namespace {

constexpr UINT CM_ABOUT = 103;
constexpr UINT CM_HOME_PAGE = 106;
constexpr UINT kChildIcon = 502;

// The client's buttons, built by the first client.
OwnedGadgets* clientGadgets = nullptr;

owl::TWindow* currentView = nullptr;
MCommandGroupList* commandLists = nullptr;

}  // namespace

VexaMDIClient::VexaMDIClient() {
  if (clientGadgets) return;
  clientGadgets = new OwnedGadgets;
  HINSTANCE module = Vexa::LanguageModule();
  clientGadgets->Add(new owl::TButtonGadget(module, CM_ABOUT, CM_ABOUT, owl::TButtonGadget::Command, false));
  clientGadgets->Add(new owl::TSeparatorGadget());
  clientGadgets->Add(new owl::TButtonGadget(module, CM_HOME_PAGE, CM_HOME_PAGE, owl::TButtonGadget::Command, false));
}

VexaMDIClient::~VexaMDIClient() {
  // The bar lets go of the client's buttons before the client goes.
  if (TVarControlBar* bar = TVarControlBar::Instance(); bar && bar->Owner() == this) {
    bar->RemoveAll();
  }
}

Vexa::List<GadgetItem>& VexaMDIClient::GetGadgets() { return clientGadgets->Items(); }

void VexaMDIClient::ReleaseGadgets() {
  delete clientGadgets;
  clientGadgets = nullptr;
}

DEFINE_RESPONSE_TABLE1(VexaMDIChild, owl::TMDIChild)
  EV_MESSAGE(WM_MDIACTIVATE, EvMDIActivate),
  EV_MESSAGE(WM_GETMINMAXINFO, EvGetMinMaxInfo),
END_RESPONSE_TABLE;

VexaMDIChild::VexaMDIChild(owl::TMDIClient& client, const char* title, owl::TWindow* view, bool shrinkToClient,
                           owl::TModule* module)
    : owl::TMDIChild(client, title, view, shrinkToClient, module), view_(view) {
  Attr.Style |= WS_MAXIMIZE;
  SetIcon(Vexa::LanguageModule(), kChildIcon);
  SetIconSm(Vexa::LanguageModule(), kChildIcon);
}

VexaMDIChild::~VexaMDIChild() { ForgetDrawingView(view_); }

void VexaMDIChild::SetDocumentView(owl::TView* view, VexaManagerUi* ui) {
  docView_ = view;
  ui_ = ui;
}

bool VexaMDIChild::CanClose() {
  // A view that is this child's own window is asked with the windows in
  // it; asking it here as well would ask about its drawing twice.
  const bool viewIsWindow = docView_ && dynamic_cast<owl::TWindow*>(docView_) == view_;
  if (docView_ && !viewIsWindow && !docView_->CanClose()) return false;
  return owl::TMDIChild::CanClose();
}

void VexaMDIChild::CleanupWindow() {
  owl::TMDIChild::CleanupWindow();
  if (owl::TView* view = docView_) {
    docView_ = nullptr;
    if (ui_) ui_->ChildGone(*view, *this);
  }
}

void VexaMDIChild::SetCommandLists(MCommandGroupList* lists) { commandLists = lists; }

void VexaMDIChild::TargetDrawingLists(owl::TWindow* view) {
  auto* target = dynamic_cast<CEHOwner*>(view);
  if (!commandLists || !target) return;
  int index = 0;
  for (CommandGroupList* list = commandLists->Head(); list;
       list = static_cast<Vexa::ListNode<CommandGroupList>*>(list)->Next(), ++index) {
    if (index != 1 && index != 2) continue;
    // A command half done in another drawing ends: the palettes and keys
    // now work in this one, and that command could not be finished here.
    for (CommandGroup* group = list->Head(); group; group = group->Next()) {
      if (Command* running = group->RunningCommand(); running && running->GetOwner() != target) running->Quit();
    }
    list->SetTarget(target);
  }
}

LRESULT VexaMDIChild::EvMDIActivate(WPARAM deactivated, LPARAM activated) {
  owl::TMDIChild::EvMDIActivate(deactivated, activated);
  if (reinterpret_cast<HWND>(activated) == GetHandle()) {
    if (auto* owner = dynamic_cast<TControlBarOwner*>(view_)) owner->TakeControlBar(false);
    TargetDrawingLists(view_);
    // The file commands work on the active child's drawing.
    if (owl::TApplication* app = owl::TApplication::Current(); app && docView_ && app->GetDocManager()) {
      app->GetDocManager()->SetCurrentDoc(&docView_->GetDocument());
    }
  } else if (!activated) {
    if (auto* owner = dynamic_cast<TControlBarOwner*>(&GetMDIClient())) owner->TakeControlBar(false);
  }
  currentView = view_;
  // The object browser lists the drawing that is now active.
  if (reinterpret_cast<HWND>(activated) == GetHandle()) NotifyObjectsChanged();
  return 0;
}

LRESULT VexaMDIChild::EvGetMinMaxInfo(WPARAM wParam, LPARAM info) {
  owl::TMDIChild::EvGetMinMaxInfo(wParam, info);
  auto* limits = reinterpret_cast<MINMAXINFO*>(info);
  limits->ptMinTrackSize = {200, 150};
  return 0;
}

owl::TWindow* CurrentDrawingView() { return currentView; }

void ForgetDrawingView(owl::TWindow* view) {
  if (view && currentView == view) currentView = nullptr;
}
