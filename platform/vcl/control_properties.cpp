// The properties that layouts set on every control.
#include "platform/vcl/actions.h"
#include "platform/vcl/control.h"
#include "platform/vcl/property_helpers.h"

namespace vcl {

using namespace props;

// The table is built once, on the first call, and pairs these entries with TComponent's table.
// Every setter casts the component to TControl and goes through the public setters, so a value set
// before the window exists is stored and one set afterwards also reaches the window.
const TPropertyTable& TControl::Properties() {
  static const TPropertyInfo own[] = {
      {"Left", Kind::Integer, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TControl&>(c).SetLeft(Int(v)); }},
      {"Top", Kind::Integer, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TControl&>(c).SetTop(Int(v)); }},
      {"Width", Kind::Integer, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TControl&>(c).SetWidth(Int(v)); }},
      {"Height", Kind::Integer, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TControl&>(c).SetHeight(Int(v)); }},
      {"Caption", Kind::String, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TControl&>(c).SetCaption(v.text); }},
      {"Hint", Kind::String, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TControl&>(c).Hint = v.text; }},
      {"ShowHint", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TControl&>(c).ShowHint = Bool(v); }},
      {"Visible", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TControl&>(c).SetVisible(Bool(v)); }},
      {"Enabled", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TControl&>(c).SetEnabled(Bool(v)); }},
      {"Align", Kind::Identifier, "alNone,alTop,alBottom,alLeft,alRight,alClient",
       [](TComponent& c, const LayoutValue& v) {
         // ChoiceIndex gives the identifier's position in the list, and the cast relies on the
         // list having the enum's order: "alLeft" is at 3, which gives TAlign::alLeft. Adding a
         // TAlign value means adding it to both lists at the same place.
         static_cast<TControl&>(c).SetAlign(static_cast<TAlign>(ChoiceIndex("alNone,alTop,alBottom,alLeft,alRight,alClient", v.text)));
       }},
      {"Cursor", Kind::Identifier, "crDefault,crHandPoint,crArrow,crIBeam",
       [](TComponent& c, const LayoutValue& v) {
         // Same mapping as Align: "crIBeam" is at 3, which gives TCursor::crIBeam, so this list
         // must follow TCursor's order.
         static_cast<TControl&>(c).Cursor = static_cast<TCursor>(ChoiceIndex("crDefault,crHandPoint,crArrow,crIBeam", v.text));
       }},
      {"Color", Kind::Color, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TControl&>(c).SetColor(ColorOf(v)); }},
      {"ParentFont", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TControl&>(c).SetParentFont(Bool(v)); }},
      {"Font.Name", Kind::String, nullptr,
       [](TComponent& c, const LayoutValue& v) {
         // Each Font.* entry changes one field, then turns ParentFont off so the parent's font
         // does not replace the value later, then calls FontChanged to pass the font on. Layout
         // properties can arrive in any order, so every Font.* entry repeats these three steps.
         auto& control = static_cast<TControl&>(c);
         control.Font().Name = v.text;
         control.SetParentFont(false);
         control.FontChanged();
       }},
      {"Font.Height", Kind::Integer, nullptr,
       [](TComponent& c, const LayoutValue& v) {
         auto& control = static_cast<TControl&>(c);
         // The height is clamped to -200..200: 500 becomes 200, and -12 stays -12. The sign is
         // kept, so both signs reach the font.
         control.Font().Height = std::clamp(Int(v), -200, 200);
         control.SetParentFont(false);
         control.FontChanged();
       }},
      {"Font.Size", Kind::Integer, nullptr,
       [](TComponent& c, const LayoutValue& v) {
         auto& control = static_cast<TControl&>(c);
         // The point size is clamped to 1..150, so 0 becomes 1 and 400 becomes 150.
         control.Font().SetSize(std::clamp(Int(v), 1, 150));
         control.SetParentFont(false);
         control.FontChanged();
       }},
      {"Font.Color", Kind::Color, nullptr,
       [](TComponent& c, const LayoutValue& v) {
         auto& control = static_cast<TControl&>(c);
         control.Font().Color = ColorOf(v);
         control.SetParentFont(false);
         control.FontChanged();
       }},
      {"Font.Style", Kind::Set, "fsBold,fsItalic,fsUnderline,fsStrikeOut",
       [](TComponent& c, const LayoutValue& v) {
         auto& control = static_cast<TControl&>(c);
         unsigned style = 0;
         // Each named style sets the bit at its index in the list: [fsBold, fsUnderline] gives
         // 1<<0 | 1<<2 = 5. An empty set gives 0, which is plain text.
         for (const std::string& member : v.items) style |= 1u << ChoiceIndex("fsBold,fsItalic,fsUnderline,fsStrikeOut", member);
         control.Font().Style = style;
         control.SetParentFont(false);
         control.FontChanged();
       }},
      {"Action", Kind::Component, nullptr, nullptr, nullptr, 0,
       [](TComponent& c, TComponent* target) { static_cast<TControl&>(c).Action = dynamic_cast<TAction*>(target); }},
      VCL_EVENT(TControl, OnClick, TNotifyEvent),
      VCL_EVENT(TControl, OnDblClick, TNotifyEvent),
      VCL_EVENT(TControl, OnMouseDown, TMouseEvent),
      VCL_EVENT(TControl, OnMouseUp, TMouseEvent),
  };
  // The chain runs from this class's entries to TComponent::Properties().
  static const TPropertyTable table{own, &TComponent::Properties()};
  return table;
}

// The same pattern one level down: focus and key entries, chained to TControl's table. A
// TWinControl therefore gets its own entries, then TControl's, then TComponent's.
const TPropertyTable& TWinControl::Properties() {
  static const TPropertyInfo own[] = {
      {"TabStop", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TWinControl&>(c).TabStop = Bool(v); }},
      {"TabOrder", Kind::Integer, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TWinControl&>(c).TabOrder = Int(v); }},
      VCL_EVENT(TWinControl, OnEnter, TNotifyEvent),
      VCL_EVENT(TWinControl, OnExit, TNotifyEvent),
      VCL_EVENT(TWinControl, OnKeyDown, TKeyEvent),
      VCL_EVENT(TWinControl, OnKeyUp, TKeyEvent),
      VCL_EVENT(TWinControl, OnKeyPress, TKeyPressEvent),
  };
  static const TPropertyTable table{own, &TControl::Properties()};
  return table;
}

}  // namespace vcl
