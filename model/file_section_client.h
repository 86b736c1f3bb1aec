#pragma once
// Writes an object's numbered file sections and reads them back by id. The
// document classes say which sections they have (FindSection, each level
// asking its base class last) and in which order they are written
// (SectionOrder).

#include <cstdint>

namespace Vexa {

class FileSection;
class UFile;

class FileSectionClient {
 public:
  virtual ~FileSectionClient() = default;

  // Reads section after section until the terminating id 0, each through
  // ReadSection and then from its end on. With onlyId, only that section
  // is read and the result of its ReadSection returned at once, the file
  // left where its reader left it. Returns 1 when the list ended (0 when
  // onlyId was not found).
  virtual int ReadSections(UFile& file, uint16_t onlyId = 0);

  // Reads one section through its reader: 1, or 0 when this object has no
  // section with that id.
  virtual int ReadSection(UFile& file, uint16_t id, long end);

  // Writes the sections of SectionOrder and the terminating id 0. When an
  // id has no section, writing stops there without the terminator and the
  // result points at that id; otherwise it points at the list's 0.
  virtual const uint16_t* WriteSections(UFile& file);

  // Writes the sections of a list of ids that ends with 0. A section whose
  // writer writes nothing is taken back and leaves no trace. Stops at an id
  // without a section and returns a pointer to it; otherwise to the 0.
  virtual const uint16_t* WriteSectionList(const uint16_t* ids, UFile& file);

  virtual FileSection* FindSection(uint16_t id);
  // The ids of the sections to write, ending with 0; null writes none.
  virtual const uint16_t* SectionOrder();
};

}  // namespace Vexa
