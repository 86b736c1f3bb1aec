#pragma once
// The line commands: the group "Črta" of the drawing commands. Six ways to
// draw a straight line; each repeats, and while the document's polyline
// setting is on successive lines join into one block (the chain lives in
// the window so that it survives from one line command to the next).

#include "commands/object_constructor.h"
#include "model/angle.h"
#include "model/vpt.h"

class DLine;
class ListObjId;

constexpr uint32_t CM_LINE_2PTS = 661;
constexpr uint32_t CM_LINE_ANGLEN_ARC = 662;
constexpr uint32_t CM_LINE_PERPEND = 663;
constexpr uint32_t CM_LINE_PT_ARC = 664;
constexpr uint32_t CM_LINE_PT_ANGLEN = 665;
constexpr uint32_t CM_LINE_ARC_ARC = 666;

// The base of the line commands: the line under construction, the chain.
class DOCLine : public DObjectConstructor {
 public:
  explicit DOCLine(CommandOrigin& stencil, CEventHandler* before = nullptr);
  // Lifts the pen and forgets the chain, then quits.
  bool Quit() override;
  // Joins the chain, makes a construction aid when that setting is on,
  // draws and commits the line.
  bool Finish() override;
  // The next round gets a new line; after Space closed a polyline the
  // chain is over.
  int Restart() override;
  // Two finite end points more than 1e-6 apart.
  bool IsValid() override;

  DLine* Line() const { return line; }

 protected:
  // Whether a report's lParam names this command.
  bool Mine(LPARAM owner) const;
  // The object's distance from a point is below the pick radius.
  bool WithinPick(const DObject* object, const VPt& point) const;
  // The rows "Kot : " and "Dolžina : " over direction and length.
  void AskAngleAndLength(Angle* direction, double* length);
  LRESULT UmPenUp(WPARAM, LPARAM);
  // Handlers of the reports of this command's own inputs (lParam names
  // it; any other is declined): the next step, back, the preview follows.
  LRESULT NextOnReport(WPARAM, LPARAM owner);
  LRESULT BackOnReport(WPARAM, LPARAM owner);
  LRESULT PreviewOnReport(WPARAM, LPARAM owner);
  // UM_PARAMS_CLOSED of this command's pop-up: OK goes on, cancel back.
  LRESULT ParamsClosed(WPARAM ok, LPARAM opener);

  DLine* line = nullptr;
  bool closing = false;

  DECLARE_RESPONSE_TABLE(DOCLine);
};

// Through two points.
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
  // Space: the chain closes to the start of its first line.
  void ClosePolyline();
  LRESULT UmPsCancelled(WPARAM, LPARAM);
  LRESULT UmPsMoved(WPARAM, LPARAM);
  LRESULT UmPsGetRefPoint(WPARAM, LPARAM);
  void EvChar(UINT key, UINT repeat, UINT flags);

  DECLARE_RESPONSE_TABLE(DOCLine2Pts);
};

// From a point with a direction and a length typed in the pop-up.
class DOCLinePtAngLen : public DOCLine {
 public:
  explicit DOCLinePtAngLen(CommandOrigin& stencil, CEventHandler* before = nullptr);
  int StepCount() override { return 2; }
  const StepRecord* StepTable() override;
  void Build() override;

  Angle direction;
  double length = 0;
  VPt start;

 private:
  void AskParams();
  void AskStart();

  DECLARE_RESPONSE_TABLE(DOCLinePtAngLen);
};

// A picked object, then a point: the perpendicular (1111) or the tangent
// through the point (1112) from the point to the object.
class DOCLineObjectPoint : public DOCLine {
 public:
  DOCLineObjectPoint(int32_t methodId, CommandOrigin& stencil, CEventHandler* before);
  int StepCount() override { return 2; }
  const StepRecord* StepTable() override;

  DObject* picked = nullptr;
  VPt pick;
  VPt point;

 protected:
  const int32_t methodId;

 private:
  void AskObject();
  void AskPoint();

  DECLARE_RESPONSE_TABLE(DOCLineObjectPoint);
};

class DOCLinePerpend : public DOCLineObjectPoint {
 public:
  explicit DOCLinePerpend(CommandOrigin& stencil, CEventHandler* before = nullptr);
  // From the foot of the perpendicular on the object to the point.
  void Build() override;
};

class DOCLinePtArc : public DOCLineObjectPoint {
 public:
  explicit DOCLinePtArc(CommandOrigin& stencil, CEventHandler* before = nullptr);
  // From the touching point nearer the pick to the point.
  void Build() override;
};

// A direction and a length typed, then a circle: the tangent in that
// direction (1113); away from circles the preview is a free line.
class DOCLineAngLenArc : public DOCLine {
 public:
  explicit DOCLineAngLenArc(CommandOrigin& stencil, CEventHandler* before = nullptr);
  int StepCount() override { return 2; }
  const StepRecord* StepTable() override;
  void Build() override;
  // A circle within the pick radius, and a line.
  bool IsValid() override;

  DObject* picked = nullptr;
  VPt pick;
  Angle direction;
  double length = 0;

 private:
  void AskParams();
  void AskCircle();
  LRESULT UmOsPicked(WPARAM, LPARAM);

  DECLARE_RESPONSE_TABLE(DOCLineAngLenArc);
};

// Two circles: their common tangent nearest the picks (1114).
class DOCLineArcArc : public DOCLine {
 public:
  explicit DOCLineArcArc(CommandOrigin& stencil, CEventHandler* before = nullptr);
  int StepCount() override { return 2; }
  const StepRecord* StepTable() override;
  void Build() override;
  // A second circle within the pick radius with a common tangent, and a
  // line; a pair without a method quits the command.
  bool IsValid() override;

  DObject* first = nullptr;
  DObject* second = nullptr;
  VPt firstPick;
  VPt secondPick;

 private:
  void AskFirst();
  void AskSecond();
  // The pair's method id, 0 when the table has none.
  int32_t PairMethod() const;
  LRESULT UmOsPicked(WPARAM, LPARAM);
  LRESULT UmOsMoved(WPARAM, LPARAM);

  const ListObjId* seconds_ = nullptr;

  DECLARE_RESPONSE_TABLE(DOCLineArcArc);
};

// The group "Črta", made on first use; it stands in the DODList.
DObjectConstDesc& LineCommandGroup();
