#include "model/file_section_client.h"

#include <limits>

#include "model/file_section.h"
#include "model/ufile.h"

namespace Vexa {

namespace {

constexpr int kHeaderSize = 2 + 4;
constexpr int kEndSize = 4;

}  // namespace

int FileSectionClient::ReadSections(UFile& file, uint16_t onlyId) {
  for (;;) {
    const SectionHeader header = ReadSectionHeader(file);
    if (header.id == 0) return onlyId == 0 ? 1 : 0;
    if (onlyId == 0 || onlyId == header.id) {
      const int result = ReadSection(file, header.id, header.end);
      if (onlyId == header.id) return result;
    }
    // Also corrects a reader that read less or more than its payload.
    if (!file.Seek(header.end)) throw EOFException();
  }
}

int FileSectionClient::ReadSection(UFile& file, uint16_t id, long end) {
  const FileSection* section = FindSection(id);
  if (!section) return 0;
  section->Read(*this, file, end);
  return 1;
}

const uint16_t* FileSectionClient::WriteSections(UFile& file) {
  const uint16_t* stop = WriteSectionList(SectionOrder(), file);
  if (*stop != 0) return stop;
  file.WriteValue<uint16_t>(0);
  // Buffered data that cannot reach the disk fails the write here, inside
  // the writer's error handling, not unnoticed when the file is closed.
  file.Flush();
  return stop;
}

const uint16_t* FileSectionClient::WriteSectionList(const uint16_t* ids, UFile& file) {
  static constexpr uint16_t kNoIds[] = {0};
  if (!ids) return kNoIds;
  for (; *ids != 0; ++ids) {
    const FileSection* section = FindSection(*ids);
    if (!section) return ids;
    file.WriteValue<uint16_t>(*ids);
    file.WriteValue<int32_t>(0);
    const long payload = file.Tell();
    section->Write(*this, file);
    const long end = file.Tell();
    if (end == payload) {
      // Nothing written: the next section (or the terminator) overwrites
      // this header.
      if (!file.Seek(payload - kHeaderSize)) throw WriteException();
      continue;
    }
    if (end > std::numeric_limits<int32_t>::max()) throw WriteException();
    if (!file.Seek(payload - kEndSize)) throw WriteException();
    file.WriteValue<int32_t>(static_cast<int32_t>(end));
    if (!file.Seek(end)) throw WriteException();
  }
  return ids;
}

FileSection* FileSectionClient::FindSection(uint16_t) { return nullptr; }

const uint16_t* FileSectionClient::SectionOrder() { return nullptr; }

}  // namespace Vexa
