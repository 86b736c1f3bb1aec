#include "platform/win/gdi/font_face.h"

namespace gdi {

double FontFace::AverageWidth() {
  std::call_once(averageWidthOnce_, [this] { averageWidth_ = WeightedAverageWidth(); });
  return averageWidth_;
}

double FontFace::WeightedAverageWidth() {
  // The weights of the letters a to z and of the space in running text,
  // per thousand characters.
  static constexpr int kWeights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                       56, 56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2};
  double sum = 0;
  int weights = 0;
  auto add = [&](unsigned char code, int weight) {
    const FaceAdvance& glyph = Advance(code);
    if (!glyph.present) return;
    sum += glyph.advance * weight;
    weights += weight;
  };
  for (int i = 0; i < 26; ++i) add(static_cast<unsigned char>('a' + i), kWeights[i]);
  add(' ', 166);
  return weights > 0 ? sum / weights : metrics_.unitsPerEm / 2.0;
}

}  // namespace gdi
