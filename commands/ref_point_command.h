#pragma once
// The reference-point command: the group "Referenčna točka". Each accepted
// point places one reference point, and the command starts again for the
// next; cancelling the point input ends it and leaves nothing behind.

#include <cstdint>

#include "commands/const_win_command.h"
#include "commands/object_constructor.h"

class DRefPoint;

constexpr uint32_t CM_REFPOINT = 650;

class DOCRefPoint : public ConstWinCommand {
 public:
  // A new reference point, not live, in the shown block; the point input
  // writes straight into it.
  explicit DOCRefPoint(CommandOrigin& stencil, CEventHandler* before = nullptr);
  // A command deleted without quitting still takes its point out.
  ~DOCRefPoint() override;

  // Takes the unplaced point out of the block that holds it.
  void Cancel() override;
  // The point is built in its block and Commit tells the block of it.
  bool TellsShapeChanges() const override { return true; }

  DRefPoint* Point() const { return point_; }

 private:
  LRESULT UmPsAccepted(WPARAM, LPARAM owner);
  LRESULT UmPsCancelled(WPARAM, LPARAM owner);
  bool Mine(LPARAM owner) const;
  // The point becomes live, is shown (when the drawing shows it) and is
  // committed; the stencil starts the next command.
  void PointReady();
  void DropPoint();

  DRefPoint* point_ = nullptr;  // owned by its block

  DECLARE_RESPONSE_TABLE(DOCRefPoint);
};

class DOCSRefPoint : public DObjectConstructorStencil {
 public:
  DOCSRefPoint();
  Command* CreateCommand() override;
};

// The group "Referenčna točka", made on first use.
DObjectConstDesc& RefPointCommandGroup();
