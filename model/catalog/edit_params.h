#pragma once
// Records of the cutting edits of one object (split, interrupt, dynamic
// extension).

#include "model/vpt.h"

class DObject;
class DrawingView;

// Split (1155) and interrupt (1161): piece holds the cutting line of a
// split on entry and receives the new second piece, or null.
struct CutParam {
  VPt* pick = nullptr;
  DObject** piece = nullptr;
  DrawingView* view = nullptr;  // whose shown block an interrupt searches
};

// Dynamic extension (1162): the end nearer the pick moves to the target's
// foot on the object.
struct ExtendParam {
  VPt* pick = nullptr;
  VPt* target = nullptr;
};
