#pragma once
// Command 751 opens a groups window on the view's drawing. The window
// belongs to the forms, which install the opener at start-up (shell/ does
// not know them); without one the command does nothing.

class VexaView;

using GroupWindowOpener = void (*)(VexaView& view);
void SetGroupWindowOpener(GroupWindowOpener opener);
GroupWindowOpener GetGroupWindowOpener();
