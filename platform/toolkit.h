#pragma once
// The toolkit underneath the platform layer: created once by main (or by the
// test main) before any window, font or clipboard call.

#include "platform/win/windef.h"

struct MSG;

namespace platform {

// Creates the toolkit's application object. argc/argv must outlive it.
void InitToolkit(int& argc, char** argv);

// Handles pending toolkit events without waiting.
void ProcessToolkitEvents();

// Handles toolkit events, posted messages and pending WM_PAINTs until none
// is left (bounded, so a window that keeps posting cannot hang the caller).
void ProcessPendingMessages();

// Called when the message queue has run empty, with a count that starts at
// 0 after each message; returns true while it wants to be called again.
using IdleHandler = bool (*)(void* context, long idleCount);

// Runs the message loop until PostQuitMessage and returns its exit code;
// the idle handler may be null. A quit posted earlier ends it at once.
int RunMessageLoop(IdleHandler idle, void* context);

// A modal loop inside the running one: messages keep flowing until
// EndModalLoop ends the innermost loop with its result. PostQuitMessage ends
// every loop; the modal loop then returns -1.
int RunModalLoop();
void EndModalLoop(int result);

// Offered each queued keyboard and mouse message before it is dispatched,
// once GetKeyState answers for it; returns true when it handled the message,
// which then goes no further. A handled key-down takes the characters it
// typed with it. One filter at a time; a null filter removes it.
using MessageFilter = bool (*)(void* context, MSG* msg);
void SetMessageFilter(MessageFilter filter, void* context);

// Destroys the application object.
void ShutdownToolkit();

// Handles toolkit events until the top-level window is on the screen: the
// window system has mapped and exposed it and the toolkit has painted it.
// False when that does not happen within timeoutMs (or the window has no
// toolkit window). For measuring start-up.
bool WaitUntilOnScreen(HWND hwnd, int timeoutMs);

// Called once when the connection to the display breaks (the desktop ended
// or crashed), on the program's main thread, just before the process ends
// (with status 1, without the destructors of exit): the last moment to save
// what would otherwise be lost. No window can be shown any more. A null
// handler removes it.
using DisplayLostHandler = void (*)();
void SetDisplayLostHandler(DisplayLostHandler handler);

}  // namespace platform

namespace platform {

// Shows a message box for an error that ends the program before its main
// window exists. The text is CP1250.
void ShowFatalMessage(const char* text);

}  // namespace platform
