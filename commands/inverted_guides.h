#pragma once
// Guide lines of a preview (a radius, a chord, the axes of an ellipse),
// drawn inverted onto the window like the preview itself, so that drawing
// the same lines twice restores the screen.

#include "model/vpt.h"

class ConstructingWindow;

// The polyline through count points of the drawing.
void DrawInvertedPolyline(ConstructingWindow& window, const VPt* points, int count);
