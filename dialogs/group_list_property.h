#pragma once
// The "Skupine" row of an object's property list: the object's groups as
// a text ("A,B"), edited in the groups chooser. With several objects it
// shows the groups they share and applies only what the user changed:
// groups taken out leave each object, groups added join it; each object's
// other groups stay. A cleared row (objects of different groups) stays
// apart from an empty choice: it applies nothing until a choice is made.

#include "model/groups/array_p_group.h"
#include "model/properties/text_property.h"

class GroupListPD;
class PropObject;

class GroupListProperty : public TextProperty {
 public:
  GroupListProperty(int16_t id, const char* name, ArrayPGroup* target, PropObject* object, unsigned char flags);

  ArrayPGroup& Value();
  const ArrayPGroup& StartingGroups() const { return start_; }

  void* TakeValue(const void* source) override;
  bool Merge(const void* value, PropObject* object) override;
  void GetValue(void* destination) override;
  bool Equals(const void* value) override;
  void Clear() override { clear_ = true; }
  bool IsClear() override { return clear_; }
  void GetText(char* buffer, int size) override;
  bool SetText(const char*) override { return false; }
  // The groups chooser at the cell, over the object's drawing; none
  // without a drawing.
  owl::TWindow* CreateEditor(const owl::TRect& cell) override;
  void EditorClosed(int result) override;

 private:
  PropObject* object_;
  ArrayPGroup own_;
  ArrayPGroup start_;
  bool clear_ = false;
};

// The row factory installed with GroupListPD::SetRowFactory.
PropertyBox* MakeGroupListRow(const GroupListPD& kind, void* value, PropObject* object, unsigned char flags,
                              owl::TWindow* parent);
