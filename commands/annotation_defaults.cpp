/*
 * Gives a new text or dimension the document's defaults. Any default that is not a finite number
 * is replaced by the value of a default-constructed settings object, so no new object gets NaN or
 * infinite geometry. MakeNewText and ApplyDimensionDefaults clear the Live bit and set an own
 * colour. Both then rely on ApplyTextDefaults for the text fields; the dimension applies them to
 * its value text.
 */
#include "commands/annotation_defaults.h"

#include <cmath>

#include "annotation/dimension/d_dimension.h"
#include "annotation/fonts/font_lists.h"
#include "annotation/text/d_text.h"
#include "model/defaults/dim_info.h"
#include "model/defaults/text_info.h"

// Example: FiniteOr(NaN, 2.5) and FiniteOr(inf, 2.5) both give 2.5, while FiniteOr(3.0, 2.5) gives
// 3.0.
double FiniteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

void MakeNewText(DText& text, const Info::TextInfo& defaults, int16_t color) {
  // Clears only the Live bit and keeps every other flag as it was.
  text.flags = static_cast<uint16_t>(text.flags & ~DObject::Live);
  text.color.SetOwn(color);
  ApplyTextDefaults(text, defaults);
}

void ApplyTextDefaults(DText& text, const Info::TextInfo& defaults) {
  // Built once on first use; its members are the fallbacks for any unusable default.
  static const Info::TextInfo fresh;
  text.refPoint = VPt();
  // A text of no height or width would be placed and never seen.
  text.height = defaults.height > 0 ? FiniteOr(defaults.height, fresh.height) : fresh.height;
  // As with height, a width that is not above zero, such as 0 or -1, falls back to
  // fresh.charWidth.
  text.charWidth = defaults.charWidth > 0 ? defaults.charWidth : fresh.charWidth;
  text.spacing = defaults.charSpacing;
  text.angle = Angle();
  text.alignment = defaults.justification;
  text.direction = defaults.direction;
  text.decoration = defaults.decoration;
  text.italic = defaults.italic != 0;
  text.proportional = defaults.proportional != 0;
  text.lineSpacing = FiniteOr(defaults.lineSpacing, fresh.lineSpacing);
  text.trueType = defaults.type;
  text.SetFontName(defaults.CleanFontName().data());
  // Looks up the vector font by the name set just above, so SetFontName must come first; a
  // TrueType text keeps a null element.
  text.fontElement = text.IsTrueType() ? nullptr : ObtainFontElement(text.fontName);
}

void ApplyDimensionDefaults(DDimension& dimension, const Info::DimInfo& defaults, int16_t color) {
  static const Info::DimInfo fresh;
  dimension.flags = static_cast<uint16_t>(dimension.flags & ~DObject::Live);
  dimension.color.SetOwn(color);
  dimension.kind = 0;
  dimension.refPoint = VPt();
  dimension.markKind = defaults.arrowType;
  dimension.markSize = FiniteOr(defaults.arrowSize, fresh.arrowSize);
  dimension.visibleMarks = 2;
  dimension.end1 = VPt();
  dimension.end2 = VPt();
  dimension.extension1 = 0.0;
  dimension.extension2 = 0.0;
  dimension.extLineType = defaults.extLineType;
  dimension.extLineOverhang = FiniteOr(defaults.extLineOverhang, fresh.extLineOverhang);
  dimension.extLineLength1 = 6.0;
  dimension.extLineLength2 = 6.0;
  // The value text gets the defaults' text part, and its string is then emptied.
  ApplyTextDefaults(dimension.text, defaults.text);
  dimension.text.text = Vexa::String("");
}

double BaselineOffset(const Info::DimInfo& defaults) {
  static const Info::DimInfo fresh;
  return FiniteOr(defaults.offset, fresh.offset);
}
