/*
 * Joins the rings found by FindHatchContour into one contour vertex sequence and reports why a
 * join is refused. BuildContourParts runs the search and the join in turn, mapping the outcome to
 * 1 or 0 and showing an error message when the parts exceed Contour::kMaxParts.
 */
#include "annotation/boundary/build_contour_parts.h"

#include <memory>
#include <utility>

#include "model/contour/contour.h"
#include "model/model_messages.h"

namespace {

// The corners of a ring without the closing repeat of the first one.
size_t Corners(const std::vector<VPt>& ring) {
  size_t n = ring.size();
  // The closing repeat is found by exact equality; a one-point ring keeps its point.
  if (n > 1 && ring.back() == ring.front()) --n;
  return n;
}

}  // namespace

JoinedRings JoinHatchRings(HatchPolygons& polygons, const VPt& pick, Contour& contour) {
  contour.Clear();
  if (polygons.empty()) return JoinedRings::Nothing;
  if (polygons[0].empty()) {
    if (polygons.size() < 2 || polygons[1].empty()) return JoinedRings::Nothing;
    // After the swap, the first island leads and the one-point pick ring follows, so start is the
    // island's first corner.
    polygons[0].push_back(pick);
    std::swap(polygons[0], polygons[1]);
  }
  size_t parts = 0;
  for (const auto& ring : polygons)
    if (!ring.empty()) parts += Corners(ring) + 2;
  if (parts > static_cast<size_t>(Contour::kMaxParts)) return JoinedRings::TooManyParts;
  const VPt start = polygons[0].front();
  for (const auto& ring : polygons) {
    if (ring.empty()) continue;
    const size_t n = Corners(ring);
    for (size_t i = 0; i < n; ++i) contour.Append(std::make_unique<ContourPart>(ring[i]));
    contour.Append(std::make_unique<ContourPart>(ring.front()));
    contour.Append(std::make_unique<ContourPart>(start));
  }
  return JoinedRings::Joined;
}

int BuildContourParts(const DBlock& block, const VPt& pick, Contour& contour, const DrawingView* view) {
  // Cleared here as well, so the contour is also empty when the search itself finds nothing.
  contour.Clear();
  HatchPolygons polygons;
  if (!FindHatchContour(block, pick, polygons, view)) return 0;
  switch (JoinHatchRings(polygons, pick, contour)) {
    case JoinedRings::Joined:
      return 1;
    case JoinedRings::TooManyParts:
      // Each face fits; many islands together may not.
      ShowModelMessage("Napaka", "Območje ima preveč točk za šrafuro.");
      return 0;
    case JoinedRings::Nothing:
      break;
  }
  return 0;
}
