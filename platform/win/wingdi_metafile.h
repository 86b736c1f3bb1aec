#pragma once
// Enhanced metafiles: a device context that records what is drawn on it as
// the records of the public EMF format, into a file or into memory, and the
// playing of such a picture onto another device context.

#include <cstddef>
#include <cstdint>

#include "platform/win/wingdi.h"

VEXA_DECLARE_HANDLE(HENHMETAFILE);

// Records in device units of the reference DC (the screen's without one).
// frame: the picture's rectangle in hundredths of a millimetre, or null.
// description: the program's name, NUL, the picture's name, NUL, NUL; or
// null. With a file name the file is created now (null when it cannot be)
// and written by CloseEnhMetaFile.
HDC CreateEnhMetaFileA(HDC reference, LPCSTR fileName, const RECT* frame, LPCSTR description);
// The layer's own: the size of one device unit in millimetres, for the
// header's reference sizes (by default the reference DC's pixel size).
BOOL SetEnhMetaFileUnit(HDC metafileDc, double millimetresPerUnit);
// A comment record with the bytes given.
BOOL GdiComment(HDC metafileDc, UINT size, const BYTE* data);
// Ends the recording: the DC is gone, the picture stays until
// DeleteEnhMetaFile. Null when the file could not be written.
HENHMETAFILE CloseEnhMetaFile(HDC metafileDc);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
// The picture's bytes: their count; with a buffer, copies at most size bytes.
UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* buffer);
// A picture from bytes (copied); null unless they begin with a header.
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data);
// Draws the picture so that its frame fills rect (logical units of dc).
BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);
