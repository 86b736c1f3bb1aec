#pragma once
// A device context that draws into the pixels of another within one band of
// its rows (not a Win32 call): for a drawing pass that several threads
// share, each drawing the same figures into a band of its own. The band's
// context starts with the other's state (pen, brush, font, raster
// operation, origins, clip, current position) and answers for its clip box
// what the other answers, so drawing that decides by the clip box decides
// alike on both; only its pixels end at the band. So what it draws is
// exactly the part of the same figures drawn on the other that lies in the
// band.
//
// The other context must let drawing write straight into its pixels (a
// memory DC's bitmap, an image, a window's screen) and clip to a rectangle
// at most; it must not change while bands of it live.

#include <memory>

#include "platform/win/windef.h"

namespace gdi {
class BandSurface;
}

class BandContext {
 public:
  // The rows [top, bottom) of source; a band outside them clips
  // everything away.
  BandContext(HDC source, int top, int bottom);
  ~BandContext();
  BandContext(const BandContext&) = delete;
  BandContext& operator=(const BandContext&) = delete;

  // Whether source could be drawn on in bands at all.
  static bool Possible(HDC source);

  HDC Handle() const { return dc_; }
  // Leaves source's current position and dash phase where drawing on the
  // band left the band's.
  void LeaveStateOn(HDC source) const;
  // Has a window that source draws on show the device box drawn.
  static void ShowDrawn(HDC source, const RECT& drawn);
  // The device box that drawing on the band touched so far (empty: none),
  // for a window to show.
  RECT Drawn() const;

 private:
  HDC dc_ = nullptr;
  gdi::BandSurface* surface_ = nullptr;  // owned by dc_
};
