/*
 * Builds the snap-mode buttons, one per stencil, and registers each button with its stencil. A
 * click asks the running point server to switch to the button's stencil. UpdateSnapButtons then
 * sets every button's down state and count through ShowState. Paint adds a small number for the
 * further open servers of the mode.
 */
#include "commands/point_server_tb.h"

#include <string>

#include "commands/point_server.h"
#include "model/language_module.h"
#include "platform/owl/dc.h"
#include "platform/owl/font.h"

PSSButton::PSSButton(HINSTANCE module, PointServerStencil& stencil)
    : owl::TButtonGadget(module, static_cast<UINT>(stencil.Bitmap()), static_cast<int>(stencil.Id()), NonExclusive,
                         true, Up),
      stencil_(&stencil) {
  stencil.SetButton(this);
}

PSSButton::~PSSButton() {
  // Cleared only if the stencil still points at this button, so a newer button registered on the
  // same stencil keeps its link.
  if (stencil_ && stencil_->Button() == this) stencil_->SetButton(nullptr);
}

void PSSButton::ShowState(bool down, int activeCount) {
  // Repaints only when the count changes; the up or down state is set every time.
  if (activeCount != activeCount_) {
    activeCount_ = activeCount;
    Invalidate();
  }
  SetButtonState(down ? Down : Up);
}

void PSSButton::Activate(const owl::TPoint& point) {
  CancelPressed(point);
  PointServer* current = PointServer::Current();
  // Nothing switches for a disabled button, or when there is no running server or no stencil.
  if (current && stencil_ && GetEnabled()) current->SwitchTo(*stencil_);
  // The click itself changes nothing: the state is the open servers'.
  UpdateSnapButtons();
}

void PSSButton::Paint(owl::TDC& dc) {
  owl::TButtonGadget::Paint(dc);
  const bool drawnDown = IsPressed() || GetButtonState() == Down;
  // A down button already stands for one server: with 3 open and the button down the badge reads
  // 2; with 1 open and down no badge is drawn.
  const int badge = activeCount_ - (drawnDown ? 1 : 0);
  if (badge <= 0) return;
  // Made only when a badge shows.
  owl::TFont font("Arial", 7, 4, 0, 0, FW_NORMAL);
  dc.SelectObject(font);
  dc.SetTextColor(owl::TColor(0, 0, 0));
  dc.SetBkMode(TRANSPARENT);
  const std::string text = std::to_string(badge);
  dc.TextOut(GetBounds().left + 1, GetBounds().top + 1, text.c_str());
  dc.RestoreFont();
}

PointServerTB::PointServerTB(owl::TWindow* parent) : owl::TToolBox(parent, 3, AS_MANY_AS_NEEDED, Horizontal) {
  SetHintMode(EnterHints);
}

void PointServerTB::InsertStencilButtons(HINSTANCE module) {
  // A null module takes the bitmaps from the language module.
  HINSTANCE resources = module ? module : Vexa::LanguageModule();
  for (PointServerStencil* s = PointServerStencil::All().Head(); s; s = s->Next()) Insert(*new PSSButton(resources, *s));
  // Brings the new buttons' states in line with the servers open now.
  UpdateSnapButtons();
}
