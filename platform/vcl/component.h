#pragma once
// TComponent: a named part of a form. The owner deletes the components it
// owns, in reverse order of creation; a component deleted earlier leaves its
// owner's list.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/vcl/events.h"
#include "platform/vcl/layout_text.h"

namespace vcl {

class TComponent;

// A property a layout may set: the name as the layout writes it, the kind
// of value it takes and how it is applied. Events are properties whose
// value names a handler of the form's table.
struct TPropertyInfo {
  enum class Kind { Integer, Boolean, String, Identifier, Set, StringList, Color, Event, Component };
  const char* name;
  Kind kind;
  // Identifier and Set: the names allowed, comma-separated. Event: the
  // index of the handler kind in TAnyEvent.
  const char* choices = nullptr;
  void (*apply)(TComponent& component, const LayoutValue& value) = nullptr;
  void (*bind)(TComponent& component, const TAnyEvent& handler) = nullptr;
  int eventKind = 0;
  // Component: links the component the value names (another of the form).
  void (*link)(TComponent& component, TComponent* target) = nullptr;
};

// The properties of a class and of its bases.
struct TPropertyTable {
  std::span<const TPropertyInfo> own;
  const TPropertyTable* base = nullptr;

  const TPropertyInfo* Find(const std::string& name) const;
};

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  TComponent* Owner() const { return owner_; }
  int Tag = 0;

  // The owned component of that name (not recursive), or null.
  TComponent* FindComponent(const std::string& name) const;
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Component(int index) const { return components_[static_cast<size_t>(index)]; }

  static const TPropertyTable& Properties();
  virtual const TPropertyTable& GetProperties() const { return Properties(); }
  // The class name as layouts write it.
  virtual const char* ClassName() const { return "TComponent"; }

  // After a layout set every property of the component.
  virtual void Loaded() {}

 private:
  std::string name_;
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;  // owned
};

}  // namespace vcl
