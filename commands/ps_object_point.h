#pragma once
// Object snap: the end point, middle point or centre of the object nearest
// to the cursor within the pick radius (methods 1108, 1109, 1110). A click
// away from every suitable object is ignored; the input goes on.

#include <memory>

#include "commands/point_server.h"

class CheckMethod;
class DObject;

class PSObjectPoint : public PointServer {
 public:
  PSObjectPoint(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window, VPt* result,
                CEventHandler* before, PointServer* previous, int32_t methodId);
  ~PSObjectPoint() override;

  LRESULT Close() override;
  // The mode's point of the object for point; false when the object's
  // method refuses.
  virtual bool GetPoint(DObject* object, const VPt& point, VPt* output);

 protected:
  // The mode's point of the nearest suitable object, when there is one.
  bool Find(const owl::TPoint& client, VPt& point);

  void EvMouseMove(UINT keys, const owl::TPoint& point);
  void EvLButtonDown(UINT keys, const owl::TPoint& point);
  void EvRButtonDown(UINT keys, const owl::TPoint& point);

 private:
  int32_t method_;
  std::unique_ptr<CheckMethod> filter_;
  HCURSOR cursor_ = nullptr;
  HCURSOR saved_ = nullptr;

  DECLARE_RESPONSE_TABLE(PSObjectPoint);
};

template <int32_t Method>
class PSObjectPointOf : public PSObjectPoint {
 public:
  PSObjectPointOf(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window, VPt* result,
                  CEventHandler* before = nullptr, PointServer* previous = nullptr)
      : PSObjectPoint(owner, stencil, window, result, before, previous, Method) {}
};

using PSEndPoint = PSObjectPointOf<1108>;
using PSMidPoint = PSObjectPointOf<1109>;
using PSCenterPoint = PSObjectPointOf<1110>;
using PSSEndPoint = ServerStencil<PSEndPoint>;
using PSSMidPoint = ServerStencil<PSMidPoint>;
using PSSCenterPoint = ServerStencil<PSCenterPoint>;
