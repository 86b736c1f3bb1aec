#pragma once
// Fillet (620) and chamfer (621): a corner of two intersecting objects is
// rounded with an arc of the typed radius, or cut with a line at the typed
// angle and distance; both objects are trimmed to the new piece. The piece
// is built unfinished in the shown block; after each corner the command
// picks the next one with the same values, Esc at the pick reopens the
// pop-up.

#include "commands/two_object_modifier.h"
#include "model/angle.h"
#include "model/objects/d_common_line.h"

class DCircle;
class DLine;

constexpr uint32_t CM_ROUND = 620;
constexpr uint32_t CM_CHAMFER = 621;

// What fillet and chamfer share: the unfinished piece and its life.
class CornerModifier : public MyBase {
 public:
  // An unfinished piece leaves its block with the command.
  ~CornerModifier() override;

  int StepCount() override { return 2; }
  const StepRecord* StepTable() override;
  // The committed piece stays; a copy of it, unfinished and unmarked, is
  // the next one.
  int Restart() override;
  void Cancel() override;

  DObject* Piece() const { return piece_; }

 protected:
  explicit CornerModifier(CommandOrigin& stencil, CEventHandler* before);
  // Puts the new piece, unfinished and unmarked, into the shown block; a
  // new one (drawn in colour 4, thin and solid) takes the window's defaults
  // first, a copy of the last one keeps what it has.
  void Adopt(std::unique_ptr<DCommonLine> piece, bool defaults);
  virtual void AskValues() = 0;
  virtual std::unique_ptr<DCommonLine> CopyOfPiece() const = 0;
  // Whether the built piece may be committed (not degenerate).
  virtual bool PieceIsValid() const = 0;

  void DrawPreview(DrawEnv& env) override;
  bool ApplyToObjects() override;
  DObject* Committed() override { return piece_; }

  DCommonLine* piece_ = nullptr;  // lies in a block; not owned

 private:
  void Ask() { AskValues(); }
  void Pick() { PickStep(); }
  void DropUnfinishedPiece();
};

class ARound : public CornerModifier {
 public:
  explicit ARound(CommandOrigin& stencil, CEventHandler* before = nullptr);
  DCircle* Arc() const;

 protected:
  void AskValues() override;
  std::unique_ptr<DCommonLine> CopyOfPiece() const override;
  bool PieceIsValid() const override;
  void Build() override;
};

class AChamfer : public CornerModifier {
 public:
  explicit AChamfer(CommandOrigin& stencil, CEventHandler* before = nullptr);
  DLine* Line() const;

  Angle angle;
  double distance = 0;

 protected:
  void AskValues() override;
  std::unique_ptr<DCommonLine> CopyOfPiece() const override;
  bool PieceIsValid() const override;
  void Build() override;
};

using RoundStencil = Modify2Stencil<ARound>;
using ChamferStencil = Modify2Stencil<AChamfer>;
