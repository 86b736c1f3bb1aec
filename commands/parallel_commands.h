#pragma once
// The parallel commands: the group "Vzporednica". A copy of a line, circle
// or ellipse that runs parallel to it, at a typed distance on the side of
// the pick, or through a point. The copy is a clone of the picked object
// (1002) that the object's parallel method (1170, 1171) reshapes; where
// the method refuses (a circle that would shrink to nothing, a point at a
// centre) there is no parallel: nothing is shown and the input waits.

#include "commands/object_constructor.h"
#include "model/vpt.h"

constexpr uint32_t CM_PARALLEL_DIST = 706;
constexpr uint32_t CM_PARALLEL_POINT = 707;

// Shared by both commands: the copy of the source and how it is replaced.
class DOCParallel : public DObjectConstructor {
 public:
  explicit DOCParallel(CommandOrigin& stencil, CEventHandler* before = nullptr);
  ~DOCParallel() override;

  DObject* picked = nullptr;  // under the cursor or picked; not owned
  DObject* source = nullptr;  // what the current copy was cloned from

 protected:
  // A new unfinished copy of picked in the shown block, replacing the one
  // there was; false when the object cannot be cloned.
  bool CloneSource();
  // The copy leaves the drawing (its preview erased first).
  void DropCopy();
  // The parallel method's answer for the current copy.
  bool accepted_ = false;
};

// A distance typed, then objects picked: each click commits a parallel.
class DOCParallelDist : public DOCParallel {
 public:
  explicit DOCParallelDist(CommandOrigin& stencil, CEventHandler* before = nullptr);
  int StepCount() override { return 2; }
  const StepRecord* StepTable() override;
  // The next object, the same distance.
  int Restart() override;
  // An object within the pick radius whose method made a finite parallel.
  bool IsValid() override;
  void Build() override;
  // An object within the pick radius of the pick point.
  bool Near() const;

  VPt pick;
  double distance = 0;

 private:
  void AskDistance();
  void AskObject();
  LRESULT ParamsClosed(WPARAM ok, LPARAM opener);
  LRESULT UmOsPicked(WPARAM, LPARAM owner);
  LRESULT UmOsMoved(WPARAM, LPARAM owner);
  LRESULT UmOsCancelled(WPARAM, LPARAM owner);

  DECLARE_RESPONSE_TABLE(DOCParallelDist);
};

// One object picked, then any number of points, each committing a
// parallel through it. No step table: its messages drive it.
class DOCParallelPoint : public DOCParallel {
 public:
  explicit DOCParallelPoint(CommandOrigin& stencil, CEventHandler* before = nullptr);
  void Build() override;

  VPt point;

 private:
  // The parallel through the accepted point goes into the drawing.
  void CommitParallel();
  LRESULT UmOsPicked(WPARAM, LPARAM owner);
  LRESULT UmPsAccepted(WPARAM, LPARAM owner);
  LRESULT UmPsMoved(WPARAM, LPARAM owner);
  LRESULT QuitOnReport(WPARAM, LPARAM owner);

  DECLARE_RESPONSE_TABLE(DOCParallelPoint);
};

// The group "Vzporednica", made on first use; it stands in the DODList.
DObjectConstDesc& ParallelCommandGroup();
