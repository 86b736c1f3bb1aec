#pragma once
// Forms of dialogs/ in a test folder with its own settings file and the
// language module loaded: message boxes are recorded and answered with OK,
// and a form can run a script inside its modal loop.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/simulated_input.h"
#include "platform/toolkit.h"
#include "platform/vcl/form.h"
#include "platform/win/windows.h"
#include "tests/document/document_fixture.h"

namespace dialogs_test {

constexpr UINT kRunScript = WM_USER + 77;

// A form that runs `script` from its modal loop; a script that leaves the
// form open ends it with mrAbort so a failing test cannot hang.
template <class Form>
class Scripted : public Form {
 public:
  using Form::Form;
  std::function<void()> script;

  int RunModal(std::function<void()> steps) {
    script = std::move(steps);
    PostMessage(this->Handle(), kRunScript, 0, 0);
    return this->ShowModal();
  }
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == kRunScript) {
      if (script) script();
      if (this->Modal() && this->ModalResult() == vcl::mrNone) this->SetModalResult(vcl::mrAbort);
      return 0;
    }
    return Form::WndProc(msg, wParam, lParam);
  }
};

// Runs steps from the message loop that is running by then (a modal form's).
class Later {
 public:
  Later() {
    static bool registered = false;
    if (!registered) {
      WNDCLASS wndClass;
      wndClass.lpfnWndProc = &Later::Proc;
      wndClass.lpszClassName = "VexaTestLater";
      RegisterClass(&wndClass);
      registered = true;
    }
    hwnd_ = CreateWindow("VexaTestLater", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  }
  ~Later() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
  void Do(std::function<void()> steps) {
    Steps() = std::move(steps);
    PostMessage(hwnd_, kRunScript, 0, 0);
  }

 private:
  static std::function<void()>& Steps() {
    static std::function<void()> steps;
    return steps;
  }
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kRunScript && Steps()) {
      auto steps = std::move(Steps());
      Steps() = nullptr;
      steps();
      return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  HWND hwnd_ = nullptr;
};

class RecordedBoxes : public platform::MessageBoxResponder {
 public:
  int Answer(HWND, std::string_view text, std::string_view title, UINT) override {
    texts.emplace_back(text);
    titles.emplace_back(title);
    return IDOK;
  }
  std::vector<std::string> texts;
  std::vector<std::string> titles;
};

// Input handled before the script goes on.
inline void Key(HWND hwnd, const char* key, const char* text = "") {
  platform::simulated::KeyPress(hwnd, key, text);
  platform::simulated::KeyRelease(hwnd, key);
  platform::ProcessPendingMessages();
}
inline void Type(HWND hwnd, const std::string& text) {
  for (char c : text) {
    char key[2] = {static_cast<char>(std::toupper(static_cast<unsigned char>(c))), 0};
    char typed[2] = {c, 0};
    const char* name = std::isalnum(static_cast<unsigned char>(c)) ? key : "A";
    platform::simulated::KeyPress(hwnd, name, typed);
    platform::simulated::KeyRelease(hwnd, name);
  }
  platform::ProcessPendingMessages();
}
inline void ClickOn(HWND hwnd) {
  RECT rect;
  GetClientRect(hwnd, &rect);
  POINT at{rect.right / 2, rect.bottom / 2};
  platform::simulated::MousePress(hwnd, at, platform::simulated::Button::Left);
  platform::simulated::MouseRelease(hwnd, at, platform::simulated::Button::Left);
  platform::ProcessPendingMessages();
}

class DialogsTest : public doc_test::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    previous_ = platform::SetMessageBoxResponder(&boxes);
    language = LoadLibrary("vexacad.SLV");
    ASSERT_NE(language, nullptr);
    vcl::Application->ResourceModule = language;
  }
  void TearDown() override {
    vcl::Application->ResourceModule = nullptr;
    platform::ProcessPendingMessages();
    platform::SetMessageBoxResponder(previous_);
    if (language) FreeLibrary(language);
    DocumentTest::TearDown();
  }

  RecordedBoxes boxes;
  HINSTANCE language = nullptr;

 private:
  platform::MessageBoxResponder* previous_ = nullptr;
};

}  // namespace dialogs_test
