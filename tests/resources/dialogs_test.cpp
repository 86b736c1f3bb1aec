// The dialog templates of the language module: caption, size, font and
// every control with its id, class and text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language_module.h"
#include "platform/win/dialog_template.h"

namespace {

using Kind = platform::DialogTemplate::Kind;
// Dialog means the template names its own font, which must be MS Sans Serif at 8 points; System
// means the template carries no font, and the loaded template must have an empty font.
enum class FontOf { Dialog, System };

// One dialog item reduced to its id, class and text, so that a whole template's items compare with
// a single EXPECT_EQ; the defaulted == compares all three fields.
struct Control {
  int id;
  std::string className;
  std::string text;
  bool operator==(const Control&) const = default;
};

// Lets gtest print a mismatched control as {id, class, "text"} instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Control& c) {
  return out << "{" << c.id << ", " << c.className << ", \"" << c.text << "\"}";
}

// One row of the included table. The label only names the row in failure traces. The name goes to
// LoadDialogTemplate unchanged. Width and height are in dialog units and are compared with
// differences of the loaded bounds.
struct Expected {
  const char* label;
  LPCSTR name;
  Kind kind;
  std::string caption;
  LONG width;
  LONG height;
  // Custom window classes are stored in capitals by the resource compiler;
  // window classes are found without regard to case.
  std::string className;
  FontOf font;
  std::vector<Control> controls;
};

// The templates as the dialogs expect them.
const std::vector<Expected>& Templates() {
  // Built once, on the first call, from the brace initialisers in dialog_templates.inc, which must
  // follow the field order of Expected.
  static const std::vector<Expected> templates = {
#include "dialog_templates.inc"
  };
  return templates;
}

}  // namespace

class Dialogs : public LanguageModule {};

TEST_F(Dialogs, EveryTemplateHoldsItsControls) {
  for (const Expected& e : Templates()) {
    SCOPED_TRACE(e.label);
    const std::optional<platform::DialogTemplate> dialog = platform::LoadDialogTemplate(module(), e.name);
    // ASSERT ends the test at the first template that fails to load, since the lines below
    // dereference the optional.
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->kind, e.kind);
    EXPECT_EQ(dialog->caption, e.caption);
    // Only differences of the bounds are compared, so the template's origin is not part of the
    // check.
    EXPECT_EQ(dialog->bounds.right - dialog->bounds.left, e.width);
    EXPECT_EQ(dialog->bounds.bottom - dialog->bounds.top, e.height);
    EXPECT_EQ(dialog->className, e.className);
    if (e.font == FontOf::Dialog) {
      ASSERT_TRUE(dialog->font.has_value());
      EXPECT_EQ(dialog->font->face, "MS Sans Serif");
      EXPECT_EQ(dialog->font->pointSize, 8);
    } else {
      EXPECT_FALSE(dialog->font.has_value());
    }
    // Item order counts, since vectors compare element by element; a control moved in the template
    // fails the test even if its fields match.
    std::vector<Control> controls;
    for (const platform::DialogItemTemplate& item : dialog->items)
      controls.push_back({item.id, item.className, item.text});
    EXPECT_EQ(controls, e.controls);
  }
}

// In template 151, only the items with ids 1040, 1038 and 102 and the one whose text is "&Bloki:"
// lack the visible style bit; every other item must have it. The streamed id and text name the
// item that differs.
TEST_F(Dialogs, HiddenFileControlsStayHidden) {
  constexpr DWORD kVisible = 0x10000000;
  const auto dialog = platform::LoadDialogTemplate(module(), MAKEINTRESOURCE(151));
  ASSERT_TRUE(dialog.has_value());
  for (const platform::DialogItemTemplate& item : dialog->items) {
    const bool hidden = item.id == 1040 || item.id == 1038 || item.id == 102 || item.text == "&Bloki:";
    EXPECT_EQ((item.style & kVisible) == 0, hidden) << item.id << " " << item.text;
  }
}

// Horizontal dialog units scale by cx / 4 and vertical ones by cy / 8, and the result rounds to
// the nearest pixel, a half rounding up (205.5 gives 206).
TEST_F(Dialogs, DialogUnitsBecomePixelsThroughTheFontsBaseUnits) {
  const auto dialog = platform::LoadDialogTemplate(module(), MAKEINTRESOURCE(504));
  ASSERT_TRUE(dialog.has_value());
  // A font with 6-pixel letters and 13-pixel lines, as the dialogs were drawn.
  std::string measured;
  // The fake records the face it was asked to measure, so the test can tell the units came from
  // the template's own font and not from a default.
  const platform::DialogFontMetrics fake = [&](const platform::DialogFont& font) {
    measured = font.face;
    return platform::DialogBaseUnits{6, 13};
  };
  const platform::DialogBaseUnits base = platform::BaseUnitsOf(*dialog, fake);
  EXPECT_EQ(measured, "MS Sans Serif");
  const RECT pixels = platform::DialogUnitsToPixels(dialog->bounds, base);
  EXPECT_EQ(pixels.right - pixels.left, 206);   // 137 * 6 / 4 = 205.5
  EXPECT_EQ(pixels.bottom - pixels.top, 210);   // 129 * 13 / 8 = 209.6

  // Template 32599 has no font of its own, so BaseUnitsOf must return kSystemFontBaseUnits instead
  // of the fake's 6 and 13.
  const auto abort = platform::LoadDialogTemplate(module(), MAKEINTRESOURCE(32599));
  ASSERT_TRUE(abort.has_value());
  const platform::DialogBaseUnits system = platform::BaseUnitsOf(*abort, fake);
  EXPECT_EQ(system.cx, platform::kSystemFontBaseUnits.cx);
  EXPECT_EQ(system.cy, platform::kSystemFontBaseUnits.cy);
}

// Measures a real font through the platform layer, so only plausible ranges are checked; the
// initialiser gives point size 8 first and the face last.
TEST_F(Dialogs, TheLayerMeasuresTheDialogFont) {
  const platform::DialogBaseUnits base = platform::MeasureDialogFont({8, 0, 0, 0, "MS Sans Serif"});
  // An 11-pixel font: letters a few pixels wide, lines a little taller.
  EXPECT_GE(base.cx, 4);
  EXPECT_LE(base.cx, 8);
  EXPECT_GE(base.cy, 11);
  EXPECT_LE(base.cy, 18);
}
