#pragma once
// The program's private window messages. Their numbers are fixed: every
// window, command, input server, pop-up and form that sends or handles one
// uses the number given here. Unless said otherwise a parameter not named
// is 0 and the result is not used.
//
// Delivery: "sent" is SendMessage, "posted" is PostMessage, "direct" calls
// the window procedure, "to owner" is an event handler's SendToOwner, which
// always ends posted to the window at the root of the handler tree.
// A posted message that carries an object or a window must be checked when
// it arrives (the object may be gone by then): a handler compares it with
// what it knows, or looks it up, before using it.

#include "model/properties/property_messages.h"
#include "platform/win/winuser.h"

// Defaults and the drawing's values.
// wParam: 0 or 1 text, 2 dimension, 3 hatch; lParam: pointer to a pointer
// that receives the document's Info record. Result 1; 0 for another kind,
// nothing stored. Sent to the drawing window.
constexpr UINT UM_GETDEFAULTS = 1054;
// UM_GETPALETTE (1374) and the property-list messages (1124 to 1128,
// 1133) are the property window's, in model/properties/property_messages.h.
// Result: the application's property-box font. Sent to the main window.
constexpr UINT UM_GETPROPFONT = 1375;
// wParam: property id. Result: pointer to the document's default value, or 0.
constexpr UINT UM_GETDEFAULTVALUE = 1376;
// Result: the application's printer object. Sent to the main window.
constexpr UINT UM_GETPRINTER = 1500;

// Pop-ups closing; wParam 1 OK, 0 cancelled; posted to their parent.
constexpr UINT UM_PARAMS_CLOSED = 1129;         // a command's parameter pop-up
constexpr UINT UM_GRIDPARAMS_CLOSED = 1787;     // the grid settings
constexpr UINT UM_PROPPOPUP_CLOSED = 2295;      // the object properties of command 635
// The default properties of command 753; also posted with wParam 1 by the
// page navigator before it changes page, while that pop-up may still be
// open: the view frees the pop-up's rows only once its frame is gone.
constexpr UINT UM_DEFAULTSPOPUP_CLOSED = 2296;
constexpr UINT UM_SYMBOLNAME_CLOSED = 3525;     // the symbol name of command 632
// lParam: the chosen groups (an array of the chooser's caller). Posted.
constexpr UINT UM_GROUPS_CHOSEN = 1214;
// lParam: the chosen object classes. Posted.
constexpr UINT UM_ELEMENTS_CHOSEN = 2297;

// End of a command, sent (never posted) to its window with lParam = the
// command while it is still registered. The finish messages answer 1.
constexpr UINT UM_CONSTRUCT_FINISHED = 1145;   // drawing-command list
constexpr UINT UM_CONSTRUCT_CANCELLED = 1146;  // drawing-command list
constexpr UINT UM_COMMAND_CANCELLED = 1475;    // palette lists
constexpr UINT UM_COMMAND_FINISHED = 1476;     // palette lists

// wParam: the finished object or 0; lParam: the command. Result 1. Sent to
// the command's window; the view posts it on to the object browser.
constexpr UINT UM_OBJECT_COMMITTED = 1147;
constexpr UINT UM_PEN_UP = 1148;        // ends a line chain (command 626); sent
constexpr UINT UM_SNAP_REFRESH = 1149;  // snapping settings changed; sent
constexpr UINT UM_DLB_RELAYOUT = 1154;  // a DLBFrame after its set-up; posted to itself
// The object browser drops the nodes of destroyed objects; posted to itself.
constexpr UINT UM_BROWSER_DROP_NODES = 1156;

// Input servers report to their owner; lParam: the asking CEHOwner.
constexpr UINT UM_OS_PICKED = 1165;
constexpr UINT UM_OS_CANCELLED = 1166;
constexpr UINT UM_OS_MOVED = 1167;
constexpr UINT UM_PS_ACCEPTED = 1175;
constexpr UINT UM_PS_CANCELLED = 1176;
constexpr UINT UM_PS_MOVED = 1177;
// lParam: pointer to a VPt to fill. Result: non-zero when a reference
// point was supplied. Sent by the construction window to itself.
constexpr UINT UM_PS_GETREFPOINT = 1178;
// lParam: pointer to the current point (VPt), 0 clears the status-bar field.
constexpr UINT UM_SHOWCOORDS = 1179;

// lParam: the CEHOwner whose list holds a closed handler; posted.
// Result: 1 when that owner was found in the window's tree, else 0.
constexpr UINT UM_HANDLER_DONE = 1224;

// wParam: the drawing's auto-open mode in the low 4 bits, 0x10 added on the
// second pass; lParam: the view. Posted to the main window.
constexpr UINT UM_AUTOOPEN_PAGE = 3526;

// Rubber-band previews of the running command and servers.
constexpr UINT UM_FEEDBACK_REDRAW = 5757;  // the drawing window after painting; sent
constexpr UINT UM_FEEDBACK_RESET = 5758;
constexpr UINT UM_FEEDBACK_ERASE = 5759;   // before the visible area changes; sent
// wParam: non-zero next step, 0 step back.
constexpr UINT UM_CIRCLE_STEP = 6315;

// lParam: the CommandGroup whose stencil was chosen in a flyout. Result 1.
// Posted to the palette that opened the flyout.
constexpr UINT UM_STENCIL_CHOSEN = 10949;
