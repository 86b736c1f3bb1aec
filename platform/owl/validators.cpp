/*
 * Implements the validator base and two validators: a character filter and an integer range built
 * on it. Messages come from a resource module set with SetResources and fall back to built-in
 * text; Fill puts string values into printf-style conversions without calling printf. Valid runs
 * IsValid and calls Error when it fails, and ShowError uses the owner window's message box or else
 * a task-modal one.
 */
#include "platform/owl/validators.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/owl/control.h"
#include "platform/win/module.h"

namespace owl {
namespace {

// Shared by all validators. It stays null until SetResources is called, and while it is null every
// message is the fallback.
HINSTANCE resources = nullptr;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One printf conversion of a message: where it ends (one past its letter)
// and its letter, and the value it names with "%2$s" (0: the next one).
// End 0 when the text at the '%' is no complete conversion.
struct Conversion {
  size_t end = 0;
  char letter = 0;
  size_t position = 0;
};

Conversion ReadConversion(const std::string& text, size_t percent) {
  // Reads past the end as '\0', so a conversion cut off at the end of the text fails instead of
  // reading beyond it.
  auto at = [&text](size_t i) { return i < text.size() ? text[i] : '\0'; };
  size_t i = percent + 1;
  Conversion conversion;
  size_t digits = i;
  size_t number = 0;
  while (IsDigit(at(digits))) {
    // Position digits stop accumulating once the number reaches 1000.
    if (number < 1000) number = number * 10 + static_cast<size_t>(at(digits) - '0');
    ++digits;
  }
  if (digits > i && at(digits) == '$') {
    conversion.position = number;
    i = digits + 1;
  }
  while (at(i) != '\0' && std::strchr("-+ #0'", at(i))) ++i;
  if (at(i) == '*') ++i;
  while (IsDigit(at(i))) ++i;
  if (at(i) == '.') {
    ++i;
    if (at(i) == '*') ++i;
    while (IsDigit(at(i))) ++i;
  }
  while (at(i) != '\0' && std::strchr("hlLqjzt", at(i))) ++i;
  // "%2$s" gives position 2 and letter 's'; "%-5.2f" passes its flags, width and precision; a "%5"
  // at the end of the text returns end 0.
  if (at(i) == '\0' || !std::strchr("diouxXeEfFgGaAcspn", at(i))) return {};
  conversion.end = i + 1;
  conversion.letter = at(i);
  return conversion;
}

}  // namespace

void TValidator::SetResources(HINSTANCE module) { resources = module; }

std::string TValidator::LoadMessage(UINT id, const char* fallback) {
  char text[256];
  // LoadString cuts strings longer than the 256-byte buffer, and an empty or missing string uses
  // the fallback.
  if (resources && LoadString(resources, id, text, sizeof text) > 0) return text;
  return fallback;
}

bool TValidator::IsValidInput(std::string&, bool) { return true; }
bool TValidator::IsValid(const char*) { return true; }
void TValidator::Error(TWindow*) {}

bool TValidator::Valid(const char* text, TWindow* owner) {
  if (IsValid(text)) return true;
  Error(owner);
  return false;
}

size_t TValidator::Transfer(std::string&, void*, TTransferDirection) { return 0; }

void TValidator::ShowError(TWindow* owner, const std::string& message) {
  if (owner) {
    owner->MessageBox(message.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
  } else {
    ::MessageBox(nullptr, message.c_str(), "", MB_OK | MB_TASKMODAL | MB_ICONWARNING);
  }
}

// Widths, precision and length letters are dropped, and each value is inserted as written:
// "%2$s-%1$s" with {"a","b"} gives "b-a", and a conversion past the last value adds nothing.
std::string TValidator::Fill(const std::string& format, std::initializer_list<std::string> values) {
  std::string out;
  size_t next = 0;  // the value a conversion without position takes
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out.push_back(format[i]);
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    const Conversion conversion = ReadConversion(format, i);
    if (conversion.end == 0) {
      out.push_back('%');  // no conversion: the sign is text
      continue;
    }
    i = conversion.end - 1;
    // '%n' takes no value, so the next unnumbered conversion still gets the following one.
    if (conversion.letter == 'n') continue;  // counts what was written: shows nothing
    const size_t index = conversion.position > 0 ? conversion.position - 1 : next++;
    if (index < values.size()) out += values.begin()[index];
  }
  return out;
}

// ---- Character filter --------------------------------------------------

TFilterValidator::TFilterValidator(const char* validChars) {
  const auto* p = reinterpret_cast<const unsigned char*>(validChars ? validChars : "");
  size_t n = std::strlen(reinterpret_cast<const char*>(p));
  for (size_t i = 0; i < n; ++i) {
    // "a-z" is a range; a '-' first or last is the character itself.
    if (i + 2 < n && p[i + 1] == '-') {
      // A reversed range such as "z-a" marks nothing.
      for (unsigned c = p[i]; c <= p[i + 2]; ++c) valid_[c] = true;
      i += 2;
    } else {
      valid_[p[i]] = true;
    }
  }
}

bool TFilterValidator::IsValidInput(std::string& text, bool) {
  for (char c : text) {
    if (!valid_[static_cast<unsigned char>(c)]) return false;
  }
  return true;
}

bool TFilterValidator::IsValid(const char* text) {
  std::string copy = text ? text : "";
  // The call is qualified so that a subclass's IsValidInput override is not used here.
  return TFilterValidator::IsValidInput(copy, true);
}

void TFilterValidator::Error(TWindow* owner) {
  ShowError(owner, LoadMessage(IDS_VALINVALIDCHAR, "Napačen znak v vhodu"));
}

// ---- Integer range -----------------------------------------------------

TRangeValidator::TRangeValidator(long min, long max) : TFilterValidator("0-9+-"), min_(min), max_(max) {
  // "0-9+-" allows digits, '+' and '-', the final '-' standing for itself; when no negative values
  // are allowed, the minus is taken back out.
  if (min >= 0) Allow('-', false);
}

bool TRangeValidator::IsValid(const char* text) {
  if (!TFilterValidator::IsValid(text) || !text || !*text) return false;
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  // The end pointer must reach the terminator: "1-2" passes the filter but stops at '-' and is
  // rejected. ERANGE rejects values beyond the range of long.
  return errno != ERANGE && end && *end == '\0' && value >= min_ && value <= max_;
}

void TRangeValidator::Error(TWindow* owner) {
  std::string format = LoadMessage(IDS_VALNOTINRANGE, "Vrednost ni med %ld in %ld.");
  ShowError(owner, Fill(format, {std::to_string(min_), std::to_string(max_)}));
}

size_t TRangeValidator::Transfer(std::string& text, void* buffer, TTransferDirection direction) {
  // Both directions move four bytes: tdGetData parses the text into the buffer and tdSetData
  // formats the buffer into the text. Any other direction moves nothing but still reports four
  // bytes.
  if (!HasOption(voTransfer)) return 0;
  int32_t value = 0;
  if (direction == tdGetData) {
    value = static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
    std::memcpy(buffer, &value, sizeof value);
  } else if (direction == tdSetData) {
    std::memcpy(&value, buffer, sizeof value);
    text = std::to_string(value);
  }
  return sizeof value;
}

}  // namespace owl
