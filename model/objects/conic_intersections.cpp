/*
 * Connects the intersection methods to the shared solvers. Each template checks by dynamic_cast
 * that the record's other object has the expected class. It then writes the crossings into the
 * record's result slots, two for a line and four for two conics. The solver's code goes to
 * PickNearestResult and is then returned.
 */
#include "model/objects/conic_intersections.h"

#include "model/isect/conic_intersection.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/pairs/isect_param.h"

namespace {

template <class Other>
int WithLine(DLine* line, IsectParam* param) {
  const auto* other = dynamic_cast<const Other*>(param->other);
  if (!other) return 0;
  // Both results are written even when the solver's code is 0, before the record picks among them.
  const int code = IntersectLineConic(line, other, &param->results[0], &param->results[1]);
  param->PickNearestResult(static_cast<uint16_t>(code));
  return code;
}

template <class Other>
int WithConic(const DObject* conic, IsectParam* param) {
  const auto* other = dynamic_cast<const Other*>(param->other);
  // A conic given itself as the other object is refused before the solver runs.
  if (!other || other == conic) return 0;
  const int code = IntersectConics(conic, other, &param->results[0], &param->results[1], &param->results[2],
                                   &param->results[3]);
  param->PickNearestResult(static_cast<uint16_t>(code));
  return code;
}

}  // namespace

namespace line_ops {
int IntersectCircle(DLine* line, IsectParam* param) { return WithLine<DCircle>(line, param); }
int IntersectEllipse(DLine* line, IsectParam* param) { return WithLine<DEllipse>(line, param); }
}  // namespace line_ops

namespace circle_ops {
int IntersectCircle(DCircle* circle, IsectParam* param) { return WithConic<DCircle>(circle, param); }
}  // namespace circle_ops

namespace ellipse_ops {
int IntersectCircle(DEllipse* ellipse, IsectParam* param) { return WithConic<DCircle>(ellipse, param); }
int IntersectEllipse(DEllipse* ellipse, IsectParam* param) { return WithConic<DEllipse>(ellipse, param); }
}  // namespace ellipse_ops
