/*
 * Builds the environments of a drawing pass and answers its colour and pixel requests. Whole-pass
 * constructors point pens_ at their own cache; the part constructor copies the enclosing pointer
 * so parts share the pass's pens, while the band constructor keeps its own. A colour request first
 * counts against the budget, then takes the override, then the palette.
 */
#include "model/view/draw_env.h"

#include <cmath>

#include "model/palette/color_palette.h"
#include "model/view/drawing_view.h"
#include "platform/owl/dc.h"

DrawEnv::DrawEnv(DrawingView* drawingView, owl::TDC* deviceContext, VirtCoordSystem* system, DrawMode drawMode)
    : mode(drawMode), view(drawingView), dc(deviceContext), coordSystem(system), palette(drawingView->GetPalette()) {
  if (dc) dc->SetBkMode(TRANSPARENT);
}

DrawEnv::DrawEnv(DrawingView* drawingView, owl::TDC* deviceContext, VirtCoordSystem* system, owl::TColor color)
    : DrawEnv(drawingView, deviceContext, system, DrawMode::Normal) {
  override_ = {true, color};
}

// dc stays null, so ScreenPixels returns its input unchanged.
DrawEnv::DrawEnv(DrawingView* drawingView, VirtCoordSystem* system) : view(drawingView), coordSystem(system) {}

DrawEnv::DrawEnv(const DrawEnv& enclosing, VirtCoordSystem* system)
    : mode(enclosing.mode),
      view(enclosing.view),
      dc(enclosing.dc),
      coordSystem(system),
      palette(enclosing.palette),
      budget(enclosing.budget),
      override_(enclosing.override_),
      pens_(enclosing.pens_) {}

DrawEnv::DrawEnv(const DrawEnv& pass, owl::TDC& bandDc)
    : mode(pass.mode),
      view(pass.view),
      dc(&bandDc),
      coordSystem(pass.coordSystem),
      palette(pass.palette),
      budget(pass.budget),
      override_(pass.override_) {}

DrawEnv::~DrawEnv() = default;

owl::TColor DrawEnv::GetColor(int16_t index) {
  // A budget of -1 never counts down and 0 stays 0; from 3, three requests reach 0 and
  // DrawLimitReached turns true.
  if (budget > 0) --budget;
  if (override_.on) return override_.color;
  if (!palette || index < 0 || index >= palette->Count()) return view ? view->PlainColor() : owl::TColor::Black;
  return (*palette)[index].Color;
}

int DrawEnv::ScreenPixels(int pixels) const {
  // The screen's resolution, in which the program's marks were drawn.
  constexpr int kScreenDpi = 96;
  if (mode != DrawMode::Printing || !dc) return pixels;
  const int dpi = dc->GetDeviceCaps(LOGPIXELSX);
  // Only enlarges: a 600-dpi printer turns 3 screen pixels into lround(3 * 600 / 96) = 19; at 96
  // dpi or below the number is kept.
  return dpi > kScreenDpi ? static_cast<int>(std::lround(static_cast<double>(pixels) * dpi / kScreenDpi)) : pixels;
}

DrawEnv::ColorOverride DrawEnv::SetColorOverride(owl::TColor color) {
  return RestoreColorOverride({true, color});
}

// Returning the replaced override lets callers nest: keep what SetColorOverride returned and pass
// it back here later.
DrawEnv::ColorOverride DrawEnv::RestoreColorOverride(const ColorOverride& saved) {
  const ColorOverride replaced = override_;
  override_ = saved;
  return replaced;
}
