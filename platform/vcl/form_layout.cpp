/*
 * Loads a form's layout in two passes. A Checker walks the parsed tree against property tables,
 * the class registry and the TFormTable without changing the form, and only a layout it accepts is
 * applied. LoadFormLayoutText tries the module text first and falls back to the built-in text.
 * Applying makes each child owned by the form, sets its properties, parents controls, gathers
 * actions into their list and binds table fields. Component references wait as Links until every
 * component exists, then ActiveControl is set, and Loaded runs last.
 */
#include "platform/vcl/form_layout.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <set>

#include "platform/vcl/actions.h"
#include "platform/vcl/class_registry.h"
#include "platform/vcl/property_helpers.h"
#include "platform/win/charcase.h"
#include "platform/win/codepage.h"

namespace vcl {
namespace {

using Kind = TPropertyInfo::Kind;

// Folds case with CP1250 rules, so "tmainform" matches "TMainForm"; only the root's class name is
// compared this way.
bool SameName(const std::string& a, const char* b) {
  std::string lower;
  for (char c : a) lower.push_back(cp1250::ToLower(c));
  std::string other;
  for (const char* p = b; *p; ++p) other.push_back(cp1250::ToLower(*p));
  return lower == other;
}

// A value fits only in the kind the property needs: identifiers of Identifier and Set properties
// must be listed in info.choices, and an event name must name a table handler of the property's
// event kind.
bool ValueFits(const TPropertyInfo& info, const LayoutValue& value, const TFormTable& table) {
  using VK = LayoutValue::Kind;
  switch (info.kind) {
    case Kind::Integer: return value.kind == VK::Integer;
    // Case matters here: only the exact identifiers True and False pass.
    case Kind::Boolean: return value.kind == VK::Identifier && (value.text == "True" || value.text == "False");
    case Kind::String: return value.kind == VK::String;
    case Kind::StringList: return value.kind == VK::StringList;
    case Kind::Identifier:
      return value.kind == VK::Identifier && info.choices && props::ChoiceIndex(info.choices, value.text) >= 0;
    case Kind::Set:
      if (value.kind != VK::Set || !info.choices) return false;
      for (const std::string& member : value.items) {
        if (props::ChoiceIndex(info.choices, member) < 0) return false;
      }
      return true;
    case Kind::Color: {
      TColor color;
      // A numeric color must fit in 32 bits unsigned; negative numbers are refused.
      return (value.kind == VK::Integer && value.integer >= 0 && value.integer <= 0xFFFFFFFFLL) ||
             (value.kind == VK::Identifier && IdentToColor(value.text, color));
    }
    case Kind::Component: return value.kind == VK::Identifier;
    case Kind::Event: {
      if (value.kind != VK::Identifier) return false;
      const TAnyEvent* handler = table.FindEvent(value.text);
      // The handler's variant index must equal info.eventKind, so a handler of one event type is
      // not bound to a property of another.
      return handler && static_cast<int>(handler->index()) == info.eventKind;
    }
  }
  return false;
}

// Collects names, bound fields and references over one walk and never clears them, so each layout
// needs a new Checker.
class Checker {
 public:
  Checker(const TFormTable& table) : table_(table) {}

  bool Properties(const TComponent& component, const LayoutObject& object) {
    const TPropertyTable& properties = component.GetProperties();
    for (const LayoutProperty& property : object.properties) {
      // ActiveControl on the root is no form property; its name is kept and checked in Whole,
      // since it may name a child that comes later.
      if (&object == root_ && property.name == "ActiveControl") {
        if (property.value.kind != LayoutValue::Kind::Identifier) return Fail("ActiveControl");
        activeControl_ = property.value.text;
        continue;
      }
      const TPropertyInfo* info = properties.Find(property.name);
      if (!info) return Fail("unknown property " + property.name);
      if (!ValueFits(*info, property.value, table_)) return Fail("value of " + property.name);
      // A reference may name a component defined later in the layout, so it is only gathered here
      // and resolved in Whole.
      if (info->kind == Kind::Component) references_.push_back(property.value.text);
    }
    return true;
  }

  bool Children(const LayoutObject& object, bool container) {
    for (const LayoutObject& child : object.children) {
      TComponentFactory factory = FindClass(child.className);
      if (!factory) return Fail("unknown class " + child.className);
      // A throwaway instance with no owner answers the class questions and lends its property
      // table; it is deleted at the end of the iteration.
      std::unique_ptr<TComponent> probe(factory(nullptr));
      // A name must be nonempty and unique in the whole layout, not just among siblings, because
      // fields, links and ActiveControl are found by name.
      if (child.name.empty() || !names_.insert(child.name).second) return Fail("name " + child.name);
      bool isControl = dynamic_cast<TControl*>(probe.get()) != nullptr;
      // container is false below a parent that takes no controls; components that are not controls
      // may sit anywhere.
      if (isControl && !container) return Fail(child.name + " outside a container");
      if (!Properties(*probe, child)) return false;
      for (const TFormTable::Field& field : table_.fields) {
        if (field.name == child.name) {
          if (!field.accepts(probe.get())) return Fail("class of " + child.name);
          bound_.insert(child.name);
        }
      }
      // activeControl_ is known by now because the root's properties are checked before any child.
      if (child.name == activeControl_ && !dynamic_cast<TWinControl*>(probe.get())) return Fail("ActiveControl");
      auto* asControl = dynamic_cast<TControl*>(probe.get());
      bool isContainer = asControl && asControl->AcceptsControls();
      if (!Children(child, isContainer)) return false;
    }
    return true;
  }

  // root_ must be set before Properties so ActiveControl is taken only on the root; fields,
  // ActiveControl and references are checked after the whole tree.
  bool Whole(const TForm& form, const char* className, const LayoutObject& root) {
    root_ = &root;
    if (!SameName(root.className, className)) return Fail("class " + root.className);
    if (!Properties(form, root) || !Children(root, true)) return false;
    for (const TFormTable::Field& field : table_.fields) {
      // A layout that leaves any table field unbound is refused.
      if (!bound_.count(field.name)) return Fail("missing " + field.name);
    }
    if (!activeControl_.empty() && !names_.count(activeControl_)) return Fail("ActiveControl");
    for (const std::string& name : references_) {
      if (!names_.count(name)) return Fail("reference to " + name);
    }
    return true;
  }

  std::string why;

 private:
  bool Fail(std::string reason) {
    why = std::move(reason);
    return false;
  }

  const TFormTable& table_;
  const LayoutObject* root_ = nullptr;
  std::set<std::string> names_;
  std::set<std::string> bound_;
  std::string activeControl_;
  std::vector<std::string> references_;
};

struct Link {
  TComponent* component;
  const TPropertyInfo* info;
  std::string target;
};

void ApplyProperties(TComponent& component, const LayoutObject& object, const TFormTable& table,
                     std::vector<Link>& links) {
  const TPropertyTable& properties = component.GetProperties();
  for (const LayoutProperty& property : object.properties) {
    const TPropertyInfo* info = properties.Find(property.name);
    // Skips names without a property, such as the root's ActiveControl, which LoadFormLayoutText
    // sets once all components exist.
    if (!info) continue;
    if (info->kind == Kind::Component) {
      links.push_back({&component, info, property.value.text});
    } else if (info->kind == Kind::Event) {
      // Binds only handlers the table has, which the check already required.
      if (const TAnyEvent* handler = table.FindEvent(property.value.text)) info->bind(component, *handler);
    } else if (info->apply) {
      info->apply(component, property.value);
    }
  }
}

void ApplyChildren(TForm& form, TComponent* parent, const LayoutObject& object, const TFormTable& table,
                   std::vector<TComponent*>& made, std::vector<Link>& links) {
  for (const LayoutObject& child : object.children) {
    // Every component is owned by the form, whatever its parent in the layout; the check has
    // refused unknown classes.
    TComponent* component = FindClass(child.className)(&form);
    component->SetName(child.name);
    made.push_back(component);
    ApplyProperties(*component, child, table, links);
    // Properties are applied before the control gets its parent.
    if (auto* control = dynamic_cast<TControl*>(component)) control->SetParent(dynamic_cast<TWinControl*>(parent));
    auto* list = dynamic_cast<TActionList*>(parent);
    // An action directly under an action list joins that list's Actions in layout order.
    if (auto* action = dynamic_cast<TAction*>(component); action && list) list->Actions.push_back(action);
    for (const TFormTable::Field& field : table.fields) {
      if (field.name == child.name) field.bind(component);
    }
    // Depth first, so made holds parents before their children.
    ApplyChildren(form, component, child, table, made, links);
  }
}

}  // namespace

std::string CheckLayout(const TForm& form, const char* className, const LayoutObject& layout, const TFormTable& table) {
  Checker checker(table);
  // A refused layout with no reason still gives a nonempty string, since empty means the layout
  // fits.
  return checker.Whole(form, className, layout) ? std::string() : (checker.why.empty() ? "refused" : checker.why);
}

std::string ModuleLayoutText(HINSTANCE module, const char* className) {
  if (!module) return {};
  std::string name;
  // The resource name is the class name in ASCII capitals, so TAboutForm looks for TABOUTFORM.
  for (const char* p = className; *p; ++p) name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*p))));
  HRSRC resource = FindResource(module, name.c_str(), RT_RCDATA);
  if (!resource) return {};
  DWORD size = SizeofResource(module, resource);
  const void* bytes = LockResource(LoadResource(module, resource));
  // A missing, empty or oversized resource gives an empty string, which the loader treats as no
  // module layout.
  if (!bytes || size == 0 || size > LayoutLimits{}.maxText) return {};
  return cp1250::FromUtf8(std::string_view(static_cast<const char*>(bytes), size));
}

TLayoutSource LoadFormLayout(TForm& form, const char* className, std::string_view builtIn, const TFormTable& table) {
  return LoadFormLayoutText(form, className, ModuleLayoutText(Application->ResourceModule, className), builtIn, table);
}

TLayoutSource LoadFormLayoutText(TForm& form, const char* className, std::string_view text, std::string_view builtIn,
                                 const TFormTable& table) {
  std::optional<LayoutObject> layout;
  TLayoutSource source = TLayoutSource::Module;
  if (!text.empty()) layout = ParseLayout(text);
  // A module layout that does not parse or does not fit is dropped without a message and the
  // built-in one is tried.
  if (!layout || !CheckLayout(form, className, *layout, table).empty()) {
    source = TLayoutSource::BuiltIn;
    layout = ParseLayout(builtIn);
    std::string why = layout ? CheckLayout(form, className, *layout, table) : "does not parse";
    if (!why.empty()) {
      // The program's own layout must fit: a fault of the program.
      std::fprintf(stderr, "The built-in layout of %s does not fit its form: %s\n", className, why.c_str());
      // None means nothing was applied to the form.
      return TLayoutSource::None;
    }
  }
  std::vector<Link> links;
  ApplyProperties(form, *layout, table, links);
  std::vector<TComponent*> made;
  ApplyChildren(form, &form, *layout, table, made, links);
  // Links resolve only now, so a property may name a component that appears later in the layout.
  for (const Link& link : links) link.info->link(*link.component, form.FindComponent(link.target));
  for (const LayoutProperty& property : layout->properties) {
    if (property.name == "ActiveControl") {
      form.SetActiveControl(dynamic_cast<TWinControl*>(form.FindComponent(property.value.text)));
    }
  }
  // Loaded runs in creation order, after all properties, parents, links and the active control are
  // set.
  for (TComponent* component : made) component->Loaded();
  return source;
}

}  // namespace vcl
