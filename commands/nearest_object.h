#pragma once
// The nearest-object search of the pointing inputs (object snap, object
// servers, the intersection snap). Every one of them takes an object only
// when it lies nearer than the pick radius on the screen, so the search is
// limited to that radius.

#include "model/objects/d_block.h"

class Check;
class ConstructingWindow;
class DObject;
class VPt;

// Pixels; an object exactly this far away is not taken.
inline constexpr double PickRadiusPixels = 16.0;

// Whether a distance in drawing units lies inside the window's pick radius.
bool WithinPickRadius(const ConstructingWindow& window, double distance);

// The first of the nearest visible, live objects of the window's shown
// block (members of nested blocks, of the window's page only) as the check
// measures them, when it lies inside the pick radius; null otherwise. With
// a distance pointer it receives the winner's distance in drawing units.
DObject* FindNearestWithin(const ConstructingWindow& window, const VPt& point, Check* check, FrozenMembers frozen,
                           double* distance = nullptr);
