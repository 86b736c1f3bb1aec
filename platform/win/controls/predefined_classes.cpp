/*
 * Registers the window class of each built-in control, routing each through ControlProc for its
 * control type, and then registers the dialog class. Every class except Static gets double-click
 * messages, and Edit gets the I-beam cursor.
 */
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog_manager.h"

namespace platform::controls {

void RegisterPredefinedClasses() {
  struct Predefined {
    const char* name;
    WNDPROC proc;
    UINT style;
    LPCSTR cursor;
  };
  const Predefined classes[] = {
      {"Button", &ControlProc<ButtonControl>, CS_DBLCLKS, IDC_ARROW},
      {"Edit", &ControlProc<EditControl>, CS_DBLCLKS, IDC_IBEAM},
      {"Static", &ControlProc<StaticControl>, 0, IDC_ARROW},
      {"ListBox", &ControlProc<ListBoxControl>, CS_DBLCLKS, IDC_ARROW},
      {"ComboBox", &ControlProc<ComboBoxControl>, CS_DBLCLKS, IDC_ARROW},
      {"ScrollBar", &ControlProc<ScrollBarControl>, CS_DBLCLKS, IDC_ARROW},
  };
  for (const Predefined& predefined : classes) {
    WNDCLASS wndClass;
    wndClass.style = predefined.style;
    wndClass.lpfnWndProc = predefined.proc;
    wndClass.hCursor = LoadCursor(nullptr, predefined.cursor);
    wndClass.lpszClassName = predefined.name;
    RegisterClass(&wndClass);
  }
  dialogs::RegisterDialogClass();
}

}  // namespace platform::controls
