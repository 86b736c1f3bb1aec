#include "annotation/text/true_type_text.h"

// The platform layer has no fonts yet: TrueType texts measure as their
// reference point and draw nothing but their frame.

TextCorners DrawTrueTypeText(const DText& text, DrawEnv&, owl::TColor) { return TrueTypeTextCorners(text); }

TextCorners TrueTypeTextCorners(const DText& text) {
  return {text.refPoint, text.refPoint, text.refPoint, text.refPoint};
}
