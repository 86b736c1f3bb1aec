#pragma once
// Intrusive doubly linked lists. Elements derive from ListNode<T>, so linking
// costs no allocation and every link operation is O(1); the drawing's member
// lists hold hundreds of thousands of objects.

#include <cstdint>
#include <type_traits>

namespace Vexa {

// Ownership byte of a list: OwnsNodes makes removing (in mode RemoveByOwnership),
// replacing and flushing delete the nodes. Any other value only links them.
inline constexpr unsigned char LinksNodes = 0;
inline constexpr unsigned char OwnsNodes = 2;

// Mode byte of ListBase::Remove.
inline constexpr unsigned char RemoveByOwnership = 0;  // delete only when the list owns its nodes
inline constexpr unsigned char RemoveKeep = 1;         // unlink and keep the node alive
inline constexpr unsigned char RemoveDelete = 2;       // delete the node in any list

class Ownership {
 public:
  explicit Ownership(unsigned char mode) : ownership_(mode) {}
  unsigned char OwnershipMode() const { return ownership_; }
  bool OwnsItsNodes() const { return ownership_ == OwnsNodes; }

 private:
  unsigned char ownership_;
};

template <class T, class N>
class ListBase;

// Lists delete their nodes through T*, so ListNode gives every node class a
// virtual destructor. A class that has one already from another base (the
// drawing objects) specialises this to true and so saves each node a
// second table pointer; drawings hold hundreds of thousands of them.
template <class T>
struct NodeHasOwnVirtualDestructor : std::false_type {};

namespace detail {
template <bool Virtual>
class NodeDestructor {
 public:
  virtual ~NodeDestructor() = default;
};
template <>
class NodeDestructor<false> {
 protected:
  ~NodeDestructor() = default;
};
}  // namespace detail

// Base of every list element. A node is in at most one list of its node type
// at a time; a new node is unlinked.
template <class T>
class ListNode : public detail::NodeDestructor<!NodeHasOwnVirtualDestructor<T>::value> {
 public:
  ListNode() = default;
  ListNode(const ListNode&) : ListNode() {}  // a copy is not linked anywhere
  ListNode& operator=(const ListNode&) { return *this; }
  ~ListNode() = default;  // virtual through the base, or through T's other base

  T* Next() const { return next_; }
  T* Prev() const { return prev_; }

 private:
  template <class, class>
  friend class ListBase;

  T* next_ = nullptr;
  T* prev_ = nullptr;
};

template <class T, class N = ListNode<T>>
class ListBase : public Ownership {
 public:
  // What ForEach calls; the visitor decides what to do with the list.
  class Visitor {
   public:
    virtual ~Visitor() = default;
    virtual int Visit(ListBase& list) = 0;
  };

  explicit ListBase(unsigned char ownership) : Ownership(ownership) {}
  ListBase(const ListBase&) = delete;
  ListBase& operator=(const ListBase&) = delete;
  virtual ~ListBase() { ListBase::Flush(); }

  T* Head() const { return head_; }
  T* Tail() const { return tail_; }
  int32_t Count() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }

  // Flushes this list, then takes the other's nodes in order; the other list
  // is left empty. Ownership bytes stay as they were.
  virtual void TakeOver(ListBase& other) {
    if (&other == this) return;
    Flush();
    head_ = other.head_;
    tail_ = other.tail_;
    count_ = other.count_;
    other.head_ = other.tail_ = nullptr;
    other.count_ = 0;
  }

  virtual void Append(T* node) {
    Link(node).next_ = nullptr;
    Link(node).prev_ = tail_;
    if (tail_)
      Link(tail_).next_ = node;
    else
      head_ = node;
    tail_ = node;
    ++count_;
  }

  // Links node right after position, or at the front when position is null.
  virtual void InsertAfter(T* position, T* node) {
    T* next = position ? Link(position).next_ : head_;
    Link(node).prev_ = position;
    Link(node).next_ = next;
    if (position)
      Link(position).next_ = node;
    else
      head_ = node;
    if (next)
      Link(next).prev_ = node;
    else
      tail_ = node;
    ++count_;
  }

  virtual void Remove(T* node, unsigned char mode) {
    Unlink(node);
    --count_;
    if (mode == RemoveDelete || (mode == RemoveByOwnership && OwnsItsNodes())) {
      Delete(node);
    } else {
      Link(node).next_ = nullptr;
      Link(node).prev_ = nullptr;
    }
  }

  // The new node takes the old one's place. An owned old node is deleted; a
  // node that is not owned keeps its links, so a walk standing on it can go on.
  virtual void Replace(T* oldNode, T* newNode) {
    if (oldNode == newNode) return;
    T* prev = Link(oldNode).prev_;
    T* next = Link(oldNode).next_;
    Link(newNode).prev_ = prev;
    Link(newNode).next_ = next;
    if (prev)
      Link(prev).next_ = newNode;
    else
      head_ = newNode;
    if (next)
      Link(next).prev_ = newNode;
    else
      tail_ = newNode;
    if (OwnsItsNodes()) Delete(oldNode);
  }

  // Deletes every node when the list owns them; the list is empty afterwards.
  virtual int Flush() {
    if (OwnsItsNodes()) {
      T* node = head_;
      while (node) {
        T* next = Link(node).next_;
        Delete(node);
        node = next;
      }
    }
    head_ = tail_ = nullptr;
    count_ = 0;
    return 0;
  }

  virtual int ForEach(Visitor& visitor) { return visitor.Visit(*this); }

 private:
  static N& Link(T* node) { return *static_cast<N*>(node); }
  static void Delete(T* node) {
    static_assert(std::has_virtual_destructor_v<T>, "list nodes are deleted through the node type");
    delete node;
  }

  void Unlink(T* node) {
    T* prev = Link(node).prev_;
    T* next = Link(node).next_;
    if (prev)
      Link(prev).next_ = next;
    else
      head_ = next;
    if (next)
      Link(next).prev_ = prev;
    else
      tail_ = prev;
  }

  T* head_ = nullptr;
  T* tail_ = nullptr;
  int32_t count_ = 0;
};

// The list the program uses: ListBase over ListNode<T>, nothing added.
template <class T>
class List : public ListBase<T, ListNode<T>> {
 public:
  explicit List(unsigned char ownership) : ListBase<T, ListNode<T>>(ownership) {}
};

// Walks a list from head to tail. The current node must not be removed while
// walking; callers that delete while walking read the successor first.
template <class T>
class ListIterator {
 public:
  explicit ListIterator(const ListBase<T, ListNode<T>>& list) : current_(list.Head()) {}

  T* Current() const { return current_; }

  // The current node; moves on to its successor (stays at the end).
  T* Next() {
    T* node = current_;
    if (current_) current_ = static_cast<const ListNode<T>*>(current_)->Next();
    return node;
  }

 private:
  T* current_;
};

}  // namespace Vexa
