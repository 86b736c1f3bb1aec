#include "commands/hatch_commands.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <typeinfo>

#include "annotation/boundary/build_contour_parts.h"
#include "annotation/hatch/d_sraf.h"
#include "commands/object_server.h"
#include "commands/unfinished_object.h"
#include "model/defaults/defaults_records.h"
#include "model/defaults/sraf_info.h"
#include "model/document/drawing.h"
#include "model/groups/group_list.h"
#include "model/objects/d_block.h"
#include "model/objects/d_line.h"
#include "model/objects/d_symbol.h"
#include "model/vexa_string.h"
#include "platform/owl/dc.h"
#include "platform/owl/window_dc.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

namespace {

// New hatches join the system group with this id when the drawing has it.
constexpr int32_t kHatchSystemGroup = 3;

// Lets the arrow cursor back whichever way the search ends.
class WaitCursor {
 public:
  WaitCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_WAIT)); }
  ~WaitCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// An Escape still held after a search was stopped would stop the next one.
// A release that went to another application is never seen: the wait ends
// after a while rather than freeze the program.
void WaitForEscapeReleased() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while ((::GetAsyncKeyState(VK_ESCAPE) & 0x8000) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// A spacing that is not above zero (a damaged drawing, an empty or zero
// value in the settings) would hatch with no pattern at all: the hatch
// takes the spacing of a new installation instead.
double UsableSpacing(double spacing, double fallback) {
  return spacing > 1e-6 && std::isfinite(spacing) ? spacing : fallback;
}

}  // namespace

DEFINE_RESPONSE_TABLE1(DOCSrafArea, ConstWinCommand)
  EV_MESSAGE(UM_OS_PICKED, UmOsPicked),
  EV_MESSAGE(UM_OS_CANCELLED, UmOsCancelled),
END_RESPONSE_TABLE;

DOCSrafArea::DOCSrafArea(CommandOrigin& stencil, unsigned char fillType, CEventHandler* before)
    : ConstWinCommand(stencil, before), fillType_(fillType) {
  Info::SrafInfo* settings = Settings();
  if (!settings || !GetBlock()) {
    Quit();
    return;
  }
  if (fillType_ == DSraf::Symbols && !SymbolChosen(*settings)) {
    Quit();
    return;
  }
  NewHatch();
  Start();
}

DOCSrafArea::~DOCSrafArea() { DropHatch(); }

const StepRecord* DOCSrafArea::StepTable() {
  static const StepRecord table[] = {MakeStep(&DOCSrafArea::AskPoint, 0, false)};
  return table;
}

// Any click is taken: the search decides whether it lies in an area.
void DOCSrafArea::AskPoint() { new ObjectServer(this, window, nullptr, &pick); }

Info::SrafInfo* DOCSrafArea::Settings() {
  if (!window) return nullptr;
  void* settings = nullptr;
  if (::SendMessage(window->GetHandle(), UM_GETDEFAULTS, Info::HatchDefaults, reinterpret_cast<LPARAM>(&settings)) != 1)
    return nullptr;
  return static_cast<Info::SrafInfo*>(settings);
}

bool DOCSrafArea::SymbolChosen(const Info::SrafInfo& settings) {
  if (settings.symbol.Block()) return true;
  ::MessageBox(window->GetHandle(), Vexa::String(842, "Noben simbol ni izbran (Nastavitve - Šrafure...)").CStr(),
               Vexa::String(151, "Napaka").CStr(), MB_OK);
  return false;
}

void DOCSrafArea::NewHatch() {
  DropHatch();
  DBlock* block = GetBlock();
  if (!block) return;
  auto made = std::make_unique<DSraf>();
  made->flags = static_cast<uint16_t>(made->flags & ~DObject::Live);
  made->fillType = fillType_;
  window->ApplyDefaults(*made);
  hatch_ = made.release();
  block->AddFirst(hatch_);
}

// The hatch's own block, which need not be the one shown now.
void DOCSrafArea::DropHatch() {
  DSraf* unfinished = hatch_;
  hatch_ = nullptr;
  DiscardUnfinished(unfinished);
}

int DOCSrafArea::Restart() {
  NewHatch();
  return BackStep(2);
}

void DOCSrafArea::Cancel() {
  DropHatch();
  ConstWinCommand::Cancel();
}

bool DOCSrafArea::Mine(LPARAM owner) const {
  return reinterpret_cast<const CEHOwner*>(owner) == static_cast<const CEHOwner*>(this);
}

LRESULT DOCSrafArea::UmOsCancelled(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  Quit();
  return 1;
}

LRESULT DOCSrafArea::UmOsPicked(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  try {
    PickArea();
  } catch (const ESCPressed&) {
    // The search was stopped: the same unfinished hatch waits for a click.
    if (hatch_) hatch_->contour.Clear();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    WaitForEscapeReleased();
    Command::Restart();
    return 0;
  }
  return 1;
}

bool DOCSrafArea::PickArea() {
  DBlock* block = GetBlock();
  if (!hatch_ || !block) {
    Quit();
    return false;
  }
  // The window may show another block since the round began: the hatch
  // goes where its contour is found.
  if (hatch_->Owner() != block) block->AddFirst(hatch_);
  hatch_->contour.Clear();
  ::GetAsyncKeyState(VK_ESCAPE);  // an earlier press does not stop this search
  int found = 0;
  {
    WaitCursor wait;
    found = BuildContourParts(*block, pick, hatch_->contour, window);
  }
  if (!found) {
    Quit();
    return false;
  }
  Info::SrafInfo* settings = Settings();
  if (!settings || !ApplySettings(*settings)) {
    Quit();
    return false;
  }
  if (Drawing* drawing = hatch_->GetDrawing()) {
    if (Group* group = drawing->groups.FindSystemGroup(kHatchSystemGroup))
      hatch_->AddToGroup(typeid(DSraf), group, window->GetSupervisor());
  }
  hatch_->flags |= DObject::Live;
  ShowHatch();
  // Committed, the hatch is the drawing's; the next round makes another.
  DSraf* done = hatch_;
  hatch_ = nullptr;
  Commit(done);
  Finish();
  return true;
}

bool DOCSrafArea::ApplySettings(const Info::SrafInfo& settings) {
  using Info::SrafInfo;
  const double lineDistance = UsableSpacing(settings.lineDistance, SrafInfo::DefaultLineDistance);
  switch (hatch_->fillType) {
    case DSraf::Solid:
      hatch_->SetFillType(DSraf::Solid, nullptr);
      hatch_->ySpacing = lineDistance;
      break;
    case DSraf::Lines:
      hatch_->SetFillType(DSraf::Lines, std::make_unique<DLine>(settings.line));
      hatch_->ySpacing = lineDistance;
      break;
    case DSraf::Symbols:
      // The symbol may have been unchosen since the command started: a
      // symbol hatch without a block would show nothing.
      if (!SymbolChosen(settings)) return false;
      hatch_->SetFillType(DSraf::Symbols, std::make_unique<DSymbol>(settings.symbol));
      hatch_->ySpacing = UsableSpacing(settings.dy, SrafInfo::DefaultSymbolSpacing);
      break;
    default:
      return false;
  }
  hatch_->xSpacing = UsableSpacing(settings.dx, SrafInfo::DefaultSymbolSpacing);
  hatch_->angle = settings.angle;
  return true;
}

void DOCSrafArea::ShowHatch() {
  if (!hatch_->IsVisible()) return;
  {
    owl::TClientDC dc(window->GetHandle());
    dc.SetROP2(R2_COPYPEN);
    DrawEnv env(window, &dc, &window->coordSystem, DrawMode::Normal);
    hatch_->Draw(env);
  }
  if (owl::TBitmap* back = window->GetBackBitmap()) {
    owl::TMemoryDC dc(*back);
    dc.SetROP2(R2_COPYPEN);
    DrawEnv env(window, &dc, &window->coordSystem, DrawMode::Normal);
    hatch_->Draw(env);
  }
}

DOCSSolidSrafArea::DOCSSolidSrafArea()
    : DObjectConstructorStencil(CM_HATCH_SOLID, Vexa::String(843, "Zapolnitev").CStr()) {}
Command* DOCSSolidSrafArea::CreateCommand() { return new DOCSrafArea(*this, DSraf::Solid); }

DOCSLineSrafArea::DOCSLineSrafArea()
    : DObjectConstructorStencil(CM_HATCH_LINES, Vexa::String(844, "Črtna šrafura").CStr()) {}
Command* DOCSLineSrafArea::CreateCommand() { return new DOCSrafArea(*this, DSraf::Lines); }

DOCSSymbolSrafArea::DOCSSymbolSrafArea()
    : DObjectConstructorStencil(CM_HATCH_SYMBOLS, Vexa::String(845, "Šrafura s simboli").CStr()) {}
Command* DOCSSymbolSrafArea::CreateCommand() { return new DOCSrafArea(*this, DSraf::Symbols); }

void CreateHatchStencils(CommandGroup& group) {
  auto* symbols = new DOCSSymbolSrafArea;
  auto* lines = new DOCSLineSrafArea;
  auto* solid = new DOCSSolidSrafArea;
  group.Add({solid, lines, symbols});
  group.SetCurrentStencil(lines);
}

DObjectConstDesc& HatchCommandGroup() {
  static DObjectConstDesc group(Vexa::String(841, "Šrafiranje").CStr(), 0, {});
  static const bool filled = (CreateHatchStencils(group), true);
  (void)filled;
  return group;
}
