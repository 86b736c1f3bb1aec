#pragma once
// The symbol commands: the group "Simbol". A symbol of a block of the
// drawing (653, keys "y" and "Y") or of a block taken from a file (652)
// follows the cursor, held at a reference point of the block, until a
// point is accepted; keys turn it ("+", "-"), scale it ("*", "/"), mirror
// it ("X", and "Y" where it reaches the command) and move the handle to
// the next reference point (Tab). After each placement the same block is
// placed again, turned and scaled as the last copy.

#include <cstdint>

#include "commands/object_constructor.h"
#include "model/objects/ref_point_cursor.h"
#include "model/vpt.h"

class DSymbol;
class XBlock;

constexpr uint32_t CM_SYMBOL_FROM_FILE = 652;
constexpr uint32_t CM_SYMBOL_FROM_LIST = 653;

class DOCSymbol : public DObjectConstructor {
 public:
  // A new default symbol, not live, in the shown block.
  explicit DOCSymbol(CommandOrigin& stencil, CEventHandler* before = nullptr);
  // A command deleted without quitting (its window went) still takes its
  // unplaced symbol out of the drawing.
  ~DOCSymbol() override;

  int StepCount() override { return 2; }
  // A copy of the symbol just placed (same block, turn and factors).
  int Restart() override;
  void Build() override;
  // The symbol is placed only where the whole drawing stays within what a
  // reading of it keeps (placement_bounds.h), so that it reads back whole;
  // else the user is told and the point is asked for again.
  bool IsValid() override;

  DSymbol* Symbol() const { return symbol_; }
  XBlock* Block() const { return block_; }
  // While the symbol follows the cursor, the keys that turn, scale, mirror
  // it or move its handle are its own ("y" and "Y" before the view's key).
  bool TakesCharacter(UINT key) override;
  // The handle in block coordinates.
  const VPt& Handle() const { return handle_.point; }

  // Scale factors are kept within these sizes: a step beyond is refused.
  static constexpr double kMinFactor = 1e-6;
  static constexpr double kMaxFactor = 1e6;

  VPt insertion;  // written by the point input

 protected:
  // Step 1: the symbol takes the block, held at its first reference point,
  // and the insertion point is asked for.
  void SetBlock();
  // Step 0 of the subclasses ends here: with a block the next step, else
  // the command quits.
  void BlockChosen(XBlock* block);
  // Step 0 of the subclasses starts here: the unplaced symbol names no
  // block while the block is chosen again, so that the chooser can remove
  // the block it named (nothing else holding it).
  void LetGoOfBlock();

 private:
  LRESULT UmPsAccepted(WPARAM, LPARAM owner);
  LRESULT UmPsCancelled(WPARAM, LPARAM owner);
  LRESULT UmPsMoved(WPARAM, LPARAM owner);
  void EvChar(UINT key, UINT repeat, UINT flags);
  bool Mine(LPARAM owner) const;
  // Acts on one key; false for a key that changes nothing.
  bool ApplyKey(UINT key);
  // Multiplies the factors, unless one would leave the allowed sizes.
  bool ScaleBy(double fx, double fy);
  void NextHandle();

  DSymbol* symbol_ = nullptr;  // owned by its block
  XBlock* block_ = nullptr;    // owned by the drawing's block lists
  RefPointCursor handle_;
  bool hasRefPoints_ = false;

  DECLARE_RESPONSE_TABLE(DOCSymbol);
};

class DOCSymbolFromList : public DOCSymbol {
 public:
  explicit DOCSymbolFromList(CommandOrigin& stencil, CEventHandler* before = nullptr);
  const StepRecord* StepTable() override;

 private:
  // The block chooser over the drawing's blocks; cancelled, the command quits.
  void ChooseBlock();
};

class DOCSymbolFromFile : public DOCSymbol {
 public:
  explicit DOCSymbolFromFile(CommandOrigin& stencil, CEventHandler* before = nullptr);
  const StepRecord* StepTable() override;

 private:
  // A block of a file the user picks; none, the command quits.
  void ChooseBlock();
};

class DOCSSymbolFromFile : public DObjectConstructorStencil {
 public:
  DOCSSymbolFromFile();
  Command* CreateCommand() override;
};

class DOCSSymbolFromList : public DObjectConstructorStencil {
 public:
  DOCSSymbolFromList();
  Command* CreateCommand() override;
};

// The group "Simbol", made on first use: from a file, from the list (current).
DObjectConstDesc& SymbolCommandGroup();
