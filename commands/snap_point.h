#pragma once
// The cursor snapping of a construction window: object snap to the nearest
// characteristic point (method 1005), else the grid, then the orthogonal
// constraint against the running command's reference point.

class Check;
class ConstructingWindow;
class VPt;

// Snaps point (drawing units) in place. filter selects the objects that
// answer method 1005; without one a filter is made for the call.
void SnapPoint(ConstructingWindow& window, VPt& point, Check* filter = nullptr);

// The orthogonal constraint alone: onto the horizontal through ref when
// |dx| >= |dy|, else onto the vertical; swap exchanges the two.
VPt Orthogonal(const VPt& point, const VPt& ref, bool swap);
