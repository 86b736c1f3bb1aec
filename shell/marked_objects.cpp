/*
 * Keeps a drawing window's selection as a linked list of entries plus an open-addressed table from
 * object address to entry. Append probes the table, takes an entry from spare_ or the current
 * block, links it and sets the flag; Remove leaves a tombstone and parks the entry in spare_.
 * Flush returns all memory, while Refill empties the selection in place and reuses slots and
 * blocks unless they far exceed the next need.
 */
#include "shell/marked_objects.h"

#include <algorithm>
#include <bit>

#include "model/objects/d_object.h"

namespace {

// A removed entry's slot: probing goes on past it.
const DObject* const kTombstone = reinterpret_cast<const DObject*>(uintptr_t{1});

// Blocks double from 64 entries to at most 65536: block 0 holds 64, block 1 holds 128, block 10
// and every later one 65536. NewEntry tells that a block is full by comparing with BlockSize of
// its index.
constexpr size_t kFirstBlock = 64;
constexpr size_t kLargestBlock = size_t{1} << 16;

size_t BlockSize(size_t index) { return std::min(kFirstBlock << std::min<size_t>(index, 16), kLargestBlock); }

}  // namespace

size_t AutoMarkMarkedObjects::SlotOf(const DObject* object) const {
  // Fibonacci hashing of the address: its top bits spread well even for
  // objects allocated one after another.
  const uint64_t hash = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object)) * 0x9E3779B97F4A7C15ull;
  // The top log2(size) bits of the product pick the slot: with 16 slots, the top 4.
  return static_cast<size_t>(hash >> (64 - std::countr_zero(slots_.size())));
}

MarkedObject* AutoMarkMarkedObjects::Find(const DObject* object) const {
  if (slots_.empty() || !object) return nullptr;
  const size_t mask = slots_.size() - 1;
  // Ends because filled_, tombstones included, never passes half the slots, so an empty slot
  // always follows; a tombstone is stepped over like any other object.
  for (size_t i = SlotOf(object);; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.object == object) return slot.entry;
    if (!slot.object) return nullptr;
  }
}

void AutoMarkMarkedObjects::Rehash(size_t count) {
  // At most half the slots filled.
  size_t size = 16;
  while (size < 2 * count) size *= 2;
  // Tombstones are dropped and filled_ is recounted. For count 100 the size goes 16, 32, 64, 128,
  // 256, the first of at least 200.
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(size, Slot{});
  filled_ = 0;
  const size_t mask = size - 1;
  for (const Slot& slot : old) {
    if (!slot.object || slot.object == kTombstone) continue;
    size_t i = SlotOf(slot.object);
    while (slots_[i].object) i = (i + 1) & mask;
    slots_[i] = slot;
    ++filled_;
  }
}

void AutoMarkMarkedObjects::Reserve(size_t count) {
  if (2 * count > slots_.size()) Rehash(count);
}

MarkedObject* AutoMarkMarkedObjects::NewEntry(DObject* object) {
  MarkedObject* entry = nullptr;
  if (!spare_.empty()) {
    entry = spare_.back();
    spare_.pop_back();
  } else {
    if (blocks_.empty() || lastBlockUsed_ == BlockSize(blockInUse_)) {
      // A block kept from an earlier selection first.
      if (!blocks_.empty() && blockInUse_ + 1 < blocks_.size()) {
        ++blockInUse_;
      } else {
        blocks_.push_back(std::make_unique<MarkedObject[]>(BlockSize(blocks_.size())));
        blockInUse_ = blocks_.size() - 1;
      }
      lastBlockUsed_ = 0;
    }
    entry = &blocks_[blockInUse_][lastBlockUsed_++];
  }
  entry->object = object;
  return entry;
}

void AutoMarkMarkedObjects::Append(DObject* object) {
  // Tombstones count in filled_, so a table choked by removals is rebuilt here too, without them.
  if (2 * (filled_ + 1) > slots_.size()) Rehash(static_cast<size_t>(Count()) + 1 + Count() / 2);
  const size_t mask = slots_.size() - 1;
  size_t i = SlotOf(object);
  Slot* reuse = nullptr;
  for (;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    // Probing goes on past a tombstone, since the object may sit further on; only after an empty
    // slot is the first tombstone reused, leaving filled_ unchanged.
    if (slot.object == object) return;
    if (slot.object == kTombstone && !reuse) reuse = &slot;
    if (!slot.object) break;
  }
  Slot& slot = reuse ? *reuse : slots_[i];
  if (!reuse) ++filled_;
  slot.object = object;
  slot.entry = NewEntry(object);
  list_.Append(slot.entry);
  object->flags |= DObject::Marked;
}

void AutoMarkMarkedObjects::AppendAll(const std::vector<DObject*>& objects) {
  Reserve(static_cast<size_t>(Count()) + objects.size());
  // Far enough ahead for a slot and an object to arrive from memory while
  // those before them are marked.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (i + kAhead < objects.size()) {
      const DObject* ahead = objects[i + kAhead];
      __builtin_prefetch(&slots_[SlotOf(ahead)]);
      __builtin_prefetch(&ahead->flags);
    }
    Append(objects[i]);
  }
}

bool AutoMarkMarkedObjects::Remove(DObject* object) {
  if (slots_.empty() || !object) return false;
  const size_t mask = slots_.size() - 1;
  for (size_t i = SlotOf(object);; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (!slot.object) return false;
    if (slot.object != object) continue;
    // A tombstone rather than an empty slot, so probes for objects placed past it still reach
    // them.
    object->flags &= static_cast<uint16_t>(~DObject::Marked);
    list_.Remove(slot.entry, Vexa::RemoveKeep);
    slot.entry->object = nullptr;
    spare_.push_back(slot.entry);
    slot.object = kTombstone;
    slot.entry = nullptr;
    return true;
  }
}

void AutoMarkMarkedObjects::Flush() {
  for (MarkedObject* m = list_.Head(); m; m = m->Next()) m->object->flags &= static_cast<uint16_t>(~DObject::Marked);
  list_.Flush();
  // The memory of a large selection goes with it.
  std::vector<Slot>().swap(slots_);
  filled_ = 0;
  blocks_.clear();
  blockInUse_ = lastBlockUsed_ = 0;
  std::vector<MarkedObject*>().swap(spare_);
}

void AutoMarkMarkedObjects::Refill(size_t count) {
  // Storage for many times the entries to come goes, as Flush lets it go.
  constexpr size_t kKeptBeyondNeed = 4;
  // For count 1000 the limit is 8000 slots: a table of 16384 is given up, one of 4096 is kept.
  if (slots_.size() > kKeptBeyondNeed * 2 * std::max<size_t>(count, 16)) return Flush();
  for (MarkedObject* m = list_.Head(); m; m = m->Next()) m->object->flags &= static_cast<uint16_t>(~DObject::Marked);
  list_.Flush();
  std::fill(slots_.begin(), slots_.end(), Slot{});
  filled_ = 0;
  blockInUse_ = lastBlockUsed_ = 0;
  // The parked entries lie in the kept blocks, which are handed out again from block 0, so the
  // spare list is simply forgotten.
  spare_.clear();
  Reserve(count);
}
