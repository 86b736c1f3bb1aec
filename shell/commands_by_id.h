#pragma once
// Menu and keyboard commands reach the drawing view by id. The view first
// looks for a stencil with the id in the application's lists; only when no
// stencil has it does the id go on to the view's own command handling.
// Starting by id and greying a menu item or a button take the same
// decision, so a key cannot start what the menu shows greyed.

#include <cstdint>

namespace owl {
class TCommandEnabler;
class TWindow;
}  // namespace owl

class MCommandGroupList;

// The view asking.
struct CommandContext {
  owl::TWindow* view = nullptr;
  // The drawing is protected and not unlocked in this run: drawing and
  // editing commands are greyed.
  bool lockedForViewing = false;
};

enum class StencilDecision { NoStencil, Enabled, Disabled };

// Whether the command with the id may start now: greyed in a drawing locked
// for viewing when it draws or edits, greyed while a command of another
// group runs whose mask3 shares a kind with it, else the stencil decides.
StencilDecision DecideCommand(MCommandGroupList& lists, uint32_t id, const CommandContext& context);

// Answers the enabler when a stencil has its id; false otherwise (the
// window's ordinary enabling then answers).
bool EnableCommandById(MCommandGroupList& lists, owl::TCommandEnabler& enabler, const CommandContext& context);

// Starts the first enabled stencil with the id that is not its running
// group's current one, making it current; true when the id was a stencil's
// (started, or greyed and refused). False: the window's own handling.
bool StartCommandById(MCommandGroupList& lists, uint32_t id, const CommandContext& context);

// Whether anything along the command chain from the window (the window,
// its parents, the application and its document manager) has a command
// entry for the id. A menu item or button whose command nobody carries
// out is greyed rather than doing nothing.
bool CommandIsAnswered(owl::TWindow* window, uint32_t id);
