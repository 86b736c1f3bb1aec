#pragma once
// The framework's message exception: an exception that carries a text for
// the user or the log. The program's own exceptions derive from it.

#include <exception>
#include <string>
#include <utility>

class xmsg : public std::exception {
 public:
  explicit xmsg(std::string message) : message_(std::move(message)) {}

  // The text, CP1250.
  const std::string& why() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};
