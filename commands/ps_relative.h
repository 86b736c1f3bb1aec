#pragma once
// Relative input: a reference point from a nested cursor input, then a
// typed offset (X, Y) or a typed length and direction from it. The nested
// input reports to the command, which sees the reference point move; this
// server, standing behind it in the command's list, takes its acceptance.

#include "commands/point_server.h"
#include "commands/param_popup.h"
#include "model/angle.h"

class PSRelative : public PointServer {
 public:
  PSRelative(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window, VPt* result,
             CEventHandler* before, PointServer* previous);

  // Destroys an open pop-up without applying it.
  LRESULT Close() override;
  const ParamPopup& Popup() const { return popup_; }

 protected:
  // The pop-up's caption and rows; the result then moves by Offset().
  virtual void ShowPopup(const owl::TPoint& at) = 0;
  virtual VPt Offset() const = 0;

  LRESULT UmPsAccepted(WPARAM, LPARAM owner);
  LRESULT UmPsCancelled(WPARAM, LPARAM owner);
  LRESULT UmParamsClosed(WPARAM ok, LPARAM opener);

  ParamPopup popup_;

 private:
  bool Mine(LPARAM owner) const;
  bool referenceTaken_ = false;

  DECLARE_RESPONSE_TABLE(PSRelative);
};

class PSRelativeXYAny : public PSRelative {
 public:
  PSRelativeXYAny(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window, VPt* result,
                  CEventHandler* before = nullptr, PointServer* previous = nullptr)
      : PSRelative(owner, stencil, window, result, before, previous) {}

  VPt offset;

 protected:
  void ShowPopup(const owl::TPoint& at) override;
  VPt Offset() const override { return offset; }
};

class PSRelativeADAny : public PSRelative {
 public:
  PSRelativeADAny(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window, VPt* result,
                  CEventHandler* before = nullptr, PointServer* previous = nullptr)
      : PSRelative(owner, stencil, window, result, before, previous) {}

  double length = 0;
  Angle direction;

 protected:
  void ShowPopup(const owl::TPoint& at) override;
  VPt Offset() const override;
};

using PSSRelativeXYAny = ServerStencil<PSRelativeXYAny>;
using PSSRelativeADAny = ServerStencil<PSRelativeADAny>;
