#include "annotation/boundary/build_contour_parts.h"

#include "annotation/boundary/hatch_contour_search.h"
#include "model/contour/contour.h"
#include "model/model_messages.h"

int BuildContourParts(const DBlock& block, const VPt& pick, Contour& contour, const DrawingView* view) {
  contour.Clear();
  HatchPolygons polygons;
  if (!FindHatchContour(block, pick, polygons, view)) return 0;
  // Each face fits; many islands together may not.
  if (!contour.FillFromPolygons(polygons)) {
    ShowModelMessage("Napaka", "Območje ima preveč točk za šrafuro.");
    return 0;
  }
  return 1;
}
