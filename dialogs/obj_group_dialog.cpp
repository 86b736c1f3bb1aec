/*
 * List items for groups and a two-list dialog for picking groups. The constructor fills the full
 * list from the group list and preloads the chosen list from the passed result. On IDOK, closing
 * writes the chosen rows back into that result and posts UM_GROUPS_CHOSEN to the parent.
 */
#include "dialogs/obj_group_dialog.h"

#include "model/groups/group_list.h"
#include "platform/win/charcase.h"
#include "shell/program_messages.h"

void GroupODItem::Draw(owl::TListBox&, HDC dc, const RECT& rect, bool focused, bool selected) const {
  DrawText(dc, rect, group_->Name().CStr(), focused, selected);
}

int GroupODItem::Compare(const ODItem& other) const {
  const auto* group = dynamic_cast<const GroupODItem*>(&other);
  // Compares names case-insensitively under cp1250; against an item that is not a group it returns
  // 0, so the two are treated as equal.
  return group ? cp1250::CompareNoCase(group_->Name().CStr(), group->group_->Name().CStr()) : 0;
}

ObjGroupDialog::ObjGroupDialog(owl::TWindow* parent, const owl::TRect& position, ArrayPGroup* result,
                               GroupList* groups, HFONT font)
    : SelectDialog(parent, position, all_, chosen_, font), result_(result), groups_(groups) {
  if (result_)
    for (Group* group : *result_)
      if (group) chosen_.Append(new GroupODItem(group));
  if (groups_)
    for (Group* group = groups_->Head(); group; group = group->Next()) all_.Append(new GroupODItem(group));
}

void ObjGroupDialog::CloseWindow(int retVal) {
  // The rows are read before the dialog's own closing takes the lists down.
  ArrayPGroup chosen;
  // Rows are gathered only for IDOK; a cancel leaves the result untouched.
  if (retVal == IDOK)
    ForEachChosenRow([&](ODItem& item) { chosen.Append(static_cast<GroupODItem&>(item).GetGroup()); });
  // The parent is taken before the base CloseWindow runs.
  owl::TWindow* parent = GetParent();
  SelectDialog::CloseWindow(retVal);
  if (retVal != IDOK || !result_) return;
  *result_ = chosen;
  // Posted rather than sent, with a pointer to result_, and only when the parent still has a
  // window handle.
  if (parent && parent->GetHandle()) parent->PostMessage(UM_GROUPS_CHOSEN, 0, reinterpret_cast<LPARAM>(result_));
}
