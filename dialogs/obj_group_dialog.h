#pragma once
// The groups chooser: the result's groups start on the left, the
// drawing's other groups on the right, sorted by name. On OK the result
// holds the left list's groups in row order and the parent gets
// UM_GROUPS_CHOSEN; cancelling leaves it as it was.

#include "dialogs/select_dialog.h"
#include "model/groups/array_p_group.h"

class GroupList;

class GroupODItem : public ODItem {
 public:
  explicit GroupODItem(Group* group) : group_(group) {}
  Group* GetGroup() const { return group_; }
  void Draw(owl::TListBox& list, HDC dc, const RECT& rect, bool focused, bool selected) const override;
  // By name, without regard to case, in Slovenian order.
  int Compare(const ODItem& other) const override;
  const void* Shown() const override { return group_; }

 private:
  Group* group_;
};

class ObjGroupDialog : public SelectDialog {
 public:
  ObjGroupDialog(owl::TWindow* parent, const owl::TRect& position, ArrayPGroup* result, GroupList* groups,
                 HFONT font);

  void CloseWindow(int retVal = IDCANCEL) override;

 private:
  Vexa::List<ODItem> all_{Vexa::OwnsNodes};
  Vexa::List<ODItem> chosen_{Vexa::OwnsNodes};
  ArrayPGroup* result_;
  GroupList* groups_;
};
