#pragma once
// Binary search over a const sorted array: the element with exactly the key.

#include <algorithm>

template <class Array, class Key>
auto FindByKey(const Array& array, const Key& key) -> decltype(&*array.begin()) {
  auto found = std::lower_bound(array.begin(), array.end(), key,
                                [](const auto& element, const Key& k) { return element.Key() < k; });
  return found != array.end() && found->Key() == key ? &*found : nullptr;
}
