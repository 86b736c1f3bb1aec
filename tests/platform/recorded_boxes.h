#pragma once
// Stands in for the user at message boxes while a test runs: records each
// and answers OK.

#include <string>
#include <string_view>
#include <vector>

#include "platform/message_box.h"
#include "platform/win/winuser.h"

// Each as "caption: text", in place for its lifetime.
class RecordedBoxes : public platform::MessageBoxResponder {
 public:
  RecordedBoxes() : previous_(platform::SetMessageBoxResponder(this)) {}
  ~RecordedBoxes() override { platform::SetMessageBoxResponder(previous_); }
  RecordedBoxes(const RecordedBoxes&) = delete;
  RecordedBoxes& operator=(const RecordedBoxes&) = delete;

  int Answer(HWND, std::string_view text, std::string_view caption, UINT) override {
    shown.push_back(std::string(caption) + ": " + std::string(text));
    return IDOK;
  }
  std::vector<std::string> shown;

 private:
  platform::MessageBoxResponder* previous_;
};

// Records the texts alone, for a fixture that puts it in place itself.
class BoxTexts : public platform::MessageBoxResponder {
 public:
  int Answer(HWND, std::string_view text, std::string_view, UINT) override {
    texts.emplace_back(text);
    return IDOK;
  }
  std::vector<std::string> texts;
};
