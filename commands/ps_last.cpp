/*
 * Takes the window's last accepted point as the result and accepts in the constructor, with no
 * user input.
 */
#include "commands/ps_last.h"

#include "shell/constructing_window.h"

PSLast::PSLast(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window, VPt* result,
               CEventHandler* before, PointServer* previous)
    : PointServer(owner, stencil, window, result, before, previous) {
  if (window_ && result_) *result_ = window_->lastPoint;
  Accept();
}
