/*
 * Turns a window that shows one picture of an area into one that shows another by XORing each of
 * its pixels with the colour difference of the two pictures, working on the pixel memory of all
 * three contexts directly. The old picture is zeroed over the whole part the pictures share as it
 * goes. False, with nothing drawn, when a context is unknown, has no direct pixels, or the
 * window's clip is not one rectangle; afterwards the rectangle of window pixels that changed is
 * reported.
 */
#include "platform/win/inverted_change.h"

#include <algorithm>
#include <optional>

#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/region.h"

namespace {

RECT Meet(const RECT& a, const RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

RECT Shifted(const RECT& r, POINT by) { return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

}  // namespace

bool InvertChange(HDC dc, const RECT& area, HDC shown, HDC next) {
  gdi::DeviceContext* target = gdi::FromHandle(dc);
  gdi::DeviceContext* before = gdi::FromHandle(shown);
  gdi::DeviceContext* after = gdi::FromHandle(next);
  if (!target || !before || !after) return false;
  const gdi::DcState& state = target->State();
  if (state.clip && !state.clip->IsRect() && !state.clip->IsEmpty()) return false;
  const std::optional<gdi::PixelBuffer> window = target->Target().DirectPixels();
  const std::optional<gdi::PixelBuffer> old = before->Target().DirectPixels();
  const std::optional<gdi::PixelBuffer> now = after->Target().DirectPixels();
  if (!window || !old || !now) return false;

  // The pictures' part of the area, in their own pixels; and where on them
  // the window can be drawn on (its pixels, its clip).
  const RECT part = Meet(area, Meet(old->Bounds(), now->Bounds()));
  // shift carries picture coordinates to window device pixels, so drawable is moved back by it to
  // meet part in picture coordinates.
  const POINT shift = state.ToDevice({0, 0});
  RECT drawable = window->Bounds();
  if (state.clip) drawable = Meet(drawable, state.clip->Box());
  const RECT shownPart = Meet(part, Shifted(drawable, {-shift.x, -shift.y}));
  // Starts inverted so that the first changed row sets every edge; left stays above right only
  // when no row changed.
  RECT changed{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (int y = part.top; y < part.bottom; ++y) {
    uint32_t* from = old->Row(y);
    const uint32_t* to = now->Row(y);
    const bool rowShows = y >= shownPart.top && y < shownPart.bottom;
    const int showFrom = rowShows ? std::max(shownPart.left, part.left) : part.right;
    const int showTo = rowShows ? std::min(shownPart.right, part.right) : part.right;
    // Left of and right of the window's part only the shown picture is cleared.
    for (int x = part.left; x < showFrom; ++x) from[x] = 0;
    for (int x = std::max(showTo, showFrom); x < part.right; ++x) from[x] = 0;
    if (showFrom >= showTo) continue;
    uint32_t* row = window->Row(y + shift.y) + shift.x;
    // Without branches, so that the loop runs on whole vectors of pixels.
    const uint32_t alpha = window->alpha;
    uint32_t any = 0;
    for (int x = showFrom; x < showTo; ++x) {
      // Example: old red 0x00FF0000 and new green 0x0000FF00 give difference 0x00FFFF00, so a
      // window pixel showing red turns green, its top byte replaced by the buffer's alpha.
      const uint32_t difference = (from[x] ^ to[x]) & 0xFFFFFF;
      from[x] = 0;
      row[x] = ((row[x] ^ difference) & 0xFFFFFF) | alpha;
      any |= difference;
    }
    if (!any) continue;
    changed = {std::min<LONG>(changed.left, showFrom + shift.x), std::min<LONG>(changed.top, y + shift.y),
               std::max<LONG>(changed.right, showTo + shift.x), y + 1 + shift.y};
  }
  if (changed.left < changed.right && target->Target().ShowsDirectDrawing()) target->Target().DirectlyDrawn(changed);
  return true;
}
