#pragma once
// The object browser's pick: the user clicks an object in a drawing window
// and the browser finds it in its tree. The pick is an object server of
// commands/, which installs the picker at start-up (shell/ and the forms
// do not know the servers); without one nothing is picked.

#include "platform/win/windef.h"

class ListObjId;
class VexaView;

class ObjectPicker {
 public:
  virtual ~ObjectPicker() = default;
  // Starts a one-shot pick in the view among the objects of exactly the
  // classes given. The picked object is sent to `notify` as UM_OS_PICKED
  // (wParam 0, lParam the object) while it is live; Esc ends the pick
  // without a report. A pick started while another runs replaces it.
  virtual void Pick(VexaView& view, const ListObjId& classes, HWND notify) = 0;
};

void SetObjectPicker(ObjectPicker* picker);
ObjectPicker* GetObjectPicker();
