/*
 * Begins a pass on the handle's context target at construction and ends it at destruction, when a
 * context is found.
 */
#include "platform/win/drawing_pass.h"

#include "platform/win/gdi/device_context.h"

DrawingPass::DrawingPass(HDC dc) : context_(gdi::FromHandle(dc)) {
  if (context_) context_->Target().BeginPass();
}

DrawingPass::~DrawingPass() {
  if (context_) context_->Target().EndPass();
}
