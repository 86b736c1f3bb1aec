/*
 * Implements rows whose value is the address of one chosen value: either the row's own copy or a
 * value that a group holds. NProperty keeps the choices and the current address. It paints the
 * chosen label in a label column and lends the chosen value's address to the inner row, which
 * paints the value beside it. UniGroupProp rebuilds the choices in Setup from its own copy and the
 * groups that carry the property. NPEdit fills a combo box with choice indices, draws each item
 * through the row's PaintChoice and writes the picked address back into the row.
 */
#include "model/properties/group_property.h"

#include <cstring>

#include "model/properties/np_edit.h"
#include "model/properties/property_list_box.h"
#include "model/vexa_string.h"
#include "platform/owl/dc.h"
#include "platform/win/wingdi.h"

// The text object is a function-local static, made on the first call and reused by every later
// call.
const char* OwnValueLabel() {
  static const Vexa::String label(929, "Lastna");
  return label.CStr();
}

NProperty::NProperty(int16_t id, const char* name, void* target, unsigned char flags, PropertyBox* inner)
    : PropertyBox(id, name, target, flags), inner_(inner) {}

NProperty::~NProperty() { delete inner_; }

// A change made in the inner row's editor to the own value counts as a change of this row too.
bool NProperty::IsModified() const { return modified_ || (inner_ && inner_->IsModified()); }

// Matches by address, not by the values behind the addresses; a cleared row or an address that no
// choice holds gives null.
const LabeledItem* NProperty::CurrentChoice() const {
  if (!current_) return nullptr;
  for (const LabeledItem& choice : choices_)
    if (choice.value == current_) return &choice;
  return nullptr;
}

void NProperty::PaintChoice(owl::TDC& dc, const owl::TRect& rect, const LabeledItem& choice, bool pressed) {
  int saved = dc.SaveDC();
  // The label is clipped to the first kLabelWidth pixels; e.g. a cell from x 10 to 200 gives a
  // label box from 10 to 60, and the value is drawn from 61 to 200.
  owl::TRect labelRect(rect.left, rect.top, rect.left + kLabelWidth, rect.bottom);
  ExtTextOut(dc, rect.left + 1, rect.top + 1, ETO_OPAQUE | ETO_CLIPPED, &labelRect, choice.label.c_str(),
             static_cast<UINT>(choice.label.size()), nullptr);
  if (inner_) {
    // The inner row paints the choice through a borrowed pointer, so that
    // its own editor never writes into a group's value.
    void* previous = inner_->GetValuePtr();
    inner_->SetValuePtr(choice.value);
    inner_->PaintValue(dc, owl::TRect(rect.left + kLabelWidth + 1, rect.top, rect.right, rect.bottom), pressed);
    // Restores the inner row's own pointer, which Setup set to the own copy.
    inner_->SetValuePtr(previous);
  }
  dc.RestoreDC(saved);
}

void NProperty::PaintValue(owl::TDC& dc, const owl::TRect& cell, bool pressed) {
  // A cleared row, or one whose address matches no choice, leaves the cell unpainted.
  if (const LabeledItem* choice = CurrentChoice()) PaintChoice(dc, cell, *choice, pressed);
}

owl::TWindow* NProperty::CreateEditor(const owl::TRect& cell) {
  // With fewer than two choices there is nothing to pick, so no drop-down is made.
  if (choices_.size() < 2) return nullptr;
  return new NPEdit(Window(), this, cell);
}

void* NProperty::TakeValue(const void* source) {
  // The source is read as holding a void*; a null source keeps the current address, and the row
  // always hands back where its address lives.
  if (source) current_ = *static_cast<void* const*>(source);
  return &current_;
}

void NProperty::GetValue(void* destination) {
  if (destination) *static_cast<void**>(destination) = current_;
}

// Compares addresses only, so two equal values held in different places are not equal here.
bool NProperty::Equals(const void* value) { return value && *static_cast<void* const*>(value) == current_; }

bool NProperty::Click(const owl::TPoint& point) {
  if (point.x < kLabelWidth) return false;  // the list box opens the choices
  const LabeledItem* choice = CurrentChoice();
  if (!choice || !choice->editable) return false;
  auto* listBox = dynamic_cast<PropertyListBox*>(Window());
  // When another editor is open, the window is not a property list box, or there is no inner row,
  // the click is consumed but nothing opens.
  if (!listBox || listBox->Editor() || !inner_) return true;
  inner_->SetWindow(listBox);
  inner_->SetValuePtr(choice->value);
  // The inner editor is aimed at the own value and opens just right of the label column, at
  // kLabelWidth + 1 = 51.
  listBox->OpenInnerEditor(this, inner_, kLabelWidth + 1);
  return true;
}

UniGroupProp::UniGroupProp(int16_t id, const char* name, void* target, unsigned char flags, PropertyBox* inner,
                           void* own)
    : NProperty(id, name, target, flags, inner), own_(own) {}

void UniGroupProp::Setup() {
  // The own choice always comes first and is the only editable one; each group whose GetProperty
  // for this id gives a value follows, labelled with its name.
  choices_.clear();
  choices_.push_back({OwnValueLabel(), own_, true});
  for (Group* group : groups_)
    if (void* value = group->GetProperty(Id())) choices_.push_back({group->Name().CStr(), value, false});
  // A row that merging cleared stays empty; one that follows a group not
  // offered any more falls back to the own value.
  if (current_ && !CurrentChoice()) {
    current_ = own_;
    SetModified(true);
  }
  // After Setup the inner row points at the own copy, so its editor only ever changes that copy.
  if (inner_) inner_->SetValuePtr(own_);
}

void UniGroupProp::SwitchToOwn() {
  current_ = own_;
  if (inner_) inner_->SetValuePtr(own_);
  SetModified(true);
  // Marked modified and repainted so that the cell shows the own label at once.
  InvalidateWindow();
}

bool UniGroupProp::Click(const owl::TPoint& point) {
  const LabeledItem* choice = CurrentChoice();
  // Clicking the value side while a group's value is chosen, or the row is cleared, first moves to
  // the own value. Once Setup has run, the base Click then finds the editable own choice and opens
  // the inner editor.
  if (point.x >= kLabelWidth && (!choice || !choice->editable)) SwitchToOwn();
  return NProperty::Click(point);
}

// The combo box sits 2 pixels left of and above the cell, and its items are the cell height less 2
// pixels; e.g. a 25-pixel row gives 23.
NPEdit::NPEdit(owl::TWindow* listBox, NProperty* row, const owl::TRect& cell)
    : PropertyEditCB(listBox, row, cell.left - 2, cell.top - 2, cell.right - cell.left + 2,
                     cell.bottom - cell.top - 2, true),
      itemHeight_(cell.bottom - cell.top - 2) {}

void NPEdit::SetupWindow() {
  PropertyEditCB::SetupWindow();
  auto* row = static_cast<NProperty*>(row_);
  int selected = -1;
  const std::vector<LabeledItem>& choices = row->Choices();
  for (size_t i = 0; i < choices.size(); ++i) {
    // Each item carries its index into the choices as its data, which DrawItem uses to find the
    // choice. The selection is the choice whose address equals the current one, or -1 when none
    // does.
    SendMessage(CB_ADDSTRING, 0, static_cast<LPARAM>(i));
    if (choices[i].value == row->Current()) selected = static_cast<int>(i);
  }
  SetSelIndex(selected);
  FinishSetup(itemHeight_);
}

void NPEdit::DrawItem(DRAWITEMSTRUCT& draw) {
  auto* row = static_cast<NProperty*>(row_);
  // An item id of -1 (no item) or data beyond the choices draws nothing.
  if (static_cast<int>(draw.itemID) < 0 || draw.itemData >= row->Choices().size()) return;
  bool focused = (draw.itemState & ODS_FOCUS) != 0;
  owl::TRect rect(draw.rcItem.left, draw.rcItem.top + 1, draw.rcItem.right, draw.rcItem.bottom - 1);
  owl::TDC dc(draw.hDC);
  COLORREF back = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  SetBkColor(dc, back);
  SetTextColor(dc, GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  row->PaintChoice(dc, rect, row->Choices()[draw.itemData], false);
}

void NPEdit::StoreSelection() {
  auto* row = static_cast<NProperty*>(row_);
  int index = GetSelIndex();
  if (index < 0 || static_cast<size_t>(index) >= row->Choices().size()) return;
  void* chosen = row->Choices()[static_cast<size_t>(index)].value;
  if (chosen != row->Current()) row->SetModified(true);
  // Choosing the same address on an unchanged row leaves the current address as it was.
  if (row->IsModified()) row->SetCurrent(chosen);
}
