#pragma once
// Parameter records of the operations on two objects (intersect, join,
// fillet, chamfer, split, common tangent). The method runs on the first
// object; the record names the second. The commands fill them.

#include "model/vpt.h"

class DCircle;
class DObject;
class ObjectSupervisor;

struct PairParam {
  VPt* pick1 = nullptr;                // the pick on the first object
  VPt* pick2 = nullptr;                // the pick on the second; may be null
  DObject* other = nullptr;            // the second object
  ObjectSupervisor* client = nullptr;  // performs further calls; may be null
};

// Joins: point is where the moved end goes (method 1140).
struct PairEditParam : PairParam {
  VPt* point = nullptr;
};

// Fillets: the caller makes the arc with its radius set; the method writes
// its centre, start and end.
struct RoundParam : PairEditParam {
  DCircle* arc = nullptr;
};

class DLine;
class Angle;

// Chamfers: the method writes both ends of the chamfer line, at the angle
// to this line and the distance from the corner along it.
struct ChamferParam : PairEditParam {
  DLine* chamfer = nullptr;
  Angle* angle = nullptr;
  double distance = 0.0;
};
