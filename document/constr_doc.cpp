#include "document/constr_doc.h"

#include "model/ini_file.h"

namespace {

constexpr const char* kConstructing = "Constructing";

unsigned char ReadSwitch(const char* key) { return static_cast<unsigned char>(Vexa::IniReadInt(kConstructing, key, 0)); }

}  // namespace

ConstrDoc::ConstrDoc() {
  copy = ReadSwitch("copy");
  ortho = ReadSwitch("ortho");
  snap2GeoPoint = ReadSwitch("snap2GeoPoint");
  constAid = ReadSwitch("constAid");
  polyline = ReadSwitch("polyline");
  arc = ReadSwitch("arc");
  fastIsection = ReadSwitch("fastIsection");
  dragEnabled = ReadSwitch("dragEnabled");
  modifyColor = static_cast<COLORREF>(Vexa::IniReadLong(kConstructing, "modifyColor", 0));
  showConstAid = ReadSwitch("showConstAid");
  showRefPoint = ReadSwitch("showRefPoint");
}

Vexa::FileSectionTable& ConstrDoc::SectionTable() {
  static Vexa::FileSectionTable table;
  return table;
}

Vexa::FileSection* ConstrDoc::FindSection(uint16_t id) {
  if (Vexa::FileSection* section = SectionTable().Find(id)) return section;
  return Drawing::FindSection(id);
}
