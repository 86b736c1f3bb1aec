/*
 * Fills a SelectDialog's two lists with ElemODItem rows that wrap object descriptors, and on OK
 * copies the chosen rows back into the caller's vector. The constructor seeds the chosen list from
 * the incoming result and the full list from the registered descriptors. CloseWindow reads the
 * chosen rows and the parent before the base class closes the window, then sorts and stores the
 * rows and notifies the parent.
 */
#include "dialogs/all_elem_dialog.h"

#include <algorithm>
#include <typeinfo>

#include "document/default_object.h"
#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "platform/win/charcase.h"
#include "shell/program_messages.h"

void ElemODItem::Draw(owl::TListBox&, HDC dc, const RECT& rect, bool focused, bool selected) const {
  DrawText(dc, rect, descriptor_->GetTitle(), focused, selected);
}

// An item of another kind compares equal (0). Equal titles fall back to type order, so two
// descriptors with the same title still get a fixed order.
int ElemODItem::Compare(const ODItem& other) const {
  const auto* kind = dynamic_cast<const ElemODItem*>(&other);
  if (!kind) return 0;
  if (int byTitle = cp1250::CompareNoCase(descriptor_->GetTitle(), kind->descriptor_->GetTitle())) return byTitle;
  if (descriptor_->Type() == kind->descriptor_->Type()) return 0;
  return descriptor_->Type() < kind->descriptor_->Type() ? -1 : 1;
}

AllElemDialog::AllElemDialog(owl::TWindow* parent, const owl::TRect& position, Result* result,
                             const ObjectDescriptorArray* descriptors, HFONT font)
    : SelectDialog(parent, position, all_, chosen_, font), result_(result) {
  if (result_)
    for (const ObjectDescriptor* descriptor : *result_)
      if (descriptor) chosen_.Append(new ElemODItem(descriptor));
  if (descriptors)
    for (const PtrObjectDescriptor& entry : *descriptors)
      if (entry.descriptor && entry.type != std::type_index(typeid(DefaultObject)))
        all_.Append(new ElemODItem(entry.descriptor));
}

void AllElemDialog::CloseWindow(int retVal) {
  Result chosen;
  if (retVal == IDOK)
    ForEachChosenRow([&](ODItem& item) { chosen.push_back(static_cast<ElemODItem&>(item).Descriptor()); });
  owl::TWindow* parent = GetParent();
  SelectDialog::CloseWindow(retVal);
  if (retVal != IDOK || !result_) return;
  // stable_sort keeps the order the user chose among descriptors of the same type.
  std::stable_sort(chosen.begin(), chosen.end(),
                   [](const ObjectDescriptor* a, const ObjectDescriptor* b) { return a->Type() < b->Type(); });
  *result_ = chosen;
  // The message carries the result pointer. It is posted, so the parent handles it after this call
  // returns, and only when the parent still has a window.
  if (parent && parent->GetHandle()) parent->PostMessage(UM_ELEMENTS_CHOSEN, 0, reinterpret_cast<LPARAM>(result_));
}
