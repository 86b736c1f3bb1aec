#pragma once
// DoubleValidator: an edit validator for real numbers within a range. It
// types digits, a point and the signs (no minus when the minimum is not
// negative), accepts a text that is one number in the range, and transfers
// a double. An empty edit stands for "no value": it transfers kEmptyValue,
// which callers that need a value refuse.

#include <cfloat>
#include <cstddef>
#include <string>

#include "platform/owl/validators.h"

class DoubleValidator : public owl::TFilterValidator {
 public:
  // The value an empty edit transfers, and that gives an empty edit back.
  static constexpr double kEmptyValue = DBL_MIN;
  // The range message's string id in the resource module.
  static constexpr UINT IDS_OUTOFRANGE = 158;

  DoubleValidator(double min, double max);

  bool IsValid(const char* text) override;
  void Error(owl::TWindow* owner) override;
  size_t Transfer(std::string& text, void* buffer, owl::TTransferDirection direction) override;
  size_t TransferAlignment() const override { return alignof(double); }

  static bool IsEmptyValue(double value) { return value == kEmptyValue; }
  // The whole text as one number, a decimal comma read as a point; false
  // for an empty text, a lone sign or point, and anything after the number.
  static bool ParseValue(const char* text, double& value);
  // The shortest fixed-point text that reads back as the value, in at most
  // size - 1 characters (fewer decimals when it would not fit); false, with
  // an empty text, when even the integer part does not fit or the value is
  // not finite.
  static bool FormatValue(double value, char* buffer, size_t size);

  double Min() const { return min_; }
  double Max() const { return max_; }

 private:
  double min_;
  double max_;
};
