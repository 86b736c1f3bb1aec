/*
 * Builds shortcut codes, runs actions and list shortcuts, and keeps image lists of loaded bitmaps.
 * Each property table holds its own settable entries and chains to TComponent's table, and each is
 * a function static built on first use.
 */
#include "platform/vcl/actions.h"

#include "platform/vcl/property_helpers.h"

namespace vcl {

using namespace props;

// The key stays in the low bits, and only Shift, Ctrl and Alt of the shift state are kept, moved
// up 16 bits; other shift flags are dropped, so states differing only in them give the same
// shortcut.
TShortCut ShortCut(WORD key, TShiftState shift) { return key | ((shift & (ssShift | ssCtrl | ssAlt)) << 16); }

bool TAction::Execute() {
  // A disabled action, or one without a handler, runs nothing and reports false.
  if (!Enabled || !OnExecute) return false;
  OnExecute(this);
  return true;
}

const TPropertyTable& TAction::Properties() {
  static const TPropertyInfo own[] = {
      {"Caption", Kind::String, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TAction&>(c).Caption = v.text; }},
      {"ShortCut", Kind::Integer, nullptr,
       [](TComponent& c, const LayoutValue& v) { static_cast<TAction&>(c).ShortCutKey = static_cast<TShortCut>(v.integer & 0xFFFFFFFF); }},
      {"Enabled", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TAction&>(c).Enabled = Bool(v); }},
      VCL_EVENT(TAction, OnExecute, TNotifyEvent),
  };
  static const TPropertyTable table{own, &TComponent::Properties()};
  return table;
}

// Actions are tried in list order, and the first matching one that runs ends the search; a
// disabled action with the same shortcut lets a later one run.
bool TActionList::IsShortCut(TShortCut key) {
  for (TAction* action : Actions) {
    if (action->ShortCutKey == key && action->Execute()) return true;
  }
  return false;
}

int TImageList::AddResource(HINSTANCE module, LPCSTR name) {
  auto bitmap = std::make_unique<TBitmap>();
  // A bitmap that fails to load is discarded, not added.
  if (!bitmap->LoadFromResourceName(module, name)) return -1;
  images_.push_back(std::move(bitmap));
  return Count() - 1;
}

const TBitmap* TImageList::Image(int index) const {
  // Indexes out of range, negative ones included, give null.
  return index >= 0 && index < Count() ? images_[static_cast<size_t>(index)].get() : nullptr;
}

// Layout values for Width and Height are clamped to 1..256: 0 becomes 1 and 300 becomes 256.
const TPropertyTable& TImageList::Properties() {
  static const TPropertyInfo own[] = {
      {"Width", Kind::Integer, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TImageList&>(c).Width = std::clamp(Int(v), 1, 256); }},
      {"Height", Kind::Integer, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TImageList&>(c).Height = std::clamp(Int(v), 1, 256); }},
  };
  static const TPropertyTable table{own, &TComponent::Properties()};
  return table;
}

}  // namespace vcl
