#pragma once
// The Windows bitmap file of a bitmap: file and info headers, 24 bits per
// pixel, rows bottom-up and padded to 4 bytes, no compression, 96 pixels
// per inch (3780 per metre).

#include <vector>

#include "platform/win/wingdi.h"

// The file's bytes; empty for a handle that is no bitmap.
std::vector<unsigned char> BitmapFileBytes(HBITMAP bitmap);
