// TStatusBar's mode indicators.
#include <cstring>

#include "platform/owl/gadgets/gadget_window.h"

namespace owl {
namespace {

// The table's order sets both where the indicators appear and which ids they get.
struct Indicator {
  TStatusBar::TModeIndicator mode;
  const char* text;
  int lockKey;  // the key whose toggle state is the mode; 0: set by the program
};

constexpr Indicator kIndicators[] = {
    {TStatusBar::ExtendSelection, "EXT", 0}, {TStatusBar::CapsLock, "CAPS", VK_CAPITAL},
    {TStatusBar::NumLock, "NUM", VK_NUMLOCK}, {TStatusBar::ScrollLock, "SCRL", VK_SCROLL},
    {TStatusBar::Overtype, "OVR", 0},         {TStatusBar::RecordingMacro, "REC", 0},
};

// The indicators' gadget ids, below the message field's.
int GadgetIdOf(TStatusBar::TModeIndicator mode) {
  // Ids count down from IDG_MESSAGE (-2) by table position: EXT -3, CAPS -4, NUM -5, SCRL -6, OVR
  // -7, REC -8.
  int id = TMessageBar::IDG_MESSAGE;
  for (const Indicator& indicator : kIndicators) {
    --id;
    if (indicator.mode == mode) break;
  }
  return id;
}

}  // namespace

// Appended after the wide message field, in table order, so the indicators sit at the right end;
// each is as many characters wide as its text, for example 4 for CAPS.
TStatusBar::TStatusBar(TWindow* parent, TGadget::TBorderStyle borderStyle, UINT modeIndicators)
    : TMessageBar(parent), borderStyle_(borderStyle), modeIndicators_(modeIndicators) {
  for (const Indicator& indicator : kIndicators) {
    if (!(modeIndicators_ & indicator.mode)) continue;
    // As wide as its text, empty while the mode is off.
    const int width = static_cast<int>(std::strlen(indicator.text));
    Insert(*new TTextGadget(GadgetIdOf(indicator.mode), borderStyle_, TTextGadget::Center, width));
  }
}

TTextGadget* TStatusBar::GetModeGadget(TModeIndicator mode) const {
  if (!(modeIndicators_ & mode)) return nullptr;
  return dynamic_cast<TTextGadget*>(GadgetWithId(GadgetIdOf(mode)));
}

// The state bit is kept even for an indicator that is not shown, so GetModeIndicator answers for
// every mode.
void TStatusBar::SetModeIndicator(TModeIndicator mode, bool on) {
  modeState_ = on ? (modeState_ | mode) : (modeState_ & ~static_cast<UINT>(mode));
  TTextGadget* gadget = GetModeGadget(mode);
  if (!gadget) return;
  for (const Indicator& indicator : kIndicators) {
    if (indicator.mode == mode) gadget->SetText(on ? indicator.text : "");
  }
}

// Bit 0 of GetKeyState is the key's toggle state; polling at each idle costs a repaint only when
// the text changes.
bool TStatusBar::IdleAction(long idleCount) {
  for (const Indicator& indicator : kIndicators) {
    if (indicator.lockKey && (modeIndicators_ & indicator.mode)) {
      SetModeIndicator(indicator.mode, (GetKeyState(indicator.lockKey) & 0x0001) != 0);
    }
  }
  return TMessageBar::IdleAction(idleCount);
}

}  // namespace owl
