#pragma once
// Numbered sections of a binary file. A section is a 16-bit id, the 32-bit
// absolute offset of the first byte behind it, and the payload; id 0 ends
// the list. Each document class level keeps a table of the sections it
// reads and writes.

#include <cstdint>
#include <functional>

#include "model/array.h"

namespace Vexa {

class FileSectionClient;
class FileSectionTable;
class UFile;

class FileSection {
 public:
  using Writer = std::function<void(FileSectionClient&, UFile&)>;
  // Called with the file and the absolute offset of the section's end.
  using Reader = std::function<void(FileSectionClient&, UFile&, long)>;

  // Appends itself to table. A null writer writes nothing (the section is
  // then left out of files); a null reader reads nothing.
  FileSection(FileSectionTable& table, uint16_t id, Writer writer, Reader reader);

  // The same from member operations of a document class; their results are
  // not used.
  template <class Doc, class W, class R>
  FileSection(FileSectionTable& table, uint16_t id, W (Doc::*writer)(UFile&), R (Doc::*reader)(UFile&, long))
      : FileSection(table, id, WriterOf(writer), ReaderOf(reader)) {}

  FileSection(const FileSection&) = delete;
  FileSection& operator=(const FileSection&) = delete;

  uint16_t Id() const { return id_; }
  void Write(FileSectionClient& client, UFile& file) const {
    if (writer_) writer_(client, file);
  }
  void Read(FileSectionClient& client, UFile& file, long end) const {
    if (reader_) reader_(client, file, end);
  }

 private:
  template <class Doc, class W>
  static Writer WriterOf(W (Doc::*writer)(UFile&)) {
    if (!writer) return {};
    return [writer](FileSectionClient& client, UFile& file) { (static_cast<Doc&>(client).*writer)(file); };
  }
  template <class Doc, class R>
  static Reader ReaderOf(R (Doc::*reader)(UFile&, long)) {
    if (!reader) return {};
    return [reader](FileSectionClient& client, UFile& file, long end) {
      (static_cast<Doc&>(client).*reader)(file, end);
    };
  }

  uint16_t id_;
  Writer writer_;
  Reader reader_;
};

// The sections of one document class level, in the order of registration.
class FileSectionTable : public SmallArray<PtrClass<FileSection>> {
 public:
  // The first section with this id, or null.
  FileSection* Find(uint16_t id) const;
  // Takes the section out of the table (the table does not own it).
  void Remove(const FileSection* section);
};

// The header in front of a section's payload.
struct SectionHeader {
  uint16_t id = 0;  // 0: the end of the section list
  long end = 0;     // absolute offset behind the payload
};

// Reads the next section header. A section whose end lies before its own
// payload (a damaged file) throws EOFException, so that walking the
// sections always moves forward.
SectionHeader ReadSectionHeader(UFile& file);

}  // namespace Vexa
