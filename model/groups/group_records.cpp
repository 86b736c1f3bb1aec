// File and memory records of groups, group lists, group references and
// group-or-own values.
#include <cstdint>
#include <cstring>
#include <memory>

#include "model/groups/array_p_group.h"
#include "model/groups/group.h"
#include "model/groups/group_list.h"
#include "model/groups/grp_value.h"
#include "model/groups/prop_object.h"
#include "model/memory_record.h"
#include "model/model_messages.h"
#include "model/obj_file.h"
#include "model/properties/pd_list.h"

namespace {

// A 16-bit count read from outside data; a negative one means the data is
// damaged.
int16_t ReadCount(auto& in) {
  int16_t count = in.template ReadValue<int16_t>();
  if (count < 0) throw Vexa::EOFException();
  return count;
}

int16_t CheckedCount(int count) {
  // A count beyond the record's 16-bit field fails the write instead of wrapping.
  if (count > INT16_MAX) throw Vexa::WriteException();
  return static_cast<int16_t>(count);
}

// The group of that name in the list, made (ordinary) when it has none.
Group* ResolveGroupName(Vexa::List<Group>& groups, const Vexa::String& name) {
  if (Group* group = FindGroupByName(groups, name.CStr())) return group;
  // The new group is ordinary (id 0), so a GroupList leaves it out of its system index.
  Group* group = new Group(name.CStr(), 0);
  groups.Append(group);
  return group;
}

void WriteNames(auto& out, const ArrayPGroup& groups) {
  out.WriteValue(CheckedCount(groups.Count()));
  // Only names are written, and a reader finds groups again by their first match in name, so two
  // groups that share a name come back as one.
  for (const Group* group : groups) out.WriteString(group->Name().CStr());
}

}  // namespace

void Group::Write(Vexa::UFile& file) const {
  file.WriteString(name_.CStr());
  file.WriteValue(id_);
  // The record is the name, the 32-bit id, a 16-bit count, and then each property's id followed by
  // its value as its kind writes it.
  file.WriteValue(CheckedCount(properties_.Count()));
  for (const GrpPropertyItem& item : properties_) {
    file.WriteValue(item.Id());
    item.Kind()->WriteValue(file, item.Value());
  }
}

void Group::Read(Vexa::UFile& file) {
  file.ReadString(name_);
  id_ = file.ReadValue<int32_t>();
  int16_t count = ReadCount(file);
  for (int i = 0; i < count; ++i) {
    int16_t propertyId = file.ReadValue<int16_t>();
    const PropertyDescriptor* kind = GroupPDList().Find(propertyId);
    // Without a kind, the value's size is unknown, so the rest of the record cannot be read.
    if (!kind) throw Vexa::EOFException();
    auto deleteValue = [kind](void* value) { kind->DeleteValue(value); };
    // If reading throws, the kind deletes the value; once the value is read, SetProperty takes it
    // as owned, and a repeated id copies into the first value and frees this one.
    std::unique_ptr<void, decltype(deleteValue)> value(kind->NewValue(), deleteValue);
    kind->ReadValue(file, value.get());
    SetProperty(propertyId, value.release(), true);
  }
}

void GroupList::Write(ObjFile& file, unsigned char which) {
  // The count is written as 0 and patched once the walk has counted the groups.
  const long countPosition = file.Tell();
  file.WriteValue(int16_t{0});
  file.groups = this;
  int count = 0;
  for (const Group* group = Head(); group; group = group->Next()) {
    // Any non-zero mark counts as section 1; for example, a group with mark 7 is written when
    // which is 1.
    if ((group->SectionMark() != 0 ? 1 : 0) != which) continue;
    group->Write(file);
    ++count;
  }
  const long end = file.Tell();
  if (!file.Seek(countPosition)) throw Vexa::WriteException();
  file.WriteValue(CheckedCount(count));
  if (!file.Seek(end)) throw Vexa::WriteException();
}

void GroupList::Read(ObjFile& file, unsigned char which,
                     const std::function<void(int16_t, const void*)>& dropping) {
  int16_t count = ReadCount(file);
  // Group-reference records read after this resolve their names in this list.
  file.groups = this;
  for (int i = 0; i < count; ++i) {
    auto group = std::make_unique<Group>();
    group->Read(file);
    // The mark records the section the group came from, so a later Write puts the group back
    // there.
    group->SetSectionMark(which);
    Group* match = nullptr;
    // The first present group that matches by name, or by a shared non-zero id, wins.
    for (Group* present = Head(); present && !match; present = present->Next())
      if (present->Name() == group->Name() || (present->Id() != 0 && present->Id() == group->Id())) match = present;
    if (!match) {
      Append(group.release());
      continue;
    }
    // The group is unindexed and indexed again around UpdateFrom because the id may change.
    Unindex(match);
    // The match keeps its place, so objects pointing at it see the newer values; the read group,
    // now emptied, is freed when the iteration ends.
    match->UpdateFrom(*group, dropping);
    Index(match);
  }
}

void ArrayPGroup::Write(Vexa::UFile& file) const { WriteNames(file, *this); }

void ArrayPGroup::Read(ObjFile& file) {
  int16_t count = ReadCount(file);
  if (count == 0) {  // most objects: nothing to build
    Flush();
    return;
  }
  // Built aside and moved in at the end, so a read that throws leaves the old groups unchanged.
  ArrayPGroup groups;
  Vexa::String name;
  for (int i = 0; i < count; ++i) {
    file.ReadString(name);
    // Without a context list, the names are read and dropped, and the object ends with no groups.
    if (file.groups) groups.Append(ResolveGroupName(*file.groups, name));
  }
  *this = std::move(groups);
}

int ArrayPGroup::StoreSize() const {
  int size = 2;
  // Two bytes for the count, plus two and the name's length for each name; for example, names of
  // lengths 1 and 2 give 2 + 3 + 4 = 9.
  for (const Group* group : *this) size += 2 + static_cast<int>(std::strlen(group->Name().CStr()));
  return size;
}

void ArrayPGroup::Store(Vexa::MemoryWriter& out) const { WriteNames(out, *this); }

void ArrayPGroup::ReadFromMemory(GroupList* groups, Vexa::MemoryReader& in) {
  int16_t count = ReadCount(in);
  if (count == 0) return;
  Vexa::String name;
  if (!groups) {
    // The names are still read so that the reader ends up behind the record.
    for (int i = 0; i < count; ++i) in.ReadString(name);
    ShowModelMessage("Opozorilo", "Prišlo je do napake - ne morem prebrati skupin.");
    return;
  }
  ArrayPGroup read;
  for (int i = 0; i < count; ++i) {
    in.ReadString(name);
    read.Append(ResolveGroupName(*groups, name));
  }
  *this = std::move(read);
}

int16_t GroupReferenceOf(const PropObject& object, int16_t propertyId, const void* value, bool own) {
  // An own value has reference 0 and needs no lookup.
  if (own) return 0;
  // The group's 0-based index is shifted by one, so reference 1 means the first group.
  return static_cast<int16_t>(1 + FindGroupOfValue(object, propertyId, value));
}

void* ResolveGroupReference(const PropObject& object, int16_t propertyId, int16_t reference) {
  const ArrayPGroup& groups = object.Groups();
  // A reference outside 1 to Count gives null, which leaves the value own.
  if (reference <= 0 || reference > groups.Count()) return nullptr;
  return groups[reference - 1]->GetProperty(propertyId);
}
