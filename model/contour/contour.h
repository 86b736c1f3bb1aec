#pragma once
// The closed contour of a hatched or filled area: its parts in order, owned.
// The files count the parts in 16 bits, so a contour holds at most 32767
// parts and every producer is refused beyond that.

#include <cstddef>
#include <memory>
#include <vector>

#include "model/contour/contour_part.h"

class Contour {
 public:
  static constexpr int kMaxParts = 32767;

  int Count() const { return static_cast<int>(parts_.size()); }
  ContourPart& operator[](int i) { return *parts_[i]; }
  const ContourPart& operator[](int i) const { return *parts_[i]; }

  // false, and the part is dropped, when the contour is full.
  bool Append(std::unique_ptr<ContourPart> part);
  void Clear() { parts_.clear(); }

  // The corners of the polygons as vertices, polygon after polygon,
  // replacing what the contour held. false, leaving the contour empty, when
  // there are more than kMaxParts corners.
  bool FillFromPolygons(const std::vector<std::vector<VPt>>& polygons);

  // The part count (16-bit), then per part its kind (16-bit) and record.
  void Write(Vexa::UFile& file) const;
  // Appends the parts of such a record; a negative count is a damaged file
  // (Vexa::EOFException), as is a damaged part record.
  void Read(Vexa::UFile& file);

  // The memory form: the count, then per part its kind and memory form.
  void StoreSize(size_t& size) const;
  void Store(Vexa::MemoryWriter& out) const;
  void Restore(Vexa::MemoryReader& in);

 private:
  std::vector<std::unique_ptr<ContourPart>> parts_;
};
