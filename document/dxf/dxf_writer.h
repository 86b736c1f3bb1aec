#pragma once
// Exports a drawing document as an ASCII DXF file: the header with the
// drawing limits and the code page, the line types, one layer per group
// and the layer DEFAULT, every named block as a BLOCK, and the objects of
// the main block as entities.

#include <cstdio>
#include <string>
#include <unordered_set>

#include "document/dxf/dxf_entity_writer.h"
#include "document/dxf/dxf_names.h"
#include "document/dxf/dxf_output.h"

class VexaDoc;
class XBlockList;

class DxfWriter {
 public:
  DxfWriter(std::FILE* file, VexaDoc& doc);

  // Writes the whole file; a failed write throws Vexa::WriteException.
  // Blocks of protected libraries whose password is not confirmed are left
  // out, with the symbols that place them.
  void Write();

 private:
  void Header();
  void Tables();
  void Blocks();
  void Entities();

  // The layer of an object: its first group's, or DEFAULT.
  const std::string& LayerOf(const DObject& object);
  // The name of a block that is written; null for one that is not.
  const std::string* BlockNameOf(const XBlock& block);
  bool IsWritten(const XBlock& block);

  VexaDoc& doc_;
  DxfOutput out_;
  DxfNameMap layers_{"LAYER"};
  DxfNameMap blocks_{"BLOCK"};
  std::string defaultLayer_ = "DEFAULT";
  std::unordered_set<const XBlockList*> lockedLibraries_;
  DxfEntityWriter entities_;
};
