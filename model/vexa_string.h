#pragma once
// The program's own string: an owned, zero-terminated CP1250 text or null.
// Null and the empty text read the same everywhere. Texts the user sees are
// built from a string-resource id and a fallback text.

namespace Vexa {

class String {
 public:
  String() = default;
  String(const char* text);
  String(const String& other);
  String(String&& other) noexcept;
  // The text of string resource id in the language module; the fallback
  // (or null) when the module lacks the id or its text is empty.
  String(int id, const char* fallback);
  ~String();

  String& operator=(const String& other);
  String& operator=(String&& other) noexcept;

  // The text; a shared empty text when null.
  const char* CStr() const;

  void Assign(const char* text);
  void AssignString(const String& other);
  // Appends text (null appends nothing).
  void Append(const char* text);
  // Replaces the text by a buffer of n characters for the caller to fill;
  // n = 0 leaves the string null.
  char* Reserve(int n);
  // The text becomes the empty text (not null).
  void Clear();

  bool IsEmpty() const;
  // Byte-by-byte, case-sensitive; null equals the empty text.
  bool Equals(const char* text) const;
  bool operator==(const String& other) const { return Equals(other.text_); }

 private:
  char* text_ = nullptr;
};

}  // namespace Vexa
