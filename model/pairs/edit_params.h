#pragma once
// Parameter records of the edits that the modifier commands call:
// dynamic extension, split and interrupt (chamfers: pair_params.h).

#include "model/angle.h"
#include "model/pairs/pair_params.h"
#include "model/vpt.h"

class DLine;
class DObject;
class DrawingView;

// Method 1162: moves the end nearer the pick towards the target.
struct ExtendParam {
  VPt* pick = nullptr;
  VPt* target = nullptr;
};

// Methods 1155 (split) and 1161 (interrupt).
struct CutParam {
  VPt* pick = nullptr;             // a point on the object
  DObject** piece = nullptr;       // 1155: the cutting line on entry; both: the new second piece, or null
  DrawingView* view = nullptr;     // 1161: the view whose shown block is searched
};
