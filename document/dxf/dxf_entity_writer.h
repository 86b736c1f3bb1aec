#pragma once
// The objects of a block as DXF entities: symbols as INSERT, lines,
// circles and arcs with their radius lines and chords, ellipses, texts
// (one TEXT per line) and dimensions taken apart into lines, arcs,
// solids, circles and texts. Each entity goes on its object's layer and
// carries a colour and a line type only where they differ from the
// layer's; entities of a block definition take the colour of the INSERT
// that places them. An object with a value that is not finite is left out.

#include <functional>
#include <string>

#include "model/vpt.h"

class DBlock;
class DCircle;
class DEllipse;
class DLine;
class DObject;
class DSymbol;
class DText;
class DDimension;
class DxfOutput;
class XBlock;

// What an entity carries besides its geometry.
struct DxfStyle {
  const std::string* layer = nullptr;
  int color = -1;     // the DXF colour number, or -1: the layer's
  int lineType = -1;  // the line type, or -1: the layer's
};

class DxfEntityWriter {
 public:
  // The name of a group's layer, "DEFAULT" for none; the name of a block,
  // or null for a block that is not written.
  using LayerName = std::function<const std::string&(const DObject&)>;
  using BlockName = std::function<const std::string*(const XBlock&)>;

  DxfEntityWriter(DxfOutput& out, LayerName layerName, BlockName blockName)
      : out_(out), layerName_(std::move(layerName)), blockName_(std::move(blockName)) {}

  // The live, saved and visible objects of the block, nested blocks in
  // place.
  void WriteObjects(const DBlock& block);
  // The objects of a block definition, as WriteObjects, each coloured
  // BYBLOCK: a symbol draws its whole block in its own colour, and so does
  // every program that draws the INSERT.
  void WriteBlockDefinition(const DBlock& block);

  // The base point of a block: its first reference point, or (0, 0).
  static VPt BasePoint(const DBlock& block);
  // A palette index as a DXF colour number in 1..255.
  static int ColorNumber(int paletteIndex);
  static const char* LineTypeName(int lineType);

 private:
  void WriteObject(const DObject& object);
  DxfStyle StyleOf(const DObject& object) const;
  void Begin(const char* entity, const DxfStyle& style);

  void Insert(const DSymbol& symbol);
  void Line(const VPt& from, const VPt& to, const DxfStyle& style);
  void Circle(const DCircle& circle);
  void Arc(const VPt& centre, double radius, double startDegrees, double endDegrees, const DxfStyle& style);
  void Ellipse(const DEllipse& ellipse);
  void Text(const DText& text, const DxfStyle& style);
  void Dimension(const DDimension& dimension);
  void Solid(const VPt corners[4], const DxfStyle& style);

  DxfOutput& out_;
  LayerName layerName_;
  BlockName blockName_;
  bool byBlock_ = false;  // writing a block definition
};
