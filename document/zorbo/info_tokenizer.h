#pragma once
// Words and lines of a companion text file (".INF"), bounded: lines end at
// LF, lose CR and trailing blanks (files come from DOS), and are cut to
// MaxLineLength characters; words are cut to MaxWordLength. Every read
// reports whether anything was left, so no loop can spin at the end.

#include <string>
#include <string_view>

namespace zorbo {

class InfoTokenizer {
 public:
  static constexpr size_t MaxLineLength = 2499;
  static constexpr size_t MaxWordLength = 255;

  explicit InfoTokenizer(std::string_view text) : text_(text) {}

  // The next word, over line ends; false at the end of the text.
  bool Word(std::string& word);
  // A word given back is the next one Word returns.
  void PutBack(std::string word);
  // The rest of the current line (the next one right after a line end);
  // false at the end of the text. A word given back is dropped.
  bool Line(std::string& line);
  bool AtEnd() const { return !hasPending_ && position_ >= text_.size(); }

 private:
  std::string_view text_;
  size_t position_ = 0;
  std::string pending_;
  bool hasPending_ = false;
};

// Whether the word begins with a decimal digit.
bool BeginsWithDigit(const std::string& word);
// The leading digits of the word as a number, at most limit.
long LeadingNumber(const std::string& word, long limit);
// Whether the word is "TRUE" in any letter case.
bool IsTrue(const std::string& word);

}  // namespace zorbo
