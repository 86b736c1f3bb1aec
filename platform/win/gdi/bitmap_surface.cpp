#include "platform/win/gdi/bitmap_surface.h"

namespace gdi {

bool BitmapSurface::SelectBitmap(Bitmap* bitmap) {
  // A bitmap lives in one DC at a time; the stock bitmap is everyone's.
  if (!bitmap || bitmap->core.deleted || (bitmap->core.users > 0 && !bitmap->core.IsStock())) return false;
  bitmap_ = ObjectRef<Bitmap>(bitmap);
  return true;
}

}  // namespace gdi
