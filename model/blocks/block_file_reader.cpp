/*
 * Holds the two installed lookups in function-local statics, built on first use, and forwards each
 * query to them, answering null or 0 while one is empty.
 */
#include "model/blocks/block_file_reader.h"

#include <utility>

namespace {

BlockReaderLookup& Lookup() {
  static BlockReaderLookup lookup;
  return lookup;
}

BlockStreamLookup& StreamLookup() {
  static BlockStreamLookup lookup;
  return lookup;
}

}  // namespace

void SetBlockReaderLookup(BlockReaderLookup lookup) { Lookup() = std::move(lookup); }

// Testing the empty std::function first matters: calling it would throw std::bad_function_call
// instead of answering null.
BlockFileReader* FindBlockReader(int16_t streamId) { return Lookup() ? Lookup()(streamId) : nullptr; }

void SetBlockStreamLookup(BlockStreamLookup lookup) { StreamLookup() = std::move(lookup); }

int16_t FindBlockStream(const char* path) { return StreamLookup() ? StreamLookup()(path) : int16_t{0}; }
