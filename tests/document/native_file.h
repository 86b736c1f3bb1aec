#pragma once
// Helpers for tests of native drawing files: drawings with blocks of lines
// and circles, the list of sections a file holds, and files written in an
// older version.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/vexa_doc.h"
#include "document/vexa_dwg_stream.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/catalog/app_supervisor.h"
#include "model/groups/group.h"
#include "model/properties/pd_list.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/obj_file.h"
#include "tests/common/temp_folder.h"

namespace doc_test {

using Bytes = std::vector<unsigned char>;

struct SectionSpan {
  uint16_t tag;
  long begin;  // the first payload byte
  long end;
};

inline uint32_t LittleEndian(const Bytes& bytes, size_t at, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes.at(at + i);
  return value;
}

// The sections of a native file in file order, the closing tag 0 included.
inline std::vector<SectionSpan> SectionsOf(const Bytes& bytes) {
  std::vector<SectionSpan> sections;
  size_t at = 8;
  for (;;) {
    const auto tag = static_cast<uint16_t>(LittleEndian(bytes, at, 2));
    if (tag == 0) {
      sections.push_back({0, static_cast<long>(at + 2), static_cast<long>(at + 2)});
      return sections;
    }
    const long end = LittleEndian(bytes, at + 2, 4);
    sections.push_back({tag, static_cast<long>(at + 6), end});
    at = end;
  }
}

inline std::vector<uint16_t> TagsOf(const Bytes& bytes) {
  std::vector<uint16_t> tags;
  for (const SectionSpan& section : SectionsOf(bytes)) tags.push_back(section.tag);
  return tags;
}

// A section's tag and payload, for files whose sections come in another
// order than the writer's.
struct Section {
  uint16_t tag;
  Bytes payload;
};

// Every section of a file but the closing tag 0.
inline std::vector<Section> PayloadsOf(const Bytes& bytes) {
  std::vector<Section> sections;
  for (const SectionSpan& span : SectionsOf(bytes))
    if (span.tag != 0) sections.push_back({span.tag, Bytes(bytes.begin() + span.begin, bytes.begin() + span.end)});
  return sections;
}

// The header of the file, then the sections with their end offsets, then 0.
inline Bytes FileOf(const Bytes& header, const std::vector<Section>& sections) {
  Bytes file(header.begin(), header.begin() + 8);
  for (const Section& section : sections) {
    file.push_back(static_cast<unsigned char>(section.tag));
    file.push_back(static_cast<unsigned char>(section.tag >> 8));
    const auto end = static_cast<uint32_t>(file.size() + 4 + section.payload.size());
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<unsigned char>(end >> (8 * i)));
    file.insert(file.end(), section.payload.begin(), section.payload.end());
  }
  file.insert(file.end(), {0x00, 0x00});
  return file;
}

// A group-list payload of one group without values.
inline Bytes EmptyGroupList(const std::string& name, int32_t id) {
  Bytes payload{0x01, 0x00, static_cast<unsigned char>(name.size()), 0x00};
  payload.insert(payload.end(), name.begin(), name.end());
  for (int i = 0; i < 4; ++i) payload.push_back(static_cast<unsigned char>(id >> (8 * i)));
  payload.insert(payload.end(), {0x00, 0x00});
  return payload;
}

inline constexpr int16_t VisibilityProperty = 11;

// A group with its own visibility value.
inline Group* NewGroup(const char* name, int32_t id, unsigned char visible) {
  auto* group = new Group(name, id);
  const PropertyDescriptor* kind = GroupPDList().Find(VisibilityProperty);
  auto* value = static_cast<unsigned char*>(kind->NewValue());
  *value = visible;
  group->SetProperty(VisibilityProperty, value, true);
  return group;
}

inline XBlock* AddBlock(IntXBlockList& list, const char* name, int lines, int circles) {
  XBlock* block = list.NewBlock(name);
  for (int i = 0; i < lines; ++i) block->Add(std::make_unique<DLine>(VPt(i, 0), VPt(i, 10)));
  for (int i = 0; i < circles; ++i) {
    auto circle = std::make_unique<DCircle>();
    circle->centre = VPt(5 * i, 5);
    circle->radius = 1 + i;
    block->Add(std::move(circle));
  }
  return block;
}

// Writes the document's sections in its order into a file of that version,
// as older versions of the program wrote them.
inline void WriteWithVersion(VexaDoc& doc, const std::string& path, int32_t version) {
  DwgFile file;
  ASSERT_TRUE(file.Create(path.c_str(), version));
  ASSERT_EQ(file.Open(path.c_str()), 1);
  file.descriptors = &AppSupervisor::Instance()->Descriptors();
  for (const uint16_t* id = doc.SectionOrder(); *id; ++id) {
    if (!doc.FindSection(*id)) continue;
    const uint16_t one[] = {*id, 0};
    doc.WriteSectionList(one, file);
  }
  file.WriteValue<uint16_t>(0);
  ASSERT_EQ(file.Close(), 1);
}

}  // namespace doc_test
