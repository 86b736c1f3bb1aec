/*
 * Gives each test a window class whose procedure logs every message it gets and then returns a
 * test-installed handler's answer or falls back to DefWindowProc. SetUp points the static
 * Current() at the running fixture and registers the two classes once per process, the second with
 * CS_DBLCLKS. Proc reaches the fixture only through Current(), so one fixture records at a time.
 * MakeWindow remembers each window so that TearDown can destroy those still alive and pump the
 * resulting messages before clearing Current().
 */
#pragma once
// Windows whose procedure records every message and lets a test answer
// chosen messages.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/toolkit.h"
#include "platform/win/winuser.h"

namespace vexa_test {

struct Recorded {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class RecordingWindows : public testing::Test {
 protected:
  using Handler = std::function<std::optional<LRESULT>(HWND, WPARAM, LPARAM)>;

  static constexpr const char* kClass = "VexaRecordingWindow";
  static constexpr const char* kDoubleClickClass = "VexaRecordingWindowDbl";

  void TearDown() override {
    for (HWND hwnd : created_) {
      if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
    platform::ProcessPendingMessages();
    // Cleared only after the pump, so messages caused by the destruction are still logged; later
    // messages to these classes go straight to DefWindowProc.
    Current() = nullptr;
  }

  void SetUp() override {
    Current() = this;
    // Function-local static: the classes stay registered for every later test in the process.
    static bool registered = false;
    if (!registered) {
      WNDCLASS plain;
      plain.lpfnWndProc = &RecordingWindows::Proc;
      plain.lpszClassName = kClass;
      RegisterClass(&plain);
      WNDCLASS dbl = plain;
      dbl.style = CS_DBLCLKS;
      dbl.lpszClassName = kDoubleClickClass;
      RegisterClass(&dbl);
      registered = true;
    }
  }

  HWND MakeWindow(RECT rect, HWND parent = nullptr, DWORD style = WS_VISIBLE, const char* cls = kClass) {
    // Any window given a parent is made a child, whatever style was passed.
    if (parent) style |= WS_CHILD;
    HWND hwnd = CreateWindow(cls, "test", style, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, parent, nullptr, nullptr, nullptr);
    created_.push_back(hwnd);
    return hwnd;
  }

  // One handler per message: a second On for the same message replaces the first. A handler
  // returning nullopt lets DefWindowProc answer, and the message is logged either way.
  void On(UINT message, Handler handler) { handlers_[message] = std::move(handler); }

  // Messages in the range of interest, in the order they arrived.
  std::vector<Recorded> Seen(UINT first, UINT last) const {
    std::vector<Recorded> out;
    for (const Recorded& r : log_) {
      if (r.message >= first && r.message <= last) out.push_back(r);
    }
    return out;
  }
  std::vector<Recorded> Seen(UINT message) const { return Seen(message, message); }
  void ClearLog() { log_.clear(); }

  // Pumps until pred holds or the bounded wait runs out.
  template <class Pred>
  bool PumpUntil(Pred pred, int maxMs = 2000) {
    for (int waited = 0; waited < maxMs; ++waited) {
      platform::ProcessPendingMessages();
      if (pred()) return true;
      WaitMs(1);
    }
    return pred();
  }

  static void WaitMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

 private:
  static RecordingWindows*& Current() {
    static RecordingWindows* current = nullptr;
    return current;
  }

  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    RecordingWindows* self = Current();
    // Before SetUp or after TearDown no fixture is current, so messages are neither logged nor
    // handled.
    if (!self) return DefWindowProc(hwnd, message, wParam, lParam);
    self->log_.push_back(Recorded{hwnd, message, wParam, lParam});
    auto it = self->handlers_.find(message);
    if (it != self->handlers_.end()) {
      if (std::optional<LRESULT> result = it->second(hwnd, wParam, lParam)) return *result;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  }

  std::vector<Recorded> log_;
  std::map<UINT, Handler> handlers_;
  std::vector<HWND> created_;
};

}  // namespace vexa_test
