#pragma once
// TControl: a framework window over a predefined control. It is made by
// its parent's Create like any child, or bound to a control of a dialog's
// template by id; either way the control keeps its own handling. Owner
// drawing messages that reach the parent come back to the control's
// DrawItem, MeasureItem, CompareItem and DeleteItem.

#include "platform/owl/window.h"
#include "platform/win/winctrl.h"

namespace owl {

enum class TTransferDirection { GetData, SetData, SizeData };
constexpr TTransferDirection tdGetData = TTransferDirection::GetData;
constexpr TTransferDirection tdSetData = TTransferDirection::SetData;
constexpr TTransferDirection tdSizeData = TTransferDirection::SizeData;

class TControl : public virtual TWindow {
 public:
  TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h);
  // A control of the parent dialog's template.
  TControl(TWindow* parent, int resourceId);

  bool IsBoundToResource() const { return boundToResource_; }
  // A control bound to the template takes over its parent's control of
  // that id and is set up like one the parent made.
  bool Create() override;

  // Owner drawing. DrawItem calls the ODA... function of the action.
  virtual void DrawItem(DRAWITEMSTRUCT& draw);
  virtual void MeasureItem(MEASUREITEMSTRUCT&) {}
  virtual int CompareItem(COMPAREITEMSTRUCT&) { return 0; }
  virtual void DeleteItem(DELETEITEMSTRUCT&) {}
  virtual void ODADrawEntire(DRAWITEMSTRUCT&) {}
  virtual void ODAFocus(DRAWITEMSTRUCT&) {}
  virtual void ODASelect(DRAWITEMSTRUCT&) {}

  // Transfer buffers: moves the control's data to or from `buffer` and
  // returns its size (the size alone for SizeData). Controls that take
  // part say so with EnableTransfer.
  virtual size_t Transfer(void* buffer, TTransferDirection direction);
  // The alignment of the control's member in a transfer buffer.
  virtual size_t TransferAlignment() const { return 1; }
  void EnableTransfer() { transfer_ = true; }
  void DisableTransfer() { transfer_ = false; }
  bool TransferEnabled() const { return transfer_; }

 protected:
  void EvPaint();

 private:
  bool boundToResource_ = false;
  bool transfer_ = false;

  DECLARE_RESPONSE_TABLE(TControl);
};

}  // namespace owl

// Notifications of a child control by id and code.
#define EV_CHILD_NOTIFY(id, code, method) \
  {WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)), &::owl::dispatch::Void<TThisClass, &TThisClass::method>}
#define EV_BN_CLICKED(id, method) EV_CHILD_NOTIFY(id, BN_CLICKED, method)
#define EV_EN_CHANGE(id, method) EV_CHILD_NOTIFY(id, EN_CHANGE, method)
#define EV_EN_KILLFOCUS(id, method) EV_CHILD_NOTIFY(id, EN_KILLFOCUS, method)
#define EV_LBN_SELCHANGE(id, method) EV_CHILD_NOTIFY(id, LBN_SELCHANGE, method)
#define EV_LBN_DBLCLK(id, method) EV_CHILD_NOTIFY(id, LBN_DBLCLK, method)
#define EV_CBN_SELCHANGE(id, method) EV_CHILD_NOTIFY(id, CBN_SELCHANGE, method)
#define EV_CBN_EDITCHANGE(id, method) EV_CHILD_NOTIFY(id, CBN_EDITCHANGE, method)
