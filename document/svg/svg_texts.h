#pragma once
// Texts in SVG: one text element per line (per column for vertical
// texts), placed by one transform at the line's origin, with one position
// per shown character. Content is Unicode, so the text reads right in every
// viewer; vector texts also name an SVG font drawn from their stroke font,
// which viewers that support SVG fonts use.

#include <cstdint>

class DText;
class VectorFont;

namespace svg {

class ExportContext;

// colorIndex: the palette index to write the text in; -2 takes the text's
// own (or, inside a symbol body, the body's) colour.
void WriteText(ExportContext& ctx, const DText& text, int16_t colorIndex = -2);

// The SVG font of a vector font: a glyph per drawn character, then the
// symbol glyphs of the template file "svgsfon.xss".
void WriteFontDefs(ExportContext& ctx, const VectorFont& font, const char* family);

}  // namespace svg
