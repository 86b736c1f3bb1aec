#pragma once
// A face at one size, width, slant and angle: the text metrics, the pen
// positions of a run of characters and the glyph coverage that TextOut
// fills. Instances are shared by every font of the same LOGFONT values, so
// making, measuring and drawing with a font never opens a face again; and
// by drawing passes on several threads, so what an instance keeps it makes
// once (once_table.h).

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win/gdi/font_face.h"
#include "platform/win/gdi/once_table.h"
#include "platform/win/gdi/outline_fill.h"
#include "platform/win/wingdi_text.h"

namespace gdi {

class FontInstance {
 public:
  static std::shared_ptr<FontInstance> For(const LOGFONT& logFont);
  // A glyph's outline at one size and slant, upright, in pixels from its
  // origin: x, y pairs, contour after contour. Instances that differ only
  // in their angle share them.
  struct Flat {
    std::vector<double> xy;
    std::vector<int> counts;  // points per contour
    double minX = 0, minY = 0, maxX = 0, maxY = 0;  // the box of the points
  };
  using Outlines = OnceTable<Flat, 256>;
  // outlines: those of the face at the font's size and slant, when another
  // instance has them already.
  FontInstance(std::shared_ptr<FontFace> face, const LOGFONT& logFont, std::shared_ptr<Outlines> outlines = nullptr);
  ~FontInstance();
  FontInstance(const FontInstance&) = delete;
  FontInstance& operator=(const FontInstance&) = delete;

  FontFace& Face() const { return *face_; }
  const TEXTMETRIC& Metrics();
  int Ascent() const { return ascent_; }
  int Descent() const { return descent_; }
  bool IsRotated() const { return rotated_; }
  // Where an underline or a stroke lies at this size (fonts that differ only
  // in having them share the instance): the first row's distance below the
  // baseline (negative: above) and the rows' count.
  struct Bar {
    int offset = 0;
    int rows = 0;
  };
  Bar Underline() const;
  Bar StrikeOut() const;
  // The baseline's direction on the device (y down): (cos, -sin).
  double Cos() const { return cos_; }
  double Sin() const { return sin_; }

  // The distance of each character's origin from the first one's along the
  // baseline: the advances summed in design units, scaled and rounded, plus
  // `extra` per character. count + 1 entries; the last is the extent.
  void PenOffsets(const char* text, int count, int extra, std::vector<int>& offsets);
  SIZE Extent(const char* text, int count, int extra);
  // False when the face has no glyph for the code.
  bool GlyphMetrics(unsigned char code, GLYPHMETRICS& metrics);

  // The pixels of an upright glyph relative to its origin on the baseline,
  // kept once made; null for rotated and very large fonts, which are filled
  // from their outlines each time (AddOutline).
  const std::vector<PixelSpan>* UprightSpans(unsigned char code);
  // The point a TextOut is aligned to across the baseline: TA_TOP,
  // TA_BASELINE or TA_BOTTOM.
  enum class Across : uint8_t { Top, Baseline, Bottom };
  // How far the baseline lies from that point, in device pixels across
  // the baseline (downwards for an upright font).
  int AcrossPixels(Across across) const;
  // The pixels of a glyph aligned to a pixel's corner, its origin that far
  // across from it and along the baseline by none: relative to the corner
  // once moved down by dy rows. The same wherever the corner lies, so they
  // are kept once made (at an angle, once asked for a second time); null
  // when they are not kept (the first time at an angle, very large cells,
  // or the memory for kept glyphs is spent): the glyph is filled
  // (FillGlyph).
  struct KeptPixels {
    const std::vector<PixelSpan>* spans = nullptr;
    int dy = 0;
  };
  KeptPixels KeptGlyph(unsigned char code, Across across);
  // Appends the pixels of the glyph whose origin lies at (x, y) from a
  // pixel corner (its pixels are those whose centres are inside), relative
  // to that corner and within [rowFirst, rowLast) x [xMin, xMax) of it.
  void FillGlyph(unsigned char code, double x, double y, int rowFirst, int rowLast, int xMin, int xMax,
                 std::vector<PixelSpan>& spans);
  // Adds the glyph's outline with its origin at (x, y), device pixels.
  void AddOutline(unsigned char code, double x, double y, ContourSink& filler);

  // Bytes the kept glyph pixels of every instance may take.
  static constexpr int64_t KeptGlyphBytes = int64_t{32} << 20;

 private:
  std::shared_ptr<FontFace> face_;
  LOGFONT log_;
  double scaleX_ = 1;
  double scaleY_ = 1;
  double shear_ = 0;  // synthetic italic of a face that has none
  double cos_ = 1;
  double sin_ = 0;
  bool rotated_ = false;
  int ascent_ = 0;
  int descent_ = 0;
  const Flat& Flattened(unsigned char code);
  Flat Flatten(unsigned char code) const;
  TEXTMETRIC MakeMetrics() const;
  // The glyph's pixels filled with its origin at (x, y) from a pixel
  // corner, to be kept: none when the memory for kept glyphs is spent.
  struct Kept {
    std::vector<PixelSpan> spans;
    bool kept = false;
  };
  Kept Keep(unsigned char code, double x, double y);
  bool MeasureGlyph(unsigned char code, GLYPHMETRICS& metrics);
  struct Measured {
    GLYPHMETRICS metrics{};
    bool present = false;
  };

  std::once_flag metricsOnce_;
  TEXTMETRIC metrics_{};
  std::shared_ptr<Outlines> flat_;
  OnceTable<Measured, 256> measured_;
  OnceTable<Kept, 256> upright_;
  OnceTable<Kept, 256> turned_[3];  // by Across
  std::array<std::atomic<bool>, 256> turnedAsked_[3] = {};  // filled once already
  std::atomic<int64_t> keptBytes_ = 0;
};

}  // namespace gdi
