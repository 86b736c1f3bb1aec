#pragma once
// Fillets in which a circle or circular arc takes part (methods 1145 and
// 1146 through the fillet table): the arc of the record's radius that
// touches both objects near their picks; both objects are joined to its
// ends. The arc's centre, start and end are written even when the method
// then refuses; the two objects change only when both joins succeed.

class DCircle;
struct RoundParam;

namespace circle_ops {
int FilletWithLine(DCircle* circle, RoundParam* param);    // 1145
int FilletWithCircle(DCircle* circle, RoundParam* param);  // 1146
}  // namespace circle_ops
