// A dimension as a group of primitive records on the dimensions' layer, as
// it draws: the dimension line or arc, the extension lines, the marks and
// the value text. The first part opens the group (code 3), the text closes
// it (code 5).

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>

#include "annotation/dimension/d_dimension.h"
#include "annotation/dimension/dimension_geometry.h"
#include "document/zorbo/zorbo_exporter.h"
#include "model/plain_file.h"
#include "platform/win/c_locale.h"

namespace zorbo {

namespace {

constexpr int16_t DimensionLayer = 12;
constexpr int16_t OpeningCode = 3;
constexpr int16_t PartCode = 4;
constexpr int16_t TextCode = 5;

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// The value a dimension text shows, as a number; 0 when it is none.
double TextValue(const std::string& text) {
  char* end = nullptr;
  const double value = platform::StrtodC(text.c_str(), &end);
  return end != text.c_str() && std::isfinite(value) ? value : 0.0;
}

}  // namespace

void Exporter::DimensionPartHeader(Vexa::PlainFile& file, const DDimension& dimension, int16_t code, char type,
                                   uint8_t length) {
  ++counter_;
  WriteHeader(file, {code, *const_cast<DDimension&>(dimension).ColorValue(), DimensionLayer,
                     static_cast<int16_t>(static_cast<uint16_t>(counter_)), type, length});
}

void Exporter::WriteDimension(Vexa::PlainFile& file, const DDimension& dimension, const VPt& offset) {
  // The caller counted this object already; every part takes its own.
  --counter_;
  int16_t code = OpeningCode;
  auto line = [&](const VPt& from, const VPt& to) {
    DimensionPartHeader(file, dimension, code, 'L', LineBody);
    code = PartCode;
    WritePoint(file, from - offset);
    WritePoint(file, to - offset);
    file.WriteValue(int16_t{0});
    file.WriteValue(int16_t{0});
  };
  auto arc = [&](const VPt& centre, double radius, double startDegrees, double endDegrees) {
    DimensionPartHeader(file, dimension, code, 'K', CircleBody);
    code = PartCode;
    WritePoint(file, centre - offset);
    file.WriteValue(endDegrees);
    file.WriteValue(startDegrees);
    file.WriteValue(int16_t{0});
    file.WriteValue(int16_t{0});
    file.WriteValue(radius);
  };

  const dimension::Geometry g = dimension::Compute(dimension);
  if (g.angular)
    arc(dimension.refPoint, g.radius, Degrees(g.arcStart), Degrees(g.arcEnd));
  else
    line(g.lineStart, g.lineEnd);
  for (const dimension::ExtensionLine& extension : g.extensionLines)
    if (extension.exists) line(extension.outer, extension.inner);
  for (int index = 0; index < 2; ++index) {
    const dimension::Mark mark = dimension::ComputeMark(dimension, g, index, dimension::MarkUse::Drawing);
    if (!mark.exists) continue;
    switch (mark.kind) {
      case 0:
        line(mark.tip, mark.a);
        line(mark.tip, mark.b);
        break;
      case 1:
        DimensionPartHeader(file, dimension, PartCode, 'm', TriangleBody);
        WritePoint(file, mark.tip - offset);
        WritePoint(file, mark.a - offset);
        WritePoint(file, mark.b - offset);
        break;
      case 2:
        line(mark.a, mark.b);
        break;
      default:
        arc(mark.tip, mark.radius, 0, 360);
        break;
    }
  }

  const DText& text = dimension.text;
  const std::string shown = ShownText(text, std::string::npos);
  DimensionPartHeader(file, dimension, TextCode, 'C', LongTextBody);
  WriteTextFields(file, text, dimension.refPoint + text.refPoint - offset);
  char field[LongTextChars] = {};
  std::memcpy(field, shown.data(), std::min(shown.size(), sizeof field));
  file.Write(field, LongTextChars);
  file.WriteValue(TextValue(shown));
  file.WriteValue(0.0);
}

}  // namespace zorbo
