#pragma once
// TDialog: a dialog of the framework on a template of a module. Execute
// runs it modally and returns the end code; Create makes it modeless.
// Children made with a resource id are bound to the template's controls
// when the dialog is set up; the transfer buffer is moved into the
// controls then and read back when the dialog closes with OK.

#include <string>

#include "platform/owl/control.h"
#include "platform/win/windlg.h"

namespace owl {

class TDialog : public virtual TWindow {
 public:
  // resource: a template name or MAKEINTRESOURCE id; module null means
  // the program's own.
  TDialog(TWindow* parent, LPCSTR resource, HINSTANCE module = nullptr);
  TDialog(TWindow* parent, int resourceId, HINSTANCE module = nullptr)
      : TDialog(parent, MAKEINTRESOURCE(resourceId), module) {}

  bool Create() override;
  virtual int Execute();
  bool IsModal() const { return modal_; }

  // Closes with the transfer buffer read back when the dialog agrees.
  void CloseWindow(int retVal = IDCANCEL) override;
  // A modal dialog ends with retVal; a modeless one is destroyed.
  void Destroy(int retVal = IDCANCEL) override;

  void SetTransferBuffer(void* buffer) { transferBuffer_ = buffer; }
  void* GetTransferBuffer() const { return transferBuffer_; }
  // Moves the buffer into the controls (tdSetData) or out of them
  // (tdGetData), in the order the children were made.
  virtual void TransferData(TTransferDirection direction);

  // The control of the template with the id.
  HWND GetItemHandle(int id) const { return GetDlgItem(GetHandle(), id); }
  LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

 protected:
  // Binds the resource-id children, creates the others, then transfers
  // the buffer into the controls.
  void SetupWindow() override;
  virtual bool EvInitDialog(HWND focus);
  void CmOk();
  void CmCancel();
  void EvClose();

 private:
  static LRESULT DispatchInitDialog(TEventHandler& handler, WPARAM wParam, LPARAM lParam);
  static INT_PTR DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static TDialog*& Creating();

  std::string name_;  // the template's name, or empty for an id
  LPCSTR resource_;
  HINSTANCE module_;
  bool modal_ = false;
  void* transferBuffer_ = nullptr;

  DECLARE_RESPONSE_TABLE(TDialog);
};

}  // namespace owl
