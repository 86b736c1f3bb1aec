/*
 * Filters the last typed character of a numeric edit by looking at the character just before the
 * caret and keeping, rewriting or removing it. FilterEdit writes the text back only when it
 * changed.
 */
#include "dialogs/char_filters.h"

#include <cctype>

#include "platform/vcl/std_controls.h"

FilteredText FilterTypedCharacter(const std::string& text, int caret, NumberKind kind) {
  // With caret 0 or out of range there is no typed character to check, and the text comes back
  // unchanged.
  if (caret <= 0 || caret > static_cast<int>(text.size())) return {text, caret};
  size_t at = static_cast<size_t>(caret) - 1;
  char typed = text[at];
  if (std::isdigit(static_cast<unsigned char>(typed))) return {text, caret};
  std::string before = text.substr(0, at);
  if (typed == '+' || typed == '-') {
    size_t e = text.find_first_of("Ee");
    if (at == 0 || (e != std::string::npos && at == e + 1)) return {text, caret};
  }
  // before holds only the text ahead of the typed character, so a second point is refused.
  // Example: in "1.2," the comma is removed, because "1.2" already contains a point.
  if (kind == NumberKind::Real && (typed == ',' || typed == '.') &&
      before.find_first_of(".Ee") == std::string::npos) {
    std::string replaced = text;
    replaced[at] = '.';
    return {replaced, caret};
  }
  std::string removed = text;
  removed.erase(at, 1);
  // A removed character moves the caret back one place, onto where the character stood.
  return {removed, caret - 1};
}

void FilterEdit(vcl::TEdit& edit, NumberKind kind) {
  std::string text = edit.Text();
  FilteredText filtered = FilterTypedCharacter(text, edit.SelStart(), kind);
  if (filtered.text == text) return;
  edit.SetText(filtered.text);
  edit.SetSelStart(filtered.caret);
}
