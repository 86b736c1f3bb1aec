#pragma once
// The current hatch settings of a construction document: angle, origin and
// spacings of new hatches, and the template line and template symbol whose
// properties and block new hatches copy. The document reads them from
// [SrafInfo] and keeps them in the drawing file.

#include "model/angle.h"
#include "model/objects/d_line.h"
#include "model/objects/d_symbol.h"
#include "model/vpt.h"

class Drawing;

namespace Info {

class SrafInfo {
 public:
  // The template line from (0, 0) to (0, 0), width 0 and line type 0, and
  // the template symbol at (0, 0) without a block; neither is live.
  SrafInfo();
  SrafInfo(const SrafInfo&) = delete;
  SrafInfo& operator=(const SrafInfo&) = delete;

  Angle angle;
  unsigned char rotateWithObject = 0;
  VPt origin;
  // The spacings of a new installation.
  static constexpr double DefaultLineDistance = 3.0;
  static constexpr double DefaultSymbolSpacing = 1.0;

  double lineDistance = DefaultLineDistance;  // millimetres between hatch lines
  double dx = DefaultSymbolSpacing;           // symbol spacing
  double dy = DefaultSymbolSpacing;
  DLine line;      // template of line hatches
  DSymbol symbol;  // template of symbol hatches
  Drawing* document = nullptr;  // the construction document holding the record; not owned
};

}  // namespace Info
