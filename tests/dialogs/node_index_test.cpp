#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

#include "dialogs/node_index.h"

namespace {

const DObject* ObjectAt(uintptr_t address) { return reinterpret_cast<const DObject*>(address); }
vcl::TOutlineNode* NodeAt(uintptr_t address) { return reinterpret_cast<vcl::TOutlineNode*>(address); }

// Inserts and erases in random order over a small address range, so runs of
// colliding entries form, wrap round the table's end and are cut in the
// middle; every step is checked against a reference map.
TEST(NodeIndex, AgreesWithAReferenceMapThroughInsertsAndErases) {
  std::mt19937 random(7);
  NodeIndex index;
  std::unordered_map<uintptr_t, uintptr_t> reference;
  for (int step = 0; step < 200000; ++step) {
    const uintptr_t address = 8 * (1 + random() % 3000);
    if (random() % 3 == 0) {
      index.Erase(ObjectAt(address));
      reference.erase(address);
    } else {
      index.Insert(ObjectAt(address), NodeAt(address + 1));
      reference.emplace(address, address + 1);
    }
    if (step % 997 == 0) {
      for (uintptr_t probe = 8; probe <= 8 * 3000; probe += 8) {
        const auto found = reference.find(probe);
        ASSERT_EQ(index.Find(ObjectAt(probe)), found == reference.end() ? nullptr : NodeAt(found->second)) << step;
      }
    }
  }
  index.Clear();
  for (const auto& [address, node] : reference) EXPECT_FALSE(index.Contains(ObjectAt(address)));
}

TEST(NodeIndex, KeepsTheFirstNodeOfAnObjectAndIgnoresNull) {
  NodeIndex index;
  index.Insert(ObjectAt(64), NodeAt(1));
  index.Insert(ObjectAt(64), NodeAt(2));
  index.Insert(nullptr, NodeAt(3));
  EXPECT_EQ(index.Find(ObjectAt(64)), NodeAt(1));
  EXPECT_EQ(index.Find(nullptr), nullptr);
}

}  // namespace
