/*
 * Registers each section in its table when it is built, finds a section by id in that table, and
 * reads a section header while checking that the walk over sections only moves forward.
 */
#include "model/file_section.h"

#include <utility>

#include "model/ufile.h"

namespace Vexa {

FileSection::FileSection(FileSectionTable& table, uint16_t id, Writer writer, Reader reader)
    : id_(id), writer_(std::move(writer)), reader_(std::move(reader)) {
  table.Append(this);
}

FileSection* FileSectionTable::Find(uint16_t id) const {
  for (FileSection* section : *this) {
    if (section->Id() == id) return section;
  }
  return nullptr;
}

void FileSectionTable::Remove(const FileSection* section) {
  for (int i = 0; i < Count(); ++i) {
    if ((*this)[i] == section) {
      RemoveAt(i);
      return;
    }
  }
}

SectionHeader ReadSectionHeader(UFile& file) {
  SectionHeader header;
  header.id = file.ReadValue<uint16_t>();
  // Id 0 is the terminator: no end offset follows it, so none is read.
  if (header.id == 0) return header;
  header.end = file.ReadValue<int32_t>();
  // The end is compared with the position after the 6 header bytes; for example, an end of 10 read
  // at offset 20 would make the caller seek backwards, so it throws.
  if (header.end < file.Tell()) throw EOFException();
  return header;
}

}  // namespace Vexa
