#pragma once
// The seam through which block libraries read blocks out of other files.
// The file-format handlers implement BlockFileReader; the registry of
// handlers installs the lookup by stream id, and the document manager the
// lookup of a file's stream id by its name, at start-up.

#include <cstdint>
#include <functional>

class XBlock;

class BlockFileReader {
 public:
  virtual ~BlockFileReader() = default;

  // Fills the given blocks from the file at path: a block the file holds is
  // read into its block (and marked loaded where the format says so); a
  // block the file lacks is left unchanged. False when the file cannot be
  // read at all. May throw Vexa::EOFException for a damaged file.
  virtual bool ReadBlocks(const char* path, int count, XBlock** blocks) = 0;
};

// The reader of files of a stream id, or null when no handler serves it.
using BlockReaderLookup = std::function<BlockFileReader*(int16_t streamId)>;

// Installs the lookup; an empty one makes every lookup answer null.
void SetBlockReaderLookup(BlockReaderLookup lookup);
BlockFileReader* FindBlockReader(int16_t streamId);

// The stream id of the handler for a file, chosen by its name as the
// document templates' file filters choose; 0 when no handler serves it.
using BlockStreamLookup = std::function<int16_t(const char* path)>;

// Installs the lookup; an empty one makes every lookup answer 0.
void SetBlockStreamLookup(BlockStreamLookup lookup);
int16_t FindBlockStream(const char* path);
