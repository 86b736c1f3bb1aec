#include "shell/marked_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/objects/d_line.h"

namespace {

// The selection against a plain list of what it holds, in marking order,
// through random runs of marking one by one and in bulk, unmarking, and
// refilling it with room for more or far fewer entries than it held, so
// that kept entries and index slots serve again many times.
TEST(MarkedObjects, HoldsWhatWasMarkedInOrderThroughRefills) {
  std::vector<std::unique_ptr<DLine>> lines;
  for (int i = 0; i < 3000; ++i) lines.push_back(std::make_unique<DLine>(VPt(i, 0), VPt(i, 1)));
  std::mt19937 random(5);
  const auto any = [&] { return lines[std::uniform_int_distribution<size_t>(0, lines.size() - 1)(random)].get(); };

  AutoMarkMarkedObjects marked;
  std::vector<DObject*> expected;
  const auto append = [&](DObject* object) {
    if (std::find(expected.begin(), expected.end(), object) == expected.end()) expected.push_back(object);
  };
  const auto check = [&](const std::string& when) {
    std::vector<DObject*> listed;
    marked.ForEach([&](DObject* object) { listed.push_back(object); });
    ASSERT_EQ(listed, expected) << when;
    ASSERT_EQ(marked.Count(), static_cast<int32_t>(expected.size())) << when;
    const std::unordered_set<DObject*> held(expected.begin(), expected.end());
    for (const auto& line : lines) {
      const bool in = held.contains(line.get());
      ASSERT_EQ(marked.Contains(line.get()), in) << when;
      ASSERT_EQ(line->IsMarked(), in) << when;
    }
  };

  for (int round = 0; round < 40; ++round) {
    const std::string at = "round " + std::to_string(round);
    // Some already marked among them: they stay where they are.
    std::vector<DObject*> bulk;
    for (int i = std::uniform_int_distribution<int>(0, 2500)(random); i > 0; --i) bulk.push_back(any());
    marked.AppendAll(bulk);
    for (DObject* object : bulk) append(object);
    check(at + ", marked in bulk");
    for (int i = std::uniform_int_distribution<int>(0, 300)(random); i > 0; --i) {
      DObject* object = any();
      const bool held = std::find(expected.begin(), expected.end(), object) != expected.end();
      EXPECT_EQ(marked.Remove(object), held) << at;
      std::erase(expected, object);
    }
    for (int i = std::uniform_int_distribution<int>(0, 300)(random); i > 0; --i) {
      DObject* object = any();
      marked.Append(object);
      append(object);
    }
    check(at + ", unmarked and marked one by one");
    switch (round % 4) {
      case 0: marked.Refill(expected.size()); break;
      case 1: marked.Refill(3 * lines.size()); break;
      case 2: marked.Refill(2); break;  // far fewer than it held: the memory goes
      case 3: marked.Flush(); break;
    }
    expected.clear();
    check(at + ", emptied");
  }
}

}  // namespace
