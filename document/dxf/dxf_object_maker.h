#pragma once
// Drawing objects made from the collected pairs of DXF entities: lines,
// circles and arcs, ellipses, texts, inserts, dimensions (as inserts of
// their blocks), points, solid fills and polyline segments. Each object
// joins the group of its layer and takes the colour and line type of its
// pairs; values the pairs do not give follow the layer. Entities mirrored
// through the extrusion (0, 0, -1) are mirrored in x.

#include <memory>

#include "model/objects/d_object.h"
#include "model/vpt.h"

class ConstrDoc;
class DBlock;
class DxfDrawingIndex;
class DxfTextEncoding;
struct DxfEntity;

// One polyline vertex.
struct DxfVertex {
  VPt at;
  double startWidth = 0;
  double endWidth = 0;
  double bulge = 0;
};

class DxfObjectMaker {
 public:
  DxfObjectMaker(ConstrDoc& doc, DxfDrawingIndex& index, const DxfTextEncoding& encoding)
      : doc_(doc), index_(index), encoding_(encoding) {}

  // Adds the object of an entity of kind LINE, CIRCLE, ARC, ELLIPSE, TEXT,
  // INSERT, DIMENSION, POINT, TRACE or SOLID to the block; nothing when the
  // entity gives no object (a radius, axis or scale that is not a number,
  // an unnamed dimension). An INSERT with columns and rows (70, 71) places
  // its block once per cell, the cells spaced by 44 and 45 along the
  // insert's turned axes, whole rows first. One file places at most
  // MaxInsertCells cells beyond the first of each insert, in all its
  // inserts together.
  void AddTo(DBlock& block, std::string_view kind, const DxfEntity& e);
  static constexpr long MaxInsertCells = 65536;
  // The cells that were not placed for it.
  long CellsLeftOut() const { return cellsLeftOut_; }

  // The segment from v1 to v2 with v1's widths and bulge, with the layer,
  // colour and line type of the polyline's pairs.
  std::unique_ptr<DObject> PolylineSegment(const DxfVertex& v1, const DxfVertex& v2, const DxfEntity& polyline);

  // The DXF colour number as a palette index: 1 to 255 map onto the
  // palette, every other number (0 and 256 follow the layer) and an empty
  // palette give -1.
  static int PaletteIndex(int64_t dxfColor, int paletteSize);
  // The line type of a name; -1 for BYLAYER and BYBLOCK (follow the
  // layer). Unknown names are solid.
  static int LineTypeIndex(std::string_view name);

 private:
  std::unique_ptr<DObject> Make(std::string_view kind, const DxfEntity& e);
  std::unique_ptr<DObject> Line(const DxfEntity& e);
  std::unique_ptr<DObject> Circle(const DxfEntity& e, bool arc);
  std::unique_ptr<DObject> Ellipse(const DxfEntity& e);
  std::unique_ptr<DObject> Text(const DxfEntity& e);
  std::unique_ptr<DObject> Insert(const DxfEntity& e);
  std::unique_ptr<DObject> Dimension(const DxfEntity& e);
  std::unique_ptr<DObject> Point(const DxfEntity& e);
  // TRACE and SOLID: a solid fill of three or four corners.
  std::unique_ptr<DObject> Solid(const DxfEntity& e);

  // Layer group, colour and, for line-like objects, line type.
  template <class T>
  void Settle(T& object, const DxfEntity& e, int16_t ownColor);

  ConstrDoc& doc_;
  DxfDrawingIndex& index_;
  const DxfTextEncoding& encoding_;
  long cellsLeft_ = MaxInsertCells;
  long cellsLeftOut_ = 0;
};
