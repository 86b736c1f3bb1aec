// The file record of a block body and the memory record of a block.
//
// The member count is an unsigned 16-bit number. A count that 16 bits
// cannot hold below the escape value 0xFFFF is written as 0xFFFF followed
// by the count as an unsigned 32-bit number, so every block of fewer than
// 65535 members is written exactly as before, and counts that older
// writers wrapped (32768 to 65534) read back whole.
#include <climits>
#include <cstdint>
#include <memory>
#include <typeinfo>

#include "model/catalog/app_supervisor.h"
#include "model/catalog/last_descriptor.h"
#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/file_exceptions.h"
#include "model/memory_record.h"
#include "model/model_messages.h"
#include "model/obj_file.h"
#include "model/objects/d_block.h"
#include "model/vexa_string.h"

namespace {

constexpr uint16_t CountEscape = 0xFFFF;
// Files from 0x10002 on carry the RID after the members.
constexpr int32_t FirstVersionWithRid = 0x10002;
// Real drawings nest blocks a few levels deep; a record nesting deeper is
// damaged, and following it would exhaust the stack.
constexpr int MaxNesting = 1000;
constexpr int16_t EndOfMembers = -1;

void ShowReadError(int textId, const char* text) {
  ShowModelMessage(Vexa::String(151, "Napaka").CStr(), Vexa::String(textId, text).CStr());
}

void ShowUnknownMember() { ShowReadError(488, "Prišlo je do napake pri branju: neznan element"); }

uint32_t ReadMemberCount(Vexa::UFile& file) {
  const uint16_t count = file.ReadValue<uint16_t>();
  return count == CountEscape ? file.ReadValue<uint32_t>() : count;
}



// One level of nesting for the lifetime of the guard.
class NestingLevel {
 public:
  explicit NestingLevel(int& depth) : depth_(depth) {
    if (depth_ >= MaxNesting) throw Vexa::EOFException();
    ++depth_;
  }
  ~NestingLevel() { --depth_; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;
  bool Outermost() const { return depth_ == 1; }

 private:
  int& depth_;
};

std::unique_ptr<DObject> NewMember(const ObjectDescriptorArray* registry, int16_t classId) {
  if (!registry) return nullptr;
  std::unique_ptr<EObject> object = registry->NewObject(classId);
  DObject* member = object ? object->AsDrawingObject() : nullptr;
  if (!member) return nullptr;
  object.release();
  return std::unique_ptr<DObject>(member);
}

bool Writable(const DObject& member) { return member.IsLive() && !(member.flags & DObject::NotSaved); }

// An object whose record holds a number no drawing can is refused, while
// the other numbers of a file are mended.
class RefusedNumbers {
 public:
  explicit RefusedNumbers(Vexa::UFile& file) : file_(file), previous_(file.numbers) {
    file_.numbers = Vexa::NonFiniteNumbers::Refuse;
  }
  ~RefusedNumbers() { file_.numbers = previous_; }
  RefusedNumbers(const RefusedNumbers&) = delete;
  RefusedNumbers& operator=(const RefusedNumbers&) = delete;

 private:
  Vexa::UFile& file_;
  Vexa::NonFiniteNumbers previous_;
};

}  // namespace

// One walk over the members writes their records, each end offset filled
// in behind its record, and then the count in front of them. The count's
// width depends on it: a block that may need the wide form counts its
// members beforehand, as far as telling which form it takes.
void DBlock::Write(DwgFile& file) const {
  LastDescriptor descriptors(file.descriptors);
  bool wide = false;
  if (static_cast<uint32_t>(members_.Count()) >= CountEscape) {
    uint32_t count = 0;
    for (const DObject* member = members_.Head(); member && !wide; member = member->Next())
      if (Writable(*member) && descriptors.Of(*member)) wide = ++count == CountEscape;
  }
  if (wide) file.WriteValue(CountEscape);
  const long countField = file.Tell();
  wide ? file.WriteValue(uint32_t{0}) : file.WriteValue(uint16_t{0});
  uint32_t written = 0;
  for (const DObject* member = members_.Head(); member; member = member->Next()) {
    if (!Writable(*member)) continue;
    const ObjectDescriptor* descriptor = descriptors.Of(*member);
    if (!descriptor) continue;
    file.WriteValue(descriptor->ClassId());
    const long end = file.OpenEnd();
    member->Write(file);
    file.CloseEnd(end);
    ++written;
  }
  wide ? file.PatchValue(countField, written) : file.PatchValue(countField, static_cast<uint16_t>(written));
  if (file.Version() >= FirstVersionWithRid) file.WriteValue(rid);
}

int DBlock::Read(DwgFile& file) {
  if (Owner()) drawing_ = Owner()->GetDrawing();
  BlockReadState& state = file.blockRead;
  NestingLevel level(state.depth);
  if (!level.Outermost()) return ReadMembers(file);
  // The outermost block reports for the whole tree, once.
  state.unknownMember = false;
  try {
    int result = ReadMembers(file);
    if (state.unknownMember) {
      state.damaged = true;
      ShowUnknownMember();
    }
    return result;
  } catch (const Vexa::EOFException&) {
    state.damaged = true;
    ShowReadError(487, "Prišlo je do napake pri branju: premalo elementov");
    return 0;
  }
}

// Reads the member entries and the RID. Returns 0 when some entry here or
// in a nested block was of an unknown class; the known members stay.
int DBlock::ReadMembers(DwgFile& file) {
  int result = 1;
  const uint32_t count = ReadMemberCount(file);
  for (uint32_t i = 0; i < count; ++i) {
    const int16_t classId = file.ReadValue<int16_t>();
    const int32_t end = file.ReadValue<int32_t>();
    // An end before its own record would make the reader go back over
    // records it has read.
    if (end < file.Tell()) throw Vexa::EOFException();
    if (std::unique_ptr<DObject> member = NewMember(file.descriptors, classId)) {
      file.blockRead.memberEnd = end;
      if (ReadMember(file, std::move(member)) == 0) result = 0;
    } else {
      file.blockRead.unknownMember = true;
      result = 0;
    }
    if (!file.Seek(end)) throw Vexa::EOFException();
  }
  rid = file.Version() >= FirstVersionWithRid ? file.ReadValue<int16_t>() : int16_t{0};
  return result;
}

// Adds the member first, so that it knows its drawing while it reads. A
// member that is not read whole is dropped, but a nested block keeps what
// it has read, as this block does. A member with a number no drawing can
// hold is dropped and the entries after it are read, the drawing counting
// as damaged. Returns 0 for a nested block that met an unknown class.
int DBlock::ReadMember(DwgFile& file, std::unique_ptr<DObject> owned) {
  DObject* member = Add(std::move(owned));
  const bool block = member->AsBlock() != nullptr;
  int result = 0;
  try {
    const RefusedNumbers refused(file);
    result = member->Read(file);
  } catch (const Vexa::DamagedNumberException&) {
    file.blockRead.damaged = true;
    Remove(member);
    return 1;
  } catch (...) {
    if (!block) Remove(member);
    throw;
  }
  if ((!block && result == 0) || !member->IsLive()) {
    Remove(member);
    return 1;
  }
  return result;
}

bool DBlock::StoresMember(const DObject& member, MemberChoice which) {
  if (!(which == MemberChoice::Live ? member.IsLive() : member.IsVisible())) return false;
  const AppSupervisor* application = AppSupervisor::Instance();
  return application && application->Descriptors().Find(typeid(member));
}

void DBlock::StoreSize(size_t& size) const {
  const MemberChoice which = ChosenMembers();
  for (const DObject* member = members_.Head(); member; member = member->Next()) {
    if (!StoresMember(*member, which)) continue;
    size += sizeof(int16_t);
    member->StoreSize(size);
  }
  size += sizeof(EndOfMembers);
}

void DBlock::Store(Vexa::MemoryWriter& out) const { StoreMembers(out, ChosenMembers()); }

void DBlock::StoreMembers(Vexa::MemoryWriter& out, MemberChoice which) const {
  const AppSupervisor* application = AppSupervisor::Instance();
  for (const DObject* member = members_.Head(); member; member = member->Next()) {
    if (!StoresMember(*member, which)) continue;
    out.WriteValue(application->Descriptors().Find(typeid(*member))->ClassId());
    member->Store(out);
  }
  out.WriteValue(EndOfMembers);
}

int DBlock::Restore(Vexa::MemoryReader& in) {
  if (Owner()) drawing_ = Owner()->GetDrawing();
  NestingLevel level(in.nesting);
  const AppSupervisor* application = AppSupervisor::Instance();
  for (;;) {
    const int16_t classId = in.ReadValue<int16_t>();
    if (classId == EndOfMembers) return 1;
    std::unique_ptr<DObject> owned = NewMember(application ? &application->Descriptors() : nullptr, classId);
    if (!owned) {
      ShowUnknownMember();
      return 0;
    }
    DObject* member = Add(std::move(owned));
    const bool block = member->AsBlock() != nullptr;
    int result = 0;
    try {
      result = member->Restore(in);
    } catch (...) {
      if (!block) Remove(member);
      throw;
    }
    // The rest of the record cannot be found after a nested block stopped.
    if (result == 0) return 0;
  }
}
