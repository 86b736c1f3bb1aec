#include "document/vexa_dwg_stream.h"

#include <cstdint>

#include "document/vexa_doc.h"
#include "model/catalog/app_supervisor.h"
#include "model/obj_file.h"

namespace {

void BindToApplication(DwgFile& file) {
  if (AppSupervisor* application = AppSupervisor::Instance()) file.descriptors = &application->Descriptors();
}

}  // namespace

bool VexaDwgStream::Read(const char* path, VexaDoc* doc) {
  DwgFile file;
  if (!doc || file.Open(path) != 1) return false;
  BindToApplication(file);
  doc->ReadSections(file);
  file.Close();
  return true;
}

bool VexaDwgStream::ReadBlocks(const char*, int, XBlock**) { return false; }

bool VexaDwgStream::Write(const char* path, VexaDoc* doc) {
  DwgFile file;
  if (!doc || !file.Create(path, Version) || file.Open(path) != 1) return false;
  BindToApplication(file);
  // Sections in the document's order; those not registered yet are left out.
  for (const uint16_t* id = doc->SectionOrder(); id && *id; ++id) {
    if (!doc->FindSection(*id)) continue;
    const uint16_t one[] = {*id, 0};
    doc->WriteSectionList(one, file);
  }
  file.WriteValue<uint16_t>(0);
  file.Flush();
  if (file.Close() != 1) throw Vexa::WriteException();
  return true;
}
