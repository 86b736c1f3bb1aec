#pragma once
// The grid of a construction document: origin, steps, whether its dots are
// shown and whether points snap to it, and the colour of the dots. Kept in
// the settings file and, as a 40-byte record, in the drawing file.

#include "model/vpt.h"
#include "platform/owl/color.h"

namespace Vexa {
class UFile;
}

class GridSettings {
 public:
  static constexpr int RecordSize = 40;

  // Key "grid" of [Constructing]: "x y dx dy active visible colour". Fields
  // the text does not supply keep their values.
  void ReadIni();
  void WriteIni() const;

  // The drawing-file record: origin x and y, dx, dy (doubles), visible and
  // active (bytes), the colour (32 bits) and two zero bytes.
  void Write(Vexa::UFile& file) const;
  // The two bytes after the colour mean nothing and are not read.
  void Read(Vexa::UFile& file);

  // Moves the point to the nearest grid node, axis by axis; a remainder of
  // exactly half a step goes toward the origin. An axis whose step is not
  // a finite positive number that moves a coordinate of p is left alone.
  void Snap(VPt& point) const;
  // Whether step can step from coordinate at all (it is finite, positive
  // and not lost below the spacing of doubles at that coordinate).
  static bool UsableStep(double step, double at);

  VPt origin;
  double dx = 5.0;
  double dy = 5.0;
  unsigned char visible = 0;
  unsigned char active = 0;  // points snap to the grid
  owl::TColor color = owl::TColor::Gray;
};
