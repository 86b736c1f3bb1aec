/*
 * Snaps to a point of the object nearest the cursor, as given by the method id the object is built
 * with. The constructor builds a filter for that method and swaps in a pick cursor. Close and the
 * destructor restore the saved cursor only while the pick cursor is still current. Mouse moves
 * report the snapped point, or the plain world point when no object gives one. A left click
 * accepts only a snapped point.
 */
#include "commands/ps_object_point.h"

#include "commands/nearest_object.h"
#include "model/catalog/point_params.h"
#include "model/language_module.h"
#include "model/objects/check.h"
#include "platform/win/dib.h"
#include "platform/win/winuser.h"
#include "shell/constructing_window.h"

namespace {
constexpr UINT kPickCursor = 401;
}

DEFINE_RESPONSE_TABLE1(PSObjectPoint, PointServer)
  EV_WM_MOUSEMOVE,
  EV_WM_LBUTTONDOWN,
  EV_WM_RBUTTONDOWN,
END_RESPONSE_TABLE;

PSObjectPoint::PSObjectPoint(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window, VPt* result,
                             CEventHandler* before, PointServer* previous, int32_t methodId)
    : PointServer(owner, stencil, window, result, before, previous), method_(methodId) {
  if (ObjectSupervisor* supervisor = window_ ? window_->GetSupervisor() : nullptr)
    filter_ = std::make_unique<CheckMethod>(*supervisor, methodId);
  if (HINSTANCE module = Vexa::LanguageModule()) cursor_ = LoadCursor(module, MAKEINTRESOURCE(kPickCursor));
  if (cursor_) saved_ = SetCursor(cursor_);
}

PSObjectPoint::~PSObjectPoint() {
  // A cursor set since by someone else is left as it is.
  if (cursor_ && GetCursor() == cursor_) SetCursor(saved_);
  if (cursor_) DestroyCursor(cursor_);
}

LRESULT PSObjectPoint::Close() {
  if (!IsActive()) return 0;
  if (cursor_ && GetCursor() == cursor_) SetCursor(saved_);
  return PointServer::Close();
}

bool PSObjectPoint::GetPoint(DObject* object, const VPt& point, VPt* output) {
  if (!window_ || !object) return false;
  SnapPointParam param;
  param.reference = point;
  // A method answer below 1 is a refusal; output is not written then.
  if (window_->CallMethod(method_, object, &param) < 1) return false;
  *output = param.result;
  return true;
}

bool PSObjectPoint::Find(const owl::TPoint& client, VPt& point) {
  // point keeps the plain cursor position whenever false is returned, and EvMouseMove reports
  // that.
  point = window_->ScreenToWorld(client);
  if (!filter_) return false;
  DObject* nearest = FindNearestWithin(*window_, point, filter_.get(), FrozenMembers::Include);
  // point is both reference and output; the reference was copied into the parameter before the
  // method ran.
  return nearest && GetPoint(nearest, point, &point);
}

void PSObjectPoint::EvMouseMove(UINT, const owl::TPoint& client) {
  if (!window_ || !result_) return;
  VPt point;
  Find(client, point);
  *result_ = point;
  Moved();
}

void PSObjectPoint::EvLButtonDown(UINT, const owl::TPoint& client) {
  if (!window_ || !result_) return;
  VPt point;
  // A click away from every suitable object is ignored and the input goes on.
  if (!Find(client, point)) return;
  *result_ = point;
  Accept();
}

void PSObjectPoint::EvRButtonDown(UINT, const owl::TPoint&) { RightButton(); }
