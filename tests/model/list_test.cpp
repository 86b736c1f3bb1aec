/*
 * Exercises the intrusive doubly linked list, where nodes carry their own prev and next links. A
 * list either owns its nodes, deleting them on flush, on removal by ownership and on replacement,
 * or only links them. Iterators and visitors walk it. Node counts its living instances, and the
 * fixture's TearDown requires that count back at zero. The associative list adds lookup by each
 * node's Key(), with a duplicate either replacing the old element in place or kept behind it with
 * the first match winning.
 */
#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

#include "model/assoc_list.h"
#include "model/list.h"

namespace {

// A node that counts the living instances, so tests see deletions.
struct Node : Vexa::ListNode<Node> {
  explicit Node(int k = 0) : key(k) { ++alive; }
  // The base is copied too, yet CopiedNodeIsNotLinked shows the copy comes out with null links.
  Node(const Node& other) : Vexa::ListNode<Node>(other), key(other.key) { ++alive; }
  ~Node() override { --alive; }
  // AssocList<short, Node> finds nodes through this key.
  short Key() const { return static_cast<short>(key); }
  int key;
  // SetUp resets this to zero and TearDown expects zero again, so every test must free each node
  // it made, including ones taken out with RemoveKeep.
  static inline int alive = 0;
};

class ListTest : public ::testing::Test {
 protected:
  void SetUp() override { Node::alive = 0; }
  void TearDown() override { EXPECT_EQ(Node::alive, 0); }
};

// Walks forward with the iterator until Current() becomes null past the tail.
std::vector<int> Keys(const Vexa::ListBase<Node>& list) {
  std::vector<int> keys;
  for (Vexa::ListIterator<Node> it(list); it.Current(); it.Next()) keys.push_back(it.Current()->key);
  return keys;
}

// Walks backwards too, so broken prev links show.
std::vector<int> KeysBackwards(const Vexa::ListBase<Node>& list) {
  std::vector<int> keys;
  // Inserting at the front keeps the result in forward order, so it equals Keys only when the prev
  // links agree with the next links.
  for (Node* n = list.Tail(); n; n = n->Prev()) keys.insert(keys.begin(), n->key);
  return keys;
}

TEST_F(ListTest, AppendAndRemoveTheOnlyNode) {
  Vexa::List<Node> list(Vexa::OwnsNodes);
  Node* n = new Node(1);
  list.Append(n);
  EXPECT_EQ(list.Head(), n);
  EXPECT_EQ(list.Tail(), n);
  EXPECT_EQ(list.Count(), 1);
  list.Remove(n, Vexa::RemoveByOwnership);
  EXPECT_EQ(list.Head(), nullptr);
  EXPECT_EQ(list.Tail(), nullptr);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(ListTest, InsertAfterFrontMiddleAndTail) {
  Vexa::List<Node> list(Vexa::OwnsNodes);
  // A null position inserts at the front; into an empty list the node becomes both head and tail.
  list.InsertAfter(nullptr, new Node(2));  // into an empty list: head and tail
  EXPECT_EQ(list.Tail()->key, 2);
  list.InsertAfter(nullptr, new Node(1));
  list.InsertAfter(list.Tail(), new Node(4));
  // Head()->Next() is node 2 at this point, so 3 lands between 2 and 4.
  list.InsertAfter(list.Head()->Next(), new Node(3));
  EXPECT_EQ(Keys(list), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(KeysBackwards(list), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(list.Tail()->key, 4);
  EXPECT_EQ(list.Count(), 4);
}

TEST_F(ListTest, RemoveModes) {
  Vexa::List<Node> owning(Vexa::OwnsNodes);
  Node* a = new Node(1);
  Node* b = new Node(2);
  Node* c = new Node(3);
  owning.Append(a);
  owning.Append(b);
  owning.Append(c);

  // b stays alive here and is linked into the linking list below, where RemoveDelete finally frees
  // it, keeping the alive count balanced for TearDown.
  owning.Remove(b, Vexa::RemoveKeep);  // kept alive, links cleared
  EXPECT_EQ(Node::alive, 3);
  EXPECT_EQ(b->Next(), nullptr);
  EXPECT_EQ(b->Prev(), nullptr);
  EXPECT_EQ(KeysBackwards(owning), (std::vector<int>{1, 3}));

  owning.Remove(a, Vexa::RemoveByOwnership);  // owning list: deleted
  EXPECT_EQ(Node::alive, 2);
  EXPECT_EQ(owning.Head(), c);

  Vexa::List<Node> linking(Vexa::LinksNodes);
  linking.Append(b);
  // RemoveByOwnership deletes only when the list owns its nodes, so in a linking list it acts like
  // RemoveKeep.
  linking.Remove(b, Vexa::RemoveByOwnership);  // not owned: lives on
  EXPECT_EQ(Node::alive, 2);
  linking.Append(b);
  linking.Remove(b, Vexa::RemoveDelete);  // deleted in any list
  EXPECT_EQ(Node::alive, 1);
  EXPECT_EQ(linking.Count(), 0);
}

TEST_F(ListTest, ReplaceKeepsPlaceAndCount) {
  Vexa::List<Node> list(Vexa::OwnsNodes);
  for (int k : {1, 2, 3}) list.Append(new Node(k));
  // In an owning list each replaced node is deleted and the new one takes its exact place, whether
  // head, tail or middle.
  list.Replace(list.Head(), new Node(10));
  list.Replace(list.Tail(), new Node(30));
  list.Replace(list.Head()->Next(), new Node(20));
  EXPECT_EQ(Keys(list), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(KeysBackwards(list), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(Node::alive, 3);  // the replaced nodes were deleted
}

TEST_F(ListTest, ReplaceInLinkingListLeavesOldNodeAsItWas) {
  // These live on the stack, so only a linking list may hold them.
  Node a(1), b(2), c(3), d(4);
  Vexa::List<Node> list(Vexa::LinksNodes);
  list.Append(&a);
  list.Append(&b);
  list.Append(&c);
  list.Replace(&b, &d);
  EXPECT_EQ(Keys(list), (std::vector<int>{1, 4, 3}));
  EXPECT_EQ(b.Next(), &c);  // a walk standing on b can still move on
  list.Replace(&d, &d);     // replacing a node by itself changes nothing
  EXPECT_EQ(Keys(list), (std::vector<int>{1, 4, 3}));
}

TEST_F(ListTest, FlushDeletesOnlyOwnedNodes) {
  Node a(1), b(2);
  {
    Vexa::List<Node> linking(Vexa::LinksNodes);
    linking.Append(&a);
    linking.Append(&b);
    // Flush returns 0 here although two nodes were linked, and still empties the list.
    EXPECT_EQ(linking.Flush(), 0);
    EXPECT_EQ(linking.Count(), 0);
    EXPECT_EQ(linking.Head(), nullptr);
    // Left linked so that the destructor's own flush runs over it.
    linking.Append(&a);
  }  // the destructor flushes; a and b stay alive
  EXPECT_EQ(Node::alive, 2);
  {
    Vexa::List<Node> owning(Vexa::OwnsNodes);
    for (int k = 0; k < 5; ++k) owning.Append(new Node(k));
  }  // destroyed with its nodes
  EXPECT_EQ(Node::alive, 2);
}

TEST_F(ListTest, TakeOverFlushesThenTakesTheOtherNodes) {
  Vexa::List<Node> target(Vexa::OwnsNodes);
  Vexa::List<Node> source(Vexa::LinksNodes);
  target.Append(new Node(9));
  Node* a = new Node(1);
  Node* b = new Node(2);
  source.Append(a);
  source.Append(b);
  // TakeOver first flushes target by target's own ownership, so node 9 is deleted. It then moves
  // every node of source across. Each list keeps its ownership mode, so target now owns a and b
  // and frees them on destruction.
  target.TakeOver(source);
  EXPECT_EQ(Node::alive, 2);  // the old node 9 was flushed
  EXPECT_EQ(Keys(target), (std::vector<int>{1, 2}));
  EXPECT_EQ(source.Count(), 0);
  EXPECT_EQ(source.Head(), nullptr);
  EXPECT_EQ(source.OwnershipMode(), Vexa::LinksNodes);
  EXPECT_EQ(target.OwnershipMode(), Vexa::OwnsNodes);
}

TEST_F(ListTest, ForEachHandsTheListToTheVisitor) {
  struct Summer : Vexa::ListBase<Node>::Visitor {
    // ForEach calls Visit once with the whole list and returns its result: 1 + 2 + 3 = 6.
    int Visit(Vexa::ListBase<Node>& list) override {
      int sum = 0;
      for (Node* n = list.Head(); n; n = n->Next()) sum += n->key;
      return sum;
    }
  } summer;
  Vexa::List<Node> list(Vexa::OwnsNodes);
  for (int k : {1, 2, 3}) list.Append(new Node(k));
  EXPECT_EQ(list.ForEach(summer), 6);
}

TEST_F(ListTest, IteratorNextReturnsCurrentAndStaysAtTheEnd) {
  Vexa::List<Node> list(Vexa::OwnsNodes);
  list.Append(new Node(1));
  Vexa::ListIterator<Node> it(list);
  // Next returns the node it stood on and then advances; past the end it returns null and stays
  // there.
  EXPECT_EQ(it.Next()->key, 1);
  EXPECT_EQ(it.Current(), nullptr);
  EXPECT_EQ(it.Next(), nullptr);
  EXPECT_EQ(it.Current(), nullptr);
}

TEST_F(ListTest, CopiedNodeIsNotLinked) {
  Vexa::List<Node> list(Vexa::OwnsNodes);
  list.Append(new Node(1));
  list.Append(new Node(2));
  Node copy(*list.Head());
  EXPECT_EQ(copy.Next(), nullptr);
  EXPECT_EQ(copy.Prev(), nullptr);
}

// Linking is O(1): a drawing-sized list builds and empties quickly.
TEST_F(ListTest, LargeListLinksInConstantTime) {
  Vexa::List<Node> list(Vexa::OwnsNodes);
  constexpr int n = 300000;
  for (int k = 0; k < n; ++k) list.Append(new Node(k));
  EXPECT_EQ(list.Count(), n);
  while (list.Head()) list.Remove(list.Head(), Vexa::RemoveByOwnership);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(ListTest, AssocListReplacesOrKeepsDuplicates) {
  // With ReplaceDuplicates, appending a second key 1 deletes the first node and puts the new one
  // at its position, the head, so the count stays 2.
  Vexa::AssocList<short, Node> unique(Vexa::OwnsNodes, Vexa::ReplaceDuplicates);
  unique.Append(new Node(1));
  unique.Append(new Node(2));
  Node* second = new Node(1);
  unique.Append(second);
  EXPECT_EQ(unique.Count(), 2);
  EXPECT_EQ(unique.Head(), second);  // took the old element's place
  EXPECT_EQ(Node::alive, 2);        // the old element was deleted
  EXPECT_EQ(unique.Find(1), second);
  EXPECT_EQ(unique.Find(3), nullptr);

  Vexa::AssocList<short, Node> many(Vexa::OwnsNodes, Vexa::AllowDuplicates);
  Node* first = new Node(5);
  many.Append(first);
  many.Append(new Node(5));
  EXPECT_EQ(many.Count(), 2);
  EXPECT_EQ(many.Find(5), first);  // first match wins
}

// Lists keyed by a class use std::type_index as the key.
struct ClassNode : Vexa::ListNode<ClassNode> {
  explicit ClassNode(std::type_index t) : type(t) {}
  std::type_index Key() const { return type; }
  std::type_index type;
};

TEST_F(ListTest, AssocListByTypeKey) {
  Vexa::AssocList<std::type_index, ClassNode> list(Vexa::OwnsNodes, Vexa::AllowDuplicates);
  // typeid yields a std::type_info, which the explicit std::type_index constructor turns into the
  // key.
  list.Append(new ClassNode(typeid(int)));
  ClassNode* d = new ClassNode(typeid(double));
  list.Append(d);
  EXPECT_EQ(list.Find(typeid(double)), d);
  EXPECT_EQ(list.Find(typeid(char)), nullptr);
}

}  // namespace
