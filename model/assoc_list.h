#pragma once
// A list searched by a key that each element carries (its Key() member: an
// id, a name or a type). Lookups walk from the head; the first match wins.

#include "model/list.h"

namespace Vexa {

// Duplicates byte of an AssocList: AllowDuplicates lets equal keys coexist;
// any other value makes adding an element with a present key replace the
// present element.
inline constexpr unsigned char ReplaceDuplicates = 0;
inline constexpr unsigned char AllowDuplicates = 1;

class Duplicates {
 public:
  explicit Duplicates(unsigned char mode) : duplicates_(mode) {}
  unsigned char DuplicatesMode() const { return duplicates_; }

 private:
  unsigned char duplicates_;
};

template <class K, class T>
class AssocList : public List<T>, public Duplicates {
 public:
  AssocList(unsigned char ownership, unsigned char duplicates) : List<T>(ownership), Duplicates(duplicates) {}

  void Append(T* node) override {
    if (DuplicatesMode() != AllowDuplicates) {
      if (T* present = Find(node->Key())) {
        this->Replace(present, node);
        return;
      }
    }
    List<T>::Append(node);
  }

  T* Find(const K& key) const {
    for (T* node = this->Head(); node; node = static_cast<const ListNode<T>*>(node)->Next())
      if (node->Key() == key) return node;
    return nullptr;
  }
};

}  // namespace Vexa
