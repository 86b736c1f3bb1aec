#pragma once
// ObjectServer: the input of an existing object for a command. It takes the
// window's mouse, finds the nearest object under the cursor that its filter
// accepts within the pick radius, writes it and the pick point into the
// command and reports with posted messages whose lParam is the owner:
// UM_OS_MOVED on every move, UM_OS_PICKED when an object is clicked,
// UM_OS_CANCELLED on Esc (and the right button with rButtonAbort).
//
// Without an object output the server is a click input: the first click
// is accepted and its point reported. While open the window shows the
// picking cursor.

#include <memory>

#include "model/catalog/list_obj_id.h"
#include "model/objects/check.h"
#include "model/vpt.h"
#include "shell/cevent_handler.h"

class ConstructingWindow;
class DObject;

class ObjectServer : public CEventHandler {
 public:
  // object: where the picked object goes (null for a click input); pick:
  // where the cursor position (drawing units, not snapped) goes on every
  // move and click. The server owns the filter.
  ObjectServer(CEHOwner* owner, ConstructingWindow* window, DObject** object, VPt* pick,
               std::unique_ptr<Check> filter = nullptr, CEventHandler* before = nullptr, bool allowFrozen = false);
  ~ObjectServer() override;

  // Gives the window its cursor back, then closes.
  LRESULT Close() override;
  // Close, then UM_OS_PICKED to the owner.
  virtual void Accept();
  // Close, then UM_OS_CANCELLED to the owner.
  virtual void Cancel();
  // UM_OS_MOVED to the owner; the server stays open.
  virtual void Moved();
  // Whether the object found is taken; a taker writes it into object and
  // the pick into point. The base takes nothing.
  virtual bool IsCandidate(DObject* found, const VPt& pick, DObject** object, VPt* point);

 protected:
  // The nearest object the filter accepts within the pick radius, or null.
  DObject* Nearest(const VPt& point);

  void EvMouseMove(UINT keys, const owl::TPoint& point);
  void EvLButtonDown(UINT keys, const owl::TPoint& point);
  void EvRButtonDown(UINT keys, const owl::TPoint& point);
  void EvChar(UINT key, UINT repeat, UINT flags);
  bool EvSetCursor(HWND window, UINT hitTest, UINT mouseMessage);

  void Report(UINT message);
  void RestoreCursor();

  ConstructingWindow* window_;
  DObject** object_;
  VPt* pick_;
  std::unique_ptr<Check> filter_;
  bool allowFrozen_;
  HCURSOR cursor_ = nullptr;  // the picking cursor, loaded once
  HCURSOR saved_ = nullptr;   // the cursor shown before
  bool cursorShown_ = false;

  DECLARE_RESPONSE_TABLE(ObjectServer);
};

// An object server over the objects whose class offers a method.
class OSMethod : public ObjectServer {
 public:
  OSMethod(CEHOwner* owner, ConstructingWindow* window, DObject** object, VPt* pick, int32_t methodId,
           CEventHandler* before = nullptr, bool allowFrozen = false);
  bool IsCandidate(DObject* found, const VPt& pick, DObject** object, VPt* point) override;
};

// An object server over the objects whose class stands in a class table
// (the intersection table, or the second classes of one row of it).
class OSList : public ObjectServer {
 public:
  OSList(CEHOwner* owner, ConstructingWindow* window, DObject** object, VPt* pick, const ListObjId& classes,
         CEventHandler* before = nullptr, bool allowFrozen = false);
  bool IsCandidate(DObject* found, const VPt& pick, DObject** object, VPt* point) override;
};
