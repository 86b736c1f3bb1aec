#pragma once
// The state of one SVG export run: the drawing and its palette, the sink,
// the symbol bodies met so far, the vector fonts already defined, the
// clip-path counter, the colour that symbol bodies draw in, the folder of
// the stylesheet templates, and the origin that points are written from.
// Nothing of it outlives the run, and the drawing is never changed.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "document/svg/svg_sink.h"
#include "model/vpt.h"
#include "platform/owl/color.h"

class DObject;
class Drawing;
class Group;
class XBlock;

namespace svg {

// One symbol body: a block drawn in one colour, defined once per export.
struct SymbolBody {
  const XBlock* block = nullptr;
  int16_t color = -1;
  std::string id;
  bool defined = false;
};

class ExportContext {
 public:
  ExportContext(const Drawing& drawing, Sink& sink, std::string templateFolder);

  const Drawing& drawing;
  Sink& sink;
  std::string templateFolder;  // ends in a separator
  VPt origin;                  // the sheet's lower left corner; (0, 0) inside symbol bodies
  int clipCounter = 1;
  int16_t colorOverride = -1;  // palette index of the symbol body being written; -1 none
  const Group* page = nullptr;  // the page group being written; null: every object
  const XBlock* defining = nullptr;  // the block whose symbol body is being written

  // The palette colour of index; black for an index outside the palette.
  owl::TColor PaletteColor(int index) const;
  // The colour an object is written in: the override inside symbol
  // bodies, else its effective colour.
  owl::TColor ObjectColor(const DObject& object) const;
  // The palette index an object is written in (see ObjectColor).
  int16_t ObjectColorIndex(const DObject& object) const;

  // Points as written: relative to the origin, y pointing down.
  double X(const VPt& p) const { return p.x - origin.x; }
  double Y(const VPt& p) const { return -(p.y - origin.y); }
  // "x y" of the point.
  void Point(const VPt& p, char separator = ' ');

  // An id unique in the file: prefix and the name's characters mapped to
  // [A-Za-z0-9_-], numbered when taken already.
  std::string UniqueId(const char* prefix, const char* name);

  // The body of block in colour, created (not yet defined) when new.
  SymbolBody& Body(const XBlock* block, int16_t color);
  std::vector<SymbolBody>& Bodies() { return bodies_; }

  // True the first time a font family is met in this export.
  bool FirstUseOfFont(const std::string& family) { return fonts_.insert(family).second; }

 private:
  struct BodyKeyHash {
    size_t operator()(const std::pair<const XBlock*, int16_t>& key) const {
      return std::hash<const void*>()(key.first) * 31u + static_cast<size_t>(key.second);
    }
  };
  std::vector<SymbolBody> bodies_;
  std::unordered_map<std::pair<const XBlock*, int16_t>, size_t, BodyKeyHash> bodyIndex_;
  std::unordered_set<std::string> ids_;
  std::unordered_set<std::string> fonts_;
};

}  // namespace svg
