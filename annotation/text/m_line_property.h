#pragma once
// The row of a text's own text, shown and edited on one line: a line break
// (CR LF, or a CR alone) shows as "|", and a "|" of the text as "||".

#include <string>

#include "model/properties/text_property.h"

class MLineProperty : public StringProperty {
 public:
  using StringProperty::StringProperty;

  // The shown text, cut before a whole shown character when it does not
  // fit the buffer.
  void GetText(char* buffer, int size) override;
  // "||" gives "|", a single "|" a CR LF; every other character stays.
  bool SetText(const char* text) override;
  // The editor takes the whole shown text, however many "|" it doubles.
  int TextLimit() override;

  // The two directions on their own.
  static std::string Shown(const char* text);
  static std::string Stored(const char* shown);
};
