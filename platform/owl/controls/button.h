#pragma once
// Buttons of the framework: push buttons, check boxes, radio buttons and
// group boxes. Check boxes and radio buttons transfer their state as a
// 16-bit value.

#include <cstdint>

#include "platform/owl/control.h"

namespace owl {

class TButton : public TControl {
 public:
  TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault = false);
  TButton(TWindow* parent, int resourceId) : TControl(parent, resourceId) {}
  const char* GetClassName() override { return "Button"; }
};

class TCheckBox : public TControl {
 public:
  TCheckBox(TWindow* parent, int id, const char* title, int x, int y, int w, int h);
  TCheckBox(TWindow* parent, int resourceId);
  const char* GetClassName() override { return "Button"; }

  UINT GetCheck() const;
  void SetCheck(UINT check);
  void Check() { SetCheck(BST_CHECKED); }
  void Uncheck() { SetCheck(BST_UNCHECKED); }
  // Unchecked to checked to (three-state boxes) indeterminate and round.
  void Toggle();

  size_t Transfer(void* buffer, TTransferDirection direction) override;
  size_t TransferAlignment() const override { return alignof(uint16_t); }

 protected:
  void SetupWindow() override;

 private:
  UINT check_ = BST_UNCHECKED;  // until the window exists
};

class TRadioButton : public TCheckBox {
 public:
  TRadioButton(TWindow* parent, int id, const char* title, int x, int y, int w, int h);
  TRadioButton(TWindow* parent, int resourceId) : TCheckBox(parent, resourceId) {}
};

class TGroupBox : public TControl {
 public:
  TGroupBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h);
  TGroupBox(TWindow* parent, int resourceId) : TControl(parent, resourceId) {}
  const char* GetClassName() override { return "Button"; }
};

}  // namespace owl
