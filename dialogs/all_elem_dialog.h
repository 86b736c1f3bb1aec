#pragma once
// The object-kind chooser: the kinds of the registered descriptors (never
// the holder of a document's default properties), listed by title. On OK
// the result holds the chosen descriptors ordered by type and the parent
// gets UM_ELEMENTS_CHOSEN; cancelling leaves it as it was.

#include <vector>

#include "dialogs/select_dialog.h"

class ObjectDescriptor;
class ObjectDescriptorArray;

class ElemODItem : public ODItem {
 public:
  explicit ElemODItem(const ObjectDescriptor* descriptor) : descriptor_(descriptor) {}
  const ObjectDescriptor* Descriptor() const { return descriptor_; }
  void Draw(owl::TListBox& list, HDC dc, const RECT& rect, bool focused, bool selected) const override;
  // By title, then by type.
  int Compare(const ODItem& other) const override;
  const void* Shown() const override { return descriptor_; }

 private:
  const ObjectDescriptor* descriptor_;
};

class AllElemDialog : public SelectDialog {
 public:
  using Result = std::vector<const ObjectDescriptor*>;

  AllElemDialog(owl::TWindow* parent, const owl::TRect& position, Result* result,
                const ObjectDescriptorArray* descriptors, HFONT font);

  void CloseWindow(int retVal = IDCANCEL) override;

 private:
  Vexa::List<ODItem> all_{Vexa::OwnsNodes};
  Vexa::List<ODItem> chosen_{Vexa::OwnsNodes};
  Result* result_;
};
