#pragma once
// The layers and blocks of a drawing that a DXF file is read into, found
// by name through hash maps. Of several groups or blocks with one name the
// first is found, as a walk of the drawing's lists would.

#include <string>
#include <unordered_map>

class ConstrDoc;
class Group;
class IntXBlockList;
class XBlock;

class DxfDrawingIndex {
 public:
  // The drawing's groups present before reading are found as layers.
  DxfDrawingIndex(ConstrDoc& doc, IntXBlockList& own);

  // The group of that exact name, or null.
  Group* Layer(const std::string& name) const;
  // A new group of that name appended to the drawing's groups.
  Group* AddLayer(const std::string& name);

  // The own block of that name; a new empty one is appended when there is
  // none yet (its BLOCK may come later). Null for the empty name.
  XBlock* Block(const std::string& name);

 private:
  ConstrDoc& doc_;
  IntXBlockList& own_;
  std::unordered_map<std::string, Group*> layers_;
  std::unordered_map<std::string, XBlock*> blocks_;
};
