#pragma once
// The drawing view's menu: the three pop-ups of menu 601 ("&Uredi",
// "Po&gled", "&Nastavitve") in the container group, merged with a pop-up
// "Konstruiranje" in the edit group that lists the drawing commands: a
// group of one stencil as one item, a group of several as a sub-pop-up.

#include "platform/owl/menu.h"

class CommandGroupList;

namespace owl {
class TModule;
}

owl::TMenuDescr BuildViewMenu(const owl::TModule& language, const CommandGroupList* drawingCommands);
