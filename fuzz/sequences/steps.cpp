// What the steps share: the context that takes their decisions and notes
// what they did, and the points a click on the drawing goes to.
#include "fuzz/sequences/steps.h"

#include "document/vexa_doc.h"
#include "model/objects/d_line.h"
#include "model/virt_coord_system.h"
#include "shell/vexa_view.h"

namespace sequences {

VexaView* DrawingView(StepContext& context) { return context.session.View(); }

POINT ScreenPoint(VexaView& view, double x, double y) {
  const owl::TPoint p = view.WorldToScreen(VPt(x, y));
  return POINT{p.x, p.y};
}

POINT PickPoint(VexaView& view, DObject& object) {
  if (auto* line = dynamic_cast<DLine*>(&object))
    return ScreenPoint(view, (line->t1.x + line->t2.x) / 2, (line->t1.y + line->t2.y) / 2);
  const BoundingBox box = object.GetBoundingRect(VirtCoordSystem());
  return ScreenPoint(view, (box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2);
}

void StepContext::Say(const std::string& text) { note_ += text; }

std::string StepContext::TakeNote() {
  std::string note;
  note.swap(note_);
  return note;
}

void StepContext::Answered(const std::function<void()>& input) {
  session.Answering([this](owl::TDialog& dialog) { AnswerDialog(*this, dialog); }, input);
}

}  // namespace sequences
