#pragma once
// Property kinds whose value is a Vexa::String: the dimension's value text
// (StringPD) and a text's own text (MLinePD). A value moves to and from
// files as a file string.

#include "annotation/text/m_line_property.h"
#include "model/properties/pd_kinds.h"
#include "model/ufile.h"

template <class Row>
class StringValuePD : public SimplePD<Vexa::String, Row> {
 public:
  using SimplePD<Vexa::String, Row>::SimplePD;

  bool WriteValue(Vexa::UFile& file, const void* value) const override {
    file.WriteString(static_cast<const Vexa::String*>(value)->CStr());
    return true;
  }
  bool ReadValue(Vexa::UFile& file, void* value) const override {
    file.ReadString(*static_cast<Vexa::String*>(value));
    return true;
  }
};

using StringPD = StringValuePD<StringProperty>;
using MLinePD = StringValuePD<MLineProperty>;
