/*
 * InstallBlockFileLookups gives the block libraries two lookups. One maps a stream id to its
 * file-format handler. The other maps a path to the stream id of the first matching document
 * template that has a handler. RemoveBlockFileLookups clears both.
 */
#include "document/block_file_lookups.h"

#include "document/doc_templates.h"
#include "document/dwg_stream.h"
#include "model/blocks/block_file_reader.h"

void InstallBlockFileLookups() {
  SetBlockReaderLookup([](int16_t streamId) -> BlockFileReader* { return FindDwgStream(streamId); });
  SetBlockStreamLookup([](const char* path) -> int16_t {
    for (owl::TDocTemplate* tpl = DocTemplates(); tpl; tpl = tpl->GetNextTemplate()) {
      if (!tpl->MatchesFileName(path)) continue;
      if (TplDwgStream* stream = TplDwgStream::FindForTemplate(tpl)) return stream->StreamId();
    }
    // 0 means no matching template has a stream.
    return 0;
  });
}

void RemoveBlockFileLookups() {
  SetBlockReaderLookup({});
  SetBlockStreamLookup({});
}
