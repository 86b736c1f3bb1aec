/*
 * Gives the base part, a bare start point, with its transforms, memory form and file record, and
 * the registry that turns a kind code back into a new part. WriteRecord and ReadRecord frame the
 * virtual Write and Read with an end offset, so that own data Read does not consume is skipped.
 * CreateOfKind answers kind 2 itself, then asks the registered factories, and falls back to a
 * vertex.
 */
#include "model/contour/contour_part.h"

#include <map>

#include "model/file_exceptions.h"
#include "model/memory_record.h"
#include "model/objects/d_line.h"
#include "model/point_transforms.h"
#include "model/ufile.h"
#include "model/virt_coord_system.h"

bool ContourPart::Covers(const ContourPart& /*other*/) const { return false; }

int ContourPart::Locate(const VPt* /*point*/) const { return 0; }

void ContourPart::CorrectRegion(owl::TRegion& /*region*/, DrawingView* /*view*/, VirtCoordSystem* /*cs*/,
                                char /*pass*/, const owl::TRect& /*within*/) const {}

void ContourPart::Move(const VPt* vector) { start += *vector; }

void ContourPart::Rotate(const VPt* centre, const Angle& angle) { RotateAbout(start, *centre, angle); }

void ContourPart::Mirror(const DLine* axis) { MirrorAbout(start, axis->t1, axis->t2); }

void ContourPart::Scale(const VPt* centre, double f0, double f1) { ScaleAbout(start, *centre, f0, f1); }

BoundingBox ContourPart::GetBoundingRect(const VirtCoordSystem* cs) const {
  const VPt at = cs->Transform(start);
  return BoundingBox(at, at);
}

void ContourPart::CopyFrom(const ContourPart& other) { start = other.start; }

std::unique_ptr<ContourPart> ContourPart::Clone() const { return std::make_unique<ContourPart>(start); }

void ContourPart::Transform(const VirtCoordSystem* cs) { start = cs->Transform(start); }

// This matches Store and Restore: two doubles.
void ContourPart::StoreSize(size_t& size) const { size += 2 * sizeof(double); }

void ContourPart::Store(Vexa::MemoryWriter& out) const {
  out.WriteValue(start.x);
  out.WriteValue(start.y);
}

void ContourPart::Restore(Vexa::MemoryReader& in) {
  start.x = in.ReadValue<double>();
  start.y = in.ReadValue<double>();
}

void ContourPart::Write(Vexa::UFile& /*file*/) const {}

void ContourPart::Read(Vexa::UFile& /*file*/) {}

void ContourPart::WriteRecord(Vexa::UFile& file) const {
  file.WriteValue(start.x);
  file.WriteValue(start.y);
  // Write runs between OpenEnd and CloseEnd, so the end offset that ReadRecord reads bounds
  // exactly this part's own data.
  const long end = file.OpenEnd();
  Write(file);
  file.CloseEnd(end);
}

void ContourPart::ReadRecord(Vexa::UFile& file) {
  start.x = file.ReadValue<double>();
  start.y = file.ReadValue<double>();
  const int32_t end = file.ReadValue<int32_t>();
  // This is checked before Read runs. With the record starting at 100, the start takes 16 bytes
  // and the offset 4, so Tell is 120: an end of 120 means no own data, and 119 is damaged.
  if (end < file.Tell()) throw Vexa::EOFException();
  Read(file);
  // Seek skips own data that Read left unread. A Read that went past the end, or an end that
  // cannot be reached, means the record is damaged.
  if (file.Tell() > end || !file.Seek(end)) throw Vexa::EOFException();
}

namespace {

// A function-local static is built on first use, so registrations made during other files' static
// initialisation still find the map.
std::map<int16_t, ContourPart::Factory>& Kinds() {
  static std::map<int16_t, ContourPart::Factory> kinds;
  return kinds;
}

}  // namespace

std::unique_ptr<ContourPart> ContourPart::Create() { return std::make_unique<ContourPart>(); }

std::unique_ptr<ContourPart> ContourPart::CreateOfKind(int16_t kind) {
  // Kind 2 never reaches the registry, so a factory registered for it is unused.
  if (kind == CPLine::LineKind) return CPLine::Create();
  const auto found = Kinds().find(kind);
  // A factory registered under VertexKind is ignored, so kind 1 always gives a plain vertex.
  if (found != Kinds().end() && kind != VertexKind) return found->second();
  return Create();
}

// Registering a kind again replaces its earlier factory.
void ContourPart::RegisterKind(int16_t kind, Factory factory) { Kinds()[kind] = factory; }

// Only the start is copied, since a CPLine carries nothing else.
std::unique_ptr<ContourPart> CPLine::Clone() const { return std::make_unique<CPLine>(start); }

std::unique_ptr<ContourPart> CPLine::Create() { return std::make_unique<CPLine>(); }
