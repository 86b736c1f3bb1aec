/*
 * Gathers a block's lines and arc chords as segments by running the model's nearest-object search
 * with a Check that records each member it is offered and answers DBL_MAX. CollectBoundarySegments
 * first takes only marked objects. Only when that pass yields no segment does it run again taking
 * all. Endpoints with a non-finite coordinate are dropped, and Escape is polled once per offered
 * object and at the end.
 */
#include "annotation/boundary/boundary_segments.h"

#include <cfloat>
#include <cmath>

#include "annotation/boundary/hatch_contour_search.h"
#include "model/isect/arc_chords.h"
#include "model/isect/conic_arc.h"
#include "model/model_messages.h"
#include "model/objects/check.h"
#include "model/objects/d_block.h"
#include "model/objects/d_line.h"
#include "model/virt_coord_system.h"

namespace {

bool Finite(const VPt& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Offered every visible member by DBlock::FindNearest; keeps their
// segments and answers DBL_MAX, so no member is ever the nearest.
class SegmentCollector : public Check {
 public:
  SegmentCollector(std::vector<BoundarySegment>& out, bool markedOnly, const Group* pageFilter, EscapeCheck& escape)
      : out_(out), markedOnly_(markedOnly), pageFilter_(pageFilter), escape_(escape) {}

  double Distance(const DObject& object, const VPt& point, const VirtCoordSystem& cs, void*) override {
    const bool taken = !markedOnly_ || object.IsMarked();
    ConicArc arc;
    if (const auto* line = dynamic_cast<const DLine*>(&object)) {
      if (taken) Add(line->t1, line->t2);
    } else if (const DBlock* block = object.AsBlock()) {
      if (taken) {
        // Inside a marked block every member counts.
        const bool saved = markedOnly_;
        markedOnly_ = false;
        // The nested search's distance is discarded; only the recorded segments matter.
        double distance = DBL_MAX;
        block->FindNearest(cs, point, distance, this, Nesting::Members, pageFilter_, FrozenMembers::Include);
        markedOnly_ = saved;
      }
    } else if (taken && ConicArc::TryOf(&object, &arc)) {
      const ArcChords chords = ArcChords::Of(arc);
      // Chord i runs from Vertex(i) to Vertex(i + 1), so Count chords use Count + 1 vertices.
      for (int i = 0; i < chords.Count(); ++i) Add(chords.Vertex(i), chords.Vertex(i + 1));
    }
    escape_.Step();
    return DBL_MAX;
  }

 private:
  void Add(const VPt& a, const VPt& b) {
    if (Finite(a) && Finite(b)) out_.push_back({a, b});
  }

  std::vector<BoundarySegment>& out_;
  bool markedOnly_;
  const Group* pageFilter_;
  EscapeCheck& escape_;
};

}  // namespace

void EscapeCheck::Now() {
  if (EscapePressed()) throw ESCPressed();
}

std::vector<BoundarySegment> CollectBoundarySegments(const DBlock& block, const Group* pageFilter,
                                                     EscapeCheck& escape) {
  std::vector<BoundarySegment> segments;
  const VirtCoordSystem identity;
  // Marked objects that yield no segments lead to the second pass as well, which then takes every
  // member.
  for (bool markedOnly : {true, false}) {
    SegmentCollector collector(segments, markedOnly, pageFilter, escape);
    double distance = DBL_MAX;
    block.FindNearest(identity, VPt(), distance, &collector, Nesting::Members, pageFilter, FrozenMembers::Include);
    if (!segments.empty()) break;
  }
  escape.Now();
  return segments;
}
