#pragma once
// A device context: a stack of drawing states over a surface.

#include <memory>
#include <vector>

#include "platform/win/gdi/surface.h"

struct HDC__ {
  virtual ~HDC__() = default;
};

namespace gdi {

class DeviceContext final : public HDC__ {
 public:
  explicit DeviceContext(std::unique_ptr<Surface> surface) : surface_(std::move(surface)) {}
  ~DeviceContext() override;

  Surface& Target() { return *surface_; }
  DcState& State() { return state_; }
  void Changed(StateItem item) { surface_->StateChanged(item, state_); }

  // Back to the default state with no saved ones, letting go of the
  // objects and clip held.
  void Reset() {
    state_ = DcState();
    saved_.clear();
  }

  // Returns the new save level (1 for the first save).
  int Save();
  // Pops back to the given level; negative counts back from the latest.
  bool Restore(int level);

 private:
  std::unique_ptr<Surface> surface_;
  DcState state_;
  std::vector<DcState> saved_;
};

// The context behind a handle (null for null).
DeviceContext* FromHandle(HDC dc);

// A device context on a surface the caller provides (the layer's own DCs on
// windows and bitmaps, the recording DC of tests). DeleteDC frees it.
HDC CreateSurfaceDC(std::unique_ptr<Surface> surface);

}  // namespace gdi
