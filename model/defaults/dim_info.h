#pragma once
// The defaults of new dimensions: the text of the value, the marks at the
// ends, the extension lines and the scale. The document reads them from
// [DimInfo] and keeps them in the drawing file.

#include "model/defaults/text_info.h"

namespace Info {

class DimInfo {
 public:
  TextInfo text;
  unsigned char precision = 2;  // decimals of the value
  unsigned char arrowType = 1;
  double arrowSize = 5.0;  // millimetres
  unsigned char extLineType = 0;
  double extLineOverhang = 3.0;  // millimetres
  double offset = 6.0;           // millimetres between baseline dimensions
  double scaleNom = 1.0;
  double scaleDen = 1.0;
  unsigned char cut = 1;  // trailing zeros of the value are cut
};

}  // namespace Info
