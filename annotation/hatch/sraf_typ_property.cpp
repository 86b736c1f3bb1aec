/*
 * Provides the fill type row of the hatch property list. SrafTypPD keeps the labels, creates
 * SrafTypProperty rows and stores only the fill type byte. A row either edits the hatch its value
 * pointer names or, without one, its own copy (own_), which TakeValue fills from a source hatch's
 * template and GetValue copies back. SrafTypEdit lists the labels in a combo box and passes the
 * selection to Choose. Choose switches the type; for lines or symbols without a fitting template,
 * it copies the template from the drawing's hatch defaults and asks the list to rebind the spacing
 * and angle rows to those defaults. If it can't, Refuse undoes the switch.
 */
#include "annotation/hatch/sraf_typ_property.h"

#include <memory>

#include "model/defaults/sraf_info.h"
#include "model/document/drawing.h"
#include "model/objects/d_line.h"
#include "model/objects/d_symbol.h"
#include "model/properties/property_messages.h"
#include "model/ufile.h"
#include "platform/owl/dc.h"
#include "platform/owl/window.h"
#include "platform/win/winuser.h"

namespace {

// The fill type a template stands for, with a copy of it.
std::pair<unsigned char, std::unique_ptr<DObject>> TemplateOf(const DSraf& hatch) {
  // A Lines or Symbols type whose template is not of the matching class falls through to Solid
  // with no template. For example, Lines with a DSymbol template gives {Solid, null}.
  if (hatch.fillType == DSraf::Lines)
    if (const auto* line = dynamic_cast<const DLine*>(hatch.Template())) return {DSraf::Lines, std::make_unique<DLine>(*line)};
  if (hatch.fillType == DSraf::Symbols)
    if (const auto* symbol = dynamic_cast<const DSymbol*>(hatch.Template()))
      return {DSraf::Symbols, std::make_unique<DSymbol>(*symbol)};
  return {DSraf::Solid, nullptr};
}

}  // namespace

SrafTypPD::SrafTypPD(const PropertyInfo& info, std::initializer_list<const char*> labels)
    : PropertyDescriptor(info.id, PropertyName(info), info.width) {
  for (const char* label : labels) {
    // A null entry ends the labels, so later ones are dropped.
    if (!label) break;
    labels_.Append(Vexa::String(label));
  }
}

PropertyBox* SrafTypPD::CreateEditor(void* value, PropObject*, unsigned char flags, owl::TWindow*) const {
  return new SrafTypProperty(Id(), Name().CStr(), static_cast<DSraf*>(value), flags, &labels_);
}

void* SrafTypPD::NewValue() const {
  auto* hatch = new DSraf;
  // The fresh value has no fill type, so IsClear holds for it.
  hatch->ResetType();
  return hatch;
}

bool SrafTypPD::WriteValue(Vexa::UFile& file, const void* value) const {
  // The template and spacing are not written, and ReadValue leaves them as they are.
  file.WriteValue(static_cast<const DSraf*>(value)->fillType);
  return true;
}

bool SrafTypPD::ReadValue(Vexa::UFile& file, void* value) const {
  // The byte is kept as read; PaintValue and SetupWindow cope with values beyond the labels.
  static_cast<DSraf*>(value)->fillType = file.ReadValue<unsigned char>();
  return true;
}

SrafTypProperty::SrafTypProperty(int16_t id, const char* name, DSraf* value, unsigned char flags,
                                 const FillTypeLabels* labels)
    : PropertyBox(id, name, value, flags), labels_(labels) {}

DSraf& SrafTypProperty::Value() {
  void* value = GetValuePtr();
  // A row without an external value edits own_.
  return value ? *static_cast<DSraf*>(value) : own_;
}

void SrafTypProperty::PaintValue(owl::TDC& dc, const owl::TRect& cell, bool) {
  const unsigned char type = Value().fillType;
  // A type with no label, such as the cleared type, paints nothing.
  if (labels_ && type < labels_->Count()) PaintLabel(dc, cell, (*labels_)[type].CStr());
}

owl::TWindow* SrafTypProperty::CreateEditor(const owl::TRect& cell) {
  // With fewer than two labels there is nothing to choose, so no editor opens.
  if (!labels_ || labels_->Count() < 2) return nullptr;
  return new SrafTypEdit(Window(), this, cell);
}

void* SrafTypProperty::TakeValue(const void* source) {
  const auto* hatch = static_cast<const DSraf*>(source);
  // Taking own_ from itself would copy a template onto itself, so that case only returns own_.
  if (hatch && hatch != &own_) {
    const DObject* templ = hatch->Template();
    // own_'s type follows the class of the source's template, not the source's fillType byte.
    if (const auto* line = dynamic_cast<const DLine*>(templ))
      own_.SetFillType(DSraf::Lines, std::make_unique<DLine>(*line));
    else if (const auto* symbol = dynamic_cast<const DSymbol*>(templ))
      own_.SetFillType(DSraf::Symbols, std::make_unique<DSymbol>(*symbol));
    else
      own_.SetFillType(DSraf::Solid, nullptr);
    // Kept so that Choose can reach the document's hatch defaults.
    drawing_ = hatch->GetDrawing();
  }
  return &own_;
}

void SrafTypProperty::GetValue(void* destination) {
  auto* target = static_cast<DSraf*>(destination);
  if (!target) return;
  // The type is re-derived from the template, so a type byte that doesn't match its template
  // reaches the target as Solid.
  auto [type, templ] = TemplateOf(Value());
  target->SetFillType(type, std::move(templ));
}

bool SrafTypProperty::Equals(const void* value) {
  // Only the type byte is compared, so hatches whose templates differ still count as equal.
  return value && Value().fillType == static_cast<const DSraf*>(value)->fillType;
}

void SrafTypProperty::Choose(int index) {
  DSraf& hatch = Value();
  const unsigned char previous = hatch.fillType;
  // A negative index (no selection) or the current type changes nothing and leaves the modified
  // flag untouched.
  if (index < 0 || index == previous) return;
  // Saved so that Refuse can restore it.
  const bool wasModified = IsModified();
  SetModified(true);
  hatch.fillType = static_cast<unsigned char>(index);
  // Solid, an index beyond Symbols, or a template that already fits needs no defaults.
  if (index > DSraf::Symbols || index == DSraf::Solid || hatch.TemplateMatches()) return;

  // A row that never took a value from a hatch has no drawing, so this case is refused.
  Info::SrafInfo* defaults = drawing_ ? drawing_->Defaults().hatch : nullptr;
  if (!defaults) {
    Refuse(previous, wasModified, 0, "Ne morem dobiti SrafInfo!");
    return;
  }
  if (index == DSraf::Lines) {
    hatch.SetFillType(DSraf::Lines, std::make_unique<DLine>(defaults->line));
    // Lines take only the defaults' line distance and angle; the X spacing row keeps its binding.
    RebindNeighbour(prop::HatchDistanceY.id, &defaults->lineDistance);
    RebindNeighbour(prop::HatchAngle.id, &defaults->angle);
    return;
  }
  // The hatch command refuses symbol hatches without a symbol alike.
  if (!defaults->symbol.Block()) {
    Refuse(previous, wasModified, 842, "Noben simbol ni izbran (Nastavitve - Šrafure...)");
    return;
  }
  hatch.SetFillType(DSraf::Symbols, std::make_unique<DSymbol>(defaults->symbol));
  RebindNeighbour(prop::HatchDistanceY.id, &defaults->dy);
  RebindNeighbour(prop::HatchDistanceX.id, &defaults->dx);
  RebindNeighbour(prop::HatchAngle.id, &defaults->angle);
}

void SrafTypProperty::Refuse(unsigned char previous, bool wasModified, int textId, const char* text) {
  // The type, the flag and the painted cell go back before the message box blocks.
  Value().fillType = previous;
  SetModified(wasModified);
  InvalidateWindow();
  // A text id of 0 shows the literal text as it stands.
  const Vexa::String message = textId ? Vexa::String(textId, text) : Vexa::String(text);
  MessageBox(nullptr, message.CStr(), Vexa::String(151, "Napaka").CStr(), MB_OK);
}

void SrafTypProperty::RebindNeighbour(int16_t id, const void* value) {
  // Sends the address of the defaults' field itself, so the rebound row shows that field. Without
  // a window, nothing is rebound.
  if (Window()) Window()->SendMessage(UM_PROPLIST_REBIND, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(value));
}

// The combo box sits 2 pixels up and left of the cell, and its items are 2 pixels shorter than the
// cell.
SrafTypEdit::SrafTypEdit(owl::TWindow* listBox, SrafTypProperty* row, const owl::TRect& cell)
    : PropertyEditCB(listBox, row, cell.left - 2, cell.top - 2, cell.right - cell.left + 2,
                     cell.bottom - cell.top - 2, false),
      itemHeight_(cell.bottom - cell.top - 2) {}

void SrafTypEdit::SetupWindow() {
  PropertyEditCB::SetupWindow();
  auto* row = static_cast<SrafTypProperty*>(row_);
  for (const Vexa::String& label : row->Labels()) AddString(label.CStr());
  const unsigned char type = row->Value().fillType;
  // A type with no label selects nothing (-1).
  SetSelIndex(type < row->Labels().Count() ? type : -1);
  FinishSetup(itemHeight_);
}

// A selection with nothing chosen gives -1, which Choose ignores.
void SrafTypEdit::StoreSelection() { static_cast<SrafTypProperty*>(row_)->Choose(GetSelIndex()); }
