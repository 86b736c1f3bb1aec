/*
 * Builds the single list of point-server stencils, the snap modes in the order of their buttons,
 * and makes the server of the intersection mode. The list is made on the first call to All and
 * kept from then on. That same first call hooks a click on the status bar's coordinates, so the
 * running point server hands over to typed absolute input.
 */
#include "commands/snap_modes.h"

#include "commands/ps_absolute.h"
#include "commands/ps_cursor.h"
#include "commands/ps_intersect_point.h"
#include "commands/ps_last.h"
#include "commands/ps_mid2pts.h"
#include "commands/ps_object_point.h"
#include "commands/ps_relative.h"
#include "shell/status_bar.h"

namespace {

void SwitchCurrentToAbsolute() {
  // Nothing happens when no point server runs or no stencil has the absolute id.
  PointServer* current = PointServer::Current();
  PointServerStencil* absolute = PointServerStencil::ById(snap_mode::Absolute);
  if (current && absolute) current->SwitchTo(*absolute);
}

}  // namespace

PointServer* PSSIntersectPoint::CreateServer(CEHOwner* owner, ConstructingWindow* window, VPt* result,
                                             CEventHandler* before, PointServer* previous) {
  return new PSIntersectPoint(owner, this, window, result, before, previous);
}

Vexa::List<PointServerStencil>& PointServerStencil::All() {
  // The lambda runs once, on the first call, and the list owns every stencil appended to it.
  static Vexa::List<PointServerStencil>* stencils = [] {
    auto* list = new Vexa::List<PointServerStencil>(Vexa::OwnsNodes);
    // The button order.
    list->Append(new PSSCursor(snap_mode::Cursor, true));
    list->Append(new PSSLast(snap_mode::Last, false));
    list->Append(new PSSMid2Pts(snap_mode::Mid2Pts, false));
    list->Append(new PSSEndPoint(snap_mode::EndPoint, true));
    list->Append(new PSSMidPoint(snap_mode::MidPoint, true));
    list->Append(new PSSCenterPoint(snap_mode::Center, true));
    // This stencil sets its own id and flag in its constructor.
    list->Append(new PSSIntersectPoint);
    list->Append(new PSSRelativeXYAny(snap_mode::RelativeXY, false));
    list->Append(new PSSRelativeADAny(snap_mode::RelativeAD, false));
    list->Append(new PSSAbsolute(snap_mode::Absolute, false));
    // A click on the status bar's coordinates types the point instead.
    CoordGadget::SetClickAction(&SwitchCurrentToAbsolute);
    return list;
  }();
  return *stencils;
}
