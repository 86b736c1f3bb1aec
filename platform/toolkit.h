#pragma once
// The toolkit underneath the platform layer: created once by main (or by the
// test main) before any window, font or clipboard call.

namespace platform {

// Creates the toolkit's application object. argc/argv must outlive it.
void InitToolkit(int& argc, char** argv);

// Runs the toolkit's event loop until the last window closes or Quit.
int RunToolkit();

// Handles pending toolkit events without waiting.
void ProcessToolkitEvents();

// Destroys the application object.
void ShutdownToolkit();

}  // namespace platform

namespace platform {

// Shows a message box for an error that ends the program before its main
// window exists. The text is CP1250.
void ShowFatalMessage(const char* text);

// Shows the program's main window with a CP1250 title and runs the event
// loop until it is closed. Returns the loop's exit status.
int RunMainWindow(const char* title);

}  // namespace platform
