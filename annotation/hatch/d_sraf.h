#pragma once
// A hatch: a closed contour filled solid in the object's colour, with
// parallel copies of a template line, or with a grid of copies of a
// template symbol. The polygon through the parts' start points is filled
// with the alternate rule (so inner loops are islands); circular parts add
// or cut their segments.
//
// The hatch owns its parts and its template. The template is a DLine for
// fill type 1 and a DSymbol for fill type 2; drawing reads it and never
// changes it: each pattern line and cell takes its place, turn, colour
// (the hatch's) and owning block (the hatch's) as it is drawn, so that
// several drawings of one hatch may run at once.

#include <cstdint>
#include <memory>

#include "model/angle.h"
#include "model/contour/contour.h"
#include "model/objects/d_object.h"
#include "model/vpt.h"

class XBlock;
struct MirrorParam;
struct ReplaceBlockParam;
struct RotateParam;
struct ScaleParam;
struct VectorMoveParam;

class DSraf : public DObject {
 public:
  static constexpr int16_t ClassId = 4187;
  enum FillType : unsigned char { Solid = 0, Lines = 1, Symbols = 2, NoType = 255 };
  // More pattern symbol cells or lines than these are filled solid in the
  // hatch's colour, on the screen and in exports: no window or sheet shows
  // that many distinguishable ones.
  static constexpr double MaxPatternCells = 250000.0;
  static constexpr double MaxPatternLines = 1000000.0;

  // Angle 0, spacings 1, no parts, solid, no template, origin (0, 0).
  DSraf() = default;
  // Everything but the origin, which starts at (0, 0); own copies of the
  // parts and of a line or symbol template.
  DSraf(const DSraf& other);

  // The record of DObject, angle, spacings, the contour, the fill type, the
  // template with its class id and end offset, the origin.
  void Write(DwgFile& file) const override;
  int Read(DwgFile& file) override;
  void StoreSize(size_t& size) const override;
  void Store(Vexa::MemoryWriter& out) const override;
  int Restore(Vexa::MemoryReader& in) override;

  // The parts' boxes united; the empty box (minimum above maximum) without
  // parts.
  BoundingBox GetBoundingRect(const VirtCoordSystem& cs) const override;
  // 0 inside the filled area (islands excluded), DBL_MAX outside.
  double Distance(const VirtCoordSystem& cs, const VPt& point) const override;
  int Draw(DrawEnv& env) const override;
  // Solid fills and line patterns straight into the pixels; symbol
  // patterns draw themselves.
  bool MayDrawDirect() const override { return true; }
  bool DrawDirect(DrawEnv& env, DirectCanvas& canvas) const override;
  // Its region and fill; its pattern's lines as far as a view shows them,
  // or its template symbol once per cell of its box.
  DrawCost CostToDraw() const override;
  // Within a pixel a contour of straight parts has no region to fill.
  PixelInk InkBelowAPixel(const DrawEnv& env) const override;
  // The template, which keeps groups and values of its own.
  void VisitHeldObjects(HeldObjectVisit visit) override;
  bool MayPlaceBlocks() const override { return true; }

  // Takes the fill type and template (a different previous template is
  // deleted); a line template sets the angle along it and the Y spacing 5,
  // a symbol template puts the symbol at (0, 0) and the spacings to its
  // size (70 where it has none). Returns 1.
  int SetFillType(unsigned char type, std::unique_ptr<DObject> templ);
  void ResetType() { fillType = NoType; }
  DObject* Template() const { return template_.get(); }
  // Whether the template is the one the fill type draws with.
  bool TemplateMatches() const;

  // The methods by id. Into a target: the target (a clone of this hatch,
  // its parts one to one with these) receives the result.
  int Clone(DObject** clone) const;             // 1002
  int VectorMove(VectorMoveParam* param);       // 1101
  int Transform(VirtCoordSystem* cs);           // 1104, in place
  int Rotate(RotateParam* param);               // 1117
  int Mirror(MirrorParam* param);               // 1118; 0 for an axis of two equal points
  int Scale(ScaleParam* param);                 // 1119
  int UsesBlock(XBlock* block);                 // 1181
  int ReplaceBlock(ReplaceBlockParam* param);   // 1182

  Angle angle;
  double ySpacing = 1.0;  // between hatch lines; between symbol rows
  double xSpacing = 1.0;  // between symbol columns
  Contour contour;
  unsigned char fillType = Solid;
  VPt origin;  // the pattern turns about it

 private:
  // Copies the source's parts into this hatch's, one to one; false when
  // the two contours do not correspond.
  bool CopyPartsFrom(const DSraf& source);
  // Whether the view's hatch defaults say patterns follow the object.
  static bool PatternFollows(DrawingView* view);

  std::unique_ptr<DObject> template_;
};
