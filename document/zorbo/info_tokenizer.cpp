/*
 * Splits a text into blank-separated words and newline-ended lines, both cut to a maximum length,
 * reading onward from one shared position. Word can return one word given back by PutBack before
 * it reads on, while Line discards any such word. The free helpers test and convert the words
 * read.
 */
#include "document/zorbo/info_tokenizer.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace zorbo {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

bool InfoTokenizer::Word(std::string& word) {
  if (hasPending_) {
    hasPending_ = false;
    // A word given back is returned as it is, without moving the position.
    word = std::move(pending_);
    return true;
  }
  while (position_ < text_.size() && IsBlank(text_[position_])) ++position_;
  if (position_ >= text_.size()) return false;
  const size_t start = position_;
  while (position_ < text_.size() && !IsBlank(text_[position_])) ++position_;
  // Only the first MaxWordLength characters are kept, but the position is past the whole word, so
  // the rest is dropped.
  word.assign(text_.substr(start, std::min(position_ - start, MaxWordLength)));
  return true;
}

void InfoTokenizer::PutBack(std::string word) {
  pending_ = std::move(word);
  hasPending_ = true;
}

bool InfoTokenizer::Line(std::string& line) {
  hasPending_ = false;
  if (position_ >= text_.size()) return false;
  const size_t end = text_.find('\n', position_);
  const size_t stop = end == std::string_view::npos ? text_.size() : end;
  std::string_view found = text_.substr(position_, stop - position_);
  position_ = end == std::string_view::npos ? text_.size() : end + 1;
  while (!found.empty() && IsBlank(found.back())) found.remove_suffix(1);
  line.assign(found.substr(0, std::min(found.size(), MaxLineLength)));
  return true;
}

bool BeginsWithDigit(const std::string& word) {
  return !word.empty() && std::isdigit(static_cast<unsigned char>(word[0]));
}

long LeadingNumber(const std::string& word, long limit) {
  long value = 0;
  for (char c : word) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    value = value * 10 + (c - '0');
    // The value is capped at limit: with limit 100, "1234" stops at 123 and gives 100.
    if (value >= limit) return limit;
  }
  return value;
}

bool IsTrue(const std::string& word) {
  // Case does not matter: "True" and "true" both match.
  if (word.size() != 4) return false;
  static constexpr char kTrue[] = "TRUE";
  for (size_t i = 0; i < 4; ++i)
    if (std::toupper(static_cast<unsigned char>(word[i])) != kTrue[i]) return false;
  return true;
}

}  // namespace zorbo
