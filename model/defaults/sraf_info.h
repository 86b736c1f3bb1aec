#pragma once
// The current hatch settings of a construction document: angle, origin and
// spacings of new hatches, and the template line and template symbol whose
// properties and block new hatches copy. Built-in values, then [SrafInfo];
// the drawing file carries them.

#include "model/angle.h"
#include "model/objects/d_line.h"
#include "model/objects/d_symbol.h"
#include "model/vpt.h"

class Drawing;
class DwgFile;

namespace Info {

class SrafInfo {
 public:
  // The template line from (0, 0) to (0, 0), width 0 and line type 0, and
  // the template symbol at (0, 0) without a block; neither is live.
  SrafInfo();
  SrafInfo(const SrafInfo&) = delete;
  SrafInfo& operator=(const SrafInfo&) = delete;

  // [SrafInfo]. A missing key keeps the current value, but a missing
  // "rotate_with_object" clears the flag. "symbol_name" ("block@file")
  // sets the symbol's block when it is not empty and the record knows its
  // document: a block the drawing's libraries hold or can load from that
  // file, and only when it was loaded from the file; a name without "@"
  // leaves the symbol without a block.
  void ReadIni();
  // Every key; "symbol_name" is empty unless the symbol's block is a
  // library block loaded from its file.
  void WriteIni() const;

  // The drawing-file record: angle (degrees, radians), origin, line
  // distance, dx, dy, the count of embedded objects (2), each as class id,
  // absolute end offset and object record, the line first; then the
  // rotate-with-object byte.
  void Write(DwgFile& file) const;
  // Objects of another class are skipped; the rotate-with-object byte is
  // read only when the section holds it. end: the section's end.
  void Read(DwgFile& file, long end);

  Angle angle;
  unsigned char rotateWithObject = 0;
  VPt origin;
  double lineDistance = 3.0;  // millimetres between hatch lines
  double dx = 1.0;            // symbol spacing
  double dy = 1.0;
  DLine line;      // template of line hatches
  DSymbol symbol;  // template of symbol hatches
  Drawing* document = nullptr;  // the construction document holding the record; not owned
};

}  // namespace Info
