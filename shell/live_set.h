#pragma once
// The objects of one kind that exist now. A posted message that names a
// window or a view may be delivered after it went; its handler looks the
// pointer up here before using it. The objects add themselves when they
// are made and remove themselves when they go.

#include <unordered_set>

template <class T>
class LiveSet {
 public:
  static void Add(const T* object) { Objects().insert(object); }
  static void Remove(const T* object) { Objects().erase(object); }
  // The object a message names, or null when it is gone.
  static T* Find(const void* named) {
    auto it = Objects().find(static_cast<const T*>(named));
    return it == Objects().end() ? nullptr : const_cast<T*>(*it);
  }
  // Whether any object that exists now answers the test.
  template <class Test>
  static bool AnyOf(Test test) {
    for (const T* object : Objects())
      if (test(*const_cast<T*>(object))) return true;
    return false;
  }

 private:
  static std::unordered_set<const T*>& Objects() {
    static std::unordered_set<const T*> objects;
    return objects;
  }
};
