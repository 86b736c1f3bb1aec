/*
 * Builds the objects behind GDI handles: bitmap storage laid out top-down or bottom-up, the lookup
 * from a handle to its kind and common part, and the stock pens, brushes and bitmap. KindOf reads
 * the handle object's dynamic type, and CoreOf casts by that kind, so the two must name the same
 * class for every kind. Stock objects are function statics, made on the first call and marked
 * Stock.
 */
#include "platform/win/gdi/objects.h"

#include <array>
#include <typeinfo>

#include "platform/win/gdi/font.h"

namespace gdi {

// The storage is width*height zeroed pixels. Bottom-up puts the first row at the last row of
// memory and walks back: width 4, height 3 gives top = data+8 and stride -4, so row 2 lands at
// data+0.
Bitmap::Bitmap(int width, int height, Rows rows, Lifetime lifetime)
    : core(lifetime), storage_(static_cast<size_t>(width) * height, 0) {
  pixels_.width = width;
  pixels_.height = height;
  if (rows == Rows::TopDown) {
    pixels_.top = storage_.data();
    pixels_.stride = width;
  } else {
    pixels_.top = storage_.data() + static_cast<size_t>(width) * (height - 1);
    pixels_.stride = -static_cast<std::ptrdiff_t>(width);
  }
}

// A null handle, or any type other than the five listed exactly, gives None.
Kind KindOf(HGDIOBJ object) {
  if (!object) return Kind::None;
  const std::type_info& type = typeid(*object);
  if (type == typeid(Pen)) return Kind::Pen;
  if (type == typeid(Brush)) return Kind::Brush;
  if (type == typeid(Font)) return Kind::Font;
  if (type == typeid(Bitmap)) return Kind::Bitmap;
  if (type == typeid(RegionObject)) return Kind::Region;
  return Kind::None;
}

// The cast is not checked, so kind must be the object's real kind, as KindOf gives.
ObjectCore* CoreOf(HGDIOBJ object, Kind kind) {
  switch (kind) {
    case Kind::Pen: return &static_cast<Pen*>(object)->core;
    case Kind::Brush: return &static_cast<Brush*>(object)->core;
    case Kind::Region: return &static_cast<RegionObject*>(object)->core;
    case Kind::Bitmap: return &static_cast<Bitmap*>(object)->core;
    case Kind::Font: return &static_cast<Font*>(object)->core;
    case Kind::None: break;
  }
  return nullptr;
}

// Any index other than the three gives null; width 0 makes each pen cosmetic.
Pen* StockPen(int index) {
  static Pen white(PS_SOLID, 0, RGB(255, 255, 255), Lifetime::Stock);
  static Pen black(PS_SOLID, 0, RGB(0, 0, 0), Lifetime::Stock);
  static Pen none(PS_NULL, 0, RGB(0, 0, 0), Lifetime::Stock);
  switch (index) {
    case WHITE_PEN: return &white;
    case BLACK_PEN: return &black;
    case NULL_PEN: return &none;
    default: return nullptr;
  }
}

Brush* StockBrush(int index) {
  static std::array<Brush, 6> brushes{
      Brush(BS_SOLID, RGB(255, 255, 255), Lifetime::Stock), Brush(BS_SOLID, RGB(192, 192, 192), Lifetime::Stock),
      Brush(BS_SOLID, RGB(128, 128, 128), Lifetime::Stock), Brush(BS_SOLID, RGB(64, 64, 64), Lifetime::Stock),
      Brush(BS_SOLID, RGB(0, 0, 0), Lifetime::Stock),       Brush(BS_NULL, 0, Lifetime::Stock)};
  // The stock index is used directly as the array index, so the array keeps the order white, light
  // grey, grey, dark grey, black, null as the indices run.
  if (index < WHITE_BRUSH || index > NULL_BRUSH) return nullptr;
  return &brushes[index];
}

Bitmap* StockBitmap() {
  // A 1x1 top-down bitmap whose one pixel starts as zero.
  static Bitmap bitmap(1, 1, Bitmap::Rows::TopDown, Lifetime::Stock);
  return &bitmap;
}

}  // namespace gdi
