/*
 * Builds the drawing views' tool bar gadgets from a fixed table on the first request and frees
 * them at program end. Every caller gets the same list, because the static pointer is only set
 * once until the release call resets it.
 */
#include "shell/view_tool_bar.h"

#include "platform/owl/gadgets/gadget.h"

namespace {

// Null before the first build and after release; a call to ViewToolBarGadgets in either state
// builds a new list.
OwnedGadgets* viewGadgets = nullptr;

// A button's glyph is the bitmap of its command; 0 stands for a separator.
struct ToolBarEntry {
  int command;
  owl::TButtonGadget::TType type;
};

constexpr auto kCommand = owl::TButtonGadget::Command;
constexpr auto kToggle = owl::TButtonGadget::NonExclusive;

// Left-to-right order of the bar. Each 0 entry becomes a separator, and the toggle entries become
// non-exclusive buttons that stay down independently of each other.
constexpr ToolBarEntry kEntries[] = {
    {402, kCommand}, {401, kCommand}, {403, kCommand}, {404, kCommand}, {405, kCommand}, {0, kCommand},
    {600, kCommand}, {0, kCommand},   {629, kToggle},  {601, kToggle},  {602, kToggle},  {610, kToggle},
    {0, kCommand},   {607, kToggle},  {755, kCommand}, {0, kCommand},   {752, kCommand}, {751, kCommand},
    {759, kCommand}, {0, kCommand},   {609, kToggle},  {606, kToggle},  {630, kToggle},  {631, kToggle},
    {0, kCommand},   {103, kCommand}, {0, kCommand},   {106, kCommand},
};

}  // namespace

Vexa::List<GadgetItem>& ViewToolBarGadgets(HINSTANCE module) {
  if (!viewGadgets) {
    viewGadgets = new OwnedGadgets;
    // Disabled and up: the enablers of the active view drive them.
    for (const ToolBarEntry& entry : kEntries) {
      if (entry.command == 0) {
        viewGadgets->Add(new owl::TSeparatorGadget());
      } else {
        // The command number serves both as the bitmap resource id in module and as the command id
        // the button sends.
        viewGadgets->Add(new owl::TButtonGadget(module, static_cast<UINT>(entry.command), entry.command, entry.type, false));
      }
    }
  }
  return viewGadgets->Items();
}

void ReleaseViewToolBarGadgets() {
  delete viewGadgets;
  // Resetting the pointer keeps a later ViewToolBarGadgets call from handing out the freed list.
  viewGadgets = nullptr;
}
