#pragma once
// Stands in for the user while a test runs: records every message the model
// shows instead of showing it.

#include <string>
#include <vector>

#include "model/model_messages.h"

class RecordedMessages : public ModelMessageSink {
 public:
  RecordedMessages() : previous_(SetModelMessageSink(this)) {}
  ~RecordedMessages() override { SetModelMessageSink(previous_); }
  RecordedMessages(const RecordedMessages&) = delete;
  RecordedMessages& operator=(const RecordedMessages&) = delete;

  void Show(const char* title, const char* text) override {
    titles_.emplace_back(title);
    messages_.emplace_back(text);
  }

  const std::vector<std::string>& Titles() const { return titles_; }
  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  ModelMessageSink* previous_;
  std::vector<std::string> titles_;
  std::vector<std::string> messages_;
};
