/*
 * Places a symbol of a chosen block. The command holds one unplaced DSymbol in the shown block.
 * Step 0, in each subclass, chooses a block from the drawing's list or from a file, and step 1
 * gives the block to the symbol and asks for the insertion point. Point-input messages move the
 * preview, accept the point or go back, and keys in step 1 turn, scale or mirror the symbol or
 * move its handle. After each placement Restart makes the next symbol as a copy with its live and
 * marked flags cleared.
 */
#include "commands/symbol_commands.h"

#include <cmath>
#include <memory>

#include "commands/point_server.h"
#include "document/block_choosers/select_block.h"
#include "document/block_choosers/select_block_from_file.h"
#include "model/blocks/placement_bounds.h"
#include "model/blocks/x_block.h"
#include "model/defaults/defaults_records.h"
#include "model/defaults/sraf_info.h"
#include "model/objects/d_block.h"
#include "model/objects/d_symbol.h"
#include "model/vexa_string.h"
#include "platform/owl/application.h"
#include "platform/owl/doc_manager.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

namespace {

constexpr UINT kTab = '\t';

// The chooser of the symbol commands: "Dodaj..." takes a block from a file
// through the program's documents.
class CommandBlockChooser : public SelectBlock {
 public:
  CommandBlockChooser(ConstructingWindow& window, Drawing& drawing, const Info::SrafInfo* hatch)
      : SelectBlock(&window, drawing, window.shownBlock, hatch), drawing_(drawing) {}

 protected:
  // Without an application or a document manager no file can be read, and the chooser gets null.
  XBlock* BlockFromFile() override {
    owl::TApplication* app = owl::TApplication::Current();
    owl::TDocManager* manager = app ? app->GetDocManager() : nullptr;
    return manager ? SelectBlockFromFile(*manager, drawing_, this) : nullptr;
  }

 private:
  Drawing& drawing_;
};

// The drawing's hatch settings, whose symbol's block the chooser keeps.
const Info::SrafInfo* HatchSettings(ConstructingWindow& window) {
  void* settings = nullptr;
  // Any answer other than 1 means the window gave no settings, and the chooser then gets null.
  if (::SendMessage(window.GetHandle(), UM_GETDEFAULTS, Info::HatchDefaults, reinterpret_cast<LPARAM>(&settings)) != 1)
    return nullptr;
  return static_cast<const Info::SrafInfo*>(settings);
}

Drawing* DrawingOf(ConstructingWindow* window) {
  return window && window->shownBlock ? window->shownBlock->GetDrawing() : nullptr;
}

}  // namespace

// DOCSymbol

DEFINE_RESPONSE_TABLE1(DOCSymbol, DObjectConstructor)
  EV_MESSAGE(UM_PS_ACCEPTED, UmPsAccepted),
  EV_MESSAGE(UM_PS_CANCELLED, UmPsCancelled),
  EV_MESSAGE(UM_PS_MOVED, UmPsMoved),
  EV_WM_CHAR,
END_RESPONSE_TABLE;

DOCSymbol::DOCSymbol(CommandOrigin& stencil, CEventHandler* before) : DObjectConstructor(stencil, before) {
  // Adopt takes the new symbol; symbol_ keeps only a plain pointer to it.
  symbol_ = static_cast<DSymbol*>(Adopt(std::make_unique<DSymbol>()));
}

DOCSymbol::~DOCSymbol() {
  // Only the command's own symbol that never became live is removed; a placed symbol stays in the
  // drawing.
  if (symbol_ && symbol_ == object && !symbol_->IsLive()) {
    if (DBlock* holder = symbol_->Owner()) holder->Remove(symbol_);
  }
}

bool DOCSymbol::Mine(LPARAM owner) const {
  return reinterpret_cast<const CEHOwner*>(owner) == static_cast<const CEHOwner*>(this);
}

void DOCSymbol::BlockChosen(XBlock* block) {
  // With no block (for example, the chooser was cancelled) or no symbol, the command goes back
  // instead of on.
  if (!block || !symbol_) {
    Back();
    return;
  }
  block_ = block;
  NextStep();
}

void DOCSymbol::LetGoOfBlock() {
  if (symbol_) symbol_->SetBlock(nullptr);
  block_ = nullptr;
  // The handle cursor is reset and the preview is switched off until SetBlock has a block again.
  handle_ = RefPointCursor();
  hasRefPoints_ = false;
  previewDrawable = false;
}

void DOCSymbol::SetBlock() {
  if (!symbol_ || !block_) {
    Quit();
    return;
  }
  symbol_->SetBlock(block_);
  // A block with no reference point holds the symbol at its origin (0, 0).
  hasRefPoints_ = FindFirstRefPoint(*block_, handle_);
  symbol_->base = hasRefPoints_ ? handle_.point : VPt(0, 0);
  RequestPoint(&insertion);
}

void DOCSymbol::Build() {
  if (!symbol_) return;
  symbol_->position = insertion;
  // No preview is drawn while the symbol has no block.
  previewDrawable = symbol_->Block() != nullptr;
}

bool DOCSymbol::IsValid() {
  DBlock* holder = symbol_ ? symbol_->Owner() : nullptr;
  const Drawing* drawing = holder ? holder->GetDrawing() : nullptr;
  // A symbol in no drawing is not checked, and it passes.
  if (!drawing) return true;
  PlacementBounds bounds(*drawing);
  bounds.LeaveAsTheyAre();
  if (bounds.Fits(*holder, *symbol_)) return true;
  ::MessageBox(window ? window->GetHandle() : nullptr,
               Vexa::String(1271, "Simbola ni mogoče postaviti: risba bi bila z njim prevelika.").CStr(),
               Vexa::String(152, "Pozor !").CStr(), MB_OK);
  return false;
}

int DOCSymbol::Restart() {
  // The placed symbol now stays with its block; the command drops its pointer before making the
  // copy.
  const DSymbol* placed = symbol_;
  symbol_ = nullptr;
  if (placed && GetBlock()) {
    auto next = std::make_unique<DSymbol>(*placed);
    // The copy keeps the block, turn and factors but clears only the Live and Marked bits, so it
    // stays an unplaced preview.
    next->flags = static_cast<uint16_t>(next->flags & ~(DObject::Live | DObject::Marked));
    symbol_ = next.release();
  }
  // When there is no placed symbol or no block, object and symbol_ are both null, and every
  // handler checks for that.
  object = symbol_;
  return DObjectConstructor::Restart();
}

LRESULT DOCSymbol::UmPsAccepted(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  NextStep();
  return 1;
}

LRESULT DOCSymbol::UmPsCancelled(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  Back();
  return 1;
}

LRESULT DOCSymbol::UmPsMoved(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  UpdatePreview();
  return 1;
}

bool DOCSymbol::TakesCharacter(UINT key) {
  // These keys are claimed only in step 1 with a symbol; at any other time they go to the view.
  if (!symbol_ || CurrentStepValue() != 1) return false;
  switch (key) {
    case kTab: case '*': case '/': case '+': case '-': case 'X': case 'x': case 'Y': case 'y': return true;
    default: return false;
  }
}

void DOCSymbol::EvChar(UINT key, UINT, UINT) {
  // The preview is erased before the key changes the symbol and drawn again afterwards, so the old
  // shape does not stay on screen.
  if (symbol_ && CurrentStepValue() == 1) {
    ErasePreview();
    ApplyKey(key);
    DrawPreviewIfFocused();
  }
  // The key goes on to the other handlers and the window as well.
  Decline();
}

bool DOCSymbol::ApplyKey(UINT key) {
  switch (key) {
    case kTab:
      NextHandle();
      return true;
    case '*':
      return ScaleBy(2.0, 2.0);
    case '/':
      return ScaleBy(0.5, 0.5);
    case '+':
      symbol_->rotation = (symbol_->rotation + Angle(45, true)).Normalize();
      return true;
    case '-':
      symbol_->rotation = (symbol_->rotation - Angle(45, true)).Normalize();
      return true;
    case 'X':
    case 'x':
      // 'X' mirrors the symbol by negating its Y factor, and 'Y' by negating its X factor.
      symbol_->scaleY = -symbol_->scaleY;
      return true;
    case 'Y':
    case 'y':
      symbol_->scaleX = -symbol_->scaleX;
      return true;
    default:
      return false;
  }
}

bool DOCSymbol::ScaleBy(double fx, double fy) {
  const double x = symbol_->scaleX * fx;
  const double y = symbol_->scaleY * fy;
  // Both new factors must stay within the limits by absolute value. For example, scaleX 0.000001
  // halved by '/' gives 5e-7, below kMinFactor, so the key is refused and neither factor changes.
  auto allowed = [](double f) { return std::fabs(f) >= kMinFactor && std::fabs(f) <= kMaxFactor; };
  if (!allowed(x) || !allowed(y)) return false;
  symbol_->scaleX = x;
  symbol_->scaleY = y;
  return true;
}

void DOCSymbol::NextHandle() {
  if (!block_ || !hasRefPoints_) return;
  // Tries the next reference point, then the first one again, so Tab wraps around.
  if (!FindNextRefPoint(*block_, handle_) && !FindFirstRefPoint(*block_, handle_)) {
    // Every reference point was deleted since the block was chosen.
    hasRefPoints_ = false;
    symbol_->base = VPt(0, 0);
    return;
  }
  symbol_->base = handle_.point;
}

// DOCSymbolFromList

DOCSymbolFromList::DOCSymbolFromList(CommandOrigin& stencil, CEventHandler* before) : DOCSymbol(stencil, before) {
  // The steps start in the subclass constructor, where the virtual StepTable already resolves to
  // this class's table.
  Start();
}

const StepRecord* DOCSymbolFromList::StepTable() {
  static const StepRecord table[] = {MakeStep(&DOCSymbolFromList::ChooseBlock, 0, true),
                                     MakeStep(&DOCSymbolFromList::SetBlock, 1, true)};
  return table;
}

void DOCSymbolFromList::ChooseBlock() {
  LetGoOfBlock();
  Drawing* drawing = DrawingOf(window);
  if (!drawing) {
    Quit();
    return;
  }
  CommandBlockChooser chooser(*window, *drawing, HatchSettings(*window));
  // The command may no longer be active once the chooser returns, so BlockChosen runs only while
  // it still is.
  XBlock* chosen = chooser.Execute() == IDOK ? chooser.Chosen() : nullptr;
  if (IsActive()) BlockChosen(chosen);
}

// DOCSymbolFromFile

DOCSymbolFromFile::DOCSymbolFromFile(CommandOrigin& stencil, CEventHandler* before) : DOCSymbol(stencil, before) {
  Start();
}

const StepRecord* DOCSymbolFromFile::StepTable() {
  static const StepRecord table[] = {MakeStep(&DOCSymbolFromFile::ChooseBlock, 0, true),
                                     MakeStep(&DOCSymbolFromFile::SetBlock, 1, true)};
  return table;
}

void DOCSymbolFromFile::ChooseBlock() {
  LetGoOfBlock();
  Drawing* drawing = DrawingOf(window);
  owl::TApplication* app = owl::TApplication::Current();
  owl::TDocManager* manager = app ? app->GetDocManager() : nullptr;
  // Without a drawing or a document manager nothing is chosen, and BlockChosen goes back.
  XBlock* chosen = drawing && manager ? SelectBlockFromFile(*manager, *drawing, window) : nullptr;
  if (IsActive()) BlockChosen(chosen);
}

// Stencils and group

DOCSSymbolFromFile::DOCSSymbolFromFile()
    : DObjectConstructorStencil(CM_SYMBOL_FROM_FILE, Vexa::String(859, "Datoteka").CStr()) {}
Command* DOCSSymbolFromFile::CreateCommand() { return new DOCSymbolFromFile(*this); }

DOCSSymbolFromList::DOCSSymbolFromList()
    : DObjectConstructorStencil(CM_SYMBOL_FROM_LIST, Vexa::String(858, "Interni").CStr()) {}
Command* DOCSSymbolFromList::CreateCommand() { return new DOCSymbolFromList(*this); }

DObjectConstDesc& SymbolCommandGroup() {
  // The group is made once, on the first call; the list command is its current one.
  static DObjectConstDesc group(Vexa::String(851, "Simbol").CStr(), CM_SYMBOL_FROM_LIST,
                                {new DOCSSymbolFromFile, new DOCSSymbolFromList});
  return group;
}
