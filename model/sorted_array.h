#pragma once
// An array kept in ascending order of its elements' keys (each element type
// has a Key() member). Without duplicates, adding a present key replaces that
// element; with duplicates, a new element goes in front of its equal keys.

#include <cstdint>
#include <utility>
#include <vector>

namespace Vexa {

inline constexpr int NoDuplicates = 0;
inline constexpr int DuplicatesAllowed = 1;

template <class T, class K>
class SortedArray {
 public:
  explicit SortedArray(int duplicates = NoDuplicates) : duplicates_(duplicates) {}

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }

  // Address of element i; no bounds check.
  T* At(int i) { return items_.data() + i; }
  const T* At(int i) const { return items_.data() + i; }

  T* begin() { return items_.data(); }
  T* end() { return items_.data() + items_.size(); }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + items_.size(); }

  // The first element whose key is not less than key, and its index; null
  // with the index equal to the count when there is none.
  T* LowerBound(const K& key, int& index) {
    index = LowerIndex(key);
    return index < Count() ? At(index) : nullptr;
  }

  // The element with exactly this key (the first of equal ones), or null.
  T* FindIndex(const K& key, int& index) {
    T* found = LowerBound(key, index);
    return found && found->Key() == key ? found : nullptr;
  }
  T* Find(const K& key) {
    int index;
    return FindIndex(key, index);
  }

  // Returns the index of the slot the element went to. Over a present key
  // (no duplicates) the element is assigned into the slot, so the old
  // element's owned value is released by its own assignment.
  int Add(const T& element) { return Insert(element); }
  int Add(T&& element) { return Insert(std::move(element)); }

  // Destroys element i and closes the gap; an index out of range does nothing.
  void RemoveAt(int i) {
    if (i < 0 || i >= Count()) return;
    items_.erase(items_.begin() + i);
  }

  void Flush() { items_.clear(); }

 private:
  // Binary search: the same first-not-less element as a walk from the front.
  int LowerIndex(const K& key) const {
    int low = 0;
    int high = Count();
    while (low < high) {
      int middle = low + (high - low) / 2;
      if (items_[middle].Key() < key)
        low = middle + 1;
      else
        high = middle;
    }
    return low;
  }

  template <class V>
  int Insert(V&& element) {
    int index = LowerIndex(element.Key());
    if (duplicates_ == NoDuplicates && index < Count() && items_[index].Key() == element.Key()) {
      if (&items_[index] != &element) items_[index] = std::forward<V>(element);
      return index;
    }
    items_.insert(items_.begin() + index, std::forward<V>(element));
    return index;
  }

  std::vector<T> items_;
  int duplicates_;
};

}  // namespace Vexa
