#pragma once
// One row of the property window: a named value with an in-place editor.
// A row either edits its target directly or works on its own copy of the
// value (taken from the target) that Apply or the caller writes back.

#include <cstdint>
#include <initializer_list>

#include "model/list.h"
#include "model/vexa_string.h"

namespace owl {
class TDC;
class TWindow;
class TPoint;
class TRect;
}  // namespace owl
class PropObject;

class PropertyBox : public Vexa::ListNode<PropertyBox> {
 public:
  // Flag bits.
  static constexpr unsigned char kOwnCopy = 1;   // the row edits a copy made by TakeValue
  static constexpr unsigned char kWriteBack = 2;  // Apply writes the copy into the target

  PropertyBox(int16_t id, const char* name, void* target, unsigned char flags);
  ~PropertyBox() override = default;

  // Preferred width of the value column; 150 when none was given.
  virtual int GetValueWidth() const;
  virtual const char* GetName() const { return name_.CStr(); }
  virtual bool IsModified() const { return modified_ != 0; }
  // The value the row shows and edits, resolved once.
  virtual void* GetValuePtr();
  // Called when the list box is fitted.
  virtual void Setup() {}
  virtual int GetHeight() const { return 20; }
  virtual void PaintValue(owl::TDC& dc, const owl::TRect& cell, bool pressed);
  // The editor window over the cell, null for none; a TDialog runs modally.
  virtual owl::TWindow* CreateEditor(const owl::TRect& cell);
  // The result of a modal editor.
  virtual void EditorClosed(int /*result*/) {}
  // Writes a modified copy back when both flag bits are set; returns
  // IsModified.
  virtual bool Apply();
  // Copies source into the row's own storage and returns its address.
  virtual void* TakeValue(const void* /*source*/) { return nullptr; }
  virtual void GetValue(void* /*destination*/) {}
  virtual bool Equals(const void* /*value*/) { return false; }
  // For editing several objects at once: clears the row unless the value
  // equals the one it holds; returns whether it did.
  virtual bool Merge(const void* value, PropObject* object);
  // The undefined form of the value (an empty cell, never applied).
  virtual void Clear() {}
  virtual bool IsClear() { return true; }
  // Whether OK may take the value the row holds; a row that refuses keeps
  // its window open (a typed value may never be left as it came).
  virtual bool IsAcceptable() { return true; }
  // A click in the value cell, relative to the value column; true when
  // the row handled it.
  virtual bool Click(const owl::TPoint& /*point*/) { return false; }

  // Takes a new value: into the copy, and without a copy on to the target;
  // the row is then modified, so that applying writes what it shows.
  bool Rebind(const void* value);

  int16_t Id() const { return id_; }
  unsigned char Flags() const { return flags_; }
  void* Target() const { return target_; }
  void SetModified(bool modified) { modified_ = modified ? 1 : 0; }
  void SetValueWidth(int32_t width) { valueWidth_ = width; }
  void SetValuePtr(void* value) { value_ = value; }
  owl::TWindow* Window() const { return window_; }
  void SetWindow(owl::TWindow* window) { window_ = window; }
  // Repaints the row's window, when it has one.
  void InvalidateWindow() const;

 protected:
  void* target_;
  void* value_ = nullptr;
  unsigned char modified_ = 0;
  unsigned char flags_;
  Vexa::String name_;
  int32_t valueWidth_ = 0;
  int16_t id_;
  owl::TWindow* window_ = nullptr;
};

// The rows of one property window, in order; the list deletes them.
class PropertyList : public Vexa::List<PropertyBox> {
 public:
  PropertyList(std::initializer_list<PropertyBox*> rows = {});
  // The first row with the id, or null.
  PropertyBox* Find(int16_t id) const;
};
