#pragma once
// The intersection methods of lines with circles and ellipses and of
// circles and ellipses with each other (1127 with a circle, 1129 with an
// ellipse). Each runs the solver on this object and the record's other
// object, lets the record choose the result nearest its picks and returns
// the solver's code; 0 for an other object of the wrong class or this very
// object.

class DCircle;
class DEllipse;
class DLine;
struct IsectParam;

namespace line_ops {
int IntersectCircle(DLine* line, IsectParam* param);
int IntersectEllipse(DLine* line, IsectParam* param);
}  // namespace line_ops

namespace circle_ops {
int IntersectCircle(DCircle* circle, IsectParam* param);
}

namespace ellipse_ops {
int IntersectCircle(DEllipse* ellipse, IsectParam* param);
int IntersectEllipse(DEllipse* ellipse, IsectParam* param);
}  // namespace ellipse_ops
