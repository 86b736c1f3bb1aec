#pragma once
// What one drawing pass spends on an object, apart from what the blocks it
// places cost, in units of the work of drawing one short line: the work
// that does not grow with the view, the strokes and the filled area whose
// pixels do. The bound on what a drawing may cost to draw
// (model/blocks/placement_bounds.h) adds these up over every placement.

class DSymbol;

struct DrawCost {
  double fixed = 1;         // work whatever the view's scale
  double strokes = 0;       // strokes drawn, each up to strokeLength long
  double strokeLength = 0;  // in the object's own units
  double area = 0;          // filled, in square units
  // A symbol the object draws again and again (the template of a hatch of
  // symbols, once per cell), and how often; null for none.
  const DSymbol* pattern = nullptr;
  double placements = 0;
};
