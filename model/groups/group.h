#pragma once
// A named group of drawing objects. It carries values for some group
// property kinds (visibility, colour, frozen, line width, line type); the
// objects that follow the group point at these values, so a value is only
// ever changed in place while the group lives. A value the group drops is
// not freed before the group: a follower that was missed when it let go
// still reads a value that is there, only no longer the group's. Dropped
// values are few and small; the group frees them when it goes, with the
// drawing (group_list.h).

#include <cstdint>
#include <functional>
#include <vector>

#include "model/list.h"
#include "model/sorted_array.h"
#include "model/vexa_string.h"

class PropertyDescriptor;
namespace Vexa {
class UFile;
}

// One property value of a group. Owned values are freed as their kind frees
// them, also when the kinds are no longer registered.
class GrpPropertyItem {
 public:
  GrpPropertyItem(int16_t id, void* value, bool owns, const PropertyDescriptor* kind);
  GrpPropertyItem(GrpPropertyItem&& other) noexcept;
  GrpPropertyItem& operator=(GrpPropertyItem&& other) noexcept;
  ~GrpPropertyItem();

  int16_t Id() const { return id_; }
  int16_t Key() const { return id_; }
  bool Owns() const { return owns_; }
  void* Value() const { return value_; }
  const PropertyDescriptor* Kind() const { return kind_; }

 private:
  void Release();

  int16_t id_;
  bool owns_;
  void* value_;
  const PropertyDescriptor* kind_;
  void (*free_)(void* value);
};

class Group : public Vexa::ListNode<Group> {
 public:
  explicit Group(const char* name = nullptr, int32_t id = 0);

  const Vexa::String& Name() const { return name_; }
  void SetName(const char* name) { name_.Assign(name); }
  // 0: an ordinary group; otherwise a system group that the program finds
  // by id in its drawing's GroupList.
  int32_t Id() const { return id_; }
  // Which of the drawing's two group sections the group is written to.
  unsigned char SectionMark() const { return sectionMark_; }
  void SetSectionMark(unsigned char mark) { sectionMark_ = mark; }

  // Gives the group a value of a group property kind (GroupPDList). A new
  // property takes the pointer (freed with the group when owns is set); a
  // property the group has already keeps its storage and receives the
  // value's contents, so followers see the change, and an owned pointer
  // passed in is freed. Null, with nothing taken, for an unknown kind.
  GrpPropertyItem* SetProperty(int16_t propertyId, void* value, bool owns);
  // The value of exactly that property, or null.
  void* GetProperty(int16_t propertyId) const;
  // Drops the property's value: the group no longer has it, and keeps it
  // (when owned) until the group goes. Objects should no longer follow it.
  // False when the group had none.
  bool RemoveProperty(int16_t propertyId);
  const Vexa::SortedArray<GrpPropertyItem, int16_t>& Properties() const { return properties_; }

  // Takes over name, id, section mark and values of a group read later for
  // this one, as if the newer group replaced it: values both hold are
  // overwritten in place, values it lacks are moved over, and values only
  // this group has are dropped as RemoveProperty drops them, each after
  // dropping(property id, value) has made its followers let go of it.
  void UpdateFrom(Group& newer, const std::function<void(int16_t, const void*)>& dropping);

  // The group record. Read fills a group that is in no list yet.
  void Write(Vexa::UFile& file) const;
  void Read(Vexa::UFile& file);

 private:
  Vexa::String name_;
  int32_t id_;
  // Moves the item at index out of the values into the dropped ones.
  void Retire(int index);

  Vexa::SortedArray<GrpPropertyItem, int16_t> properties_{Vexa::NoDuplicates};
  unsigned char sectionMark_ = 0;
  // Values dropped while the group lived, freed with it.
  std::vector<GrpPropertyItem> retired_;
};
