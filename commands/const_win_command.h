#pragma once
// ConstWinCommand: the base of every command of a construction window. It
// knows that window, inserts new objects into the block the window shows
// and commits finished objects into the window's picture.

#include "shell/command.h"

class ConstructingWindow;
class DBlock;
class DObject;

class ConstWinCommand : public Command {
 public:
  explicit ConstWinCommand(CommandOrigin& stencil, CEventHandler* before = nullptr);

  // Ends with the list's quit message, then Cancel drops what is unfinished.
  bool Quit() override;
  virtual void Cancel() {}

  // The block the window shows: new objects go there. Null without window.
  DBlock* GetBlock() const;
  // With automatic marking the object (or the nested block holding it)
  // becomes the only marked object; then UM_OBJECT_COMMITTED is sent.
  void Commit(DObject* object);

  ConstructingWindow* window = nullptr;
};
