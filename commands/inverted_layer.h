#pragma once
// The picture that drawing a set of objects inverted (R2_NOT) leaves on a
// window, kept to be shown again at any whole-pixel offset. Inverting twice
// restores a pixel, so what the drawing changes is the set of pixels that
// an odd number of the objects' strokes, end pixels and fills cover, and
// overlapping objects cancel where they meet an even number of times. The
// objects are drawn once, with their own drawing, into a black bitmap,
// which then holds exactly those pixels white; showing the picture XORs it
// onto the window, at the cost of the window's area whatever the number of
// objects, and showing it again at the same offset takes it away.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/owl/dc.h"
#include "platform/owl/gdi_objects.h"
#include "platform/owl/geometry.h"

class DisplayList;
class DrawingView;

class InvertedLayer {
 public:
  InvertedLayer();
  InvertedLayer(const InvertedLayer&) = delete;
  InvertedLayer& operator=(const InvertedLayer&) = delete;
  ~InvertedLayer();

  // Draws the listed objects as they would show on the view's window,
  // inverted, into the part area of the window's device plane; area may
  // reach far past the window's edges. False, with nothing kept, when no
  // bitmap of that size can be had.
  bool Render(DrawingView& view, const owl::TRect& area, const DisplayList& objects);
  // Draws the listed objects as drawing them on the view's window shows
  // them, through the view itself, into a picture of its client area
  // (client from (0, 0)), to be shown at no offset.
  bool RenderClient(DrawingView& view, const owl::TRect& client, const DisplayList& objects);
  // Whether a picture of area may be drawn at all.
  static bool CanHold(const owl::TRect& area);
  bool IsRendered() const { return bits_ != nullptr; }
  // Whether the picture, shifted by offset, reaches over all of client.
  bool Covers(const owl::TRect& client, const owl::TPoint& offset) const;
  // Inverts the pixels of client that the picture, shifted by offset,
  // holds.
  void Invert(owl::TDC& dc, const owl::TRect& client, const owl::TPoint& offset) const;
  // The window shows this picture in place of shown, both drawn by
  // RenderClient for the same client area: as shown.Invert and then
  // Invert, at no offset, in one pass where it can. shown is left black.
  void InvertInPlaceOf(owl::TDC& dc, const owl::TRect& client, InvertedLayer& shown) const;
  // Lets go of the bitmap: the next layer of its size takes it.
  void Clear();

 private:
  struct Spare;
  // Bitmaps kept for the layers to come: two of a window's size, as a
  // rotate's preview takes, and the move's larger one.
  static constexpr size_t kSpares = 3;
  static std::vector<Spare>& Spares();
  // Takes a kept bitmap of the size; false when there is none.
  bool TakeSpare(int width, int height);

  // A black bitmap of the area's size, standing for the area; false, with
  // nothing kept, when none can be had.
  bool Prepare(const owl::TRect& area);
  // The inverted pixels that draw leaves on the bitmap, drawn through the
  // context with R2_NOT.
  template <class Draw>
  void Ink(Draw draw);
  // The rows' pixels holding any inverted pixel, in bitmap coordinates.
  owl::TRect InkedPart() const;

  std::unique_ptr<owl::TBitmap> bitmap_;
  std::unique_ptr<owl::TMemoryDC> dc_;
  uint32_t* bits_ = nullptr;  // top-down rows of bitmap_
  owl::TRect area_;           // device rectangle of the window the bitmap stands for
  owl::TRect inked_;          // the part of the bitmap with inverted pixels
};
