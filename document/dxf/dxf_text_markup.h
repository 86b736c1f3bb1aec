#pragma once
// A DXF text shows its characters as written, while the program's texts
// give '_' and the grave accent a meaning of their own (special symbols and
// the end of the shown text). On the way in a '_' becomes the pair that
// shows '_', a grave accent an apostrophe, DXF's control codes %%d, %%c and
// %%p the program's degree, diameter and plus-minus symbols and %%% a '%';
// %%u and %%o switch underline and overline and are never shown. A
// character CP1250 lacks but a special symbol shows (Greek letters, the
// diameter) becomes that symbol. On the way out each '_' pair becomes the
// character it shows again, so a text read and written is unchanged.

#include <cstdint>
#include <string>
#include <string_view>

class DxfTextEncoding;

struct DxfProgramText {
  std::string text;        // CP1250 with the program's markup
  uint8_t decoration = 0;  // 1 underline, 2 overline from a leading %%u or %%o; 0: none given
};

// The program's form of a DXF text's value as the file holds it.
DxfProgramText DxfTextToProgram(std::string_view value, const DxfTextEncoding& encoding);

// One shown line of a program text (its markup intact) as a DXF text value
// in CP1250, with a leading %%u or %%o for decoration 1 or 2.
std::string ProgramLineToDxf(std::string_view line, uint8_t decoration);
