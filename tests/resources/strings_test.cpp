// The string table of the language module against the table of expected
// texts beside this test (strings.txt: "id<TAB>text", UTF-8, \n for a line
// feed).

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "language_module.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"

namespace {

struct Case {
  UINT id;
  std::string text;  // CP1250
};

std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<Case> ReadCases(size_t& lines) {
  std::ifstream in(VEXA_STRING_TABLE);
  EXPECT_TRUE(in.is_open()) << VEXA_STRING_TABLE;
  std::vector<Case> cases;
  lines = 0;
  for (std::string line; std::getline(in, line);) {
    ++lines;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      ADD_FAILURE() << "line " << lines << " has no tab";
      continue;
    }
    cases.push_back({static_cast<UINT>(std::stoul(line.substr(0, tab))), cp1250::FromUtf8(Unescape(line.substr(tab + 1)))});
  }
  return cases;
}

std::string Load(HINSTANCE module, UINT id) {
  char buffer[512];
  const int count = LoadString(module, id, buffer, sizeof buffer);
  return std::string(buffer, static_cast<size_t>(count));
}

// What a caller shows: the module's text, or its built-in one.
std::string TextOr(HINSTANCE module, UINT id, const std::string& builtIn) {
  const std::string text = Load(module, id);
  return text.empty() ? builtIn : text;
}

}  // namespace

class StringTable : public LanguageModule {};

TEST_F(StringTable, HoldsEveryTextOfTheTable) {
  size_t lines = 0;
  const std::vector<Case> cases = ReadCases(lines);
  size_t checked = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(Load(module(), c.id), c.text) << c.id;
    ++checked;
  }
  // Every line of the table was read and checked, from the first id to the last.
  EXPECT_EQ(checked, lines);
  ASSERT_FALSE(cases.empty());
  EXPECT_EQ(cases.front().id, 101u);
  EXPECT_EQ(cases.back().id, 61728u);
}

TEST_F(StringTable, TextsKeepTheirQuotationMarksAndLineFeeds) {
  EXPECT_EQ(Load(module(), 514), "Zapiši risbo v \"Windows Metafile\" format");
  EXPECT_EQ(Load(module(), 631), "Vključi/izključi hitro premikanje in kopiranje - \"drag\"");
  EXPECT_EQ(Load(module(), 32520), "Vhod ne ustreza predlogi:\n\"%s\"");
  EXPECT_EQ(Load(module(), 202), Load(module(), 210));
}

TEST_F(StringTable, MissingAndEmptyIdsFallBackToTheBuiltInText) {
  for (UINT id : {105u, 155u, 407u, 961u, 990u, 60000u})
    EXPECT_EQ(TextOr(module(), id, "built-in"), "built-in") << id;
  EXPECT_EQ(TextOr(module(), 989, "built-in"), "Zaščita - funkcija je prekinjena.");
}
