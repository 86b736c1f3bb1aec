#pragma once
// The text form of a form's layout:
//
//   object AboutForm: TAboutForm
//     Caption = 'O programu'
//     OnCreate = FormInit
//     object Button1: TButton
//       Left = 8
//     end
//   end
//
// Values are integers, reals, strings ('it''s', #13 character codes and
// + between parts), identifiers (True, clBlue, FormShow), sets
// ([biSystemMenu, biMinimize]) and string lists (('a' 'b')). The layout
// of a language module is outside input: the reader is bounded in size,
// depth, count and value length, and refuses anything else.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

struct LayoutValue {
  enum class Kind { Integer, Real, String, Identifier, Set, StringList };
  Kind kind = Kind::Integer;
  int64_t integer = 0;
  double real = 0;
  std::string text;                // String (CP1250) or Identifier
  std::vector<std::string> items;  // Set members or StringList entries
};

struct LayoutProperty {
  std::string name;  // may be dotted: Font.Name
  LayoutValue value;
};

struct LayoutObject {
  std::string name;
  std::string className;
  std::vector<LayoutProperty> properties;
  std::vector<LayoutObject> children;
};

struct LayoutLimits {
  size_t maxText = 256 * 1024;
  int maxDepth = 12;
  size_t maxObjects = 1000;
  size_t maxProperties = 8000;
  size_t maxValue = 4096;      // characters of one string or list
  size_t maxName = 63;         // characters of a name or identifier
};

// The layout of a CP1250 text, or none when it is not one whole object
// within the limits.
std::optional<LayoutObject> ParseLayout(std::string_view text, const LayoutLimits& limits = {});

}  // namespace vcl
