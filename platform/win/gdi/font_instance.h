#pragma once
// A face at one size, width, slant and angle: the text metrics, the pen
// positions of a run of characters and the glyph coverage that TextOut
// fills. Instances are shared by every font of the same LOGFONT values, so
// making, measuring and drawing with a font never opens a face again.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/win/gdi/font_face.h"
#include "platform/win/gdi/outline_fill.h"
#include "platform/win/wingdi_text.h"

namespace gdi {

class FontInstance {
 public:
  static std::shared_ptr<FontInstance> For(const LOGFONT& logFont);
  FontInstance(std::shared_ptr<FontFace> face, const LOGFONT& logFont);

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
  // Adds the glyph's outline with its origin at (x, y), device pixels.
  void AddOutline(unsigned char code, double x, double y, ContourSink& filler);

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
  // A glyph's outline at this size and slant, upright, in pixels from its
  // origin: x, y pairs, contour after contour.
  struct Flat {
    std::vector<double> xy;
    std::vector<int> counts;  // points per contour
  };
  const Flat& Flattened(unsigned char code);

  std::optional<TEXTMETRIC> metrics_;
  std::array<std::optional<Flat>, 256> flat_;
  std::array<std::optional<std::vector<PixelSpan>>, 256> spans_;
  std::vector<double> points_;  // scratch
};

}  // namespace gdi
