/*
 * Gives each String one heap buffer made with new[] and freed with delete[]; copies, assignments
 * and appends build a fresh buffer before the old one is freed. Null stands for no text, and CStr
 * maps it to a shared empty text. The resource constructor reads into a stack buffer first and
 * then copies.
 */
#include "model/vexa_string.h"

#include <cstring>
#include <utility>

#include "model/language_module.h"
#include "platform/win/module.h"

namespace Vexa {

namespace {

// Null stays null; otherwise strlen plus one bytes are copied, so the terminator comes along: "ab"
// takes 3 bytes.
char* Copy(const char* text) {
  if (!text) return nullptr;
  size_t size = std::strlen(text) + 1;
  char* copy = new char[size];
  std::memcpy(copy, text, size);
  return copy;
}

const char emptyText[] = "";

// Resource texts are cut to 198 characters, as the program's texts expect.
constexpr int resourceTextSize = 199;

}  // namespace

String::String(const char* text) : text_(Copy(text)) {}

String::String(const String& other) : text_(Copy(other.text_)) {}

String::String(String&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}

String::String(int id, const char* fallback) {
  char buffer[resourceTextSize];
  HINSTANCE module = LanguageModuleForTexts();
  // LoadString returns the number of characters copied, so 0 (id missing or text empty) falls
  // back; a longer text is cut to fit the 199-byte buffer with its terminator.
  if (module && LoadString(module, static_cast<UINT>(id), buffer, resourceTextSize) > 0)
    text_ = Copy(buffer);
  else
    text_ = Copy(fallback);
}

String::~String() { delete[] text_; }

String& String::operator=(const String& other) {
  AssignString(other);
  return *this;
}

String& String::operator=(String&& other) noexcept {
  // Without this check a self-move would delete the text it is about to take.
  if (this != &other) {
    delete[] text_;
    text_ = std::exchange(other.text_, nullptr);
  }
  return *this;
}

const char* String::CStr() const { return text_ ? text_ : emptyText; }

// Copies before freeing, so a text that points into the own buffer is safe.
void String::Assign(const char* text) {
  char* copy = Copy(text);
  delete[] text_;
  text_ = copy;
}

void String::AssignString(const String& other) { Assign(other.text_); }

void String::Append(const char* text) {
  if (!text) return;
  if (!text_) {
    text_ = Copy(text);
    return;
  }
  size_t ownLength = std::strlen(text_);
  size_t addedLength = std::strlen(text);
  // Room for both texts and one terminator, which the second memcpy brings along.
  char* joined = new char[ownLength + addedLength + 1];
  std::memcpy(joined, text_, ownLength);
  std::memcpy(joined + ownLength, text, addedLength + 1);
  delete[] text_;
  text_ = joined;
}

char* String::Reserve(int n) {
  delete[] text_;
  // The () zeroes the buffer, so a caller that fills at most n - 1 characters still leaves a
  // terminated text.
  text_ = n > 0 ? new char[n]() : nullptr;
  return text_;
}

void String::Clear() { Assign(emptyText); }

bool String::IsEmpty() const { return !text_ || !*text_; }

bool String::Equals(const char* text) const {
  // Equal pointers cover both being null; after that, a null side equals only an empty text on the
  // other side.
  if (text == text_) return true;
  if (!text_) return !*text;
  if (!text) return !*text_;
  return std::strcmp(text_, text) == 0;
}

}  // namespace Vexa
