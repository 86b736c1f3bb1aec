#include "model/document/drawing.h"

Vexa::FileSectionTable& Drawing::SectionTable() {
  static Vexa::FileSectionTable table;
  return table;
}

Vexa::FileSection* Drawing::FindSection(uint16_t id) { return SectionTable().Find(id); }
