/*
 * Copies only the shape fields between two objects of the same line-like class, and tests that
 * each such field is finite. For circles and ellipses, every angle is tested in both its degree
 * and its radian form.
 */
#include "model/objects/object_geometry.h"

#include <cmath>

#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"

// True for an empty list; returns false at the first infinite or NaN value.
bool AllFinite(std::initializer_list<double> values) {
  for (double value : values)
    if (!std::isfinite(value)) return false;
  return true;
}
// Copies the endpoints only; the target keeps everything else it had.
void AssignGeometry(DLine& target, const DLine& source) {
  target.t1 = source.t1;
  target.t2 = source.t2;
}

// Copies centre, radius and all the arc fields, including cutOut and chord, so that the target
// takes the source's whole shape.
void AssignGeometry(DCircle& target, const DCircle& source) {
  target.centre = source.centre;
  target.radius = source.radius;
  target.start = source.start;
  target.end = source.end;
  target.cutOut = source.cutOut;
  target.chord = source.chord;
}

void AssignGeometry(DEllipse& target, const DEllipse& source) {
  target.centre = source.centre;
  target.a = source.a;
  target.b = source.b;
  target.rotation = source.rotation;
  target.start = source.start;
  target.end = source.end;
  target.cutOut = source.cutOut;
  target.chord = source.chord;
}

bool HasFiniteGeometry(const DLine& line) { return AllFinite({line.t1.x, line.t1.y, line.t2.x, line.t2.y}); }

bool HasFiniteGeometry(const DCircle& circle) {
  return AllFinite({circle.centre.x, circle.centre.y, circle.radius, circle.start.Degrees(), circle.start.Radians(),
                    circle.end.Degrees(), circle.end.Radians()});
}

bool HasFiniteGeometry(const DEllipse& ellipse) {
  return AllFinite({ellipse.centre.x, ellipse.centre.y, ellipse.a, ellipse.b, ellipse.rotation.Degrees(),
                    ellipse.rotation.Radians(), ellipse.start.Degrees(), ellipse.start.Radians(),
                    ellipse.end.Degrees(), ellipse.end.Radians()});
}
