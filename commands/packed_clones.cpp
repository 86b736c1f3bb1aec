/*
 * Sorts a transform's clones by the exact class of their source into packed arrays that hold
 * copies of the source geometry. Rotate, Mirror and Scale then hand per-kind lambdas to Each,
 * which splits the packed items among BuildWorkers parts and writes the results straight into the
 * clones. Clones whose class is not packed, or whose class lacks the method, are listed by index
 * in others_ for the caller. The source geometry is copied at construction, but the clone pointers
 * are used at every later step.
 */
#include "commands/packed_clones.h"

#include <typeinfo>

#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/objects/build_scratch.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_node.h"
#include "model/objects/d_ref_point.h"
#include "model/point_transforms.h"

namespace {

// Fewer clones than this each are not worth a thread.
constexpr size_t kClonesPerThread = 16384;

// Whether the supervisor gives objects of this exact class the method.
class MethodKnown {
 public:
  MethodKnown(ObjectSupervisor* supervisor, int32_t method) : supervisor_(supervisor), method_(method) {}
  // Objects of one class often come in runs, so the last type and its answer are cached. lastType_
  // starts at typeid(void), which no object's dynamic type equals, so the first call always looks
  // up.
  bool operator()(const std::type_info& type) {
    if (type != *lastType_) {
      lastType_ = &type;
      const ObjectDescriptor* descriptor = supervisor_ ? supervisor_->Descriptors().Find(type) : nullptr;
      // A class counts only when it has a descriptor, that method, and a handler for it.
      lastKnown_ = descriptor && descriptor->FindMethod(method_) && descriptor->FindMethod(method_)->HasHandler();
    }
    return lastKnown_;
  }

 private:
  ObjectSupervisor* supervisor_;
  int32_t method_;
  const std::type_info* lastType_ = &typeid(void);
  bool lastKnown_ = false;
};

}  // namespace

PackedClones::PackedClones(ObjectSupervisor* supervisor, int32_t method, const std::vector<DObject*>& sources,
                           const std::vector<DObject*>& clones) {
  MethodKnown known(supervisor, method);
  for (size_t i = 0; i < sources.size(); ++i) {
    DObject* source = sources[i];
    DObject* clone = clones[i];
    const std::type_info& type = typeid(*source);
    // A clone is of its source's very class; a method that is not there
    // leaves the clone to the modifier, which keeps it as it was cloned.
    if (typeid(*clone) != type || !known(type)) {
      others_.push_back(i);
    } else if (type == typeid(DLine)) {
      const auto& line = static_cast<const DLine&>(*source);
      lines_.push_back(Line{static_cast<DLine*>(clone), line.t1, line.t2});
    } else if (type == typeid(DCircle)) {
      arcs_.push_back(Arc{static_cast<DCircle*>(clone), ArcShape(static_cast<const DCircle&>(*source))});
    } else if (type == typeid(DEllipse)) {
      ellipses_.push_back(Ellipse{static_cast<DEllipse*>(clone), EllipseShape(static_cast<const DEllipse&>(*source))});
    } else if (type == typeid(DRefPoint) || type == typeid(DNode)) {
      // A DNode clone is stored through a DRefPoint pointer, and only its point is written at each
      // step.
      points_.push_back(Point{static_cast<DRefPoint*>(clone), static_cast<const DRefPoint&>(*source).point});
    } else {
      others_.push_back(i);
    }
  }
}

template <class MovePoint, class OnArc, class OnEllipse>
bool PackedClones::Each(MovePoint movePoint, OnArc onArc, OnEllipse onEllipse) {
  // Lines and points have only points to move: into their clones, as their
  // methods do, without refusing.
  auto onLine = [&](Line& line) {
    // The source's points are copied, moved, then written, so each step starts from the source and
    // repeated steps never compound.
    VPt t1 = line.t1, t2 = line.t2;
    movePoint(t1);
    movePoint(t2);
    line.clone->t1 = t1;
    line.clone->t2 = t2;
    return true;
  };
  auto onPoint = [&](Point& point) {
    VPt moved = point.point;
    movePoint(moved);
    point.clone->point = moved;
    return true;
  };
  const size_t count = lines_.size() + arcs_.size() + ellipses_.size() + points_.size();
  Vexa::BuildWorkers workers(count, kClonesPerThread);
  // Each part's answer in a cache line of its own.
  struct alignas(64) Answer {
    // Answers start true, so a part that gets no items counts as done.
    bool done = true;
  };
  std::vector<Answer> answers(workers.Parts());
  workers.Run([&](unsigned part) {
    bool done = true;
    // Every part takes its own range of each of the four arrays in turn, rather than one array per
    // part.
    const auto share = [&](auto& items, auto& transform) {
      const Vexa::BuildWorkers::Range range = workers.Share(part, items.size());
      // transform runs before && done, so a refusal does not stop the remaining items of the part
      // from being written.
      for (size_t i = range.begin; i < range.end; ++i) done = transform(items[i]) && done;
    };
    share(lines_, onLine);
    share(arcs_, onArc);
    share(ellipses_, onEllipse);
    share(points_, onPoint);
    answers[part].done = done;
  });
  // Answers are combined only after Run. Any one refusal makes the whole step false, even though
  // the other clones were already written.
  for (const Answer& answer : answers)
    if (!answer.done) return false;
  return true;
}

bool PackedClones::Rotate(const Angle& angle, const VPt& centre) {
  return Each([&](VPt& point) { RotateAbout(point, centre, angle); },
              [&](Arc& arc) {
                // shape starts as a copy of the source shape and receives RotateShape's result; a
                // non-zero StoreInto counts as success.
                ArcShape shape = arc.shape;
                circle_ops::RotateShape(arc.shape, angle, centre, shape);
                return shape.StoreInto(arc.clone) != 0;
              },
              [&](Ellipse& ellipse) {
                EllipseShape shape = ellipse.shape;
                ellipse_ops::RotateShape(ellipse.shape, angle, centre, shape);
                return shape.StoreInto(ellipse.clone) != 0;
              });
}

bool PackedClones::Mirror(const VPt& axis1, const VPt& axis2) {
  return Each([&](VPt& point) { MirrorAbout(point, axis1, axis2); },
              [&](Arc& arc) {
                ArcShape shape = arc.shape;
                // MirrorShape can refuse on its own; the short-circuit then leaves the arc clone
                // unwritten.
                return circle_ops::MirrorShape(arc.shape, axis1, axis2, shape) && shape.StoreInto(arc.clone) != 0;
              },
              [&](Ellipse& ellipse) {
                EllipseShape shape = ellipse.shape;
                // The same as for arcs: a refused mirror stores nothing into the ellipse clone.
                return ellipse_ops::MirrorShape(ellipse.shape, axis1, axis2, shape) &&
                       shape.StoreInto(ellipse.clone) != 0;
              });
}

bool PackedClones::Scale(double sx, double sy, const VPt& centre) {
  return Each([&](VPt& point) { ScaleAbout(point, centre, sx, sy); },
              [&](Arc& arc) {
                ArcShape shape = arc.shape;
                // Scaling gives the arc no refusal of its own, so only StoreInto can fail here.
                circle_ops::ScaleShape(arc.shape, sx, sy, centre, shape);
                return shape.StoreInto(arc.clone) != 0;
              },
              [&](Ellipse& ellipse) {
                EllipseShape shape = ellipse.shape;
                ellipse_ops::ScaleShape(ellipse.shape, sx, sy, centre, shape);
                return shape.StoreInto(ellipse.clone) != 0;
              });
}
