/*
 * Implements the char list row: its byte indexes a label list, the cell shows that label in navy,
 * and ListEdit offers the labels in a drop-down and stores the picked index. YesNoProperty is this
 * row with a two-label list that is built once.
 */
#include "model/properties/list_property.h"

#include "model/properties/list_edit.h"

#include "platform/owl/dc.h"

namespace {

constexpr COLORREF kNavy = RGB(0, 0, 128);

}  // namespace

ListProperty<char>::ListProperty(int16_t id, const char* name, char* value, unsigned char flags,
                                 const LabelList* labels)
    : ValueRow(UndefinedValue<char>(), id, name, value, flags), labels_(labels) {}

const char* ListProperty<char>::Label() {
  // The byte is read unsigned, so 255 (undefined) compares as a large index and gives null rather
  // than a negative one; e.g. value 1 with two labels gives the second label.
  auto index = static_cast<unsigned char>(Value());
  if (!labels_ || index >= static_cast<unsigned char>(labels_->Count())) return nullptr;
  return (*labels_)[index].CStr();
}

void PaintLabel(owl::TDC& dc, const owl::TRect& cell, const char* label) {
  if (!label) return;
  owl::TColor previous = dc.SetTextColor(kNavy);
  dc.ExtTextOut(cell.left + 2, cell.top + 1, ETO_OPAQUE | ETO_CLIPPED, &cell, label);
  // Restoring the text colour keeps the navy from spreading to later painting in the same DC.
  dc.SetTextColor(previous);
}

void ListProperty<char>::PaintValue(owl::TDC& dc, const owl::TRect& cell, bool) { PaintLabel(dc, cell, Label()); }

owl::TWindow* ListProperty<char>::CreateEditor(const owl::TRect& cell) {
  // Without labels, or with only one, there is nothing to choose, so no editor opens.
  if (!labels_ || labels_->Count() < 2) return nullptr;
  return new ListEdit<char>(Window(), this, cell);
}

YesNoProperty::YesNoProperty(int16_t id, const char* name, char* value, unsigned char flags, owl::TWindow*)
    : ListProperty<char>(id, name, value, flags, &YesNoLabels()) {}

const LabelList& YesNoProperty::YesNoLabels() {
  // Built on the first call and shared by every yes/no row, which keeps only its address.
  static const LabelList labels = [] {
    LabelList list;
    list.Append(Vexa::String(157, "Ne"));
    list.Append(Vexa::String(156, "Da"));
    return list;
  }();
  return labels;
}

ListEdit<char>::ListEdit(owl::TWindow* listBox, ListProperty<char>* row, const owl::TRect& cell)
    : PropertyEditCB(listBox, row, cell.left - 2, cell.top - 2, cell.right - cell.left + 2,
                     cell.bottom - cell.top - 2, false),
      itemHeight_(cell.bottom - cell.top - 2) {}

void ListEdit<char>::SetupWindow() {
  PropertyEditCB::SetupWindow();
  auto* row = static_cast<ListProperty<char>*>(row_);
  for (const Vexa::String& label : row->Labels()) AddString(label.CStr());
  auto value = static_cast<unsigned char>(row->Value());
  // An undefined value (255), or one beyond the labels, leaves no item selected.
  SetSelIndex(value < static_cast<unsigned char>(row->Labels().Count()) ? value : -1);
  FinishSetup(itemHeight_);
}

void ListEdit<char>::StoreSelection() {
  auto* row = static_cast<ListProperty<char>*>(row_);
  int index = GetSelIndex();
  // Nothing chosen stores nothing.
  if (index < 0) return;
  // Only a changed index marks the row; picking the same index on an unchanged row stores nothing
  // new.
  if (static_cast<char>(index) != row->Value()) row->SetModified(true);
  if (row->IsModified()) row->Value() = static_cast<char>(index);
}
