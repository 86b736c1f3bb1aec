#pragma once
// What a DXF save leaves out of a drawing, named for the user: the writer
// has no entities for hatches, nodes and reference points other than the
// base points of blocks, and no place for line widths, text fonts other
// than the drawing's default or objects of hidden groups. Empty when the
// file keeps everything.

#include <string>

class VexaDoc;

std::string DxfLeftOut(const VexaDoc& doc);
