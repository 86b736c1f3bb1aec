#pragma once
// The character filters of numeric edits: after each change, the character
// just typed (the one before the caret) stays only when it may stand
// there. Digits always; a sign only first or right after the first "E";
// in real fields one decimal point, a typed "," becoming "." (numbers in
// forms are C-locale). Anything else, the letter E included, goes, and the
// caret stays where the character was.

#include <string>

namespace vcl {
class TEdit;
}

enum class NumberKind { Integer, Real };

// The filtered text and caret for the text and the caret after a change.
struct FilteredText {
  std::string text;
  int caret = 0;
};
FilteredText FilterTypedCharacter(const std::string& text, int caret, NumberKind kind);

// Applies the filter to an edit (its OnChange).
void FilterEdit(vcl::TEdit& edit, NumberKind kind);
