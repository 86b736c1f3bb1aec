#pragma once
// The defaults of new dimensions: the text of the value, the marks at the
// ends, the extension lines and the scale. Built-in values, then
// [DimInfo], whose text keys carry the prefix "text_".

#include "document/text_info.h"

namespace Info {

class DimInfo {
 public:
  static constexpr int RecordSize = TextInfo::RecordSize + 44;

  // [DimInfo]; a missing key keeps the current value.
  void ReadIni();
  void WriteIni() const;

  // The drawing-file record: the text record, then the numbers field by
  // field.
  void Write(Vexa::UFile& file) const;
  void Read(Vexa::UFile& file);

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
