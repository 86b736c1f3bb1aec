#pragma once
// Typed absolute coordinates: a pop-up at the mouse cursor edits the result
// directly (starting at (0,0)).

#include "commands/point_server.h"
#include "commands/typed_point_popup.h"

class PSAbsolute : public PointServer {
 public:
  PSAbsolute(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window, VPt* result,
             CEventHandler* before = nullptr, PointServer* previous = nullptr);

  LRESULT Close() override;
  const TypedPointPopup& Popup() const { return popup_; }

 protected:
  LRESULT UmParamsClosed(WPARAM ok, LPARAM opener);

 private:
  TypedPointPopup popup_;

  DECLARE_RESPONSE_TABLE(PSAbsolute);
};

using PSSAbsolute = ServerStencil<PSAbsolute>;
