/*
 * Keeps the grid settings in two places: the settings-file key, written as one line of text, and
 * the 40-byte drawing-file record. It also snaps points to the grid one axis at a time through
 * SnapAxis, which leaves an axis unchanged when UsableStep rejects its step.
 */
#include "document/grid_settings.h"

#include <cmath>
#include <cstdint>

#include "model/ini_file.h"
#include "model/ufile.h"
#include "platform/win/c_locale.h"

namespace {

constexpr const char* kSection = "Constructing";
constexpr const char* kKey = "grid";

}  // namespace

void GridSettings::ReadIni() {
  char text[Vexa::IniStringSize];
  Vexa::IniReadString(text, kSection, kKey, "");
  // The byte fields and the colour are scanned into int and long copies because the scan formats
  // write those widths. A field the text stops before keeps its value.
  int newActive = active;
  int newVisible = visible;
  long newColor = static_cast<long>(color.GetValue());
  platform::ScanC(text, "%lf %lf %lf %lf %i %i %li", &origin.x, &origin.y, &dx, &dy, &newActive, &newVisible, &newColor);
  active = static_cast<unsigned char>(newActive);
  visible = static_cast<unsigned char>(newVisible);
  color = static_cast<COLORREF>(newColor);
}

void GridSettings::WriteIni() const {
  char text[Vexa::IniStringSize];
  // The colour is written as hex with a 0x prefix, which the %li of ReadIni reads back.
  platform::FormatC(text, sizeof text, "%lg %lg %lg %lg %i %i 0x%06lX", origin.x, origin.y, dx, dy, int{active},
                    int{visible}, static_cast<unsigned long>(color.GetValue()));
  Vexa::IniWriteString(kSection, kKey, text);
}

void GridSettings::Write(Vexa::UFile& file) const {
  file.WriteValue(origin.x);
  file.WriteValue(origin.y);
  file.WriteValue(dx);
  file.WriteValue(dy);
  file.WriteValue(visible);
  file.WriteValue(active);
  file.WriteValue<uint32_t>(color.GetValue());
  // Four doubles, two flag bytes, four colour bytes and these two bytes make the 40 of RecordSize.
  file.WriteValue<uint16_t>(0);
}

void GridSettings::Read(Vexa::UFile& file) {
  origin.x = file.ReadValue<double>();
  origin.y = file.ReadValue<double>();
  dx = file.ReadValue<double>();
  dy = file.ReadValue<double>();
  visible = file.ReadValue<unsigned char>();
  active = file.ReadValue<unsigned char>();
  color = file.ReadValue<uint32_t>();
}

namespace {

double SnapAxis(double p, double c, double s) {
  if (!GridSettings::UsableStep(s, p) || !std::isfinite(p) || !std::isfinite(c)) return p;
  const double d = std::fabs(p - c);
  const double k = std::floor(d / s);
  // d - k*s is the remainder past the node below. For p 12, c 0, s 5: d 12, k 2, remainder 2 <=
  // 2.5, offset 10. For p -8: k 1, remainder 3, offset 10, result -10.
  const double offset = s * 0.5 >= d - k * s ? k * s : (k + 1) * s;
  return c < p ? c + offset : c - offset;
}

}  // namespace

bool GridSettings::UsableStep(double step, double at) {
  return std::isfinite(step) && step > 0 && std::isfinite(at) && at + step != at;
}

void GridSettings::Snap(VPt& point) const {
  point.y = SnapAxis(point.y, origin.y, dy);
  point.x = SnapAxis(point.x, origin.x, dx);
}
