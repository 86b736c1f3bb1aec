#pragma once
// The modifiers of one picked object: interrupt (622) removes the stretch
// of a line between the crossings on either side of the pick; dynamic
// extension (623) moves the end of a line or arc nearer the pick towards a
// point; split (624) cuts a line in two where a second line crosses it.

#include "commands/two_object_modifier.h"

class ListObjId;

constexpr uint32_t CM_INTERRUPT = 622;
constexpr uint32_t CM_DYN_EXTEND = 623;
constexpr uint32_t CM_SPLIT = 624;

class AInterrupt : public MyBase {
 public:
  explicit AInterrupt(CommandOrigin& stencil, CEventHandler* before = nullptr);
  int StepCount() override { return 1; }
  const StepRecord* StepTable() override;

 protected:
  void Build() override;
  void DrawPreview(DrawEnv& env) override;
  bool ApplyToObjects() override;

 private:
  void PickObject();
};

class ADynExtend : public MyBase {
 public:
  explicit ADynExtend(CommandOrigin& stencil, CEventHandler* before = nullptr);
  int StepCount() override { return 2; }
  const StepRecord* StepTable() override;

  VPt objectPick;  // where the object was picked; the first pick is the target

 protected:
  void Build() override;
  void DrawPreview(DrawEnv& env) override;
  bool ApplyToObjects() override;

 private:
  void PickObject();
  void AskTarget();
};

class ASplit : public MyBase {
 public:
  explicit ASplit(CommandOrigin& stencil, CEventHandler* before = nullptr);
  int StepCount() override { return 2; }
  const StepRecord* StepTable() override;

 protected:
  void Build() override;
  void DrawPreview(DrawEnv& env) override;
  bool ApplyToObjects() override;

 private:
  void PickFirst();
  void PickSecond();

  const ListObjId* seconds_ = nullptr;  // the classes the first object can be split with
};

using InterruptStencil = Modify2Stencil<AInterrupt>;
using DynExtendStencil = Modify2Stencil<ADynExtend>;
using SplitStencil = Modify2Stencil<ASplit>;
