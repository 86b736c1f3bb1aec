/*
 * Wraps GDI handles in owning objects. Each constructor makes a pen, brush, region or bitmap and
 * hands it to TGdiObject with a flag saying whether the destructor deletes it. Regions combine in
 * place through CombineRgn, and bitmaps keep the pixel size read when they are wrapped.
 */
#include "platform/owl/gdi_objects.h"

#include "platform/owl/dc.h"
#include "platform/win/gdi/objects.h"

namespace owl {

// A null handle, as from a failed creation, is never deleted; AutoDelete::No leaves the handle to
// whoever made it.
TGdiObject::~TGdiObject() {
  if (handle_ && autoDelete_ == AutoDelete::Yes) DeleteObject(handle_);
}

TPen::TPen(TColor color, int width, int style) : TGdiObject(CreatePen(style, width, color), AutoDelete::Yes) {}
TPen::TPen(const LOGPEN& logPen) : TGdiObject(CreatePenIndirect(&logPen), AutoDelete::Yes) {}
TPen::TPen(HPEN handle, AutoDelete autoDelete) : TGdiObject(handle, autoDelete) {}

TBrush::TBrush(TColor color) : TGdiObject(CreateSolidBrush(color), AutoDelete::Yes) {}
TBrush::TBrush(const LOGBRUSH& logBrush) : TGdiObject(CreateBrushIndirect(&logBrush), AutoDelete::Yes) {}
TBrush::TBrush(HBRUSH handle, AutoDelete autoDelete) : TGdiObject(handle, autoDelete) {}

TRegion::TRegion() : TGdiObject(CreateRectRgn(0, 0, 0, 0), AutoDelete::Yes) {}
TRegion::TRegion(const TRect& rect) : TGdiObject(CreateRectRgnIndirect(&rect), AutoDelete::Yes) {}
TRegion::TRegion(const TRect& rect, TEllipse)
    : TGdiObject(CreateEllipticRgn(rect.left, rect.top, rect.right, rect.bottom), AutoDelete::Yes) {}
TRegion::TRegion(const TPoint* points, int count, int fillMode)
    : TGdiObject(CreatePolygonRgn(points, count, fillMode), AutoDelete::Yes) {}
TRegion::TRegion(const TPoint* points, int count, int fillMode, const TRect& within)
    : TGdiObject(CreatePolygonRgnWithin(points, count, fillMode, &within), AutoDelete::Yes) {}
TRegion::TRegion(const TRect& rect, TEllipse, const TRect& within)
    : TGdiObject(CreateEllipticRgnWithin(rect.left, rect.top, rect.right, rect.bottom, &within), AutoDelete::Yes) {}
// Starts from an empty region and copies the source's shape into it, so the two handles are
// separate.
TRegion::TRegion(const TRegion& source) : TRegion() { CombineRgn(*this, source, nullptr, RGN_COPY); }

bool TRegion::Contains(const TPoint& point) const { return PtInRegion(*this, point.x, point.y); }

TRect TRegion::GetRgnBox() const {
  RECT box{};
  ::GetRgnBox(*this, &box);
  return box;
}

// The result replaces this region; other is left unchanged.
TRegion& TRegion::Combine(const TRegion& other, int mode) {
  CombineRgn(*this, *this, other, mode);
  return *this;
}
TRegion& TRegion::operator&=(const TRegion& other) { return Combine(other, RGN_AND); }
TRegion& TRegion::operator|=(const TRegion& other) { return Combine(other, RGN_OR); }
TRegion& TRegion::operator^=(const TRegion& other) { return Combine(other, RGN_XOR); }
TRegion& TRegion::operator-=(const TRegion& other) { return Combine(other, RGN_DIFF); }
TRegion& TRegion::operator+=(const TSize& delta) {
  OffsetRgn(*this, delta.cx, delta.cy);
  return *this;
}
bool TRegion::operator==(const TRegion& other) const { return EqualRgn(*this, other); }

namespace {

// A null handle gives the default TSize.
TSize SizeOf(HBITMAP handle) {
  auto* bitmap = static_cast<gdi::Bitmap*>(handle);
  return bitmap ? TSize(bitmap->Pixels().width, bitmap->Pixels().height) : TSize();
}

}  // namespace

TBitmap::TBitmap(const TDC& dc, int width, int height)
    : TBitmap(CreateCompatibleBitmap(dc.GetAttributeHDC(), width, height), AutoDelete::Yes) {}

// Width and height are read once, here; later changes to the bitmap do not update them.
TBitmap::TBitmap(HBITMAP handle, AutoDelete autoDelete)
    : TGdiObject(handle, autoDelete), width_(SizeOf(handle).cx), height_(SizeOf(handle).cy) {}

}  // namespace owl
