#pragma once
// CommandGroupList: the groups of one tool palette and the window in which
// their commands run. MCommandGroupList: the application's lists 0 (file
// commands), 1 (drawing commands, DODList) and 2 (editing commands).
// While commands run, the OR of their stencils' mask3 greys other commands.

#include <initializer_list>
#include <memory>
#include <vector>

#include "shell/command_group.h"

class CEHOwner;
class ListPanel;
class MCommandGroupList;

class CommandGroupList : public Vexa::ListNode<CommandGroupList>, public Vexa::List<CommandGroup> {
 public:
  explicit CommandGroupList(std::initializer_list<CommandGroup*> groups, unsigned char ownership = Vexa::OwnsNodes);
  ~CommandGroupList() override;

  // Quits the conflicting commands, then creates the command of the group's
  // current stencil. Null without a target window or a current stencil, and
  // for a command that was done at once.
  virtual Command* Start(CommandGroup* group);
  // Quits the group's running command; true when there is none.
  virtual bool Stop(CommandGroup* group);
  // Quits every running command whose kind the starting group's mask2 does
  // not let go on; false (at once) when one refuses.
  virtual bool QuitConflicting(CommandGroup* starting);
  virtual UINT FinishMessage() const;
  virtual UINT QuitMessage() const;

  void Append(CommandGroup* group) override;
  bool Contains(const CommandGroup* group) const;

  // The window in which the list's commands run; null for none.
  CEHOwner* Target() const { return target_; }
  void SetTarget(CEHOwner* target) { target_ = target; }
  ListPanel* Panel() const { return panel_; }
  uint32_t RunningMask() const { return runningMask_; }
  MCommandGroupList* Owner() const { return owner_; }

  // The OR of mask3 of the running commands' stencils; then the owner's
  // combined mask, and the panels re-enable their buttons.
  void RecomputeRunningMask();
  // Quits every running command of the list (for shut-down).
  void QuitAll();

 private:
  friend class ListPanel;
  friend class MCommandGroupList;

  ListPanel* panel_ = nullptr;
  CEHOwner* target_ = nullptr;
  uint32_t runningMask_ = 0;
  MCommandGroupList* owner_ = nullptr;
};

// The palette that shows a list, as the list sees it. Whichever of the two
// goes first clears the other's pointer.
class ListPanel {
 public:
  explicit ListPanel(CommandGroupList& list);
  virtual ~ListPanel();
  ListPanel(const ListPanel&) = delete;
  ListPanel& operator=(const ListPanel&) = delete;

  // The running masks changed: every button asks whether it is enabled.
  virtual void ReenableButtons() = 0;

  CommandGroupList* List() const { return list_; }

 private:
  friend class CommandGroupList;
  CommandGroupList* list_;
};

// The construction window's line chaining, which quitting drawing commands
// must leave as it was.
class LineChainOwner {
 public:
  virtual ~LineChainOwner() = default;
  virtual bool LineChaining() const = 0;
  virtual void SetLineChaining(bool chaining) = 0;
};

// The list of the drawing-command groups. Its groups are statics of the
// command modules: the list does not delete them.
class DODList : public CommandGroupList {
 public:
  DODList() : CommandGroupList({}, Vexa::LinksNodes) {}
  // The program's one list of drawing-command groups.
  static DODList& Instance();
  bool QuitConflicting(CommandGroup* starting) override;
  UINT FinishMessage() const override;
  UINT QuitMessage() const override;
};

// The application's lists. Lists made for it are owned by it; a static list
// (the DODList) is only linked. Shut-down unlinks every list before the
// owned ones are destroyed, so each list has exactly one owner.
class MCommandGroupList : public Vexa::List<CommandGroupList> {
 public:
  MCommandGroupList() : Vexa::List<CommandGroupList>(Vexa::LinksNodes) {}
  ~MCommandGroupList() override;

  // Links a list it does not own.
  void Append(CommandGroupList* list) override;
  // Takes a list over and links it.
  CommandGroupList* Adopt(std::unique_ptr<CommandGroupList> list);

  uint32_t CombinedMask() const { return combinedMask_; }
  void RecomputeCombinedMask();

  // A window going away: its running commands are quit and no list targets
  // it any more.
  void ForgetWindow(CEHOwner* window);
  // Quits every running command of every list (first step of shut-down).
  void QuitAll();

 private:
  uint32_t combinedMask_ = 0;
  std::vector<std::unique_ptr<CommandGroupList>> owned_;
};
