#include "platform/owl/double_validator.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/owl/control.h"
#include "platform/win/c_locale.h"

namespace {

constexpr const char* kRangeMessage = "Vrednost ni v mejah [%lg,%lg].";

// A message text from the resource module is used only when its
// conversions are the two numbers it is given.
bool HasTwoNumberConversions(const std::string& text) {
  int numbers = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (i + 1 < text.size() && text[i + 1] == '%') {
      ++i;
      continue;
    }
    size_t j = text.find_first_not_of("-+ #0123456789.", i + 1);
    if (j != std::string::npos && text[j] == 'l') ++j;
    if (j == std::string::npos || !std::strchr("eEfgG", text[j])) return false;
    ++numbers;
    i = j;
  }
  return numbers == 2;
}

std::string NumberText(double value) {
  char text[32];
  platform::FormatC(text, sizeof text, "%g", value);
  return text;
}

// Text of a number with the decimal comma read as a point.
std::string WithPoint(const char* text) {
  std::string copy = text ? text : "";
  for (char& c : copy) {
    if (c == ',') c = '.';
  }
  return copy;
}

}  // namespace

DoubleValidator::DoubleValidator(double min, double max) : owl::TFilterValidator("0-9.+-"), min_(min), max_(max) {
  SetOption(owl::voTransfer);
  if (min >= 0) Allow('-', false);
}

bool DoubleValidator::ParseValue(const char* text, double& value) {
  const std::string copy = WithPoint(text);
  const char* begin = copy.c_str();
  // Only a plain decimal number: no blanks, hexadecimal or words.
  if (copy.empty() || copy.find_first_not_of("0123456789.+-") != std::string::npos) return false;
  char* end = nullptr;
  const double parsed = platform::StrtodC(begin, &end);
  if (end == begin || *end != '\0' || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

bool DoubleValidator::IsValid(const char* text) {
  if (!TFilterValidator::IsValid(text)) return false;
  // An empty edit is "no value"; whoever needs a value refuses it.
  if (!text || !*text) return true;
  double value = 0;
  return ParseValue(text, value) && value >= min_ && value <= max_;
}

void DoubleValidator::Error(owl::TWindow* owner) {
  std::string format = LoadMessage(IDS_OUTOFRANGE, kRangeMessage);
  if (!HasTwoNumberConversions(format)) format = kRangeMessage;
  ShowError(owner, Fill(format, {NumberText(min_), NumberText(max_)}));
}

bool DoubleValidator::FormatValue(double value, char* buffer, size_t size) {
  if (!buffer || size == 0) return false;
  buffer[0] = '\0';
  if (!std::isfinite(value)) return false;
  char* last = buffer + size - 1;
  auto result = std::to_chars(buffer, last, value, std::chars_format::fixed);
  // Too long for the buffer: as many decimals as fit.
  for (int decimals = 17; result.ec != std::errc() && decimals >= 0; --decimals) {
    result = std::to_chars(buffer, last, value, std::chars_format::fixed, decimals);
  }
  if (result.ec != std::errc()) {
    buffer[0] = '\0';
    return false;
  }
  *result.ptr = '\0';
  return true;
}

size_t DoubleValidator::Transfer(std::string& text, void* buffer, owl::TTransferDirection direction) {
  if (!HasOption(owl::voTransfer)) return 0;
  double value = 0;
  if (direction == owl::tdGetData) {
    if (text.empty()) {
      value = kEmptyValue;
    } else if (!ParseValue(text.c_str(), value)) {
      // What the text begins with, as the edit may hold anything.
      value = platform::StrtodC(WithPoint(text.c_str()).c_str());
      if (!std::isfinite(value)) value = 0;
    }
    std::memcpy(buffer, &value, sizeof value);
  } else if (direction == owl::tdSetData) {
    std::memcpy(&value, buffer, sizeof value);
    char formatted[64];
    if (IsEmptyValue(value) || !FormatValue(value, formatted, sizeof formatted)) formatted[0] = '\0';
    text = formatted;
  }
  return sizeof value;
}
