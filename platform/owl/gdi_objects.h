#pragma once
// The framework's GDI object classes: each owns its handle (or borrows one
// when constructed from a handle with AutoDelete::No) and deletes it last.

#include "platform/owl/color.h"
#include "platform/owl/geometry.h"
#include "platform/win/wingdi.h"

namespace owl {

class TDC;

enum class AutoDelete { No, Yes };

class TGdiObject {
 public:
  TGdiObject(const TGdiObject&) = delete;
  TGdiObject& operator=(const TGdiObject&) = delete;
  virtual ~TGdiObject();
  HGDIOBJ GetHandle() const { return handle_; }
  bool IsValid() const { return handle_ != nullptr; }

 protected:
  TGdiObject(HGDIOBJ handle, AutoDelete autoDelete) : handle_(handle), autoDelete_(autoDelete) {}

 private:
  HGDIOBJ handle_;
  AutoDelete autoDelete_;
};

class TPen : public TGdiObject {
 public:
  explicit TPen(TColor color, int width = 1, int style = PS_SOLID);
  explicit TPen(const LOGPEN& logPen);
  explicit TPen(HPEN handle, AutoDelete autoDelete = AutoDelete::No);
  operator HPEN() const { return static_cast<HPEN>(GetHandle()); }
};

class TBrush : public TGdiObject {
 public:
  explicit TBrush(TColor color);
  explicit TBrush(const LOGBRUSH& logBrush);
  explicit TBrush(HBRUSH handle, AutoDelete autoDelete = AutoDelete::No);
  operator HBRUSH() const { return static_cast<HBRUSH>(GetHandle()); }
};

class TRegion : public TGdiObject {
 public:
  enum TEllipse { Ellipse };
  TRegion();  // empty
  explicit TRegion(const TRect& rect);
  TRegion(const TRect& rect, TEllipse);
  TRegion(const TPoint* points, int count, int fillMode);
  // Built only over the rows of within (see CreatePolygonRgnWithin); a
  // region too tall to build has a null handle and fills nothing.
  TRegion(const TPoint* points, int count, int fillMode, const TRect& within);
  TRegion(const TRect& rect, TEllipse, const TRect& within);
  TRegion(const TRegion& source);
  operator HRGN() const { return static_cast<HRGN>(GetHandle()); }

  bool Contains(const TPoint& point) const;
  TRect GetRgnBox() const;
  TRegion& operator&=(const TRegion& other);
  TRegion& operator|=(const TRegion& other);
  TRegion& operator^=(const TRegion& other);
  TRegion& operator-=(const TRegion& other);
  TRegion& operator+=(const TSize& delta);
  bool operator==(const TRegion& other) const;

 private:
  TRegion& Combine(const TRegion& other, int mode);
};

class TBitmap : public TGdiObject {
 public:
  // A bitmap of the DC's kind, width by height pixels.
  TBitmap(const TDC& dc, int width, int height);
  explicit TBitmap(HBITMAP handle, AutoDelete autoDelete = AutoDelete::No);
  operator HBITMAP() const { return static_cast<HBITMAP>(GetHandle()); }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_ = 0;
  int height_ = 0;
};

}  // namespace owl
