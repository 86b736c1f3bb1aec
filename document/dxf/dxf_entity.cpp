/*
 * Fills the one reused entity record from the pair stream: every field is reset, then pairs are
 * sorted by group code until the next code 0.
 */
#include "document/dxf/dxf_entity.h"

namespace {

// Codes 60 to 79 are integers, 10 to 59 reals.
bool IsIntegerCode(int code) { return code >= 60; }

}  // namespace

bool DxfEntity::ReadFrom(DxfPairReader& pairs) {
  // number[] is not cleared; the has bits alone decide what Real and Int return.
  has.reset();
  bad.reset();
  hasColor = false;
  // An entity without codes 210 to 230 gets (0, 0, 1), which Mirrored treats as not mirrored.
  extrusion[0] = extrusion[1] = 0;
  extrusion[2] = 1;
  text.clear();
  name.clear();
  lineType.clear();
  layer.clear();
  while (pairs.Next()) {
    const int code = pairs.Code();
    if (code == 0) return true;
    switch (code) {
      case 1: text.assign(pairs.Value()); break;
      case 2: name.assign(pairs.Value()); break;
      case 6: lineType.assign(TrimBlanks(pairs.Value())); break;
      case 8: layer.assign(pairs.Value()); break;
      case 62:
        color = pairs.Int();
        hasColor = true;
        break;
      case 210: extrusion[0] = pairs.Real(); break;
      case 220: extrusion[1] = pairs.Real(); break;
      case 230: extrusion[2] = pairs.Real(); break;
      default:
        // Codes outside 10 to 79 that are not named above, such as 100, are skipped.
        if (code >= 10 && code < NumberCodes) {
          if (IsIntegerCode(code)) {
            number[code] = pairs.Int();
          } else if (!pairs.Real(number[code])) {
            bad.set(code);
          }
          has.set(code);
        }
        break;
    }
  }
  return false;
}
