/*
 * Rotates the marked objects: the angle comes first from the parameter pop-up, then the centre is
 * picked as a point while the clones follow it. ComputeClones rotates the packed clones in one
 * pass and runs the rotate method through a dispatch for the clones the packing leaves out.
 */
#include "commands/sel_rotate.h"

#include "commands/packed_clones.h"
#include "commands/typed_rows.h"
#include "model/catalog/method_dispatch.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/transform_params.h"
#include "model/properties/property_box.h"
#include "model/properties/text_property.h"
#include "model/vexa_string.h"
#include "shell/constructing_window.h"

SelRotate::SelRotate(CommandOrigin& stencil, CEventHandler* before) : SelModifier(stencil, before) {
  StartIfMarked();
}

const StepRecord* SelRotate::StepTable() {
  static const StepRecord steps[] = {
      MakeStep(&SelRotate::AskAngle, 0, false),
      MakeStep(&SelRotate::AskCentre, 1, false),
  };
  return steps;
}

void SelRotate::AskAngle() {
  const Vexa::String caption(804, "Rotacija");
  const Vexa::String label(825, "Kot : ");
  OpenParams(caption.CStr(), new PropertyList({new TypedAngleRow(1, label.CStr(), &angle)}));
}

void SelRotate::AskCentre() {
  // Begin comes first so the clones exist while the centre follows the cursor.
  Begin();
  RequestPoint(&target);
}

void SelRotate::ComputeClones() {
  PackedClones& packed = Packed(method::Rotate);
  // A refused packed rotation marks the whole transform refused, so it is neither shown nor
  // applied.
  if (!packed.Rotate(angle, target)) Refuse();
  MethodDispatch dispatch(window->GetSupervisor(), method::Rotate);
  for (size_t i : packed.Others()) {
    // The centre goes by pointer, so each clone gets its own copy of the target.
    VPt centre = target;
    RotateParam rotate;
    rotate.target = clones_[i];
    rotate.angle = &angle;
    rotate.centre = &centre;
    rotate.view = window;
    Transform(dispatch, sources_[i], &rotate);
  }
}
