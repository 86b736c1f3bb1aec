#pragma once
// The layer objects behind GDI handles. A device context holds the objects
// it has selected (and those its saved states hold) through ObjectRef, so an
// object the program deletes while still selected lives until released.

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "platform/win/gdi/pixel_buffer.h"
#include "platform/win/gdi/region.h"
#include "platform/win/wingdi.h"

namespace gdi {

enum class Lifetime { Owned, Stock };

// Common part of every object kind; the handle base is the kind's HXXX__.
class ObjectCore {
 public:
  explicit ObjectCore(Lifetime lifetime) : lifetime_(lifetime) {}
  bool IsStock() const { return lifetime_ == Lifetime::Stock; }
  // References from device contexts: the contexts of a pass's bands, on
  // several threads, share the objects selected into the pass's own.
  std::atomic<int> users = 0;
  bool deleted = false;  // DeleteObject was called

 private:
  Lifetime lifetime_;
};

class Pen final : public HPEN__ {
 public:
  Pen(int style, int width, COLORREF color, Lifetime lifetime = Lifetime::Owned)
      : core(lifetime), style(style), width(width), color(color) {}
  ObjectCore core;
  int style;
  int width;  // 0 and 1 both draw one pixel wide
  COLORREF color;
  bool IsCosmetic() const { return width <= 1; }
};

class Brush final : public HBRUSH__ {
 public:
  Brush(UINT style, COLORREF color, Lifetime lifetime = Lifetime::Owned)
      : core(lifetime), style(style), color(color) {}
  ObjectCore core;
  UINT style;
  COLORREF color;
  bool IsNull() const { return style == BS_NULL; }
};

class RegionObject final : public HRGN__ {
 public:
  explicit RegionObject(Region r) : core(Lifetime::Owned), region(std::move(r)) {}
  ObjectCore core;
  Region region;
};

// Pixel storage of a bitmap: owned, 32 bits per pixel, rows top-down or
// bottom-up as a DIB section asks.
class Bitmap final : public HBITMAP__ {
 public:
  enum class Rows { TopDown, BottomUp };
  Bitmap(int width, int height, Rows rows, Lifetime lifetime = Lifetime::Owned);
  ObjectCore core;
  PixelBuffer Pixels() { return pixels_; }
  uint32_t* Bits() { return storage_.data(); }

 private:
  std::vector<uint32_t> storage_;
  PixelBuffer pixels_;
};

// The kind behind a handle. The kinds are final classes, so the object's
// type tells it in one look instead of a cast tried for each kind.
enum class Kind { None, Pen, Brush, Region, Bitmap, Font };
Kind KindOf(HGDIOBJ object);

// The common part of an object of the kind given, null for none.
ObjectCore* CoreOf(HGDIOBJ object, Kind kind);
inline ObjectCore* CoreOf(HGDIOBJ object) { return CoreOf(object, KindOf(object)); }

// A counted reference from a device context to an object.
template <class T>
class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(T* object) : object_(object) { Acquire(); }
  ObjectRef(const ObjectRef& other) : object_(other.object_) { Acquire(); }
  ObjectRef& operator=(const ObjectRef& other) {
    ObjectRef copy(other);
    std::swap(object_, copy.object_);
    return *this;
  }
  ~ObjectRef() { Release(); }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }

 private:
  void Acquire() {
    if (object_) ++object_->core.users;
  }
  void Release() {
    if (object_ && object_->core.users.fetch_sub(1) == 1 && object_->core.deleted) delete object_;
  }
  T* object_ = nullptr;
};

Pen* StockPen(int index);
Brush* StockBrush(int index);
// The 1x1 bitmap a new memory DC starts with.
Bitmap* StockBitmap();

}  // namespace gdi
