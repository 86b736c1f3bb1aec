#pragma once
// What an object draws when all of it lies within one pixel: a drawing
// pass that finds an object that small sets that pixel, or nothing, instead
// of drawing the object, where that sets the same pixels.

#include <cstdint>

#include "model/bounding_box.h"

// How an object shows when the box of everything it draws lies within one
// pixel of the device, and inside the view's world rectangle, while the
// device context copies its pens (R2_COPYPEN).
enum class BelowAPixel : uint8_t {
  Nothing,  // no pixel at all
  Pixel,    // that pixel, in the object's colour
  Maybe,    // that pixel in the object's colour, or nothing: only drawing it tells
  Unknown,  // more, or other colours: the object draws itself
};

struct PixelInk {
  BelowAPixel show = BelowAPixel::Unknown;
  // Holds every pixel the object draws, in the environment's world units;
  // meaningful unless show is Unknown.
  BoundingBox box;
};
