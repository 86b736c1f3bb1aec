#pragma once
// Which bands of a pass (band_pass.h) each member of the view's block can
// show in, worked out once for all bands where no index culls them: the
// rows a line, a conic or a mark can touch, from its geometry; every band
// for the others. A band then walks past the members that cannot show in
// it rather than each band drawing every member.
//
// The same walk measures what a whole pass measures of the block: the box
// of its visible lines, conics and marks.

#include <cstdint>
#include <vector>

#include "model/bounding_box.h"
#include "platform/win/windef.h"

class DisplayList;
class DrawEnv;
class Group;

class BandMasks {
 public:
  // At most this many bands: a bit each.
  static constexpr unsigned MaxBands = 32;

  // The masks of list's entries in env (the view's block under the view's
  // own system, the context's origins shift), for bands bands of equal
  // share of the rows of clip (device units); members outside page (when
  // one is given) show nowhere, nor do those not visible.
  void Make(const DrawEnv& env, const DisplayList& list, POINT shift, const RECT& clip, unsigned bands,
            const Group* page);
  // The same for loose objects' entries, which are drawn whether visible
  // or not, under the view's own system.
  void MakeLoose(const DrawEnv& env, const std::vector<uint64_t>& entries, POINT shift, const RECT& clip,
                 unsigned bands);

  // One mask per entry, band i's bit 1 << i.
  const uint32_t* Masks() const { return masks_.data(); }
  // The box of the visible lines, conics and marks, as a pass measures it.
  const BoundingBox& Extent() const { return extent_; }

 private:
  void Make(const DrawEnv& env, const uint64_t* entries, size_t count, POINT shift, const RECT& clip,
            unsigned bands, const Group* page, bool members);

  std::vector<uint32_t> masks_;
  BoundingBox extent_;
};
