/*
 * Keeps the program's two font registries, built on first use, plus a start-up set of fonts and
 * elements held outside them. BuildFontModule adds one font to the registry, shares it among every
 * zorbo style element, and gives the escape font its own element; startupFonts owns all of these.
 * ReleaseFontModule frees that set before flushing the registries, because the style elements
 * point at a font the registry holds. ObtainFontElement returns an element matching the name, or
 * creates and registers both a font and an element.
 */
#include "annotation/fonts/font_lists.h"

#include <array>
#include <memory>

namespace {

// What start-up loads besides the registries: the escape font, which is in
// no registry, and the entries that refer to the start-up fonts.
struct StartupFonts {
  std::unique_ptr<VectorFont> escapeFont;
  std::unique_ptr<FontListElement> escapeElement;
  std::array<std::unique_ptr<FontListElement>, ZorboTextStyleCount> zorboStyles;
};

std::unique_ptr<StartupFonts> startupFonts;

}  // namespace

VectorFontList& FontList() {
  static VectorFontList list(Vexa::OwnsNodes, Vexa::AllowDuplicates);
  return list;
}

FontElementList& VexaFontList() {
  static FontElementList list(Vexa::OwnsNodes, Vexa::AllowDuplicates);
  return list;
}

FontListElement* ZorboTextStyle(int style) {
  // Returns null outside start-up and shut-down, and for any style outside 0 to
  // ZorboTextStyleCount - 1.
  if (!startupFonts || style < 0 || style >= ZorboTextStyleCount) return nullptr;
  return startupFonts->zorboStyles[static_cast<size_t>(style)].get();
}

FontListElement* EscapeFontElement() { return startupFonts ? startupFonts->escapeElement.get() : nullptr; }

FontListElement* ObtainFontElement(char* fontName) {
  if (FontListElement* present = VexaFontList().Find(Vexa::String(fontName))) return present;
  auto* font = new VectorFont(fontName);
  FontList().Append(font);
  auto* element = new FontListElement(font, FontListElement::DefaultSlant, 0.0, 0.0);
  VexaFontList().Append(element);
  return element;
}

void BuildFontModule() {
  auto fonts = std::make_unique<StartupFonts>();
  char simpSlo[] = "SIMP_SLO";
  auto* roman = new VectorFont(simpSlo);
  FontList().Append(roman);
  // Every style shares this one font, which FontList owns rather than the elements.
  for (auto& style : fonts->zorboStyles)
    style = std::make_unique<FontListElement>(roman, FontListElement::DefaultSlant, 0.0, 0.0);
  char ts[] = "TS";
  fonts->escapeFont = std::make_unique<VectorFont>(ts);
  fonts->escapeElement =
      std::make_unique<FontListElement>(fonts->escapeFont.get(), FontListElement::DefaultSlant, 0.0, 0.0);
  startupFonts = std::move(fonts);
}

void ReleaseFontModule() {
  startupFonts.reset();
  VexaFontList().Flush();
  FontList().Flush();
}
