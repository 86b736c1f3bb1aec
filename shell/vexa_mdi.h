#pragma once
// The MDI client of the main frame and the child frames that show the
// drawings. Activation decides who fills the shared context tool bar (the
// active drawing's view, or the client's About and home-page buttons) and
// which view the drawing and editing palettes work on.

#include "platform/owl/frames/mdi.h"
#include "shell/control_bar_owner.h"

class MCommandGroupList;
class VexaManagerUi;

namespace owl {
class TView;
}

class VexaMDIClient : public owl::TMDIClient, public TControlBarOwner {
 public:
  VexaMDIClient();
  ~VexaMDIClient() override;

  // The About and home-page buttons, built once per run.
  Vexa::List<GadgetItem>& GetGadgets() override;
  // Frees those buttons at program end.
  static void ReleaseGadgets();
};

class VexaMDIChild : public owl::TMDIChild {
 public:
  // Opens maximised, with icon 502 of the language module.
  VexaMDIChild(owl::TMDIClient& client, const char* title, owl::TWindow* view, bool shrinkToClient = true,
               owl::TModule* module = nullptr);
  ~VexaMDIChild() override;

  owl::TWindow* GetView() const { return view_; }

  // The document view the child shows: closing the child closes the view
  // (asking about changes first), and ui hears that the child went.
  void SetDocumentView(owl::TView* view, VexaManagerUi* ui);
  owl::TView* GetDocumentView() const { return docView_; }
  // The document manager closed the view first: the child only goes.
  void ForgetDocumentView() { docView_ = nullptr; }

  bool CanClose() override;

  // The lists whose targets follow the active drawing: lists 1 and 2 of
  // these (set by the application; null: none).
  static void SetCommandLists(MCommandGroupList* lists);
  // Makes view (a command-handler window) the target of lists 1 and 2.
  static void TargetDrawingLists(owl::TWindow* view);

 protected:
  void CleanupWindow() override;
  LRESULT EvMDIActivate(WPARAM deactivated, LPARAM activated);
  LRESULT EvGetMinMaxInfo(WPARAM, LPARAM info);

 private:
  owl::TWindow* view_;
  owl::TView* docView_ = nullptr;
  VexaManagerUi* ui_ = nullptr;

  DECLARE_RESPONSE_TABLE(VexaMDIChild);
};

// The view of the child frame activated last; null once that view's
// window is gone.
owl::TWindow* CurrentDrawingView();
// A view window going away clears CurrentDrawingView when it names it.
void ForgetDrawingView(owl::TWindow* view);
