#pragma once
// The ellipse commands: the group "Elipsa". Ellipses and elliptic arcs from
// the centre, the end of one semi-axis and a point that fixes the other,
// or from typed semi-axes and inclination and a centre. While the
// document's arc setting is on they ask for the ends of an arc; Space
// while the second end is asked reverses it. Every ellipse command
// repeats; a semi-axis below 1e-6 is never finished.

#include "commands/object_constructor.h"
#include "model/vpt.h"

class DEllipse;

constexpr uint32_t CM_ELLIPSE_3PTS = 685;
constexpr uint32_t CM_ELLIPSE_EDIT = 686;

class DOCEllipse : public DObjectConstructor {
 public:
  static constexpr int32_t ArcStepValue = 100;
  static constexpr double MinSemiAxis = 1e-6;

  explicit DOCEllipse(CommandOrigin& stencil, CEventHandler* before = nullptr);
  ~DOCEllipse() override;
  // The next ellipse: the finished one's size and inclination, whole.
  int Restart() override;
  // Finite, with both semi-axes at least 1e-6 in absolute value.
  bool IsValid() override;

  DEllipse* Ellipse() const { return ellipse; }
  bool HasBothAxes() const;

  VPt arcStart;       // A
  VPt arcEnd;         // B
  VPt shownStart;     // A' and B', the build's copies
  VPt shownEnd;
  bool arcPhase = false;  // false: the arc step asks for A, true: for B
  bool reversed = false;

 protected:
  // With arcs on, a point for A or B; otherwise the whole ellipse is
  // finished, or, with a semi-axis missing, the command steps back.
  void ArcStep();
  bool ArcsOn() const;
  // The arc angles once the arc step runs for B; otherwise whole.
  void SetArcAngles(int lastInputStep);
  // The accept rule around the arc step (at index arcStep).
  void Accepted(int arcStep);
  LRESULT BackOnReport(WPARAM, LPARAM owner);

  DEllipse* ellipse = nullptr;

 private:
  void EvKeyDown(UINT key, UINT repeat, UINT flags);

  DECLARE_RESPONSE_TABLE(DOCEllipse);
};

// The centre, the end of the first semi-axis, a point at the distance of
// the second from it; with arcs, then A and B.
class DOCEllipse3Pts : public DOCEllipse {
 public:
  explicit DOCEllipse3Pts(CommandOrigin& stencil, CEventHandler* before = nullptr);
  int StepCount() override { return 4; }
  const StepRecord* StepTable() override;
  void Build() override;
  // The axes while they are given, the rays to the arc's ends during the
  // arc step, and the ellipse once both axes are asked for.
  void TogglePreview() override;

  VPt centre;
  VPt axisPoint;
  VPt second;

 private:
  void AskCentre();
  void AskAxis();
  void AskSecond();
  LRESULT UmPsAccepted(WPARAM, LPARAM owner);
  LRESULT UmPsMoved(WPARAM, LPARAM owner);
  LRESULT UmPsGetRefPoint(WPARAM, LPARAM target);

  // What the build saw, so that erasing draws what was drawn.
  VPt shownCentre_, shownAxis_;
  int shownStep_ = 0;
  bool shownArcPhase_ = false;

  DECLARE_RESPONSE_TABLE(DOCEllipse3Pts);
};

// Semi-axes and inclination typed, then the centre; with arcs, A and B.
class DOCEllipseEdit : public DOCEllipse {
 public:
  explicit DOCEllipseEdit(CommandOrigin& stencil, CEventHandler* before = nullptr);
  int StepCount() override { return 3; }
  const StepRecord* StepTable() override;
  void Build() override;

  VPt centre;

 private:
  void AskParams();
  void AskCentre();
  LRESULT ParamsClosed(WPARAM ok, LPARAM opener);
  LRESULT UmPsAccepted(WPARAM, LPARAM owner);
  LRESULT UmPsMoved(WPARAM, LPARAM owner);

  DECLARE_RESPONSE_TABLE(DOCEllipseEdit);
};

// The group "Elipsa", made on first use; it stands in the DODList.
DObjectConstDesc& EllipseCommandGroup();
