#pragma once
// FloatButton: a three-dimensional bitmap button drawn by hand on its
// owner's window, used in a caption bar (ButtonedWindow). A click posts
// its command to the owner.

#include <cstdint>
#include <memory>

#include "platform/owl/gdi_objects.h"
#include "platform/owl/geometry.h"

namespace owl {
class TWindow;
}  // namespace owl

class FloatButton {
 public:
  // Flag bits.
  static constexpr uint8_t kRounded = 1;    // rounded outer corners
  static constexpr uint8_t kPressed = 2;
  static constexpr uint8_t kTrimInner = 4;  // trimmed inner corners while up

  // The bitmap is loaded from the owner's module by resource id.
  FloatButton(owl::TWindow* owner, unsigned bitmapId, uint32_t commandId);
  virtual ~FloatButton();
  FloatButton(const FloatButton&) = delete;
  FloatButton& operator=(const FloatButton&) = delete;

  // Press and Release redraw the button on the owner's window.
  virtual void Press();
  virtual void Release();
  // Release, then WM_COMMAND with the command id posted to the owner.
  virtual void Click();

  // Draws into a device context in the owner's window coordinates.
  void Draw(HDC dc) const;
  // Draws on the owner's window, caption included.
  void Redraw() const;

  uint32_t CommandId() const { return commandId_; }
  const owl::TRect& Rect() const { return rect_; }
  void SetRect(const owl::TRect& rect) { rect_ = rect; }
  bool IsPressed() const { return (flags_ & kPressed) != 0; }
  bool HasBitmap() const { return bitmap_ != nullptr; }
  uint8_t Flags() const { return flags_; }
  void SetFlags(uint8_t flags) { flags_ = flags; }

 private:
  owl::TWindow* owner_;
  uint32_t commandId_;
  owl::TRect rect_;  // empty until the owner lays the button out
  uint8_t flags_ = kRounded | kTrimInner;
  std::unique_ptr<owl::TBitmap> bitmap_;
};
