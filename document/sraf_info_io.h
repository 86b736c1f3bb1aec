#pragma once
// The hatch defaults in [SrafInfo] and in the drawing file.

#include "model/defaults/sraf_info.h"

class DwgFile;

namespace Info {

// [SrafInfo]. A missing key keeps the current value, but a missing
// "rotate_with_object" clears the flag. "symbol_name" ("block@file") sets
// the symbol's block when it is not empty and the record knows its
// document: a block the drawing's libraries hold or can load from that
// file, and only when it was loaded from the file; a name without "@"
// leaves the symbol without a block.
void ReadIni(SrafInfo& sraf);
// Every key; "symbol_name" is empty unless the symbol's block is a library
// block loaded from its file.
void WriteIni(const SrafInfo& sraf);

// The drawing-file record: angle (degrees, radians), origin, line
// distance, dx, dy, the count of embedded objects (2), each as class id,
// absolute end offset and object record, the line first; then the
// rotate-with-object byte.
void WriteRecord(DwgFile& file, const SrafInfo& sraf);
// Objects of another class are skipped; the rotate-with-object byte is read
// only when the section holds it. end: the section's end.
void ReadRecord(DwgFile& file, SrafInfo& sraf, long end);

}  // namespace Info
