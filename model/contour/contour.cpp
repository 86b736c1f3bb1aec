/*
 * Writes and reads a contour as a 16-bit part count, then each part's 16-bit kind code and record,
 * in a file form and a memory form. Parts are rebuilt through ContourPart::CreateOfKind and added
 * through Append, which is the only check on kMaxParts when reading.
 */
#include "model/contour/contour.h"

#include "model/file_exceptions.h"
#include "model/memory_record.h"
#include "model/ufile.h"

bool Contour::Append(std::unique_ptr<ContourPart> part) {
  // Stopping at 32767 parts keeps the 16-bit count that Write and Store cast from Count() exact.
  if (Count() >= kMaxParts) return false;
  parts_.push_back(std::move(part));
  return true;
}

bool Contour::FillFromPolygons(const std::vector<std::vector<VPt>>& polygons) {
  parts_.clear();
  size_t corners = 0;
  for (const auto& polygon : polygons) corners += polygon.size();
  // This is checked before anything is added, so a refusal leaves the contour empty. Two polygons
  // of 20000 corners give 40000, which is above 32767, so the result is false.
  if (corners > static_cast<size_t>(kMaxParts)) return false;
  parts_.reserve(corners);
  for (const auto& polygon : polygons)
    for (const VPt& corner : polygon) parts_.push_back(std::make_unique<ContourPart>(corner));
  return true;
}

void Contour::Write(Vexa::UFile& file) const {
  file.WriteValue(static_cast<int16_t>(Count()));
  for (const auto& part : parts_) {
    file.WriteValue(part->Kind());
    part->WriteRecord(file);
  }
}

void Contour::Read(Vexa::UFile& file) {
  const int16_t count = file.ReadValue<int16_t>();
  // Read adds to what the contour already holds. A part beyond the limit is still read, which
  // keeps the file position right, but Append drops it.
  if (count < 0) throw Vexa::EOFException();
  for (int16_t i = 0; i < count; ++i) {
    std::unique_ptr<ContourPart> part = ContourPart::CreateOfKind(file.ReadValue<int16_t>());
    part->ReadRecord(file);
    Append(std::move(part));
  }
}

void Contour::StoreSize(size_t& size) const {
  // This must add exactly what Store writes: 2 bytes of count, then per part 2 bytes of kind plus
  // the part's own size.
  size += sizeof(int16_t);
  for (const auto& part : parts_) {
    size += sizeof(int16_t);
    part->StoreSize(size);
  }
}

void Contour::Store(Vexa::MemoryWriter& out) const {
  out.WriteValue(static_cast<int16_t>(Count()));
  for (const auto& part : parts_) {
    out.WriteValue(part->Kind());
    part->Store(out);
  }
}

void Contour::Restore(Vexa::MemoryReader& in) {
  const int16_t count = in.ReadValue<int16_t>();
  // Restore has no check on the sign of the count; a negative count runs the loop zero times.
  for (int16_t i = 0; i < count; ++i) {
    std::unique_ptr<ContourPart> part = ContourPart::CreateOfKind(in.ReadValue<int16_t>());
    part->Restore(in);
    Append(std::move(part));
  }
}
