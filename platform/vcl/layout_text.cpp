/*
 * Parses the text form of a layout into a LayoutObject tree, using a recursive-descent Reader over
 * a string_view. Whole reads exactly one object and then requires only blanks to follow. Object
 * reads the header, then alternates nested objects and name = value properties until end. Value
 * picks String, Number, a set, a string list or an identifier from the first character. One
 * cursor, at_, is shared by all steps, and the object and property counts are totals over the
 * whole text. A false from any step makes ParseLayout return nothing, so no partial tree escapes.
 */
#include "platform/vcl/layout_text.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace vcl {
namespace {

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

class Reader {
 public:
  // Only a reference to the limits is kept, so they must outlive the Reader; ParseLayout's default
  // argument lives for the whole call.
  Reader(std::string_view text, const LayoutLimits& limits) : text_(text), limits_(limits) {}

  std::optional<LayoutObject> Whole() {
    // Checking the size first also bounds the name and digit scans below, which run before their
    // own length checks.
    if (text_.size() > limits_.maxText) return std::nullopt;
    LayoutObject root;
    if (!Object(root, 0)) return std::nullopt;
    SkipBlanks();
    // Any text after the root's end, even a second object, rejects the whole layout.
    if (at_ != text_.size()) return std::nullopt;
    return root;
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool Peek(char c) {
    SkipBlanks();
    return at_ < text_.size() && text_[at_] == c;
  }
  bool Take(char c) {
    if (!Peek(c)) return false;
    ++at_;
    return true;
  }
  // A name, dotted when allowed (Font.Name).
  bool Name(std::string& name, bool dotted) {
    SkipBlanks();
    if (at_ >= text_.size() || !IsNameStart(text_[at_])) return false;
    size_t start = at_;
    // A dot is taken only when a name start follows it, so Font.Name is one name while Font..Name
    // stops at Font.
    while (at_ < text_.size() && (IsNameChar(text_[at_]) || (dotted && text_[at_] == '.' && at_ + 1 < text_.size() &&
                                                               IsNameStart(text_[at_ + 1])))) {
      ++at_;
    }
    // The length is checked after the scan, so an over-long name fails rather than being cut
    // short.
    if (at_ - start > limits_.maxName) return false;
    name.assign(text_.substr(start, at_ - start));
    return true;
  }
  bool Word(std::string_view word) {
    SkipBlanks();
    size_t start = at_;
    std::string name;
    if (Name(name, false) && SameWord(name, word)) return true;
    // Rewinding on a mismatch lets the caller read the same text again as a name or value.
    at_ = start;
    return false;
  }

  bool Object(LayoutObject& object, int depth) {
    // Depth is 0 at the root, so with maxDepth 12 the deepest object allowed is at depth 11;
    // objects_ counts every object, including this one, before the check.
    if (depth >= limits_.maxDepth || ++objects_ > limits_.maxObjects) return false;
    if (!Word("object") || !Name(object.name, false) || !Take(':') || !Name(object.className, false)) return false;
    while (true) {
      if (Word("end")) return true;
      SkipBlanks();
      size_t start = at_;
      if (Word("object")) {
        // The cursor goes back before object so the nested call reads its own header.
        at_ = start;
        object.children.emplace_back();
        if (!Object(object.children.back(), depth + 1)) return false;
        continue;
      }
      LayoutProperty property;
      if (++properties_ > limits_.maxProperties || !Name(property.name, true) || !Take('=') ||
          !Value(property.value)) {
        return false;
      }
      object.properties.push_back(std::move(property));
    }
  }

  // 'text' and #code parts run together; + joins them across lines.
  bool String(std::string& out) {
    bool any = false;
    SkipBlanks();
    while (true) {
      if (at_ < text_.size() && text_[at_] == '\'') {
        ++at_;
        while (true) {
          // A quoted part must close on its own line; reaching the end of the text also fails.
          if (at_ >= text_.size() || text_[at_] == '\n' || text_[at_] == '\r') return false;
          char c = text_[at_++];
          if (c == '\'') {
            // A doubled quote is kept as one quote and scanning goes on, so 'it''s' yields it's; a
            // single quote ends the part.
            if (at_ < text_.size() && text_[at_] == '\'') {
              ++at_;
            } else {
              break;
            }
          }
          // The check comes before each append, so exactly maxValue characters still pass.
          if (out.size() >= limits_.maxValue) return false;
          out.push_back(c);
        }
        any = true;
        // Parts that touch with no blank between them are joined by looping straight back.
        continue;
      }
      if (at_ < text_.size() && text_[at_] == '#') {
        ++at_;
        unsigned code = 0;
        auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + text_.size(), code);
        // The code must be decimal digits right after # and lie in 1..255; #0 and #256 fail.
        if (error != std::errc() || end == text_.data() + at_ || code == 0 || code > 255) return false;
        at_ = static_cast<size_t>(end - text_.data());
        if (out.size() >= limits_.maxValue) return false;
        out.push_back(static_cast<char>(code));
        any = true;
        continue;
      }
      // Parts that do not touch are joined by a +.
      size_t before = at_;
      SkipBlanks();
      if (any && at_ < text_.size() && text_[at_] == '+') {
        ++at_;
        SkipBlanks();
        // A + must be followed by another part; a dangling + fails the value.
        if (at_ >= text_.size() || (text_[at_] != '\'' && text_[at_] != '#')) return false;
        continue;
      }
      // Blanks skipped without finding a + are given back to the caller.
      at_ = before;
      return any;
    }
  }

  bool Number(LayoutValue& value) {
    size_t start = at_;
    if (at_ < text_.size() && (text_[at_] == '-' || text_[at_] == '+')) ++at_;
    size_t digits = at_;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
    if (at_ == digits) return false;
    bool real = false;
    // A dot makes the value real even with no digits after it, so 1. reads as a real.
    if (at_ < text_.size() && text_[at_] == '.') {
      real = true;
      ++at_;
      while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      real = true;
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '-' || text_[at_] == '+')) ++at_;
      size_t exponent = at_;
      while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
      // An exponent marker needs digits, so 1e and 1e+ fail.
      if (at_ == exponent) return false;
    }
    if (at_ - start > limits_.maxName) return false;
    std::string number(text_.substr(start, at_ - start));
    // std::from_chars rejects a leading +, so it is dropped: +3 parses as 3.
    if (number[0] == '+') number.erase(0, 1);
    if (real) {
      value.kind = LayoutValue::Kind::Real;
      auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value.real);
      return error == std::errc() && end == number.data() + number.size();
    }
    value.kind = LayoutValue::Kind::Integer;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value.integer);
    // The whole token must be consumed; an integer outside int64_t is an error and fails the
    // value.
    return error == std::errc() && end == number.data() + number.size();
  }

  bool Value(LayoutValue& value) {
    SkipBlanks();
    if (at_ >= text_.size()) return false;
    char c = text_[at_];
    if (c == '\'' || c == '#') {
      value.kind = LayoutValue::Kind::String;
      return String(value.text);
    }
    // A sign always means a number here, so -x fails instead of reading as an identifier.
    if (c == '-' || c == '+' || std::isdigit(static_cast<unsigned char>(c))) return Number(value);
    if (c == '[') {
      ++at_;
      value.kind = LayoutValue::Kind::Set;
      if (Take(']')) return true;
      do {
        std::string member;
        // At most maxValue / 8 members are allowed, 512 by default; a trailing comma fails because
        // a name must follow it.
        if (!Name(member, false) || value.items.size() >= limits_.maxValue / 8) return false;
        value.items.push_back(std::move(member));
      } while (Take(','));
      return Take(']');
    }
    if (c == '(') {
      ++at_;
      value.kind = LayoutValue::Kind::StringList;
      size_t total = 0;
      while (!Take(')')) {
        std::string item;
        if (!Peek('\'') && !Peek('#')) return false;
        if (!String(item)) return false;
        // Each entry also counts one character for its separator against maxValue.
        total += item.size() + 1;
        if (total > limits_.maxValue) return false;
        value.items.push_back(std::move(item));
      }
      return true;
    }
    value.kind = LayoutValue::Kind::Identifier;
    return Name(value.text, true);
  }

  std::string_view text_;
  const LayoutLimits& limits_;
  size_t at_ = 0;
  size_t objects_ = 0;
  size_t properties_ = 0;
};

}  // namespace

std::optional<LayoutObject> ParseLayout(std::string_view text, const LayoutLimits& limits) {
  return Reader(text, limits).Whole();
}

}  // namespace vcl
