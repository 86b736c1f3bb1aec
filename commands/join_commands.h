#pragma once
// Join (618): two intersecting lines or arcs are both cut or extended to
// their crossing. Trim (619): only the second object is, up to the first
// (which may be frozen, it is only the boundary).

#include "commands/two_object_modifier.h"

constexpr uint32_t CM_JOIN = 618;
constexpr uint32_t CM_TRIM = 619;

class Join : public MyBase {
 public:
  explicit Join(CommandOrigin& stencil, CEventHandler* before = nullptr);

  int StepCount() override { return 1; }
  const StepRecord* StepTable() override;

 protected:
  Join(CommandOrigin& stencil, uint8_t modeBits, CEventHandler* before);
  void Build() override;
  void DrawPreview(DrawEnv& env) override;
  bool ApplyToObjects() override;
  // The join method of the pair on object, with the other object and the
  // two picks; true on success.
  bool CallPairMethod(DObject* object, DObject* other, const VPt& ownPick, const VPt& otherPick);
};

class ATrim : public Join {
 public:
  explicit ATrim(CommandOrigin& stencil, CEventHandler* before = nullptr);

 protected:
  void Build() override;
  bool ApplyToObjects() override;
};

using JoinStencil = Modify2Stencil<Join>;
using TrimStencil = Modify2Stencil<ATrim>;
