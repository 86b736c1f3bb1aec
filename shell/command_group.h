#pragma once
// CommandGroup: alternative stencils of which one is current; the palette
// button shows the current one and Start uses it. A group has at most one
// running command.

#include <initializer_list>

#include "model/list.h"
#include "model/vexa_string.h"
#include "shell/command_stencil.h"

class CommandGroupList;
class GroupButton;

class CommandGroup : public Vexa::ListNode<CommandGroup> {
 public:
  // Appends the stencils; the one with currentId becomes current (none
  // when no id matches).
  CommandGroup(const char* caption, uint32_t currentId, std::initializer_list<CommandStencil*> stencils);
  ~CommandGroup() override;

  // Appends more stencils; the current stencil stays.
  void Add(std::initializer_list<CommandStencil*> stencils);
  // Makes a stencil of this group current and rebuilds the button's glyph.
  void SetCurrentStencil(CommandStencil* stencil);
  // The list's Start and Stop for this group.
  Command* Activate();
  bool Stop();

  virtual bool HasBitmap() const;
  virtual UINT FinishMessage() const;
  virtual UINT QuitMessage() const;

  const Vexa::String& Caption() const { return caption_; }
  CommandGroupList* List() const { return list_; }
  const Vexa::List<CommandStencil>& Stencils() const { return stencils_; }
  CommandStencil* CurrentStencil() const { return current_; }
  Command* RunningCommand() const { return running_; }
  GroupButton* Button() const { return button_; }

 private:
  friend class CommandStencil;
  friend class CommandGroupList;
  friend class GroupButton;

  // The button goes down, the command runs, the list's mask is recomputed.
  void CommandStarted(Command& command);
  // The button goes up and, when it is still this group's running command,
  // the group has none; the mask is recomputed.
  void CommandEnded(Command& command);

  Vexa::String caption_;
  CommandGroupList* list_ = nullptr;
  Vexa::List<CommandStencil> stencils_{Vexa::OwnsNodes};
  GroupButton* button_ = nullptr;
  CommandStencil* current_ = nullptr;
  Command* running_ = nullptr;
};

// A group's palette button as the group sees it. The button and the group
// know each other; whichever goes first clears the other's pointer.
class GroupButton {
 public:
  explicit GroupButton(CommandGroup& group);
  virtual ~GroupButton();
  GroupButton(const GroupButton&) = delete;
  GroupButton& operator=(const GroupButton&) = delete;

  // Down while the group's command runs.
  virtual void ShowDown(bool down) = 0;
  // The group's current stencil changed: the glyph follows it.
  virtual void StencilChanged() = 0;

  CommandGroup* Group() const { return group_; }

 private:
  friend class CommandGroup;
  CommandGroup* group_;
};
