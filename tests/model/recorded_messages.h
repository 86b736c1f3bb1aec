#pragma once
// Stands in for the user while a test runs: records every message the model
// shows instead of showing it.

#include <string>
#include <vector>

#include "model/user_services.h"

class RecordedMessages : public Vexa::UserServices {
 public:
  RecordedMessages() : previous_(Vexa::SetUserServices(this)) {}
  ~RecordedMessages() override { Vexa::SetUserServices(previous_); }
  RecordedMessages(const RecordedMessages&) = delete;
  RecordedMessages& operator=(const RecordedMessages&) = delete;

  void ShowMessage(const char* text) override { messages_.emplace_back(text); }

  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  Vexa::UserServices* previous_;
  std::vector<std::string> messages_;
};
