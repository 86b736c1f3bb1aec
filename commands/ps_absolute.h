#pragma once
// Typed absolute coordinates: a pop-up at the mouse cursor edits the result
// directly (starting at (0,0)).

#include "commands/point_server.h"
#include "commands/param_popup.h"

class PSAbsolute : public PointServer {
 public:
  PSAbsolute(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window, VPt* result,
             CEventHandler* before = nullptr, PointServer* previous = nullptr);

  LRESULT Close() override;
  const ParamPopup& Popup() const { return popup_; }

 protected:
  LRESULT UmParamsClosed(WPARAM ok, LPARAM opener);

 private:
  ParamPopup popup_;

  DECLARE_RESPONSE_TABLE(PSAbsolute);
};

using PSSAbsolute = ServerStencil<PSAbsolute>;
