/*
 * Writes the document as an ASCII DXF file: the HEADER, TABLES, BLOCKS and ENTITIES sections in
 * that order, then EOF. Write first collects the protected libraries that cannot be unlocked, and
 * IsWritten leaves their blocks out of both the block definitions and the block names. Layer and
 * block names come from layers_ and blocks_, which map each group or block to its name in the
 * file. The entity writer reaches them through the LayerOf and BlockNameOf callbacks, so
 * placements and definitions take their names from the same maps.
 */
#include "document/dxf/dxf_writer.h"

#include <string_view>

#include "document/vexa_doc.h"
#include "model/blocks/ext_x_block_list.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/library_password.h"
#include "model/blocks/x_block.h"
#include "model/groups/group.h"
#include "model/properties/property_ids.h"

namespace {

struct LineTypeEntry {
  const char* name;
  const char* description;
  double length;
  std::initializer_list<double> pattern;
};

// Each length is the sum of its pattern's magnitudes, and negative items are gaps. For example,
// DASH is 1.2 + 0.4 = 1.6, and DASHDOTDOT is 0.6 + 5 × 0.2 = 1.6.
const LineTypeEntry kLineTypes[] = {
    {"CONTINUOUS", "Solid line", 0.0, {}},
    {"DASH", "Dashed line", 1.6, {1.2, -0.4}},
    {"DOT", "Dotted line", 0.4, {0.2, -0.2}},
    {"DASHDOT", "Dashdot line", 1.6, {0.6, -0.4, 0.2, -0.4}},
    {"DASHDOTDOT", "Dashdotdot line", 1.6, {0.6, -0.2, 0.2, -0.2, 0.2, -0.2}},
};

// "lib.dft" as "lib_dft": the file's base name with '_' for the dot.
std::string LibrarySuffix(std::string_view file) {
  // '/', '\\' and ':' all end a directory or drive, so "C:lib.dft" also gives "lib_dft".
  const size_t slash = file.find_last_of("/\\:");
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  std::string suffix(file);
  const size_t dot = suffix.rfind('.');
  // Only the last dot is replaced, so "a.b.dft" gives "a.b_dft".
  if (dot != std::string::npos) suffix[dot] = '_';
  return suffix;
}

}  // namespace

DxfWriter::DxfWriter(std::FILE* file, VexaDoc& doc)
    : doc_(doc),
      out_(file),
      entities_(
          out_, [this](const DObject& object) -> const std::string& { return LayerOf(object); },
          [this](const XBlock& block) { return BlockNameOf(block); }) {
  // The default layer's name is reserved before any group is named.
  layers_.Reserve(defaultLayer_);
}

void DxfWriter::Write() {
  for (const XBlockList* list = doc_.masterList.Lists().Head(); list; list = list->Next()) {
    const auto* library = dynamic_cast<const ExtXBlockList*>(list);
    // Only the list's first block is tried for unlocking, and a failure there keeps the whole list
    // out of the file.
    if (library && library->IsProtected() && list->First() && !UnlockLibraryBlock(*list->First()))
      lockedLibraries_.insert(list);
  }
  const std::pair<const char*, void (DxfWriter::*)()> sections[] = {
      {"HEADER", &DxfWriter::Header},
      {"TABLES", &DxfWriter::Tables},
      {"BLOCKS", &DxfWriter::Blocks},
      {"ENTITIES", &DxfWriter::Entities},
  };
  for (const auto& [name, body] : sections) {
    out_.String(0, "SECTION");
    out_.String(2, name);
    (this->*body)();
    out_.String(0, "ENDSEC");
  }
  out_.String(0, "EOF");
  out_.Flush();
}

void DxfWriter::Header() {
  const XBlock* main = doc_.OwnBlocks() ? doc_.OwnBlocks()->First() : nullptr;
  // The limits are the main block's extent, or a default box when there is no main block.
  const BoundingBox limits = main ? main->extent : BoundingBox();
  out_.String(9, "$HANDLING");
  out_.Int(70, 0);
  // Texts are written as the program holds them.
  out_.String(9, "$DWGCODEPAGE");
  // Texts are written in CP1250 and declared as ANSI_1250, which DxfTextEncoding reads without a
  // converter.
  out_.String(3, "ANSI_1250");
  out_.String(9, "$LIMMIN");
  out_.Point(0, limits.min);
  out_.String(9, "$LIMMAX");
  out_.Point(0, limits.max);
}

void DxfWriter::Tables() {
  out_.String(0, "TABLE");
  out_.String(2, "LTYPE");
  out_.Int(70, 1);
  for (const LineTypeEntry& type : kLineTypes) {
    out_.String(0, "LTYPE");
    out_.String(2, type.name);
    out_.Int(70, 64);
    out_.String(3, type.description);
    out_.Int(72, 65);
    out_.Int(73, static_cast<long>(type.pattern.size()));
    out_.Real(40, type.length);
    // Code 73 gives the number of pattern items, each of which follows as a code-49 real.
    for (const double item : type.pattern) out_.Real(49, item);
  }
  out_.String(0, "ENDTAB");

  out_.String(0, "TABLE");
  out_.String(2, "LAYER");
  out_.Int(70, 2);
  for (const Group* group = doc_.groups.Head(); group; group = group->Next()) {
    const auto* color = static_cast<const int16_t*>(group->GetProperty(prop::GroupColor.id));
    const auto* lineType = static_cast<const char*>(group->GetProperty(prop::GroupLineType.id));
    out_.String(0, "LAYER");
    out_.String(2, layers_.NameOf(group, group->Name().CStr()));
    out_.Int(70, 64);
    // A group without a color is written with color 1.
    out_.Int(62, color ? DxfEntityWriter::ColorNumber(*color) : 1);
    out_.String(6, DxfEntityWriter::LineTypeName(lineType ? *lineType : 0));
  }
  // The default layer follows the groups' layers, under the name reserved in the constructor.
  out_.String(0, "LAYER");
  out_.String(2, defaultLayer_);
  out_.Int(70, 64);
  out_.Int(62, 1);
  out_.String(6, "CONTINUOUS");
  out_.String(0, "ENDTAB");
}

void DxfWriter::Blocks() {
  for (const XBlockList* list = doc_.masterList.Lists().Head(); list; list = list->Next()) {
    for (const auto& block : list->GetBlocks()) {
      const std::string* name = BlockNameOf(*block);
      // Blocks that IsWritten rejects get no name and no definition.
      if (!name) continue;
      out_.String(0, "BLOCK");
      out_.String(8, defaultLayer_);
      out_.String(2, *name);
      out_.Point(0, DxfEntityWriter::BasePoint(*block));
      out_.Int(70, 64);
      entities_.WriteBlockDefinition(*block);
      out_.String(0, "ENDBLK");
    }
  }
}

void DxfWriter::Entities() {
  if (const XBlock* main = doc_.OwnBlocks() ? doc_.OwnBlocks()->First() : nullptr) entities_.WriteObjects(*main);
}

const std::string& DxfWriter::LayerOf(const DObject& object) {
  // Only the object's first group decides its layer. An object in no group goes on the default
  // layer.
  if (object.Groups().Count() == 0) return defaultLayer_;
  const Group* group = object.Groups()[0];
  return layers_.NameOf(group, group->Name().CStr());
}

bool DxfWriter::IsWritten(const XBlock& block) {
  const XBlockList* list = block.OwnerList();
  if (!list || lockedLibraries_.count(list)) return false;
  // Every block of an external library is written. An internal block is written only when it has a
  // name.
  const bool library = !list->IsInternal();
  return library || !block.name.IsEmpty();
}

const std::string* DxfWriter::BlockNameOf(const XBlock& block) {
  if (!IsWritten(block)) return nullptr;
  std::string wanted = block.name.CStr();
  if (const char* file = doc_.masterList.LibraryFileName(block)) {
    const std::string suffix = LibrarySuffix(file);
    // The suffix is kept whole and the block's own name is cut to make room. A suffix as long as
    // MaxLength or longer leaves room 0, and the name is the suffix alone.
    const size_t room = suffix.size() < DxfNameMap::MaxLength ? DxfNameMap::MaxLength - suffix.size() : 0;
    wanted = wanted.substr(0, room) + suffix;
  }
  // The returned pointer refers to the name held by blocks_.
  return &blocks_.NameOf(&block, wanted);
}
