/*
 * SaveDC pushes copies of the state onto saved_, and RestoreDC pops back to one of them.
 */
#include "platform/win/gdi/device_context.h"

namespace gdi {

DeviceContext::~DeviceContext() = default;

int DeviceContext::Save() {
  saved_.push_back(state_);
  Changed(StateItem::Saved);
  return static_cast<int>(saved_.size());
}

bool DeviceContext::Restore(int level) {
  const int depth = static_cast<int>(saved_.size());
  // With three saves, -1 becomes level 3: saved_[2] is restored and two saves remain.
  if (level < 0) level = depth + 1 + level;
  if (level < 1 || level > depth) return false;
  state_ = saved_[level - 1];
  saved_.resize(level - 1);
  Changed(StateItem::Restored);
  return true;
}

DeviceContext* FromHandle(HDC dc) { return static_cast<DeviceContext*>(dc); }

HDC CreateSurfaceDC(std::unique_ptr<Surface> surface) { return new DeviceContext(std::move(surface)); }

}  // namespace gdi
