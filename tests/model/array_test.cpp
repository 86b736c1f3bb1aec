/*
 * Checks the index-based Vexa::Array, its 127-element SmallArray limit and Vexa::SortedArray. Item
 * and Owned count every living owned value, and the fixture requires that count to be zero at the
 * end of each test. Out-of-range removals are expected to be ignored; adding over a present key
 * replaces it, unless duplicates are allowed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/array.h"
#include "model/sorted_array.h"

namespace {

template <class A>
std::vector<int> Values(const A& array) {
  std::vector<int> values;
  for (int i = 0; i < array.Count(); ++i) values.push_back(*array.At(i));
  return values;
}

TEST(Array, AppendAndRemoveAt) {
  Vexa::Array<int, short> array;
  for (int v : {10, 20, 30, 40}) array.Append(v);
  array.RemoveAt(1);
  EXPECT_EQ(Values(array), (std::vector<int>{10, 30, 40}));
  // Indices outside 0..Count-1 are ignored and leave the count at 3.
  for (int outside : {-1, 3}) {
    array.RemoveAt(outside);
    EXPECT_EQ(array.Count(), 3) << outside;
  }
  array.RemoveAt(2);
  EXPECT_EQ(Values(array), (std::vector<int>{10, 30}));
  array.Flush();
  EXPECT_EQ(array.Count(), 0);
}

TEST(Array, AppendingAnOwnElementWhileGrowing) {
  Vexa::Array<std::string, int> array;
  array.Append("first element, long enough to live on the heap");
  // Each append passes a reference into the array's own storage, so the value must survive the
  // growth that the append triggers.
  for (int i = 0; i < 100; ++i) array.Append(*array.At(0));
  EXPECT_EQ(array.Count(), 101);
  EXPECT_EQ(*array.At(100), *array.At(0));
}

// Slots of an array constructed with a count hold value-initialised
// elements, so flushing before they are assigned destroys nothing invalid.
TEST(Array, CountedConstructionValueInitialises) {
  Vexa::Array<std::string, short> strings(3);
  EXPECT_EQ(strings.Count(), 3);
  EXPECT_EQ(*strings.At(2), "");
  strings.Flush();

  Vexa::Array<Vexa::PtrClass<int>, short> pointers(2);
  // A default PtrClass reads back as a null pointer.
  EXPECT_EQ(static_cast<int*>(*pointers.At(1)), nullptr);
}

TEST(Array, CopyAndSelfAssignment) {
  Vexa::Array<std::string, short> a;
  a.Append("one");
  a.Append("two");
  Vexa::Array<std::string, short> b(a);
  *b.At(0) = "changed";
  EXPECT_EQ(*a.At(0), "one");  // copies share nothing

  Vexa::Array<std::string, short>& same = a;
  // Assignment through an alias of itself must leave both elements in place.
  a = same;
  EXPECT_EQ(a.Count(), 2);
  EXPECT_EQ(*a.At(1), "two");

  b = a;
  EXPECT_EQ(*b.At(0), "one");
  EXPECT_EQ(b.Count(), 2);
}

TEST(Array, PointerHoldersNeverOwn) {
  int target = 7;
  auto owner = std::make_unique<int>(8);
  {
    Vexa::Array<Vexa::PtrClass<int>, short> pointers;
    pointers.Append(&target);
    pointers.Append(owner.get());
    Vexa::Array<Vexa::PtrClass<int>, short> copy(pointers);
    EXPECT_EQ(static_cast<int*>(*copy.At(1)), owner.get());  // the pointer, not a new pointee
    EXPECT_EQ(**pointers.At(0), 7);
  }
  // The pointee is still alive after both holders are destroyed, so destroying a PtrClass array
  // deletes nothing.
  EXPECT_EQ(*owner, 8);
}

TEST(Array, SmallArrayHoldsAtMost127) {
  Vexa::SmallArray<int> small;
  for (int i = 0; i < 127; ++i) small.Append(i);
  EXPECT_EQ(small.Count(), 127);
  // The 128th append throws and leaves the 127 elements untouched; constructing with a count of
  // 128 throws too.
  EXPECT_THROW(small.Append(127), std::length_error);
  EXPECT_EQ(small.Count(), 127);
  EXPECT_EQ(*small.At(126), 126);
  EXPECT_THROW((Vexa::SmallArray<int>(128)), std::length_error);
}

TEST(Array, AppendIsLinear) {
  Vexa::Array<int, int> array;
  // A million appends; apart from the count and last element, the test's running time is the only
  // check that appending stays linear.
  constexpr int n = 1000000;
  for (int i = 0; i < n; ++i) array.Append(i);
  EXPECT_EQ(array.Count(), n);
  EXPECT_EQ(*array.At(n - 1), n - 1);
}

// The value a sorted-array element owns; counts the living values.
struct Owned {
  // alive is constructions minus destructions, so a leaked or doubly destroyed value shows up in
  // TearDown.
  explicit Owned(int v) : value(v) { ++alive; }
  ~Owned() { --alive; }
  int value;
  static inline int alive = 0;
};

// An element with a key and an owned value, copyable (deep) and movable.
struct Item {
  Item(short k, int v) : key(k), owned(std::make_unique<Owned>(v)) {}
  // Copies are deep: each makes a new Owned and raises alive by one, while moves hand over the
  // same Owned.
  Item(const Item& other) : key(other.key), owned(std::make_unique<Owned>(other.owned->value)) {}
  Item(Item&&) noexcept = default;
  Item& operator=(const Item& other) {
    key = other.key;
    owned = std::make_unique<Owned>(other.owned->value);
    return *this;
  }
  Item& operator=(Item&&) noexcept = default;
  short Key() const { return key; }
  short key;
  std::unique_ptr<Owned> owned;
};

std::vector<int> ItemValues(const Vexa::SortedArray<Item, short>& array) {
  std::vector<int> values;
  for (const Item& item : array) values.push_back(item.owned->value);
  return values;
}

class SortedArrayTest : public ::testing::Test {
 protected:
  // alive is static and would otherwise carry over from earlier tests.
  void SetUp() override { Owned::alive = 0; }
  void TearDown() override { EXPECT_EQ(Owned::alive, 0); }
};

TEST_F(SortedArrayTest, KeepsKeyOrder) {
  Vexa::SortedArray<Item, short> array;
  // Add returns the index where the element landed: 5 goes to 0, then 1 goes to 0 and pushes 5 on,
  // then 3 goes to 1.
  EXPECT_EQ(array.Add(Item(5, 50)), 0);
  EXPECT_EQ(array.Add(Item(1, 10)), 0);
  EXPECT_EQ(array.Add(Item(3, 30)), 1);
  EXPECT_EQ(ItemValues(array), (std::vector<int>{10, 30, 50}));

  int index = -1;
  // LowerBound finds the first key not below 4, key 5 at index 2; past every key it returns null
  // and sets index to Count, here 3.
  EXPECT_EQ(array.LowerBound(4, index), array.At(2));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(array.LowerBound(6, index), nullptr);
  EXPECT_EQ(index, 3);
  // FindIndex needs an exact key, so 4 gives null.
  EXPECT_EQ(array.FindIndex(4, index), nullptr);
  EXPECT_EQ(array.FindIndex(3, index), array.At(1));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(array.Find(1), array.At(0));
}

// Adding over a present key replaces that slot and releases the old value.
TEST_F(SortedArrayTest, AddOverPresentKeyReleasesOldValue) {
  Vexa::SortedArray<Item, short> array(Vexa::NoDuplicates);
  array.Add(Item(1, 10));
  array.Add(Item(2, 20));
  EXPECT_EQ(array.Add(Item(2, 21)), 1);
  Item copied(1, 11);
  EXPECT_EQ(array.Add(copied), 0);
  EXPECT_EQ(array.Count(), 2);
  EXPECT_EQ(ItemValues(array), (std::vector<int>{11, 21}));
  // Replacing destroyed the values 10 and 20; adding `copied` made a copy, so `copied` itself
  // still counts.
  EXPECT_EQ(Owned::alive, 3);  // the two in the array and `copied`
  // Adding an element over its own slot must keep its value intact.
  array.Add(*array.At(1));     // an element added over itself stays intact
  EXPECT_EQ(ItemValues(array), (std::vector<int>{11, 21}));
}

TEST_F(SortedArrayTest, DuplicatesGoInFrontOfEqualKeys) {
  Vexa::SortedArray<Item, short> array(Vexa::DuplicatesAllowed);
  array.Add(Item(1, 10));
  array.Add(Item(2, 20));
  EXPECT_EQ(array.Add(Item(2, 21)), 1);
  EXPECT_EQ(array.Add(Item(2, 22)), 1);
  // Each new duplicate goes in front of the equal keys, so the latest, 22, comes first and is the
  // one Find returns.
  EXPECT_EQ(ItemValues(array), (std::vector<int>{10, 22, 21, 20}));
  EXPECT_EQ(array.Find(2)->owned->value, 22);
}

TEST_F(SortedArrayTest, RemoveAtDestroysTheElement) {
  Vexa::SortedArray<Item, short> array;
  for (short k : {1, 2, 3}) array.Add(Item(k, k * 10));
  array.RemoveAt(-1);
  array.RemoveAt(3);
  EXPECT_EQ(array.Count(), 3);
  array.RemoveAt(1);
  EXPECT_EQ(ItemValues(array), (std::vector<int>{10, 30}));
  // The removed element's value has been destroyed, leaving two alive.
  EXPECT_EQ(Owned::alive, 2);
}

}  // namespace
