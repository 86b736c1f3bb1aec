#pragma once
// The application's lists of palettes 0 and 2. List 0 holds the file
// buttons, whose commands run in the main frame and only issue their menu
// command; list 2 the editing commands, which run in the active drawing
// view. (List 1, the drawing commands, is the DODList.)

#include <memory>

#include "shell/command_group_list.h"

// Command ids of the file and editing buttons made here.
inline constexpr uint32_t CM_NEWFROMTEMPLATE = 511;
inline constexpr uint32_t CM_NEWASKTEMPLATE = 512;
inline constexpr uint32_t CM_PRINTDRAWING = 24337;
inline constexpr uint32_t CM_JOINOBJECTS = 627;
inline constexpr uint32_t CM_SPLITBLOCK = 628;
inline constexpr uint32_t CM_PROPERTIES = 635;

std::unique_ptr<CommandGroupList> MakeFileCommandList();

// The stencils of the selection and two-object modifiers and of the cutter
// export, made by their command modules; the list takes them over. A
// stencil left null is left out.
struct EditingStencils {
  CommandStencil* move = nullptr;       // 612
  CommandStencil* rotate = nullptr;     // 613
  CommandStencil* mirror = nullptr;     // 614
  CommandStencil* scale = nullptr;      // 615
  CommandStencil* erase = nullptr;      // 616
  CommandStencil* join = nullptr;       // 618
  CommandStencil* trim = nullptr;       // 619
  CommandStencil* dynExtend = nullptr;  // 623
  CommandStencil* interrupt = nullptr;  // 622
  CommandStencil* split = nullptr;      // 624
  CommandStencil* chamfer = nullptr;    // 621
  CommandStencil* round = nullptr;      // 620
  CommandStencil* cutter = nullptr;     // 2007
};

// The groups in palette order: moves, erase, the joins and cuts, chamfer
// and fillet, properties, join into a block and split a block (menu only),
// the cutter export (menu only). The first stencil of a group is current.
std::unique_ptr<CommandGroupList> MakeEditingCommandList(const EditingStencils& stencils);
