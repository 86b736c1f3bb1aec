#pragma once
// Serving the program from a test until something it waits for has
// happened.

#include <chrono>
#include <thread>

#include "platform/toolkit.h"

// Serves the program until the condition holds or the time is up.
template <class Condition>
bool PumpUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    platform::ProcessPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}
