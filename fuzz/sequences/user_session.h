#pragma once
// The program as a user meets it: the application with its main window,
// drawings in child frames, and input that reaches the windows as clicks
// and keys do. Questions the program asks are answered here: message
// boxes (a drawing is never saved on closing), file dialogs (the one file
// the session names), colour dialogs (cancelled), pop-up menus (the item a
// step names), and modal dialogs through the answer a step hands in. Start-up (settings file, language
// module, registries) must have run before a session is made.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/simulated_input.h"
#include "platform/win/windef.h"

class VexaDoc;
class VexaView;
namespace owl {
class TDialog;
class TWindow;
}  // namespace owl

namespace sequences {

class SessionApp;
class SessionResponders;

class UserSession {
 public:
  // folder: where the drawings are saved and opened from.
  explicit UserSession(std::string folder);
  ~UserSession();
  UserSession(const UserSession&) = delete;
  UserSession& operator=(const UserSession&) = delete;

  const std::string& Folder() const { return folder_; }
  // The drawing window activated last and its drawing; null when none.
  VexaView* View() const;
  VexaDoc* Document() const;
  // Every open drawing.
  std::vector<VexaDoc*> Documents() const;

  // A menu command through the main window, as the menus and tool bars
  // send it; routed to the active drawing window.
  void Command(UINT id);
  // A key pressed and released in the window, with a modifier held
  // ("Control", "Shift", "Alt") when given; text is what it types.
  void Key(HWND hwnd, const char* key, const char* text = "", const char* modifier = nullptr);
  // Characters typed one by one.
  void Type(HWND hwnd, const std::string& text);
  void Click(HWND hwnd, POINT at, platform::simulated::Button button = platform::simulated::Button::Left,
             UINT keys = 0);
  void MoveMouse(HWND hwnd, POINT at);
  // The window takes the focus, as a click on it gives it.
  void Focus(HWND hwnd);
  // Lets the program handle what the input left waiting.
  void Settle();

  // A modal dialog (an owl::TDialog run with Execute) that opens while
  // action runs is handed to answer from inside its loop; answer closes it.
  // One that answer leaves open is cancelled, so that nothing waits for a
  // user who never comes.
  using DialogAnswer = std::function<void(owl::TDialog& dialog)>;
  void Answering(const DialogAnswer& answer, const std::function<void()>& action);

  // The file the open and save dialogs choose from now on; empty: they
  // are cancelled.
  void ChooseFile(const std::string& path);
  // The command the next pop-up menu chooses (none when it is not there
  // or greyed); 0: the menu closes without a choice.
  void ChooseFromNextMenu(UINT command);
  // Texts of the message boxes shown since the last call.
  std::vector<std::string> TakeMessages();

  // Closes every drawing without saving; the program is then as started.
  void CloseEverything();

 private:
  std::string folder_;
  std::unique_ptr<SessionResponders> responders_;
  std::unique_ptr<SessionApp> app_;
};

}  // namespace sequences
