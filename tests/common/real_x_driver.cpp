#include "tests/common/real_x_driver.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace real_x {
namespace {

std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

Display* Dpy(void* display) { return static_cast<Display*>(display); }

// The key symbol of a typed character.
KeySym SymbolOf(char c) {
  switch (c) {
    case '.': return XK_period;
    case ',': return XK_comma;
    case '-': return XK_minus;
    case ' ': return XK_space;
    default: return static_cast<KeySym>(std::tolower(static_cast<unsigned char>(c)));
  }
}

}  // namespace

pid_t SpawnTestOnDisplay(const std::string& display, const std::string& test, const std::filesystem::path& log,
                         const std::vector<std::string>& environment) {
  std::vector<std::string> variables{"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"};
  variables.insert(variables.end(), environment.begin(), environment.end());
  std::vector<std::string> entries;
  for (char** variable = environ; *variable; ++variable) {
    const std::string text = *variable;
    bool replaced = false;
    for (const std::string& own : variables) replaced = replaced || NameOf(own) == NameOf(text);
    if (!replaced) entries.push_back(text);
  }
  entries.insert(entries.end(), variables.begin(), variables.end());
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  std::vector<std::string> arguments{"/proc/self/exe", "--gtest_also_run_disabled_tests", "--gtest_filter=" + test};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = 0;
  if (posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data()) != 0) child = 0;
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

int WaitForChild(pid_t pid, std::chrono::seconds patience) {
  const auto end = std::chrono::steady_clock::now() + patience;
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

bool OnRealDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  return std::getenv("DISPLAY") && platform && std::string(platform) == "xcb";
}

XDriver::XDriver() {
  Display* display = XOpenDisplay(nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  if (display && !XTestQueryExtension(display, &event, &error, &major, &minor)) {
    XCloseDisplay(display);
    display = nullptr;
  }
  display_ = display;
}

XDriver::~XDriver() {
  if (display_) XCloseDisplay(Dpy(display_));
}

void XDriver::MoveTo(int x, int y) {
  if (!display_) return;
  XTestFakeMotionEvent(Dpy(display_), DefaultScreen(Dpy(display_)), x, y, CurrentTime);
  XFlush(Dpy(display_));
}

void XDriver::Press(int button) {
  if (!display_) return;
  XTestFakeButtonEvent(Dpy(display_), static_cast<unsigned>(button), True, CurrentTime);
  XFlush(Dpy(display_));
}

void XDriver::Release(int button) {
  if (!display_) return;
  XTestFakeButtonEvent(Dpy(display_), static_cast<unsigned>(button), False, CurrentTime);
  XFlush(Dpy(display_));
}

void XDriver::Click(int button) {
  Press(button);
  Release(button);
}

void XDriver::KeySymbol(unsigned long symbol, bool down) {
  const KeyCode code = XKeysymToKeycode(Dpy(display_), symbol);
  if (code == 0) return;
  XTestFakeKeyEvent(Dpy(display_), code, down ? True : False, CurrentTime);
}

void XDriver::Key(const std::string& chord) {
  if (!display_) return;
  std::vector<KeySym> symbols;
  size_t start = 0;
  for (;;) {
    const size_t plus = chord.find('+', start + 1);
    std::string name = chord.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    if (name == "ctrl") name = "Control_L";
    if (name == "shift") name = "Shift_L";
    if (name == "alt") name = "Alt_L";
    if (const KeySym symbol = XStringToKeysym(name.c_str()); symbol != NoSymbol) symbols.push_back(symbol);
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  for (KeySym symbol : symbols) KeySymbol(symbol, true);
  for (auto it = symbols.rbegin(); it != symbols.rend(); ++it) KeySymbol(*it, false);
  XFlush(Dpy(display_));
}

void XDriver::Type(const std::string& text) {
  if (!display_) return;
  for (char c : text) {
    const bool shifted = std::isupper(static_cast<unsigned char>(c)) != 0;
    if (shifted) KeySymbol(XK_Shift_L, true);
    KeySymbol(SymbolOf(c), true);
    KeySymbol(SymbolOf(c), false);
    if (shifted) KeySymbol(XK_Shift_L, false);
  }
  XFlush(Dpy(display_));
}

void XDriver::Sync() {
  if (display_) XSync(Dpy(display_), False);
}

}  // namespace real_x
