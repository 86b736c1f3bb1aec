#pragma once
// The two-list chooser on the template "SELECT_FROM_LIST": the chosen
// entries on the left ("Izbrani :"), all the others on the right ("Vsi :",
// sorted). The buttons and double clicks move the selected entries across;
// Ctrl+Up and Ctrl+Down reorder the chosen ones. Its kinds choose groups
// (ObjGroupDialog) and object kinds (AllElemDialog).

#include "model/list.h"
#include "platform/owl/controls/list_box.h"
#include "platform/owl/dialog.h"
#include "platform/owl/geometry.h"

// One entry of a chooser list: the object it shows (not owned).
class ODItem : public Vexa::ListNode<ODItem> {
 public:
  ~ODItem() override = default;
  virtual void Draw(owl::TListBox& list, HDC dc, const RECT& rect, bool focused, bool selected) const;
  // Order of the right list: negative, 0 or positive.
  virtual int Compare(const ODItem& /*other*/) const { return 0; }
  virtual const void* Shown() const = 0;

 protected:
  // Both kinds paint alike: the text at the rectangle's top-left,
  // highlighted when focused or selected.
  static void DrawText(HDC dc, const RECT& rect, const char* text, bool focused, bool selected);
};

// A list whose rows are ODItems.
class ODLB : public owl::TListBox {
 public:
  ODLB(owl::TWindow* parent, int resourceId) : owl::TListBox(parent, resourceId) {}
  void DrawItem(DRAWITEMSTRUCT& draw) override;
  int CompareItem(COMPAREITEMSTRUCT& compare) override;
  ODItem* ItemAt(int index) const;
};

// The chosen list: Ctrl+Up and Ctrl+Down move the item at the caret.
class ODLBDynamic : public ODLB {
 public:
  using ODLB::ODLB;

 protected:
  void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
  // Exchanges the rows at index and index + step, the caret and the
  // selection following the moved item.
  void MoveItem(int index, int step);

  DECLARE_RESPONSE_TABLE(ODLBDynamic);
};

class SelectDialog : public owl::TDialog {
 public:
  static constexpr int ChosenListId = 101;
  static constexpr int AllListId = 102;
  static constexpr int ChooseId = 103;    // "<--"
  static constexpr int UnchooseId = 104;  // "-->"

  // position: its top-left is where the dialog opens, in screen
  // coordinates. The lists are the derived chooser's.
  SelectDialog(owl::TWindow* parent, const owl::TRect& position, Vexa::List<ODItem>& all,
               Vexa::List<ODItem>& chosen, HFONT font);

  ODLB& ChosenList() { return *chosenBox_; }
  ODLB& AllList() { return *allBox_; }

 protected:
  void SetupWindow() override;
  void CmChoose();
  void CmUnchoose();
  // The selected entries of from move to the end of to (to sorts itself
  // when it is the right list).
  void MoveSelected(ODLB& from, ODLB& to);
  // The items of the chosen list's rows, in row order.
  template <class F>
  void ForEachChosenRow(F visit) {
    for (int i = 0; i < chosenBox_->GetCount(); ++i)
      if (ODItem* item = chosenBox_->ItemAt(i)) visit(*item);
  }

 private:
  void PlaceOnScreen();

  owl::TPoint position_;
  Vexa::List<ODItem>& chosen_;
  ODLBDynamic* chosenBox_;
  Vexa::List<ODItem>& all_;
  ODLB* allBox_;
  HFONT font_;

  DECLARE_RESPONSE_TABLE(SelectDialog);
};
