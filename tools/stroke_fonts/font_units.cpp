#include "font_units.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace strokefonts {

int FontGlyph::MinX() const {
  int result = INT_MAX;
  for (const Stroke& stroke : strokes)
    for (const FontPoint& p : stroke) result = std::min(result, p.x);
  return result;
}

int FontGlyph::MaxX() const {
  int result = INT_MIN;
  for (const Stroke& stroke : strokes)
    for (const FontPoint& p : stroke) result = std::max(result, p.x);
  return result;
}

void FontGlyph::Add(const std::vector<Stroke>& more, int dx) {
  for (Stroke stroke : more) {
    for (FontPoint& p : stroke) p.x += dx;
    strokes.push_back(std::move(stroke));
  }
}

FontGlyph FromHershey(const HersheyGlyph& glyph, int code) {
  FontGlyph result;
  result.code = code;
  for (const auto& stroke : glyph.strokes) {
    Stroke converted;
    for (const HersheyPoint& p : stroke)
      converted.push_back({static_cast<int>(std::lround((p.x - glyph.left) * kScale)),
                           static_cast<int>(std::lround(kBaseline + (9 - p.y) * kScale))});
    result.strokes.push_back(std::move(converted));
  }
  return result;
}

}  // namespace strokefonts
