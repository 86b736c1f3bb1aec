#pragma once
// The two-object modifiers of palette 2: join, trim, fillet, chamfer,
// interrupt, dynamic extension and split, with their stencils.

#include "commands/corner_commands.h"
#include "commands/cut_commands.h"
#include "commands/join_commands.h"
