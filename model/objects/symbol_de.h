#pragma once
// The environment in which a symbol draws its block: the enclosing
// environment's fields with the symbol's composed coordinate system, and
// every colour index mapped to the symbol's colour. Nested symbols map
// through their enclosing SymbolDE, so the outermost symbol's colour wins;
// each level resolves the mapping once, as it is made.

#include "model/view/draw_env.h"

class DSymbol;

class SymbolDE : public DrawEnv {
 public:
  SymbolDE(DrawEnv& enclosing, const DSymbol& symbol, VirtCoordSystem* system);
  // The colour requests made here count against the enclosing budget.
  ~SymbolDE() override;

  // The enclosing environment's mapping of the symbol's colour index.
  int16_t MapColor(int16_t) const override { return color_; }

 private:
  DrawEnv& enclosing_;
  int16_t color_;
};
