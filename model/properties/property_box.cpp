/*
 * This file holds the base row's default behaviour and the list that owns rows. The value pointer
 * is resolved lazily from the target and the flags. Apply and Rebind move values between copy and
 * target through the subclass's TakeValue and GetValue. Merge turns a row undefined when objects
 * disagree.
 */
#include "model/properties/property_box.h"

#include "platform/owl/window.h"

PropertyBox::PropertyBox(int16_t id, const char* name, void* target, unsigned char flags)
    : target_(target), flags_(flags), name_(name), id_(id) {}

int PropertyBox::GetValueWidth() const { return valueWidth_ ? valueWidth_ : 150; }

void* PropertyBox::GetValuePtr() {
  if (!value_) value_ = (flags_ & kOwnCopy) ? TakeValue(target_) : target_;
  return value_;
}

void PropertyBox::PaintValue(owl::TDC&, const owl::TRect&, bool) {}

owl::TWindow* PropertyBox::CreateEditor(const owl::TRect&) { return nullptr; }

bool PropertyBox::Apply() {
  // Without kWriteBack, a modified copy stays in the row for the caller to read.
  if (IsModified() && (flags_ & kOwnCopy) && (flags_ & kWriteBack)) GetValue(target_);
  return IsModified();
}

bool PropertyBox::Merge(const void* value, PropObject*) {
  bool equal = Equals(value);
  if (!equal) Clear();
  return equal;
}

bool PropertyBox::Rebind(const void* value) {
  value_ = TakeValue(value);
  // What the row now shows is what it applies.
  modified_ = 1;
  // Without a copy of its own, the value passes through the row's storage into the target, and the
  // row then points at the target again.
  if (!(flags_ & kOwnCopy)) {
    GetValue(target_);
    value_ = target_;
  }
  InvalidateWindow();
  return true;
}

void PropertyBox::InvalidateWindow() const {
  if (window_ && window_->GetHandle()) window_->Invalidate();
}

PropertyList::PropertyList(std::initializer_list<PropertyBox*> rows) : Vexa::List<PropertyBox>(Vexa::OwnsNodes) {
  for (PropertyBox* row : rows)
    if (row) Append(row);
}

PropertyBox* PropertyList::Find(int16_t id) const {
  for (PropertyBox* row = Head(); row; row = row->Next())
    if (row->Id() == id) return row;
  return nullptr;
}
