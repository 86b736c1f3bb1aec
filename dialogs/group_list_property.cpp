/*
 * Implements the groups row of the property list. The row keeps the groups present when it was
 * made (start_) and the current choice (Value: the target array, or own_ when there is no target).
 * Merge narrows both to what every merged object shares. GetValue then removes from an object's
 * array the starting groups that are no longer chosen and appends the newly chosen ones, so groups
 * outside the shared set are untouched. The editor is the groups chooser, which writes straight
 * into Value.
 */
#include "dialogs/group_list_property.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "dialogs/obj_group_dialog.h"
#include "model/catalog/object_supervisor.h"
#include "model/document/drawing.h"
#include "model/objects/d_object.h"
#include "model/properties/pd_kinds.h"
#include "platform/owl/window.h"

GroupListProperty::GroupListProperty(int16_t id, const char* name, ArrayPGroup* target, PropObject* object,
                                     unsigned char flags)
    : TextProperty(id, name, target, flags), object_(object) {
  if (target) start_ = *target;
}

ArrayPGroup& GroupListProperty::Value() {
  void* value = GetValuePtr();
  // Without a target array the row works on own_, which TakeValue fills.
  return value ? *static_cast<ArrayPGroup*>(value) : own_;
}

void* GroupListProperty::TakeValue(const void* source) {
  if (source) own_ = *static_cast<const ArrayPGroup*>(source);
  return &own_;
}

bool GroupListProperty::Merge(const void* value, PropObject*) {
  const auto* other = static_cast<const ArrayPGroup*>(value);
  if (!other) return false;
  // Equality is taken before the intersection, so the result tells whether this object matched the
  // choice shown so far. Example: {A,B} merged with {B,C} leaves {B} as both value and start, and
  // returns false.
  const bool same = Equals(value);
  Value().IntersectWith(*other);
  start_.IntersectWith(*other);
  return same;
}

bool GroupListProperty::Equals(const void* value) {
  const auto* other = static_cast<const ArrayPGroup*>(value);
  // Order is ignored: the counts must match and each group of the other array must be found in
  // Value.
  if (!other || other->Count() != Value().Count()) return false;
  for (Group* group : *other)
    if (!Value().Contains(group)) return false;
  return true;
}

void GroupListProperty::GetValue(void* destination) {
  auto* target = static_cast<ArrayPGroup*>(destination);
  if (!target || clear_) return;
  // A copy, because target may be the very array that Value() refers to, and the loops below
  // change target.
  const ArrayPGroup value = Value();
  // Example: start {A,B}, value {B,C}, object array {A,B,D}. A leaves and C joins, giving {B,D,C}.
  for (Group* group : start_) {
    if (value.Contains(group)) continue;
    const int index = target->IndexOf(group);
    if (index < 0) continue;
    // The object's own array: it leaves the group properly.
    if (object_ && target == &object_->Groups())
      object_->LeaveGroup(index, typeid(*object_), CurrentSupervisor());
    else
      target->RemoveAt(index);
  }
  for (Group* group : value)
    if (!target->Contains(group)) target->Append(group);
}

void GroupListProperty::GetText(char* buffer, int size) {
  if (!buffer || size <= 0) return;
  std::string text;
  if (!clear_) {
    for (const Group* group : Value()) {
      if (!text.empty()) text += ',';
      text += group->Name().CStr();
    }
  }
  // The text is cut to size - 1 characters so the terminating zero always fits.
  const size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
  text.copy(buffer, length);
  buffer[length] = '\0';
}

owl::TWindow* GroupListProperty::CreateEditor(const owl::TRect& cell) {
  auto* object = dynamic_cast<DObject*>(object_);
  Drawing* drawing = object ? object->GetDrawing() : nullptr;
  owl::TWindow* list = Window();
  if (!drawing || !list || !list->GetHandle()) return nullptr;
  // A cleared row offers no groups as chosen.
  if (clear_) Value().Flush();
  // The chooser is placed at the cell's top-left corner in screen coordinates, as a zero-size
  // rectangle.
  POINT corner{cell.left, cell.top};
  ClientToScreen(list->GetHandle(), &corner);
  return new ObjGroupDialog(list, owl::TRect(corner.x, corner.y, corner.x, corner.y), &Value(), &drawing->groups,
                            nullptr);
}

void GroupListProperty::EditorClosed(int result) {
  // Only an accepted choice ends the cleared state; a cancel keeps the row applying nothing.
  if (result == IDOK) clear_ = false;
}

PropertyBox* MakeGroupListRow(const GroupListPD& kind, void* value, PropObject* object, unsigned char flags,
                              owl::TWindow*) {
  return new GroupListProperty(kind.Id(), kind.Name().CStr(), static_cast<ArrayPGroup*>(value), object, flags);
}
