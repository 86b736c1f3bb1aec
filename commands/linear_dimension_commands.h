#pragma once
// The linear dimension commands: two points and a position (690), a chain
// whose links continue one dimension line (695) and a baseline series
// whose dimensions all start at the first point, one offset further out
// each (694). Space switches aligned, horizontal and vertical while the
// first dimension is laid out; Ctrl slides the value along the line.

#include "commands/dimension_command.h"

constexpr uint32_t CM_DIM_2PTS = 690;
constexpr uint32_t CM_DIM_ANGLE = 691;
constexpr uint32_t CM_DIM_OBJECT = 692;
constexpr uint32_t CM_DIM_ARCLEN = 693;
constexpr uint32_t CM_DIM_REFERENCE = 694;
constexpr uint32_t CM_DIM_CHAIN = 695;

// States: 0 first point, 1 second point, 2 position; the series count 3,
// 4, ... for every further point.
class DOCLinearDimension : public DOCDimensionBase {
 public:
  explicit DOCLinearDimension(CommandOrigin& stencil, CEventHandler* before = nullptr);
  void Build() override;

 protected:
  // Steps 0 and 1; true when the point was one of them.
  bool FirstPoints();
  // Lays out a further dimension of a series against the one placed
  // before; false while there is none.
  virtual bool BuildLink() { return false; }
  LRESULT PointMoved(WPARAM, LPARAM owner);
  void EvChar(UINT key, UINT repeat, UINT flags);

  DECLARE_RESPONSE_TABLE(DOCLinearDimension);
};

class DOCDimension2Pts : public DOCLinearDimension {
 public:
  explicit DOCDimension2Pts(CommandOrigin& stencil, CEventHandler* before = nullptr);

 private:
  LRESULT PointReady(WPARAM, LPARAM owner);
  DECLARE_RESPONSE_TABLE(DOCDimension2Pts);
};

// The two series: after the first dimension every further point places
// one more; they end only when the input is cancelled, and each placed
// dimension has marked the drawing changed.
class DOCDimensionSeries : public DOCLinearDimension {
 public:
  explicit DOCDimensionSeries(CommandOrigin& stencil, CEventHandler* before = nullptr);
  DDimension* Previous() const { return previous_; }

  VPt next;  // every further point

 protected:
  // Directions taken from the first placed dimension.
  virtual void TakeDirections(const DDimension& first) = 0;
  DDimension* previous_ = nullptr;  // placed, owned by its block

 private:
  LRESULT PointReady(WPARAM, LPARAM owner);
  DECLARE_RESPONSE_TABLE(DOCDimensionSeries);
};

class DOCDimensionChain : public DOCDimensionSeries {
 public:
  using DOCDimensionSeries::DOCDimensionSeries;

 private:
  void TakeDirections(const DDimension& first) override;
  bool BuildLink() override;
  double chainDirection_ = 0;
};

class DOCDimensionReference : public DOCDimensionSeries {
 public:
  using DOCDimensionSeries::DOCDimensionSeries;

 private:
  void TakeDirections(const DDimension& first) override;
  bool BuildLink() override;
  double offsetDirection_ = 0;
  double measuringDirection_ = 0;
};
