#pragma once
// The geometry of a rotate's, scale's or mirror's sources in arrays of
// their own, made once when the clones are: lines, circles and arcs,
// ellipses, reference points and nodes, most of what a drawing holds, are
// turned, mirrored and scaled from these straight into their clones at
// every step, by the very code their classes' methods run, without a look-up
// or a call through a table per object, and shared among threads when there
// are many. The clones of other classes are left to their methods.
//
// A step transforms each clone afresh from its source, so whatever of a
// clone the method leaves alone is still its source's: the arrays hold the
// sources' geometry alone and never read a clone.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/angle.h"
#include "model/objects/circle_transforms.h"
#include "model/objects/ellipse_transforms.h"
#include "model/vpt.h"

class DCircle;
class DEllipse;
class DLine;
class DObject;
class DRefPoint;
class ObjectSupervisor;

class PackedClones {
 public:
  // Clone i is a clone of source i. Only the classes that the supervisor
  // gives the method are packed; a class without it is left to the
  // modifier, which then keeps its clone as it was cloned.
  PackedClones(ObjectSupervisor* supervisor, int32_t method, const std::vector<DObject*>& sources,
               const std::vector<DObject*>& clones);

  // The clones left to their methods, by index.
  const std::vector<size_t>& Others() const { return others_; }

  // Each transforms every packed clone from its source, as the method of
  // its class (1117, 1118, 1119) does; false when that method would have
  // refused one of them (a number that is not finite, an axis without a
  // direction).
  bool Rotate(const Angle& angle, const VPt& centre);
  bool Mirror(const VPt& axis1, const VPt& axis2);
  bool Scale(double sx, double sy, const VPt& centre);

 private:
  struct Line {
    DLine* clone;
    VPt t1, t2;
  };
  struct Arc {
    DCircle* clone;
    ArcShape shape;
  };
  struct Ellipse {
    DEllipse* clone;
    EllipseShape shape;
  };
  struct Point {
    DRefPoint* clone;
    VPt point;
  };

  // Transforms every packed clone, on several threads when there are many:
  // the points of lines and reference points by movePoint, arcs and
  // ellipses by theirs; false when one of them refused.
  template <class MovePoint, class OnArc, class OnEllipse>
  bool Each(MovePoint movePoint, OnArc onArc, OnEllipse onEllipse);

  std::vector<Line> lines_;
  std::vector<Arc> arcs_;
  std::vector<Ellipse> ellipses_;
  std::vector<Point> points_;
  std::vector<size_t> others_;
};
