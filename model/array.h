#pragma once
// Growable arrays whose count has a chosen signed width (char, short or
// int), and the non-owning pointer holder that arrays of pointers store.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

namespace Vexa {

// Holds one pointer and converts to it; never owns or deletes the pointee.
template <class T>
class PtrClass {
 public:
  PtrClass(T* pointer = nullptr) : pointer_(pointer) {}
  operator T*() const { return pointer_; }
  T* operator->() const { return pointer_; }

 private:
  T* pointer_;
};

// The storage keeps spare room so that appending is amortised O(1); the
// count, order and contents behave as if it held exactly Count() elements.
// The array itself is one pointer: count and capacity lie in front of the
// elements, and an empty array has no storage. Every drawing object holds
// one (its groups), mostly empty.
template <class T, class I>
class Array {
 public:
  static constexpr int MaxCount = std::numeric_limits<I>::max();

  // count value-initialised elements, so flushing an array whose slots were
  // never assigned destroys no garbage.
  explicit Array(int count = 0) {
    if (count <= 0) return;
    Reallocate(CheckedCount(count));
    std::uninitialized_value_construct_n(Data(), count);
    block_->count = count;
  }

  Array(const Array& other) {
    if (other.Count() <= 0) return;
    Reallocate(other.Count());
    std::uninitialized_copy_n(other.Data(), other.Count(), Data());
    block_->count = other.Count();
  }

  Array(Array&& other) noexcept { Swap(other); }

  // Copy first, then swap: assigning an array to itself reads no freed storage.
  Array& operator=(const Array& other) {
    Array copy(other);
    Swap(copy);
    return *this;
  }

  Array& operator=(Array&& other) noexcept {
    Array taken(std::move(other));
    Swap(taken);
    return *this;
  }

  ~Array() { Flush(); }

  I Count() const { return block_ ? static_cast<I>(block_->count) : I{0}; }
  bool IsEmpty() const { return Count() == 0; }

  // Address of element i; no bounds check.
  T* At(int i) { return Data() + i; }
  const T* At(int i) const { return Data() + i; }
  T& operator[](int i) { return Data()[i]; }
  const T& operator[](int i) const { return Data()[i]; }

  T* begin() { return Data(); }
  T* end() { return Data() + Count(); }
  const T* begin() const { return Data(); }
  const T* end() const { return Data() + Count(); }

  // Adds value behind the last element. An array whose count type is full
  // (127 elements for an 8-bit count) throws std::length_error.
  void Append(const T& value) { Emplace(value); }
  void Append(T&& value) { Emplace(std::move(value)); }

  // Removes element i and closes the gap; an index out of range does nothing.
  void RemoveAt(int i) {
    const int count = Count();
    if (i < 0 || i >= count) return;
    T* data = Data();
    std::move(data + i + 1, data + count, data + i);
    std::destroy_at(data + count - 1);
    --block_->count;
  }

  // Destroys the elements (pointer holders do not follow their pointers) and
  // frees the storage.
  void Flush() {
    if (!block_) return;
    std::destroy_n(Data(), Count());
    Free(block_);
    block_ = nullptr;
  }

 private:
  // The storage: count and capacity, then the elements at ElementsOffset.
  struct Block {
    int count;
    int capacity;
  };
  static constexpr size_t ElementsOffset = (sizeof(Block) + alignof(T) - 1) / alignof(T) * alignof(T);

  static int CheckedCount(int count) {
    if (count > MaxCount) throw std::length_error("Vexa::Array: count exceeds its index type");
    return count;
  }

  static T* ElementsOf(Block* block) {
    return block ? std::launder(reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(block) + ElementsOffset))
                 : nullptr;
  }
  T* Data() const { return ElementsOf(block_); }

  static Block* Allocate(int capacity) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "elements need no extra alignment");
    void* memory = ::operator new(ElementsOffset + sizeof(T) * static_cast<size_t>(capacity));
    return ::new (memory) Block{0, capacity};
  }
  static void Free(Block* block) { ::operator delete(block); }

  template <class V>
  void Emplace(V&& value) {
    const int count = Count();
    int newCount = CheckedCount(count + 1);
    const int capacity = block_ ? block_->capacity : 0;
    if (newCount > capacity) {
      int grown = static_cast<int>(std::min<int64_t>(std::max<int64_t>(8, 2 * int64_t{capacity}), MaxCount));
      Block* block = Allocate(grown);
      // value may be an element of this array: build the new slot first.
      try {
        std::construct_at(ElementsOf(block) + count, std::forward<V>(value));
      } catch (...) {
        Free(block);
        throw;
      }
      if (block_) {
        std::uninitialized_move_n(Data(), count, ElementsOf(block));
        std::destroy_n(Data(), count);
        Free(block_);
      }
      block_ = block;
    } else {
      std::construct_at(Data() + count, std::forward<V>(value));
    }
    block_->count = newCount;
  }

  void Reallocate(int capacity) { block_ = Allocate(capacity); }

  void Swap(Array& other) noexcept { std::swap(block_, other.block_); }

  Block* block_ = nullptr;
};

// An array with an 8-bit signed count: at most 127 elements.
template <class T>
using SmallArray = Array<T, char>;

}  // namespace Vexa
