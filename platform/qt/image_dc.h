#pragma once
// Device contexts on a QImage, for the window layer: a window's screen image
// is drawn through an HDC made here. Internal to the platform layer.

#include "platform/win/windef.h"

class QImage;

namespace platform {

// An HDC drawing into *image, which must outlive it; the image may be
// reassigned (resized) between calls. Images that are not 32-bit are
// converted once, here. DeleteDC frees the HDC.
HDC CreateImageDC(QImage* image);

}  // namespace platform
