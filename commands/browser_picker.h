#pragma once
// EventHan: the object browser's one-shot pick, an object server over the
// classes the browser lists. The object clicked goes to the browser's
// window with UM_OS_PICKED; every other report goes up the handler tree.

#include "commands/object_server.h"

class EventHan : public OSList {
 public:
  EventHan(ConstructingWindow* window, const ListObjId& classes, HWND browser);
  ~EventHan() override;

  LRESULT SendToOwner(UINT msg, WPARAM wParam, LPARAM lParam) override;

  DObject* picked = nullptr;
  VPt point;

 private:
  HWND browser_;
};

// Installs the browser's picker (shell's ObjectPicker) and removes it.
void InstallObjectPicker();
void RemoveObjectPicker();
