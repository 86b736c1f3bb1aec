#pragma once
// A text of one or more lines at a reference point, turned by an angle,
// drawn with a vector stroke font or a TrueType font. Dimensions embed one
// for their value.
//
// The four corner points of a text are measured once and kept until a
// field they depend on changes, so picking, snapping and window selection
// over many texts lay each text out only once. Drawing passes on several
// threads measure the same texts: the first measures, the others read.

#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "model/angle.h"
#include "model/objects/d_object.h"
#include "model/vexa_string.h"
#include "model/vpt.h"
#include "platform/owl/color.h"

class DrawingView;
class FontListElement;
struct CharPointParam;
struct RotateParam;
struct ScaleParam;
struct VectorMoveParam;

// Corner points of a text: bottom-left, bottom-right, top-left, top-right.
using TextCorners = std::array<VPt, 4>;

// A rectangle in a text's own frame: x along its baseline from its
// reference point, y towards the tops of its glyphs.
struct TextFrameBox {
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;

  bool IsEmpty() const { return !(x0 <= x1 && y0 <= y1); }
  void Add(double x, double y) {
    x0 = std::fmin(x0, x);
    y0 = std::fmin(y0, y);
    x1 = std::fmax(x1, x);
    y1 = std::fmax(y1, y);
  }
  void Add(const TextFrameBox& o) {
    if (o.IsEmpty()) return;
    Add(o.x0, o.y0);
    Add(o.x1, o.y1);
  }
};

// Where a text draws: for a vector text every stroke, dot, decoration and
// frame; for a TrueType text the places its glyphs can take at any scale
// (they reach TrueTypeGlyphReach beyond), and the lines it draws in place
// of glyphs too small for a font.
struct TextInk {
  TextFrameBox box;
  bool strokes = false;  // some glyph draws a line or a dot (vector texts)
};

// What a vector text's corners take from its layout, which neither its
// reference point nor its angle changes: kept by a text that is moved or
// turned, its corners then follow from these alone.
struct VectorTextExtent {
  int lines = 0;  // none for an empty text
  bool vertical = false;
  // Lines: x0 their smallest start, x1 their largest extent. Columns:
  // (x0, y0) the last column's offset in the text's frame, x1 how far the
  // columns reach back from it, y1 their length.
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

class DText : public DObject {
 public:
  static constexpr int16_t ClassId = 4186;
  static constexpr size_t FontNameSize = 32;  // with the terminator
  // Drawing files before this version hold TrueType texts in older units.
  static constexpr int32_t ConvertedTrueTypeVersion = 0x00010003;

  DText() = default;
  DText(const DText& other);

  BoundingBox GetBoundingRect(const VirtCoordSystem& cs) const override;
  // 0 inside the box, 0.0001 at the reference point or a corner, else the
  // distance from the box's outline.
  double Distance(const VirtCoordSystem& cs, const VPt& point) const override;
  int Draw(DrawEnv& env) const override;
  // Each character shown: a vector glyph's strokes, a TrueType glyph's
  // filled area.
  DrawCost CostToDraw() const override;
  // Everything Draw sets: the strokes beyond the corners, and the glyphs of
  // TrueType texts, which keep their size under any system (fixed).
  ObjectReach ReachOf(const VirtCoordSystem& cs, std::vector<const DBlock*>& walked) const override;
  PixelInk InkBelowAPixel(const DrawEnv& env) const override;
  // Texts draw straight into the pixels under every raster operation,
  // with any pen the environment makes.
  bool MayDrawDirect() const override;
  bool DrawDirect(DrawEnv& env, DirectCanvas& canvas) const override;
  // Whether DrawDirect draws the text in env.
  bool CanDrawDirect(const DrawEnv& env, const DirectCanvas& canvas) const;
  // Draw and DrawDirect in the colour of the palette index given rather
  // than the text's own: a dimension draws its value in its colour this
  // way, changing nothing of the text.
  int DrawInColor(DrawEnv& env, int16_t colorIndex) const;
  bool DrawDirectInColor(DrawEnv& env, DirectCanvas& canvas, int16_t colorIndex) const;
  // The same for the text drawn under cs in env, as a dimension draws its
  // value.
  ObjectReach ReachUnder(const VirtCoordSystem& cs) const;
  PixelInk InkBelowAPixelUnder(const DrawEnv& env, const VirtCoordSystem& cs) const;

  void Write(DwgFile& file) const override;
  int Read(DwgFile& file) override;
  void StoreSize(size_t& size) const override;
  void Store(Vexa::MemoryWriter& out) const override;
  int Restore(Vexa::MemoryReader& in) override;

  // In drawing coordinates of the text's block.
  TextCorners GetCornerPoints() const;
  // Measured with the corners and kept with them.
  TextInk Ink() const;

  // Any trueType byte other than 0 draws with a TrueType font.
  bool IsTrueType() const { return trueType != 0; }
  // Characters, spacing and column pitch in millimetres.
  double CharWidthMm() const { return charWidth * height / 100.0; }
  double SpacingMm() const { return spacing * height / 100.0; }
  // Sets the font name, cut to 31 characters.
  void SetFontName(const char* name);

  // The methods by id; each returns 1. Into a target: the target (a clone
  // of this text) receives the result.
  int Clone(DObject** clone);                 // 1002
  int FirstCharPoint(CharPointParam* param);  // 1003: the reference point
  int VectorMove(VectorMoveParam* param);     // 1101
  int Transform(VirtCoordSystem* cs);         // 1104, in place: the reference point only
  int Rotate(RotateParam* param);             // 1117
  int Scale(ScaleParam* param);               // 1119

  VPt refPoint;                      // start of the first baseline for left alignment
  double height = 0.0;               // H, millimetres
  int16_t charWidth = 0;             // percent of the height
  int16_t spacing = 0;               // percent of the height
  Angle angle;                       // of the baseline, counter-clockwise
  uint8_t alignment = 0;             // 0 left, 1 right, 2 centre, 3 fitted (laid out as centre)
  uint8_t direction = 0;             // 0 horizontal lines, else vertical columns
  uint8_t decoration = 0;            // 0 none, 1 underline, 2 overline, 3 frame
  bool italic = false;
  bool proportional = false;
  double lineSpacing = 0.0;          // line pitch in heights
  uint8_t trueType = 0;              // 0 vector font, else TrueType
  char fontName[FontNameSize] = {};  // for a vector font the base name of its file
  FontListElement* fontElement = nullptr;  // the vector font; not owned
  Vexa::String text;

 private:
  // What the corners depend on; the cache holds while it is unchanged. A
  // vector text's layout is the same at any reference point and angle, so
  // that a text moved or turned (a preview's clone at each step) keeps it.
  struct LayoutKey {
    VPt refPoint;
    double height = 0, lineSpacing = 0, angle = 0;
    int16_t charWidth = 0, spacing = 0;
    uint8_t alignment = 0, direction = 0, trueType = 0;
    bool italic = false, proportional = false;
    const FontListElement* fontElement = nullptr;
    uint64_t textHash = 0;
    std::array<char, FontNameSize> fontName{};
    bool operator==(const LayoutKey&) const = default;
  };
  LayoutKey CurrentKey() const;
  static uint64_t StampOf(const LayoutKey& key);
  // What was measured for the fields as they stand, with the key it was
  // measured for.
  struct Measured {
    // A vector text's extent, with the angle it was measured at and that
    // angle's cosine and sine.
    struct Extent {
      VectorTextExtent extent;
      double angle, cos, sin;
    };
    LayoutKey key;
    // Of a TrueType text its corners, of a vector text its extent: every
    // text keeps as much, however many it shows.
    union Shape {
      Shape() : corners() {}
      TextCorners corners;
      Extent vector;
    } shape;
    TextInk ink;
  };
  Measured Measure() const;
  TextCorners CornersOf(const Measured& measured) const;
  // Whether the text lies near enough to env's view to draw there.
  bool ShowsIn(const DrawEnv& env) const;
  // Where the text under cs may show: its box with room for accents and
  // italics.
  BoundingBox ShownBox(const VirtCoordSystem& cs) const;
  // Its box under cs (GetBoundingRect) with that room.
  BoundingBox WithMargin(BoundingBox box, const VirtCoordSystem& cs) const;
  // The font entry of a vector text read from a file or record.
  void ObtainFont();
  // The fields after the object's common part, shared by the file and the
  // memory records up to the angle.
  template <class Out>
  void WriteGeometry(Out& out) const;
  template <class In>
  void ReadGeometry(In& in);

  // Measured_ holds for the key whose stamp (a hash, never 0) stamp_
  // holds: written only under a lock by the thread that finds the stamp
  // stale, and published by the stamp, so that readers who find it current
  // read it while nobody writes it.
  class MeasureCache {
   public:
    MeasureCache() = default;
    // Copies are made while no pass draws.
    MeasureCache(const MeasureCache& other)
        : stamp(other.stamp.load(std::memory_order_relaxed)), measured(other.measured) {}
    MeasureCache& operator=(const MeasureCache& other) {
      stamp.store(other.stamp.load(std::memory_order_relaxed), std::memory_order_relaxed);
      measured = other.measured;
      return *this;
    }
    std::atomic<uint64_t> stamp = 0;
    Measured measured;
  };
  mutable MeasureCache cache_;
};
