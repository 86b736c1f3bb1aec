// The file and memory records of hatches.
//
// A template is written only when it is the one its fill type draws with
// (a line for type 1, a symbol for type 2), so every reader finds in the
// record what it can use. Readers still meet other combinations in older
// files and clipboard data: a file template is skipped through its end
// offset; a memory template, which has no end offset, is created by its
// class id so that its bytes are consumed, and kept only when it matches.

#include <cstdint>
#include <memory>
#include <typeinfo>

#include "annotation/hatch/d_sraf.h"
#include "model/catalog/app_supervisor.h"
#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/file_exceptions.h"
#include "model/memory_record.h"
#include "model/obj_file.h"
#include "model/objects/d_line.h"
#include "model/objects/d_symbol.h"

namespace {

const ObjectDescriptor* TemplateDescriptor(const ObjectDescriptorArray* registry, const DSraf& hatch) {
  if (!registry || !hatch.TemplateMatches()) return nullptr;
  return registry->Find(typeid(*hatch.Template()));
}

const ObjectDescriptorArray* Catalog() {
  const AppSupervisor* application = AppSupervisor::Instance();
  return application ? &application->Descriptors() : nullptr;
}

std::unique_ptr<DObject> NewTemplate(const ObjectDescriptorArray* registry, int16_t classId) {
  if (!registry) return nullptr;
  std::unique_ptr<EObject> object = registry->NewObject(classId);
  auto* templ = dynamic_cast<DObject*>(object.get());
  if (!templ) return nullptr;
  object.release();
  return std::unique_ptr<DObject>(templ);
}

// An end offset of the record must lie after what was read and within the
// object's own record.
void CheckEnd(DwgFile& file, int32_t end, int32_t objectEnd) {
  if (end < file.Tell() || (objectEnd >= 0 && end > objectEnd)) throw Vexa::EOFException();
}

}  // namespace

void DSraf::Write(DwgFile& file) const {
  DObject::Write(file);
  file.WriteValue(angle.Degrees());
  file.WriteValue(angle.Radians());
  file.WriteValue(xSpacing);
  file.WriteValue(ySpacing);
  contour.Write(file);
  file.WriteValue(fillType);
  const ObjectDescriptor* descriptor = TemplateDescriptor(file.descriptors, *this);
  file.WriteValue(int16_t{descriptor ? int16_t{1} : int16_t{0}});
  if (descriptor) {
    file.WriteValue(descriptor->ClassId());
    const long end = file.OpenEnd();
    template_->Write(file);
    file.CloseEnd(end);
  }
  file.WriteValue(origin.x);
  file.WriteValue(origin.y);
}

int DSraf::Read(DwgFile& file) {
  const int32_t objectEnd = file.blockRead.memberEnd;
  const int result = DObject::Read(file);
  const double degrees = file.ReadValue<double>();
  angle = Angle::FromParts(degrees, file.ReadValue<double>());
  xSpacing = file.ReadValue<double>();
  ySpacing = file.ReadValue<double>();
  const int16_t parts = file.ReadValue<int16_t>();
  for (int16_t i = 0; i < parts; ++i) {
    std::unique_ptr<ContourPart> part = ContourPart::CreateOfKind(file.ReadValue<int16_t>());
    part->ReadRecord(file);
    if (objectEnd >= 0 && file.Tell() > objectEnd) throw Vexa::EOFException();
    contour.Append(std::move(part));
  }
  fillType = file.ReadValue<unsigned char>();
  const int16_t templates = file.ReadValue<int16_t>();
  for (int16_t i = 0; i < templates; ++i) {
    const int16_t classId = file.ReadValue<int16_t>();
    const int32_t end = file.ReadValue<int32_t>();
    CheckEnd(file, end, objectEnd);
    std::unique_ptr<DObject> templ = NewTemplate(file.descriptors, classId);
    if (fillType == Lines && dynamic_cast<DLine*>(templ.get())) {
      templ->Read(file);
      template_ = std::move(templ);
    } else if (auto* symbol = fillType == Symbols ? dynamic_cast<DSymbol*>(templ.get()) : nullptr) {
      symbol->ReadInDrawing(file, GetDrawing());
      template_ = std::move(templ);
    }
    if (file.Tell() > end || !file.Seek(end)) throw Vexa::EOFException();
  }
  origin.x = file.ReadValue<double>();
  origin.y = file.ReadValue<double>();
  return result;
}

void DSraf::StoreSize(size_t& size) const {
  size += CommonStoreSize() + 3 * sizeof(double);
  contour.StoreSize(size);
  size += sizeof(fillType) + sizeof(int16_t);
  if (TemplateDescriptor(Catalog(), *this)) {
    size += sizeof(int16_t);
    template_->StoreSize(size);
  }
  size += 2 * sizeof(double);
}

void DSraf::Store(Vexa::MemoryWriter& out) const {
  StoreCommon(out);
  out.WriteValue(angle.Radians());
  out.WriteValue(xSpacing);
  out.WriteValue(ySpacing);
  contour.Store(out);
  out.WriteValue(fillType);
  const ObjectDescriptor* descriptor = TemplateDescriptor(Catalog(), *this);
  out.WriteValue(int16_t{descriptor ? int16_t{1} : int16_t{0}});
  if (descriptor) {
    out.WriteValue(descriptor->ClassId());
    template_->Store(out);
  }
  out.WriteValue(origin.x);
  out.WriteValue(origin.y);
}

int DSraf::Restore(Vexa::MemoryReader& in) {
  RestoreCommon(in);
  angle.SetRadians(in.ReadValue<double>());
  xSpacing = in.ReadValue<double>();
  ySpacing = in.ReadValue<double>();
  const int16_t parts = in.ReadValue<int16_t>();
  for (int16_t i = 0; i < parts; ++i) {
    std::unique_ptr<ContourPart> part = ContourPart::CreateOfKind(in.ReadValue<int16_t>());
    part->Restore(in);
    contour.Append(std::move(part));
  }
  fillType = in.ReadValue<unsigned char>();
  const int16_t templates = in.ReadValue<int16_t>();
  for (int16_t i = 0; i < templates; ++i) {
    std::unique_ptr<DObject> templ = NewTemplate(Catalog(), in.ReadValue<int16_t>());
    // Without its class the template's bytes cannot be passed over.
    if (!templ) return 0;
    {
      // A symbol finds its block in the hatch's drawing, as on reading.
      const BorrowedOwner owner(*templ, Owner());
      if (templ->Restore(in) == 0) return 0;
    }
    if ((fillType == Lines && dynamic_cast<DLine*>(templ.get())) ||
        (fillType == Symbols && dynamic_cast<DSymbol*>(templ.get())))
      template_ = std::move(templ);
  }
  origin.x = in.ReadValue<double>();
  origin.y = in.ReadValue<double>();
  return 1;
}
