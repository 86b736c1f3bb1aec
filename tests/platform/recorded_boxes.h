#pragma once
// Stands in for the user at message boxes while a test runs: records each
// as "caption: text" and answers OK.

#include <string>
#include <string_view>
#include <vector>

#include "platform/message_box.h"
#include "platform/win/winuser.h"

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
