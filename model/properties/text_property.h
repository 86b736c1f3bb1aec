#pragma once
// Rows that show their value as text and edit it in an edit control over
// the value cell: numbers, integers, strings, angles and points.

#include <cstdint>

#include "model/angle.h"
#include "model/properties/value_row.h"
#include "model/vexa_string.h"
#include "model/vpt.h"

class TextProperty : public PropertyBox {
 public:
  using PropertyBox::PropertyBox;

  // The value as shown in the cell; empty when undefined.
  virtual void GetText(char* buffer, int size) = 0;
  // Parses text into the value; false refuses it (the value is unchanged).
  virtual bool SetText(const char* text) = 0;
  // The text an editor starts with; the shown text unless that loses digits.
  virtual void GetEditText(char* buffer, int size) { GetText(buffer, size); }
  // The editor's text limit, counting the terminator as the edit control
  // does (at least 100, more for a longer value).
  virtual int TextLimit() { return 100; }

  void PaintValue(owl::TDC& dc, const owl::TRect& cell, bool pressed) override;
  owl::TWindow* CreateEditor(const owl::TRect& cell) override;
};

// A double; a decimal comma is accepted.
class DoubleProperty : public ValueRow<double, TextProperty> {
 public:
  DoubleProperty(int16_t id, const char* name, double* value, unsigned char flags, owl::TWindow* parent = nullptr);
  int GetValueWidth() const override { return 60; }
  void GetText(char* buffer, int size) override;
  void GetEditText(char* buffer, int size) override;
  bool SetText(const char* text) override;
};

// A 16-bit signed integer; the lowest 16-bit value marks it undefined.
class IntProperty : public ValueRow<int16_t, TextProperty> {
 public:
  static constexpr int16_t kUndefined = INT16_MIN;
  IntProperty(int16_t id, const char* name, int16_t* value, unsigned char flags, owl::TWindow* parent = nullptr);
  int GetValueWidth() const override { return 50; }
  void GetText(char* buffer, int size) override;
  bool SetText(const char* text) override;
  void Clear() override { Value() = kUndefined; }
  bool IsClear() override { return Value() == kUndefined; }
};

class StringProperty : public ValueRow<Vexa::String, TextProperty> {
 public:
  StringProperty(int16_t id, const char* name, Vexa::String* value, unsigned char flags,
                 owl::TWindow* parent = nullptr);
  void GetText(char* buffer, int size) override;
  bool SetText(const char* text) override;
  int TextLimit() override;
  bool Equals(const void* value) override;
  void Clear() override { Value().Clear(); }
  bool IsClear() override { return Value().IsEmpty(); }
};

// Degrees are typed; no decimal comma.
class AngleProperty : public ValueRow<Angle, TextProperty> {
 public:
  AngleProperty(int16_t id, const char* name, Angle* value, unsigned char flags, owl::TWindow* parent = nullptr);
  void GetText(char* buffer, int size) override;
  void GetEditText(char* buffer, int size) override;
  bool SetText(const char* text) override;
};

// "(x,y)".
class VPtProperty : public ValueRow<VPt, TextProperty> {
 public:
  VPtProperty(int16_t id, const char* name, VPt* value, unsigned char flags, owl::TWindow* parent = nullptr);
  void GetText(char* buffer, int size) override;
  void GetEditText(char* buffer, int size) override;
  bool SetText(const char* text) override;
};
