// The properties that layouts set on a form.
#include "platform/vcl/form.h"
#include "platform/vcl/property_helpers.h"

namespace vcl {

using namespace props;

namespace {
// The order of each list must match TFormBorderStyle, the TBorderIcon bits and TPosition, since a
// name's index becomes the enum value or bit number.
constexpr const char* kBorderStyles = "bsNone,bsSingle,bsSizeable,bsDialog,bsToolWindow,bsSizeToolWin";
constexpr const char* kBorderIcons = "biSystemMenu,biMinimize,biMaximize,biHelp";
constexpr const char* kPositions =
    "poDesigned,poDefault,poDefaultPosOnly,poDefaultSizeOnly,poScreenCenter,poDesktopCenter,poMainFormCenter,"
    "poOwnerFormCenter";
// The setters below take the component as a TForm without a check.
TForm& F(TComponent& c) { return static_cast<TForm&>(c); }
}  // namespace

const TPropertyTable& TForm::Properties() {
  static const TPropertyInfo own[] = {
      {"ClientWidth", Kind::Integer, nullptr, [](TComponent& c, const LayoutValue& v) { F(c).SetClientWidth(std::clamp(Int(v), 0, 4096)); }},
      {"ClientHeight", Kind::Integer, nullptr, [](TComponent& c, const LayoutValue& v) { F(c).SetClientHeight(std::clamp(Int(v), 0, 4096)); }},
      {"BorderStyle", Kind::Identifier, kBorderStyles,
       [](TComponent& c, const LayoutValue& v) {
         // The client area stays as it was set.
         int width = F(c).ClientWidth();
         int height = F(c).ClientHeight();
         // ValueFits has already required the name to be in the list, so the index is not
         // negative.
         F(c).BorderStyle = static_cast<TFormBorderStyle>(ChoiceIndex(kBorderStyles, v.text));
         F(c).SetClientWidth(width);
         F(c).SetClientHeight(height);
       }},
      {"BorderIcons", Kind::Set, kBorderIcons,
       [](TComponent& c, const LayoutValue& v) {
         unsigned icons = 0;
         // Each member sets the bit at its index: biSystemMenu and biMaximize give 1 | 4 = 5,
         // matching TBorderIcon.
         for (const std::string& member : v.items) icons |= 1u << ChoiceIndex(kBorderIcons, member);
         F(c).BorderIcons = icons;
       }},
      {"Position", Kind::Identifier, kPositions,
       [](TComponent& c, const LayoutValue& v) { F(c).Position = static_cast<TPosition>(ChoiceIndex(kPositions, v.text)); }},
      {"KeyPreview", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { F(c).KeyPreview = Bool(v); }},
      VCL_EVENT(TForm, OnCreate, TNotifyEvent),
      VCL_EVENT(TForm, OnDestroy, TNotifyEvent),
      VCL_EVENT(TForm, OnShow, TNotifyEvent),
      VCL_EVENT(TForm, OnHide, TNotifyEvent),
      VCL_EVENT(TForm, OnCloseQuery, TCloseQueryEvent),
  };
  // Chains to TWinControl's table for the inherited properties.
  static const TPropertyTable table{own, &TWinControl::Properties()};
  return table;
}

}  // namespace vcl
