/*
 * Parses and formats the numeric text of the settings form. Both readers trim blanks, tabs and one
 * leading plus, then require std::from_chars to consume all the rest, so "12abc" or an empty field
 * yields no value. Integers must then lie in the field's inclusive range; reals must be finite
 * and, for Positive, above zero.
 */
#include "dialogs/settings_fields.h"

#include <charconv>
#include <cmath>

namespace {

std::string_view Trimmed(const std::string& text) {
  std::string_view view = text;
  while (!view.empty() && (view.front() == ' ' || view.front() == '\t')) view.remove_prefix(1);
  while (!view.empty() && (view.back() == ' ' || view.back() == '\t')) view.remove_suffix(1);
  // std::from_chars refuses a leading '+', so without this "+7" would not read as 7.
  if (!view.empty() && view.front() == '+') view.remove_prefix(1);
  return view;
}

}  // namespace

std::optional<int64_t> ReadIntField(const std::string& text, IntField field) {
  std::string_view view = Trimmed(text);
  int64_t value = 0;
  auto [stop, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  if (view.empty() || error != std::errc() || stop != view.data() + view.size()) return std::nullopt;
  if (value < field.low || value > field.high) return std::nullopt;
  return value;
}

std::optional<double> ReadRealField(const std::string& text, RealField field) {
  std::string view(Trimmed(text));
  // A decimal comma of older settings reads as a point.
  for (char& c : view) {
    if (c == ',') c = '.';
  }
  double value = 0;
  auto [stop, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  if (view.empty() || error != std::errc() || stop != view.data() + view.size()) return std::nullopt;
  // std::from_chars accepts "inf" and "nan"; they are refused here.
  if (!std::isfinite(value)) return std::nullopt;
  if (field == RealField::Positive && !(value > 0)) return std::nullopt;
  return value;
}

std::string RealText(double value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // 64 bytes hold any double's shortest form; "0" is only a guard.
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}
