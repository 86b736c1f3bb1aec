/*
 * Tests Vexa::String: a null string reads as empty text, assigning and appending copy their text
 * even when it lies inside the string's own buffer, copies get buffers of their own, and Reserve
 * hands out a writable buffer. Texts made from an id come from the language module found through
 * the settings file, and fall back to the given text when the module or the id is missing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "model/language_module.h"
#include "model/vexa_string.h"
#include "settings_fixture.h"

namespace {

TEST(String, NullReadsAsEmpty) {
  Vexa::String null;
  EXPECT_STREQ(null.CStr(), "");
  EXPECT_TRUE(null.IsEmpty());
  EXPECT_TRUE(Vexa::String(static_cast<const char*>(nullptr)).IsEmpty());
}

TEST(String, Equals) {
  struct Case {
    const char* own;
    const char* other;
    bool equal;
  };
  // Null and empty compare equal, and comparison is case-sensitive.
  const Case cases[] = {
      {nullptr, "", true},      {nullptr, "text", false}, {"", nullptr, true},
      {"a", nullptr, false},    {"Abc", "abc", false},    {"Abc", "Abc", true},
      {nullptr, nullptr, true}, {"Šrafura", "Šrafura", true},
  };
  for (const Case& c : cases) {
    Vexa::String s(c.own);
    EXPECT_EQ(s.Equals(c.other), c.equal) << (c.own ? c.own : "null") << " / " << (c.other ? c.other : "null");
    EXPECT_EQ(s == Vexa::String(c.other), c.equal);
  }
}

TEST(String, Append) {
  Vexa::String null;
  null.Append("x");
  EXPECT_STREQ(null.CStr(), "x");

  Vexa::String a("a");
  a.Append(nullptr);
  EXPECT_STREQ(a.CStr(), "a");
  a.Append("bc");
  EXPECT_STREQ(a.CStr(), "abc");
  // The text appended lies in the buffer being grown; abc appended to itself gives abcabc.
  a.Append(a.CStr());  // its own text
  EXPECT_STREQ(a.CStr(), "abcabc");
}

TEST(String, AssignCopiesAndOwnTextIsSafe) {
  char buffer[] = "first";
  Vexa::String s(buffer);
  buffer[0] = 'F';
  EXPECT_STREQ(s.CStr(), "first");  // a copy, not the caller's buffer

  // The source starts two characters into the string's own buffer, so first becomes rst.
  s.Assign(s.CStr() + 2);  // a text inside its own buffer
  EXPECT_STREQ(s.CStr(), "rst");
  s.Assign(nullptr);
  EXPECT_TRUE(s.IsEmpty());

  Vexa::String other("other");
  s.AssignString(other);
  other.Assign("changed");
  EXPECT_STREQ(s.CStr(), "other");
  // Assigning a string to itself keeps its text.
  s = s;
  EXPECT_STREQ(s.CStr(), "other");
}

TEST(String, CopiesNeverShareBuffers) {
  Vexa::String a("text");
  Vexa::String b(a);
  // Different pointers show that the copy has its own buffer.
  EXPECT_NE(a.CStr(), b.CStr());
  Vexa::String moved(std::move(b));
  EXPECT_STREQ(moved.CStr(), "text");
}

TEST(String, ClearGivesEmptyTextAndReserveGivesABuffer) {
  Vexa::String s("x");
  s.Clear();
  EXPECT_STREQ(s.CStr(), "");
  // Reserve(4) gives room for three characters and the terminator; Reserve(0) returns null and
  // leaves the string empty.
  char* buffer = s.Reserve(4);
  ASSERT_NE(buffer, nullptr);
  std::memcpy(buffer, "abc", 4);
  EXPECT_STREQ(s.CStr(), "abc");
  EXPECT_EQ(s.Reserve(0), nullptr);
  EXPECT_TRUE(s.IsEmpty());
}

// Texts by id come from the program's vexacad.SLV, built beside the tests.
class ResourceStringTest : public SettingsTest {
 protected:
  // The language module stays open after the first text, so it is closed before the settings
  // folder is removed.
  void TearDown() override {
    Vexa::CloseLanguageModule();
    SettingsTest::TearDown();
  }
};

TEST_F(ResourceStringTest, TextFromTheModuleOrTheFallback) {
  struct Case {
    int id;
    const char* fallback;
    const char* expected;
  };
  // Ids 151 and 153 are in the module, so their fallbacks are ignored; 9999 is not, so the
  // fallback is used, or the empty text when it is null.
  const Case cases[] = {
      {151, "fallback", "Napaka"},
      {153, nullptr, "vexaCAD"},
      {9999, "Šrafura", "Šrafura"},  // an id the module lacks
      {9999, nullptr, ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(Vexa::String(c.id, c.fallback).CStr(), c.expected) << c.id;
  EXPECT_NE(Vexa::LanguageModule(), nullptr);  // opened by the first text
}

TEST_F(ResourceStringTest, WithoutAModuleEveryTextFallsBack) {
  // The settings name a module file that does not exist, so every text takes its fallback.
  WriteIni("[Files]\r\nINTL.dll=vexacad.missing\r\n");
  EXPECT_STREQ(Vexa::String(151, "Napaka!").CStr(), "Napaka!");
  EXPECT_STREQ(Vexa::String(153, "v").CStr(), "v");
}

}  // namespace
