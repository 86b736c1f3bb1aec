#pragma once
// A part of a closed hatch contour. Part i runs from its start point to the
// start point of part i + 1; the last part runs back to the first. The kind
// code says how: 1 a vertex (this class) and 2 a CPLine run straight, 3 a
// circular part runs along its own arc. Straight parts carry nothing but
// their start point.
//
// The part record in a drawing file follows the part's 16-bit kind code:
// start x and y (float64), the absolute end offset of the part's data
// (int32), then the part's own data (Write).

#include <cstddef>
#include <cstdint>
#include <memory>

#include "model/angle.h"
#include "model/bounding_box.h"
#include "model/vpt.h"

class DLine;
class DrawingView;
class VirtCoordSystem;
namespace owl {
class TRect;
class TRegion;
}
namespace Vexa {
class MemoryReader;
class MemoryWriter;
class UFile;
}

class ContourPart {
 public:
  static constexpr int16_t VertexKind = 1;

  ContourPart() = default;
  explicit ContourPart(const VPt& start) : start(start) {}
  ContourPart(const ContourPart&) = default;
  ContourPart& operator=(const ContourPart&) = default;
  virtual ~ContourPart() = default;

  // Hooks of the circular parts; straight parts cover nothing, claim no
  // point and leave the region alone. Regions are built only over the
  // device rectangle within (the visible part of the drawing).
  virtual bool Covers(const ContourPart& other) const;
  virtual int Locate(const VPt* point) const;
  virtual void CorrectRegion(owl::TRegion& region, DrawingView* view, VirtCoordSystem* cs, char pass,
                             const owl::TRect& within) const;

  virtual void Move(const VPt* vector);
  virtual void Rotate(const VPt* centre, const Angle& angle);
  // Reflects in the axis's carrier; a zero-length axis changes nothing.
  virtual void Mirror(const DLine* axis);
  virtual void Scale(const VPt* centre, double f0, double f1);
  // Both corners at the start mapped through cs.
  virtual BoundingBox GetBoundingRect(const VirtCoordSystem* cs) const;
  virtual void CopyFrom(const ContourPart& other);
  virtual std::unique_ptr<ContourPart> Clone() const;
  virtual void Transform(const VirtCoordSystem* cs);
  virtual int16_t Kind() const { return VertexKind; }

  // The memory form: the start's x and y.
  virtual void StoreSize(size_t& size) const;
  virtual void Store(Vexa::MemoryWriter& out) const;
  virtual void Restore(Vexa::MemoryReader& in);
  // The part's own data in a file; none for straight parts.
  virtual void Write(Vexa::UFile& file) const;
  virtual void Read(Vexa::UFile& file);

  // The part record. ReadRecord skips own data that Read leaves, and throws
  // Vexa::EOFException for a damaged record: an end offset before the
  // part's data, own data reaching past it, or an end that cannot be
  // reached.
  void WriteRecord(Vexa::UFile& file) const;
  void ReadRecord(Vexa::UFile& file);

  static std::unique_ptr<ContourPart> Create();
  // A new default part of the kind: 2 a CPLine, a kind registered with
  // RegisterKind (3, the circular part) its own, any other a vertex.
  static std::unique_ptr<ContourPart> CreateOfKind(int16_t kind);
  using Factory = std::unique_ptr<ContourPart> (*)();
  static void RegisterKind(int16_t kind, Factory factory);

  VPt start;
};

// A straight part; it differs from a vertex only in its kind and clone.
class CPLine : public ContourPart {
 public:
  static constexpr int16_t LineKind = 2;

  using ContourPart::ContourPart;
  std::unique_ptr<ContourPart> Clone() const override;
  int16_t Kind() const override { return LineKind; }

  static std::unique_ptr<ContourPart> Create();
};
