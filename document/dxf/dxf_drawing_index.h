#pragma once
// The layers and blocks of a drawing that a DXF file is read into, found
// by the names the file gives them through hash maps. Of several groups or
// blocks with one name the first is found, as a walk of the drawing's lists
// would. Names that become one in CP1250 keep things of their own (see
// DxfNameTable).

#include <string_view>

#include "document/dxf/dxf_name_table.h"

class ConstrDoc;
class DxfTextEncoding;
class Group;
class IntXBlockList;
class XBlock;

class DxfDrawingIndex {
 public:
  // The drawing's groups and own blocks present before reading are found
  // by their names.
  DxfDrawingIndex(ConstrDoc& doc, IntXBlockList& own, const DxfTextEncoding& encoding);

  // The group of the layer the file names so, or null.
  Group* Layer(std::string_view fileName);
  // A new group for a layer of that file name, appended to the drawing's
  // groups.
  Group* AddLayer(std::string_view fileName);

  // The own block the file names so; a new empty one is appended when
  // there is none yet (its BLOCK may come later). Null for the empty name.
  XBlock* Block(std::string_view fileName);

  // How many layers and blocks were named other than in the file.
  long RenamedLayers() const { return layers_.Renamed(); }
  long RenamedBlocks() const { return blocks_.Renamed(); }

 private:
  ConstrDoc& doc_;
  IntXBlockList& own_;
  DxfNameTable<Group> layers_;
  DxfNameTable<XBlock> blocks_;
};
