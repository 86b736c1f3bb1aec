#pragma once
// Cutting and stretching a straight line: split (1155, through the split
// table), interrupt (1161) and dynamic extension (1162).

class DLine;
struct CutParam;
struct ExtendParam;

namespace line_ops {

// Splits the line at its crossing with the cutting line that the record's
// piece slot holds: this line keeps the part from T1, the slot receives a
// new line for the rest (null when that part is empty). Refused, with the
// slot null, when the cutting line's carrier does not cross this line
// itself or both parts would be empty.
int Split(DLine* line, CutParam* param);
// Removes the stretch around the pick between the nearest crossings with
// the objects of the view's shown block on either side; with a crossing on
// one side only, everything from it to the far end goes. The slot receives
// the new second piece or null; on refusal it is null.
int Interrupt(DLine* line, CutParam* param);
// Moves the end nearer the pick (T2 on a tie) to the target's foot on the
// line; refused when it is already there.
int DynamicExtend(DLine* line, ExtendParam* param);

}  // namespace line_ops
