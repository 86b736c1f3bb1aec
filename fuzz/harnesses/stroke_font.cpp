// A ".DAT" stroke font loaded as a text's font is: the file of the name in
// the stroke-font folder, through VectorFont's constructor (the font
// registries cache fonts by name for the whole run, so the harness loads
// without them). Every character of the font is then drawn, as a text on
// two lines, fixed and proportional, upright and italic, into a memory
// bitmap, and the text's corners are measured.
#include "annotation/fonts/font_list_element.h"
#include "annotation/fonts/vector_font.h"
#include "annotation/text/d_text.h"
#include "fuzz/driver/harness.h"
#include "fuzz/driver/program.h"
#include "model/setup.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"
#include "platform/win/wingdi.h"

namespace fuzz {

namespace {

// Every character code but the terminator, the second half on a new line.
Vexa::String EveryCharacter() {
  std::string text;
  for (int code = 1; code < 256; ++code) {
    if (code == 128) text += '\n';
    text += static_cast<char>(code);
  }
  return Vexa::String(text.c_str());
}

}  // namespace

void SetUp() {
  StartProgram();
  Vexa::DATFonts.Assign(Folder().c_str());
}

void Run(std::span<const unsigned char> input) {
  WriteFile(InFolder("FUZZ.DAT"), input);
  char name[] = "FUZZ.DAT";
  VectorFont font(name);
  FontListElement element(&font, FontListElement::DefaultSlant, 0, 0);

  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(memory, 200, 200);
  HGDIOBJ old = SelectObject(memory, bitmap);
  {
    owl::TDC dc(memory);
    DrawingView view;
    view.origin = owl::TPoint(0, 200);
    view.world = BoundingBox(VPt(0, 0), VPt(2000, 2000));
    VirtCoordSystem system;
    DrawEnv env(&view, &dc, &system, owl::TColor::LtRed);

    DText text;
    text.refPoint = VPt(10, 1000);
    text.height = 10;
    text.charWidth = 80;
    text.spacing = 20;
    text.lineSpacing = 1.5;
    text.SetFontName(name);
    text.fontElement = &element;
    text.text = EveryCharacter();
    for (const bool italic : {false, true}) {
      text.italic = italic;
      text.proportional = italic;
      text.Draw(env);
      text.GetCornerPoints();
    }
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

}  // namespace fuzz
