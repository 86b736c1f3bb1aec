#include "dialogs/node_index.h"

#include <algorithm>
#include <bit>

size_t NodeIndex::Home(const DObject* object) const {
  // Objects are 8-byte aligned: the low bits carry nothing. Fibonacci
  // hashing spreads the rest over the table.
  const uint64_t key = reinterpret_cast<uintptr_t>(object) >> 3;
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(slots_.size())));
}

void NodeIndex::Grow(size_t capacity) {
  std::vector<Slot> old(std::max<size_t>(capacity, 16));
  old.swap(slots_);
  size_ = 0;
  for (const Slot& slot : old) {
    if (slot.object) Insert(slot.object, slot.node);
  }
}

void NodeIndex::Reserve(size_t count) {
  const size_t capacity = std::bit_ceil(std::max<size_t>(count * 2, 16));
  if (capacity > slots_.size()) Grow(capacity);
}

void NodeIndex::Clear() {
  std::fill(slots_.begin(), slots_.end(), Slot{});
  size_ = 0;
}

void NodeIndex::Insert(const DObject* object, vcl::TOutlineNode* node) {
  if (!object) return;
  if ((size_ + 1) * 2 > slots_.size()) Grow(std::max<size_t>(slots_.size() * 2, 16));
  const size_t mask = slots_.size() - 1;
  for (size_t i = Home(object);; i = (i + 1) & mask) {
    if (slots_[i].object == object) return;
    if (!slots_[i].object) {
      slots_[i] = {object, node};
      ++size_;
      return;
    }
  }
}

vcl::TOutlineNode* NodeIndex::Find(const DObject* object) const {
  if (!object || slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t i = Home(object); slots_[i].object; i = (i + 1) & mask) {
    if (slots_[i].object == object) return slots_[i].node;
  }
  return nullptr;
}

void NodeIndex::Erase(const DObject* object) {
  if (!object || slots_.empty()) return;
  const size_t mask = slots_.size() - 1;
  size_t hole = Home(object);
  while (slots_[hole].object != object) {
    if (!slots_[hole].object) return;
    hole = (hole + 1) & mask;
  }
  // Backward shift: later entries of the run move into the hole when their
  // home does not lie between the hole and them, so no search ever stops
  // early at an emptied slot.
  for (size_t next = (hole + 1) & mask; slots_[next].object; next = (next + 1) & mask) {
    const size_t home = Home(slots_[next].object);
    const bool homeInGap = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (homeInGap) continue;
    slots_[hole] = slots_[next];
    hole = next;
  }
  slots_[hole] = Slot{};
  --size_;
}
