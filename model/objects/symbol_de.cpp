/*
 * Resolves the symbol's colour through the enclosing environment once, and hands the budget back
 * to it when destroyed.
 */
#include "model/objects/symbol_de.h"

#include "model/objects/d_symbol.h"

SymbolDE::SymbolDE(DrawEnv& enclosing, const DSymbol& symbol, VirtCoordSystem* system)
    : DrawEnv(enclosing, system), enclosing_(enclosing), color_(enclosing.MapColor(*symbol.color.Value())) {}

SymbolDE::~SymbolDE() { enclosing_.budget = budget; }
