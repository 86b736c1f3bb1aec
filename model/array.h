#pragma once
// Growable arrays whose count has a chosen signed width (char, short or
// int), and the non-owning pointer holder that arrays of pointers store.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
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
template <class T, class I>
class Array {
 public:
  static constexpr int MaxCount = std::numeric_limits<I>::max();

  // count value-initialised elements, so flushing an array whose slots were
  // never assigned destroys no garbage.
  explicit Array(int count = 0) {
    if (count <= 0) return;
    Reallocate(CheckedCount(count));
    std::uninitialized_value_construct_n(data_, count);
    count_ = static_cast<I>(count);
  }

  Array(const Array& other) {
    if (other.count_ <= 0) return;
    Reallocate(other.count_);
    std::uninitialized_copy_n(other.data_, other.count_, data_);
    count_ = other.count_;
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

  I Count() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }

  // Address of element i; no bounds check.
  T* At(int i) { return data_ + i; }
  const T* At(int i) const { return data_ + i; }
  T& operator[](int i) { return data_[i]; }
  const T& operator[](int i) const { return data_[i]; }

  T* begin() { return data_; }
  T* end() { return data_ + count_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + count_; }

  // Adds value behind the last element. An array whose count type is full
  // (127 elements for an 8-bit count) throws std::length_error.
  void Append(const T& value) { Emplace(value); }
  void Append(T&& value) { Emplace(std::move(value)); }

  // Removes element i and closes the gap; an index out of range does nothing.
  void RemoveAt(int i) {
    if (i < 0 || i >= count_) return;
    std::move(data_ + i + 1, data_ + count_, data_ + i);
    std::destroy_at(data_ + count_ - 1);
    count_ = static_cast<I>(count_ - 1);
  }

  // Destroys the elements (pointer holders do not follow their pointers) and
  // frees the storage.
  void Flush() {
    std::destroy_n(data_, count_);
    std::allocator<T>().deallocate(data_, capacity_);
    data_ = nullptr;
    count_ = 0;
    capacity_ = 0;
  }

 private:
  static int CheckedCount(int count) {
    if (count > MaxCount) throw std::length_error("Vexa::Array: count exceeds its index type");
    return count;
  }

  template <class V>
  void Emplace(V&& value) {
    int newCount = CheckedCount(count_ + 1);
    if (newCount > capacity_) {
      int capacity = static_cast<int>(std::min<int64_t>(std::max<int64_t>(8, 2 * int64_t{capacity_}), MaxCount));
      T* block = std::allocator<T>().allocate(capacity);
      // value may be an element of this array: build the new slot first.
      try {
        std::construct_at(block + count_, std::forward<V>(value));
      } catch (...) {
        std::allocator<T>().deallocate(block, capacity);
        throw;
      }
      std::uninitialized_move_n(data_, count_, block);
      std::destroy_n(data_, count_);
      std::allocator<T>().deallocate(data_, capacity_);
      data_ = block;
      capacity_ = capacity;
    } else {
      std::construct_at(data_ + count_, std::forward<V>(value));
    }
    count_ = static_cast<I>(newCount);
  }

  void Reallocate(int capacity) {
    data_ = std::allocator<T>().allocate(capacity);
    capacity_ = capacity;
  }

  void Swap(Array& other) noexcept {
    std::swap(count_, other.count_);
    std::swap(data_, other.data_);
    std::swap(capacity_, other.capacity_);
  }

  I count_ = 0;
  T* data_ = nullptr;
  int capacity_ = 0;
};

// An array with an 8-bit signed count: at most 127 elements.
template <class T>
using SmallArray = Array<T, char>;

}  // namespace Vexa
