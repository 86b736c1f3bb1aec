#pragma once
// The area hatch commands: the group "Šrafiranje". A click inside an area
// bounded by lines, circles and ellipses fills it solid (702), with lines
// (703) or with symbols (704), after the document's hatch settings. The
// command repeats after every hatch; a click outside every closed area
// ends it.
//
// Between clicks the command holds one unfinished (not live) hatch at the
// head of the shown block, so that fills lie under the other objects. It
// is taken out again whenever the command ends, however it ends.

#include <cstdint>

#include "commands/const_win_command.h"
#include "commands/object_constructor.h"
#include "model/vpt.h"

class DSraf;
namespace Info {
class SrafInfo;
}

constexpr uint32_t CM_HATCH_SOLID = 702;
constexpr uint32_t CM_HATCH_LINES = 703;
constexpr uint32_t CM_HATCH_SYMBOLS = 704;

class DOCSrafArea : public ConstWinCommand {
 public:
  // Quits at once without the hatch settings, and with a message for a
  // symbol hatch while no symbol is chosen.
  DOCSrafArea(CommandOrigin& stencil, unsigned char fillType, CEventHandler* before = nullptr);
  // A command deleted without quitting (its window went) still takes its
  // unfinished hatch out of the drawing.
  ~DOCSrafArea() override;

  int StepCount() override { return 1; }
  const StepRecord* StepTable() override;
  // A new unfinished hatch (the old unfinished one goes), then step 0.
  int Restart() override;
  // Takes the unfinished hatch out of its block.
  void Cancel() override;
  // The hatch is built in its block and Commit tells the block of it.
  bool TellsShapeChanges() const override { return true; }

  DSraf* Hatch() const { return hatch_; }
  unsigned char FillType() const { return fillType_; }

  VPt pick;  // written by the click input

 private:
  void AskPoint();
  LRESULT UmOsPicked(WPARAM, LPARAM owner);
  LRESULT UmOsCancelled(WPARAM, LPARAM owner);
  bool Mine(LPARAM owner) const;
  // The document's hatch settings; null when the window has none.
  Info::SrafInfo* Settings();
  // Whether a symbol hatch can be made; tells the user when not.
  bool SymbolChosen(const Info::SrafInfo& settings);
  // A new unfinished hatch at the head of the shown block.
  void NewHatch();
  void DropHatch();
  // Searches the area around the pick and completes the hatch; false
  // when the command quit.
  bool PickArea();
  // Takes the fill from the settings; false for a fill that cannot be made.
  bool ApplySettings(const Info::SrafInfo& settings);
  // The finished hatch on the screen and in the back bitmap.
  void ShowHatch();

  DSraf* hatch_ = nullptr;  // unfinished, owned by its block
  unsigned char fillType_;

  DECLARE_RESPONSE_TABLE(DOCSrafArea);
};

class DOCSSolidSrafArea : public DObjectConstructorStencil {
 public:
  DOCSSolidSrafArea();
  Command* CreateCommand() override;
};

class DOCSLineSrafArea : public DObjectConstructorStencil {
 public:
  DOCSLineSrafArea();
  Command* CreateCommand() override;
};

class DOCSSymbolSrafArea : public DObjectConstructorStencil {
 public:
  DOCSSymbolSrafArea();
  Command* CreateCommand() override;
};

// Makes the three stencils and adds them to the group (solid, lines,
// symbols), the line hatch current.
void CreateHatchStencils(CommandGroup& group);

// The group "Šrafiranje", made on first use; it stands in the DODList.
DObjectConstDesc& HatchCommandGroup();
