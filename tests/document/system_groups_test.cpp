/*
 * Checks how a settings value of up to six numbers becomes a SystemGroupValues, with -1 for each
 * field not given, and how a new drawing gets one group for each entry of the SystemGroups section
 * whose value parses. The group tests start the document fixture with that section as settings
 * text, make a drawing and look the groups up by id.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "document/system_groups.h"
#include "document/vexa_doc.h"
#include "model/groups/group.h"
#include "tests/document/document_fixture.h"

namespace doc_test {
namespace {

TEST(SystemGroupValues, MissingAndEmptyFieldsStayNotGiven) {
  struct Case {
    const char* value;
    // -1 marks a field not given; std::nullopt means the value gives no group at all.
    std::optional<std::vector<double>> numbers;  // id, visibility, colour, width, line type, frozen
  } cases[] = {
      {"5 1 3 0.35 2", std::vector<double>{5, 1, 3, 0.35, 2, -1}},
      {"7 -1 -1 -1 -1 -1", std::vector<double>{7, -1, -1, -1, -1, -1}},
      {"0x10 0 12 0 1 1", std::vector<double>{16, 0, 12, 0, 1, 1}},
      {"4", std::vector<double>{4, -1, -1, -1, -1, -1}},
      {"4 1 x 0.5", std::vector<double>{4, 1, -1, -1, -1, -1}},
      {"  9\t1 2", std::vector<double>{9, 1, 2, -1, -1, -1}},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc 1 2", std::nullopt},
  };
  // Reading stops at the first word that is not a number, so in "4 1 x 0.5" the 0.5 is lost as
  // well; the id may be hex ("0x10" gives 16), spaces and tabs both separate, and an empty, blank
  // or non-numeric start gives nothing.
  for (const Case& c : cases) {
    const std::optional<SystemGroupValues> parsed = ParseSystemGroup(c.value);
    ASSERT_EQ(parsed.has_value(), c.numbers.has_value()) << c.value;
    if (!parsed) continue;
    // Each field is widened to double in the order of the expected vectors, so one comparison
    // covers all six.
    const std::vector<double> got{double(parsed->id),    double(parsed->visibility), double(parsed->color),
                                  parsed->width,         double(parsed->lineType),   double(parsed->frozen)};
    EXPECT_EQ(got, *c.numbers) << c.value;
  }
  // A null value is refused in the same way as an empty one.
  EXPECT_FALSE(ParseSystemGroup(nullptr));
}

using SystemGroups = DocumentTest;

TEST_F(SystemGroups, EveryNewDocumentGetsTheGroupsOfTheSettingsFile) {
  Start(
      "[SystemGroups]\r\n"
      "Osi=5 1 3 0.35 2\r\n"
      "Prazna=\r\n"
      "Brez=7 -1 -1 -1 -1 -1\r\n"
      "Zamrznjena=8 -1 -1 -1 -1 1\r\n");
  VexaDoc* doc = NewDrawing();
  ASSERT_NE(doc, nullptr);
  std::vector<std::string> names;
  // Walking from Head gives the order the groups were added in, which the expected list shows to
  // follow the settings file.
  for (Group* group = doc->groups.Head(); group; group = group->Next()) names.push_back(group->Name().CStr());
  // The empty value has no id and gives no group.
  EXPECT_EQ(names, (std::vector<std::string>{"Osi", "Brez", "Zamrznjena"}));

  Group* empty = doc->groups.FindSystemGroup(7);
  ASSERT_NE(empty, nullptr);
  // An id with every other field -1 still makes a group, just one without properties.
  EXPECT_EQ(empty->Properties().Count(), 0);

  Group* frozen = doc->groups.FindSystemGroup(8);
  ASSERT_NE(frozen, nullptr);
  // Property 12 holds the frozen field as a char; this entry sets nothing else.
  ASSERT_NE(frozen->GetProperty(12), nullptr);
  EXPECT_EQ(*static_cast<char*>(frozen->GetProperty(12)), 1);
}

TEST_F(SystemGroups, AFullValueGivesEveryPropertyButTheMissingFrozen) {
  Start("[SystemGroups]\r\nOsi=5 1 3 0.35 2\r\n");
  VexaDoc* doc = NewDrawing();
  ASSERT_NE(doc, nullptr);
  Group* axes = doc->groups.FindSystemGroup(5);
  ASSERT_NE(axes, nullptr);
  EXPECT_STREQ(axes->Name().CStr(), "Osi");
  // By the values "5 1 3 0.35 2", ids 10, 11, 256 and 257 carry colour (int16_t), visibility
  // (char), width (double) and line type (char).
  ASSERT_NE(axes->GetProperty(10), nullptr);
  ASSERT_NE(axes->GetProperty(11), nullptr);
  ASSERT_NE(axes->GetProperty(256), nullptr);
  ASSERT_NE(axes->GetProperty(257), nullptr);
  EXPECT_EQ(*static_cast<int16_t*>(axes->GetProperty(10)), 3);
  EXPECT_EQ(*static_cast<char*>(axes->GetProperty(11)), 1);
  EXPECT_DOUBLE_EQ(*static_cast<double*>(axes->GetProperty(256)), 0.35);
  EXPECT_EQ(*static_cast<char*>(axes->GetProperty(257)), 2);
  // With the frozen field not given, property 12 is never set at all rather than stored as -1.
  EXPECT_EQ(axes->GetProperty(12), nullptr);
}

}  // namespace
}  // namespace doc_test
