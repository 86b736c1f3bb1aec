#include "shell/clipboard_block.h"

#include <cmath>
#include <memory>
#include <typeinfo>

#include "model/blocks/block_header_area.h"
#include "model/blocks/placement_bounds.h"
#include "model/blocks/x_block.h"
#include "model/catalog/app_supervisor.h"
#include "model/catalog/last_descriptor.h"
#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/document/drawing.h"
#include "model/document/drawing_additions.h"
#include "model/file_exceptions.h"
#include "model/memory_record.h"
#include "model/model_messages.h"
#include "model/objects/d_block.h"
#include "model/virt_coord_system.h"
#include "shell/marked_objects.h"

namespace clipboard_block {
namespace {

constexpr int16_t kEndMarker = -1;
// Objects copied or pasted between two chances for the windows to repaint.
constexpr uint32_t kObjectsBetweenRepaints = 4096;

uint32_t U32At(std::span<const unsigned char> block, size_t at) {
  return uint32_t{block[at]} | uint32_t{block[at + 1]} << 8 | uint32_t{block[at + 2]} << 16 |
         uint32_t{block[at + 3]} << 24;
}

bool Finite(const BoundingBox& box) {
  return std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.max.x) && std::isfinite(box.max.y);
}

}  // namespace

namespace {

// The block of the objects store() writes, sized ahead by about the
// objects' sizes (hint): the records are written once, where they stay;
// the header area goes in front of them, moving them once, only when
// copied symbols place blocks of the drawing. Room is kept for that area
// too, so that the move stays within the block: room that is never
// written costs no memory.
std::vector<unsigned char> Assemble(const XBlock& shown, size_t hint,
                                    const std::function<void(Vexa::MemoryWriter&)>& store) {
  constexpr size_t kHeaderRoom = 64 * 1024;
  std::vector<unsigned char> block;
  block.reserve(kHeaderAreaStart + hint + hint / 4 + kHeaderRoom);
  block.resize(kHeaderAreaStart);
  BlockHeaderArea headers;
  Vexa::MemoryWriter out(block);
  out.headerArea = &headers;
  store(out);
  const uint64_t data = block.size() - kHeaderAreaStart;
  const uint64_t header = kHeaderAreaStart + headers.Bytes().size();
  const uint64_t total = header + data;
  if (total >= kMaxBytes) return {};
  block.insert(block.begin() + kHeaderAreaStart, headers.Bytes().begin(), headers.Bytes().end());

  // The sizes come from the bytes written, so they always agree.
  std::vector<unsigned char> sizes;
  Vexa::MemoryWriter front(sizes);
  front.WriteValue(static_cast<uint32_t>(total));
  front.WriteValue(static_cast<uint32_t>(header));
  front.WriteValue(static_cast<uint32_t>(data));
  front.WriteValue(shown.extent.max.x);
  front.WriteValue(shown.extent.max.y);
  std::copy(sizes.begin(), sizes.end(), block.begin());
  return block;
}

}  // namespace

std::vector<unsigned char> Make(const XBlock& shown, const AutoMarkMarkedObjects& marked) {
  if (marked.IsEmpty()) return MakeVisible(shown);
  const AppSupervisor* application = AppSupervisor::Instance();
  auto registered = [application](const DObject* object) {
    return application ? application->Descriptors().Find(typeid(*object)) : nullptr;
  };
  size_t hint = sizeof(kEndMarker);
  marked.ForEach([&](DObject* object) {
    hint += sizeof(int16_t);
    object->StoreSize(hint);
  });
  return Assemble(shown, hint, [&](Vexa::MemoryWriter& out) {
    uint32_t count = 0;
    marked.ForEach([&](DObject* object) {
      if (++count % kObjectsBetweenRepaints == 0) LetWindowsRepaint();
      const ObjectDescriptor* descriptor = registered(object);
      if (!descriptor) return;
      out.WriteValue(descriptor->ClassId());
      object->Store(out);
    });
    out.WriteValue(kEndMarker);
  });
}

std::vector<unsigned char> MakeVisible(const XBlock& shown) {
  size_t hint = 0;
  shown.StoreSize(hint);
  return Assemble(shown, hint, [&](Vexa::MemoryWriter& out) { shown.StoreMembers(out, DBlock::MemberChoice::Visible); });
}

bool HoldsTheVisibleMembers(const XBlock& shown, const AutoMarkMarkedObjects& marked) {
  if (marked.IsEmpty()) return true;
  const AppSupervisor* application = AppSupervisor::Instance();
  if (!application) return false;
  const MarkedObject* entry = marked.Head();
  for (const DObject* member = shown.First(); member; member = member->Next()) {
    if (!member->IsVisible() || !application->Descriptors().Find(typeid(*member))) continue;
    if (!entry || entry->object != member) return false;
    entry = entry->Next();
  }
  return entry == nullptr;
}

std::optional<Areas> Check(std::span<const unsigned char> block) {
  if (block.size() < kHeaderAreaStart) return std::nullopt;
  const uint64_t total = U32At(block, 0);
  const uint64_t header = U32At(block, 4);
  const uint64_t data = U32At(block, 8);
  if (header < kHeaderAreaStart || header > total || total > block.size() || header + data != total)
    return std::nullopt;
  Vexa::MemoryReader corner(block.data() + kSizesEnd, kHeaderAreaStart - kSizesEnd);
  Areas areas;
  areas.corner.x = corner.ReadValue<double>();
  areas.corner.y = corner.ReadValue<double>();
  areas.header = block.subspan(kHeaderAreaStart, header - kHeaderAreaStart);
  areas.data = block.subspan(header, data);
  return areas;
}

ReadResult ReadObjects(const Areas& areas, XBlock& shown, const std::function<void(DObject*)>& added) {
  return ReadObjects(areas, shown, [&added](DObject* object, const BoundingBox&) { added(object); });
}

ReadResult ReadObjects(const Areas& areas, XBlock& shown,
                       const std::function<void(DObject*, const BoundingBox& box)>& added) {
  const BlockHeaderArea headerArea(std::vector<unsigned char>(areas.header.begin(), areas.header.end()));
  Vexa::MemoryReader in(areas.data.data(), areas.data.size());
  in.headerArea = &headerArea;
  in.numbers = Vexa::NonFiniteNumbers::Refuse;
  const AppSupervisor* application = AppSupervisor::Instance();
  const VirtCoordSystem identity;
  // What the paste adds is judged with the whole drawing as a reading of
  // it judges it; the drawing it joins stays as it is. What the bounds and
  // the libraries taken leave out is told once.
  const LeftOutReport report;
  std::optional<PlacementBounds> bounds;
  if (const Drawing* drawing = shown.GetDrawing()) {
    bounds.emplace(*drawing);
    bounds->LeaveAsTheyAre();
  }
  ReadResult result;
  for (uint32_t count = 1;; ++count) {
    if (count % kObjectsBetweenRepaints == 0) LetWindowsRepaint();
    int16_t classId = 0;
    try {
      classId = in.ReadValue<int16_t>();
    } catch (const Vexa::EOFException&) {
      result.end = ReadEnd::Damaged;
      break;
    }
    if (classId == kEndMarker) break;
    std::unique_ptr<EObject> made = application ? application->Descriptors().NewObject(classId) : nullptr;
    auto* object = dynamic_cast<DObject*>(made.get());
    if (!object) {
      result.end = ReadEnd::UnknownClass;
      break;
    }
    made.release();
    // The object reads in the block, where it finds its drawing (symbols
    // look up their blocks there); it leaves again unless read whole, and
    // so does what its reading added to the drawing.
    std::optional<DrawingAdditions> additions;
    if (Drawing* drawing = shown.GetDrawing()) additions.emplace(*drawing);
    shown.Add(object);
    // Whether it holds blocks that tell the user of a class of no object.
    const bool holder = object->AsBlock() || object->AsSymbol();
    int read = 0;
    try {
      read = object->Restore(in);
    } catch (const Vexa::EOFException&) {
      read = -1;
    }
    // Within the bounds before its box is taken: a box walks every
    // placement. An object beyond them is taken out, and the paste goes on.
    if (read > 0 && bounds && !bounds->Admit(shown, *object)) {
      if (additions) additions->Free();
      continue;
    }
    const BoundingBox box = read > 0 ? object->GetBoundingRect(identity) : BoundingBox();
    if (read <= 0 || !Finite(box)) {
      shown.Remove(object);
      if (additions) additions->Free();
      // A nested block, or a symbol's block rebuilt, that met an unknown
      // class has told the user.
      result.end = read == 0 && holder ? ReadEnd::UnknownClass : ReadEnd::Damaged;
      break;
    }
    // The record keeps the flags of the copied object; its marking belongs
    // to the window it came from.
    object->flags &= static_cast<uint16_t>(~DObject::Marked);
    added(object, box);
  }
  result.dataRead = in.Position();
  if (bounds) TellLeftOutPlacements(bounds->LeftOut());
  return result;
}

void MoveToPage(DObject& object, Group* page) {
  LastDescriptor descriptors(AppSupervisor::Instance());
  auto move = [&](DObject& target) {
    target.LeaveUserGroups(descriptors.Of(target));
    target.Groups().Append(page);
    target.UpdateFrozen();
  };
  if (DBlock* block = object.AsBlock()) {
    if (block->Count() == 0) return;
    for (DObject* member = block->First(); member; member = member->Next()) move(*member);
    block->UpdateFrozen();
    return;
  }
  move(object);
}

}  // namespace clipboard_block
