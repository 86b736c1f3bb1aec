#pragma once
// A drawing pass on a device context, for drawing many objects in one go
// (not a Win32 call): while it lasts, a context on a window finds the
// window's pixels once, not for every line, and the window shows what was
// drawn once, when the pass ends. Drawing the same figures without a pass
// gives the same pixels.

#include "platform/win/windef.h"

namespace gdi {
class DeviceContext;
}

class DrawingPass {
 public:
  explicit DrawingPass(HDC dc);
  ~DrawingPass();
  DrawingPass(const DrawingPass&) = delete;
  DrawingPass& operator=(const DrawingPass&) = delete;

 private:
  gdi::DeviceContext* context_;
};
