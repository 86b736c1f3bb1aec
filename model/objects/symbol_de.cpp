#include "model/objects/symbol_de.h"

#include "model/objects/d_symbol.h"

SymbolDE::SymbolDE(DrawEnv& enclosing, const DSymbol& symbol, VirtCoordSystem* system)
    : DrawEnv(enclosing, system), enclosing_(enclosing), symbol_(symbol) {}

SymbolDE::~SymbolDE() { enclosing_.budget = budget; }

int16_t SymbolDE::MapColor(int16_t) const { return enclosing_.MapColor(*symbol_.color.Value()); }
