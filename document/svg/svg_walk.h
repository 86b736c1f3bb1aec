#pragma once
// The walk over a block's objects, and symbols: a symbol is a use element
// that places the one definition of its block's body (per block and
// colour) by a transform that mirrors the symbol's own placement.

class DBlock;
class DSymbol;

namespace svg {

class ExportContext;

// The objects of block (filtered by the context's page group), then the
// definitions of the symbol bodies not yet defined.
void WritePageContent(ExportContext& ctx, const DBlock& block);
// The objects of block only.
void WriteBlockObjects(ExportContext& ctx, const DBlock& block);
void WriteSymbolUse(ExportContext& ctx, const DSymbol& symbol);

}  // namespace svg
