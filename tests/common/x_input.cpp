/*
 * Sends synthetic pointer and keyboard events to an X server through the XTEST extension, so tests
 * drive windows as a user would. The constructor keeps the connection only when the server offers
 * XTEST, and each sending call returns early without one. Calls end with Sync, so the server has
 * taken the events on return; chords and typed text become key symbols, then key codes of the
 * server's keyboard map.
 */
#include "tests/common/x_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cctype>
#include <vector>

namespace {

// The key symbol of a typed character.
KeySym SymbolOf(char c) {
  switch (c) {
    case '.': return XK_period;
    case ',': return XK_comma;
    case '-': return XK_minus;
    case ' ': return XK_space;
    // Letters and digits are their own key symbols in X's Latin-1 range; an uppercase letter is
    // lowered here and Type holds Shift for it.
    default: return static_cast<KeySym>(std::tolower(static_cast<unsigned char>(c)));
  }
}

// The key symbol of a name in a chord.
KeySym SymbolNamed(std::string name) {
  if (name == "ctrl") name = "Control_L";
  if (name == "shift") name = "Shift_L";
  if (name == "alt") name = "Alt_L";
  // Other names are X key symbol names such as Return or F5; an unknown one gives NoSymbol.
  return XStringToKeysym(name.c_str());
}

}  // namespace

XInput::XInput(const char* display) : display_(XOpenDisplay(display)) {
  int event = 0, error = 0, major = 0, minor = 0;
  if (display_ && !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    XCloseDisplay(display_);
    display_ = nullptr;
  }
}

XInput::~XInput() {
  if (display_) XCloseDisplay(display_);
}

void XInput::MoveTo(int x, int y) {
  if (!display_) return;
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  Sync();
}

void XInput::Press(int button) {
  if (!display_) return;
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
  Sync();
}

void XInput::Release(int button) {
  if (!display_) return;
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
  Sync();
}

void XInput::Click(int button) {
  Press(button);
  Release(button);
}

void XInput::ClickAt(int x, int y, int button) {
  MoveTo(x, y);
  Click(button);
}

void XInput::Key(const std::string& chord) {
  if (!display_) return;
  std::vector<KeySym> symbols;
  for (size_t start = 0;;) {
    const size_t plus = chord.find('+', start);
    // Parts naming no key are dropped, so ctrl+bogus presses only Control_L.
    if (const KeySym symbol = SymbolNamed(chord.substr(start, plus - start)); symbol != NoSymbol)
      symbols.push_back(symbol);
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  // Pressed in order and released in reverse, so modifiers stay down around the final key.
  for (KeySym symbol : symbols) KeySymbol(symbol, true);
  for (auto it = symbols.rbegin(); it != symbols.rend(); ++it) KeySymbol(*it, false);
  Sync();
}

void XInput::Type(const std::string& text) {
  if (!display_) return;
  for (char c : text) {
    const bool shifted = std::isupper(static_cast<unsigned char>(c)) != 0;
    if (shifted) KeySymbol(XK_Shift_L, true);
    KeySymbol(SymbolOf(c), true);
    KeySymbol(SymbolOf(c), false);
    if (shifted) KeySymbol(XK_Shift_L, false);
  }
  Sync();
}

void XInput::KeySymbol(unsigned long symbol, bool down) {
  const KeyCode code = XKeysymToKeycode(display_, symbol);
  // Code 0 means no key of the server's map yields the symbol, and the event is skipped.
  if (code != 0) XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
}

// The server has taken the events sent so far.
void XInput::Sync() { XSync(display_, False); }
