/*
 * Turns the bytes of a dialog resource into a DialogTemplate and scales its dialog units to
 * pixels. ParseDialogTemplate reads the header in either the classic or the extended layout, then
 * the menu, class, caption and optional font, then one item per count. Each item starts at a
 * 4-byte boundary. It gives nullopt once the reader reports failure. LoadDialogTemplate finds the
 * resource and hands its bytes to the parser. BaseUnitsOf picks the base units that
 * DialogUnitsToPixels needs.
 */
#include "platform/win/dialog_template.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/resource_reader.h"
#include "platform/win/resources.h"

namespace platform {
namespace {

constexpr WORD kExtendedSignature = 0xFFFF;
// Templates name their controls' classes by these atoms.
constexpr struct {
  WORD atom;
  const char* name;
} kPredefinedClasses[] = {{0x80, "Button"},    {0x81, "Edit"},      {0x82, "Static"},
                          {0x83, "ListBox"},   {0x84, "ScrollBar"}, {0x85, "ComboBox"}};

// The four-iterator std::equal also requires equal lengths, so "Edit" does not match "EditX".
bool EqualsIgnoringCase(const std::string& a, const char* b) {
  return std::equal(a.begin(), a.end(), b, b + std::strlen(b),
                    [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

// A name or number field: nothing, 0xFFFF and a number, or a text.
struct NameOrNumber {
  std::optional<WORD> number;
  std::string text;
};

// A leading 0 means no field, and 0xFFFF means a number follows. Any other first word is the first
// character of a text whose remainder Text reads.
NameOrNumber ReadNameOrNumber(ByteReader& reader) {
  const WORD first = reader.Word();
  if (first == 0) return {};
  if (first == 0xFFFF) return {reader.Word(), {}};
  std::u16string text(1, static_cast<char16_t>(first));
  text += reader.Text();
  return {std::nullopt, cp1250::FromUtf16(text)};
}

std::string AsText(const NameOrNumber& field) {
  // A number becomes a text such as "#102" for 102.
  return field.number ? "#" + std::to_string(*field.number) : field.text;
}

// Window classes are found without regard to case, and a template may name
// a predefined class by text ("STATIC") as well as by atom.
std::string ClassName(const NameOrNumber& field) {
  // Atom 0x82 and the text "STATIC" both give "Static". An unknown atom 0x90 gives "#144".
  for (const auto& predefined : kPredefinedClasses) {
    if (field.number ? predefined.atom == *field.number : EqualsIgnoringCase(field.text, predefined.name))
      return predefined.name;
  }
  return AsText(field);
}

RECT ReadBounds(ByteReader& reader) {
  // Coordinates are signed 16-bit, so 0xFFF6 reads as -10.
  const auto x = static_cast<SHORT>(reader.Word());
  const auto y = static_cast<SHORT>(reader.Word());
  const auto cx = static_cast<SHORT>(reader.Word());
  const auto cy = static_cast<SHORT>(reader.Word());
  // The template stores position and size. x 10 and cx 50 give left 10 and right 60.
  return RECT{x, y, x + cx, y + cy};
}

DialogItemTemplate ReadItem(ByteReader& reader, DialogTemplate::Kind kind) {
  reader.Align(4);
  DialogItemTemplate item;
  // The extended layout puts help id, exStyle and style first and has a 32-bit id. The classic
  // layout puts style before exStyle and has a signed 16-bit id, so 0xFFFF becomes -1.
  if (kind == DialogTemplate::Kind::Extended) {
    item.helpId = reader.Dword();
    item.exStyle = reader.Dword();
    item.style = reader.Dword();
    item.bounds = ReadBounds(reader);
    item.id = static_cast<int>(static_cast<int32_t>(reader.Dword()));
  } else {
    item.style = reader.Dword();
    item.exStyle = reader.Dword();
    item.bounds = ReadBounds(reader);
    item.id = static_cast<SHORT>(reader.Word());
  }
  item.className = ClassName(ReadNameOrNumber(reader));
  item.text = AsText(ReadNameOrNumber(reader));
  // A word-sized count of creation-data bytes follows, and the bytes are kept as they are.
  const WORD extra = reader.Word();
  const auto data = reader.Take(extra);
  item.creationData.assign(data.begin(), data.end());
  return item;
}

}  // namespace

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const unsigned char> bytes) {
  ByteReader reader(bytes);
  DialogTemplate dialog;
  const WORD version = reader.Word();
  const WORD signature = reader.Word();
  WORD count = 0;
  // Only the extended layout starts with version 1 and 0xFFFF.
  if (version == 1 && signature == kExtendedSignature) {
    dialog.kind = DialogTemplate::Kind::Extended;
    dialog.helpId = reader.Dword();
    dialog.exStyle = reader.Dword();
    dialog.style = reader.Dword();
  } else {
    // A classic template has no version or signature. The two words read above are the low and
    // high halves of its style.
    dialog.style = static_cast<DWORD>(version) | (static_cast<DWORD>(signature) << 16);
    dialog.exStyle = reader.Dword();
  }
  count = reader.Word();
  dialog.bounds = ReadBounds(reader);
  dialog.menu = AsText(ReadNameOrNumber(reader));
  dialog.className = ClassName(ReadNameOrNumber(reader));
  dialog.caption = cp1250::FromUtf16(reader.Text());
  // The font fields exist only under DS_SETFONT. The classic layout carries just the point size
  // and face.
  if (dialog.style & DS_SETFONT) {
    DialogFont font;
    font.pointSize = reader.Word();
    if (dialog.kind == DialogTemplate::Kind::Extended) {
      font.weight = reader.Word();
      font.italic = reader.Byte();
      font.charset = reader.Byte();
    }
    font.face = cp1250::FromUtf16(reader.Text());
    dialog.font = std::move(font);
  }
  // The header is checked before any item is read. Each item is then checked in turn.
  if (!reader.ok()) return std::nullopt;
  for (WORD i = 0; i < count; ++i) {
    dialog.items.push_back(ReadItem(reader, dialog.kind));
    if (!reader.ok()) return std::nullopt;
  }
  return dialog;
}

std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE module, LPCSTR name) {
  HRSRC resource = FindResource(module, name, RT_DIALOG);
  if (!resource) return std::nullopt;
  const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(module, resource)));
  return ParseDialogTemplate(std::span(data, SizeofResource(module, resource)));
}

DialogBaseUnits BaseUnitsOf(const DialogTemplate& dialog, const DialogFontMetrics& metrics) {
  // The metrics callback runs only for a template with its own font. Otherwise the system font's
  // units apply.
  return dialog.font ? metrics(*dialog.font) : kSystemFontBaseUnits;
}

RECT DialogUnitsToPixels(const RECT& units, DialogBaseUnits base) {
  // Rounded to the nearest pixel, as MulDiv does.
  auto scale = [](LONG value, int numerator, int denominator) {
    // The product is formed in long long, so a large coordinate times cx cannot overflow before
    // the division.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    // Halves round away from zero. 10 units at cy 16 give (160+4)/8 = 20, and -3 at cx 7 give
    // (-21-2)/4 = -5.
    return static_cast<LONG>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
  };
  // Horizontal values scale by cx/4 and vertical values by cy/8.
  return RECT{scale(units.left, base.cx, 4), scale(units.top, base.cy, 8), scale(units.right, base.cx, 4),
              scale(units.bottom, base.cy, 8)};
}

}  // namespace platform
