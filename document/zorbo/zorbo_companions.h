#pragma once
// The companion files of a zorbo drawing: the text file ".INF" with the
// layers' visibility, colours and line types and the eight text styles,
// and the binary ".LAY" with the layer names. They are only ever read.

#include "model/vexa_string.h"

class Drawing;

namespace zorbo {

// The two switches the last ".INF" read set; both off at program start.
struct LayerSwitches {
  bool colorByLayer = false;
  bool lineTypeByLayer = false;
};
LayerSwitches& CurrentLayerSwitches();

// Fills the current layer table (and the zorbo text styles) from the ".INF"
// at infoPath and the ".LAY" of the same folder and base name, falling
// back to the [Files] defaultLayerInfo file ("G.LAY"); the drawing gives
// the palette size. A missing ".INF" gives every layer colour 0, line type
// 0 and its number as name, both switches on. Nothing happens without a
// current layer table.
void ReadZorboInfoFile(const char* infoPath, const Drawing& drawing);

// The companions of the zorbo file at path: its own ".INF" when it can be
// read, else the [Files] defaultInfo file ("G.INF").
void ReadCompanionsOf(const char* path, const Drawing& drawing);

// path with its extension (of the file name) replaced by extension.
Vexa::String WithExtension(const char* path, const char* extension);

}  // namespace zorbo
