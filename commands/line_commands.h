#pragma once
// The line commands: the group "Črta" of the drawing commands. Built so
// far: the line through two points (661).

#include "commands/object_constructor.h"
#include "model/vpt.h"

class DLine;

constexpr uint32_t CM_LINE_2PTS = 661;

// The base of the line commands: the line under construction.
class DOCLine : public DObjectConstructor {
 public:
  explicit DOCLine(CommandOrigin& stencil, CEventHandler* before = nullptr);
  // Two finite end points more than 1e-6 apart.
  bool IsValid() override;
  // The next round gets a new line.
  int Restart() override;

 protected:
  DLine* line = nullptr;
};

class DOCLine2Pts : public DOCLine {
 public:
  explicit DOCLine2Pts(CommandOrigin& stencil, CEventHandler* before = nullptr);
  int StepCount() override { return 2; }
  const StepRecord* StepTable() override;
  void Build() override;

  VPt first;
  VPt second;

 private:
  void AskFirstPoint();
  void AskSecondPoint();
  bool Mine(LPARAM owner) const;
  LRESULT UmPsAccepted(WPARAM, LPARAM);
  LRESULT UmPsCancelled(WPARAM, LPARAM);
  LRESULT UmPsMoved(WPARAM, LPARAM);
  LRESULT UmPsGetRefPoint(WPARAM, LPARAM);

  DECLARE_RESPONSE_TABLE(DOCLine2Pts);
};

class DOCSLine2Pts : public DObjectConstructorStencil {
 public:
  DOCSLine2Pts() : DObjectConstructorStencil(CM_LINE_2PTS, "2 točki") {}
  Command* CreateCommand() override { return new DOCLine2Pts(*this); }
};

// The group "Črta", made on first use; it stands in the DODList.
DObjectConstDesc& LineCommandGroup();
