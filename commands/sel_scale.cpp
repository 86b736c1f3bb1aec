/*
 * Scaling runs in two steps: a pop-up fills factorX and factorY, then a point request fills
 * target. ComputeClones then scales the copies of the marked objects about target. The copies
 * PackedClones handles are scaled together, and each remaining one goes through the catalog's
 * scale method.
 */
#include "commands/sel_scale.h"

#include "commands/packed_clones.h"
#include "commands/typed_rows.h"
#include "model/catalog/method_dispatch.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/transform_params.h"
#include "model/properties/property_box.h"
#include "model/properties/text_property.h"
#include "model/vexa_string.h"
#include "shell/constructing_window.h"

SelScale::SelScale(CommandOrigin& stencil, CEventHandler* before) : SelModifier(stencil, before) { StartIfMarked(); }

const StepRecord* SelScale::StepTable() {
  static const StepRecord steps[] = {
      MakeStep(&SelScale::AskFactors, 0, false),
      MakeStep(&SelScale::AskCentre, 1, false),
  };
  return steps;
}

void SelScale::AskFactors() {
  const Vexa::String caption(826, "Povečava");
  const Vexa::String labelX(827, "Faktor X : ");
  const Vexa::String labelY(828, "Faktor Y : ");
  // The rows write straight into factorX and factorY, so ComputeClones reads what was typed, or
  // 1.0 for a row left as it was.
  OpenParams(caption.CStr(), new PropertyList({new TypedFactorRow(1, labelX.CStr(), &factorX),
                                               new TypedFactorRow(2, labelY.CStr(), &factorY)}));
}

void SelScale::AskCentre() {
  Begin();
  RequestPoint(&target);
}

void SelScale::ComputeClones() {
  PackedClones& packed = Packed(method::Scale);
  if (!packed.Scale(factorX, factorY, target)) Refuse();
  MethodDispatch dispatch(window->GetSupervisor(), method::Scale);
  // Only the indices Others lists go through the dispatch, one copy at a time; sources_ and
  // clones_ share the index i, so each copy is transformed from its own source.
  for (size_t i : packed.Others()) {
    ScaleParam scale;
    scale.target = clones_[i];
    scale.sx = factorX;
    scale.sy = factorY;
    scale.centre = target;
    scale.view = window;
    Transform(dispatch, sources_[i], &scale);
  }
}
