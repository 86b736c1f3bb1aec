/*
 * Adds the line width and line type to the common object record. It writes them after DObject's
 * part in files and after StoreCommon's part in memory, and reports both to group walks after
 * visibility and colour.
 */
#include "model/objects/d_common_line.h"

#include "model/memory_record.h"
#include "model/obj_file.h"
#include "model/properties/property_ids.h"

void DCommonLine::Write(DwgFile& file) const {
  DObject::Write(file);
  width.Write(file, *this, prop::LineWidth.id);
  lineType.Write(file, *this, prop::LineType.id);
}

int DCommonLine::Read(DwgFile& file) {
  const int result = DObject::Read(file);
  width.Read(file, *this, prop::LineWidth.id);
  lineType.Read(file, *this, prop::LineType.id);
  return result;
}

int DCommonLine::Draw(DrawEnv&) const { return 1; }

void DCommonLine::StoreSize(size_t& size) const {
  // Sums the base's common part directly, since DObject::StoreSize adds nothing, then adds one
  // value record each for width and line type.
  size += CommonStoreSize() + GrpValue<double>::StoreSize() + GrpValue<char>::StoreSize();
}

void DCommonLine::Store(Vexa::MemoryWriter& out) const {
  StoreCommon(out);
  width.Write(out, *this, prop::LineWidth.id);
  lineType.Write(out, *this, prop::LineType.id);
}

int DCommonLine::Restore(Vexa::MemoryReader& in) {
  RestoreCommon(in);
  width.Read(in, *this, prop::LineWidth.id);
  lineType.Read(in, *this, prop::LineType.id);
  return 1;
}

void DCommonLine::VisitGroupValues(GroupValueVisit visit) {
  DObject::VisitGroupValues(visit);
  visit(prop::LineWidth.id, width.Ref());
  visit(prop::LineType.id, lineType.Ref());
}
