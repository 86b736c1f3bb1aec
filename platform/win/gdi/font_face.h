#pragma once
// A TrueType face in design units, as the toolkit resolves it. The layer
// scales, shears, rotates and fills the outlines itself (font_instance.h);
// the toolkit only finds faces and reads their tables, in platform/qt.
// Faces are shared by drawing passes on several threads: what a face
// loads it loads once, and the toolkit is asked under one lock.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/gdi/once_table.h"

namespace gdi {

struct OutlinePoint {
  float x = 0;
  float y = 0;  // downwards from the baseline
};

// A closed contour: a start point, then lines and cubic curves. A line
// takes the next point, a curve the next three (two controls, the end).
struct FaceContour {
  enum Segment : uint8_t { Line, Cubic };
  std::vector<OutlinePoint> points;
  std::vector<Segment> segments;
};

// What a byte code (CP1250, or in a Symbol face the Symbol encoding's)
// advances; measuring needs no more.
struct FaceAdvance {
  bool present = false;  // false: the face has no glyph for the code
  float advance = 0;     // design units
};

struct FaceMetrics {
  int unitsPerEm = 2048;
  int ascent = 0;   // above the baseline, the face's Windows cell
  int descent = 0;  // below it
  int lineGap = 0;
  bool italic = false;  // the face itself slants
  int weight = 400;
  bool fixedPitch = false;
  bool symbol = false;  // codes are the Symbol encoding's, not CP1250
};

class FontFace {
 public:
  virtual ~FontFace() = default;
  const FaceMetrics& Metrics() const { return metrics_; }
  // The family the face belongs to, CP1250.
  const std::string& Family() const { return family_; }
  // Loaded on first use and kept.
  const FaceAdvance& Advance(unsigned char code) {
    return advances_.Get(code, [&] { return LoadAdvance(code); });
  }
  // The glyph's contours, filled with the nonzero rule; none for a missing
  // glyph. Loaded on first use and kept.
  const std::vector<FaceContour>& Outline(unsigned char code) {
    return outlines_.Get(code, [&] { return LoadOutline(code); });
  }
  // The weighted average width of the lower-case letters and the space, in
  // design units: what a LOGFONT's width asks for.
  double AverageWidth();

 protected:
  FontFace(FaceMetrics metrics, std::string family) : metrics_(metrics), family_(std::move(family)) {}
  virtual FaceAdvance LoadAdvance(unsigned char code) = 0;
  virtual std::vector<FaceContour> LoadOutline(unsigned char code) = 0;

 private:
  double WeightedAverageWidth();

  FaceMetrics metrics_;
  std::string family_;
  OnceTable<FaceAdvance, 256> advances_;
  OnceTable<std::vector<FaceContour>, 256> outlines_;
  std::once_flag averageWidthOnce_;
  double averageWidth_ = 0;
};

// A face for a LOGFONT's face name (CP1250), weight and italic flag. Common
// Windows names map to their metric-compatible free faces, unknown names to
// the default sans face; faces are opened once and kept. Never null.
std::shared_ptr<FontFace> ResolveFace(const std::string& faceName, bool bold, bool italic);

// The families that can be named in CP1250, sorted, plus the common
// Windows names whose target is installed.
std::vector<std::string> FaceFamilies();

// Unicode of a byte of the Symbol face's encoding (0 for none).
char32_t SymbolToUnicode(unsigned char code);

}  // namespace gdi
