/*
 * Reports from the point servers drive the linear dimension commands. Each accepted point
 * (UM_PS_ACCEPTED) advances state_, each move (UM_PS_MOVED) redraws the preview, and Build lays
 * the dimension out from refPoint, second and position. FirstPoints handles the first two points
 * for both the single command and the series. After the position, the single command places its
 * dimension and finishes. A series places it, keeps it as previous_ and starts a new one whose
 * layout BuildLink derives from the one before; the chain and the baseline series differ only in
 * the directions they take from the first placed dimension and in the routine that lays out their
 * links.
 */
#include "commands/linear_dimension_commands.h"

#include "annotation/dimension/d_dimension.h"
#include "commands/dimension_layout.h"
#include "commands/point_server.h"
#include "model/angle.h"
#include "shell/program_messages.h"
#include "shell/vexa_view.h"

// DOCLinearDimension

DEFINE_RESPONSE_TABLE1(DOCLinearDimension, DOCDimensionBase)
  EV_MESSAGE(UM_PS_MOVED, PointMoved),
  EV_WM_CHAR,
END_RESPONSE_TABLE;

DOCLinearDimension::DOCLinearDimension(CommandOrigin& stencil, CEventHandler* before)
    : DOCDimensionBase(stencil, before) {
  // The first point goes straight into the dimension's reference point.
  if (Dimension()) RequestPoint(&Dimension()->refPoint);
}

void DOCLinearDimension::Build() {
  DDimension* dimension = Dimension();
  // In state 0 only refPoint is being sought, so there is nothing to lay out yet.
  if (!dimension || state_ < 1) return;
  // BuildLink answers false for DOCDimension2Pts and for a series' first dimension, so those get
  // the ordinary two-point layout.
  if (!BuildLink()) {
    // While the second point is sought the dimension lies on the points.
    if (state_ == 1) position = dimension->refPoint;
    LayoutLinear(*dimension, second, position, orientation_, SlideHeld(), *Defaults());
  }
  // Set after either layout, so the link layout of a series is previewed too.
  previewDrawable = true;
}

bool DOCLinearDimension::FirstPoints() {
  if (state_ == 0) {
    state_ = 1;
    RequestPoint(&second);
    return true;
  }
  if (state_ == 1) {
    state_ = 2;
    // The first layout lies on the two points, also when the second came
    // without a move (typed, or the last point).
    if (DDimension* dimension = Dimension()) position = dimension->refPoint;
    // The position is set before the preview, so the first image of state 2 lies on the two
    // points.
    UpdatePreview();
    // The position is where the user points, whatever snaps the points had.
    PointServerStencil::ResetDefault();
    RequestPoint(&position);
    return true;
  }
  return false;
}

LRESULT DOCLinearDimension::PointMoved(WPARAM, LPARAM owner) {
  // A report from another command's server is declined, so it travels on to the next handler.
  if (!Mine(owner)) return Decline(), 0;
  if (state_ >= 1) UpdatePreview();
  return 1;
}

void DOCLinearDimension::EvChar(UINT key, UINT, UINT) {
  // The series keep the orientation of their first dimension.
  if (state_ >= 3 || !CycleOrientation(key)) {
    // Keys that are not orientation keys, and every key once a series is past its first dimension,
    // go on to the next handler.
    Decline();
    return;
  }
  // Before the first point there is no preview, only the changed orientation.
  if (state_ >= 1) UpdatePreview();
}

// DOCDimension2Pts

DEFINE_RESPONSE_TABLE1(DOCDimension2Pts, DOCLinearDimension)
  EV_MESSAGE(UM_PS_ACCEPTED, PointReady),
END_RESPONSE_TABLE;

DOCDimension2Pts::DOCDimension2Pts(CommandOrigin& stencil, CEventHandler* before)
    : DOCLinearDimension(stencil, before) {}

LRESULT DOCDimension2Pts::PointReady(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  if (FirstPoints()) return 1;
  DDimension* placed = BuildAndPlace(&position);
  // With nothing placed, state_ stays at 2.
  if (!placed) return 1;
  LastConstructedObject = placed;
  Finish();
  return 1;
}

// DOCDimensionSeries

DEFINE_RESPONSE_TABLE1(DOCDimensionSeries, DOCLinearDimension)
  EV_MESSAGE(UM_PS_ACCEPTED, PointReady),
END_RESPONSE_TABLE;

DOCDimensionSeries::DOCDimensionSeries(CommandOrigin& stencil, CEventHandler* before)
    : DOCLinearDimension(stencil, before) {}

LRESULT DOCDimensionSeries::PointReady(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  if (FirstPoints()) return 1;
  // The first dimension of a series is placed at position; each later one at next, the point
  // BuildLink lays out against.
  DDimension* placed = BuildAndPlace(previous_ ? &next : &position);
  if (!placed) return 1;
  // state_ goes from 2 to 3 on the first placed dimension, so TakeDirections runs only for it; the
  // second goes from 3 to 4 and keeps those directions.
  ++state_;
  if (state_ == 3) TakeDirections(*placed);
  previous_ = placed;
  // Without a new dimension there is nothing left to build on, so the series ends.
  if (!NewDimension()) {
    Quit();
    return 1;
  }
  // Every dimension after the first of a series starts with no first extension line.
  Dimension()->extLineLength1 = 0.0;
  RequestPoint(&next);
  UpdatePreview();
  return 1;
}

// DOCDimensionChain

void DOCDimensionChain::TakeDirections(const DDimension& first) {
  // Fixed by the first dimension's two ends, in degrees; every link is laid along this same line.
  chainDirection_ = Angle::OfDirection(first.end2, first.end1).Degrees();
}

bool DOCDimensionChain::BuildLink() {
  // Before the first placement the ordinary layout is used.
  if (!previous_) return false;
  LayoutChainLink(*Dimension(), *previous_, chainDirection_, next, orientation_, SlideHeld(), *Defaults());
  return true;
}

// DOCDimensionReference

void DOCDimensionReference::TakeDirections(const DDimension& first) {
  // end1 read as a vector gives the offset direction, and the line through the ends gives the
  // measuring direction; both stay fixed for the whole series.
  offsetDirection_ = Angle::OfVector(first.end1).Degrees();
  measuringDirection_ = Angle::OfDirection(first.end2, first.end1).Degrees();
}

bool DOCDimensionReference::BuildLink() {
  if (!previous_) return false;
  LayoutBaselineLink(*Dimension(), *previous_, offsetDirection_, measuringDirection_, next, orientation_,
                     SlideHeld(), *Defaults());
  return true;
}
