#pragma once
// Reads an ASCII DXF file into a drawing document: the drawing limits of
// the header, the layers, the blocks and the entities that the program has
// objects for. Everything else is skipped whole. After the last pair, and
// on every path that ends reading early, the blocks are finished: symbols
// take their blocks' base points and named blocks their extents.

#include <cstdio>
#include <optional>
#include <string>

#include "document/dxf/dxf_drawing_index.h"
#include "document/dxf/dxf_entity.h"
#include "document/dxf/dxf_line_reader.h"
#include "document/dxf/dxf_object_maker.h"
#include "document/dxf/dxf_pair_reader.h"
#include "document/dxf/dxf_text_encoding.h"
#include "model/blocks/placement_bounds.h"
#include "model/bounding_box.h"

class DBlock;
class VexaDoc;
class XBlock;

class DxfReader {
 public:
  DxfReader(std::FILE* file, VexaDoc& doc);

  // Reads the whole file. An entity holding a number that is not finite is
  // left out. A binary DXF is refused (RefusedFileException) before
  // anything is read, and so is a file that ends without a section or an
  // EOF pair; a file that ends before its EOF pair throws EOFException after
  // the drawing has been finished, keeping what was read.
  void Read();

 private:
  // The section whose (0 SECTION)(2 name) pairs were just read; each
  // section reader returns with the pair after its ENDSEC, or at a pair
  // that cannot belong to it, current.
  void ReadSection();
  void ReadHeader();
  // The records (0, record) of a table or block section, each by read;
  // other pairs are skipped.
  void ReadRecords(const char* record, void (DxfReader::*read)());
  void ReadLayer();
  void ReadBlock();
  // Entities into the block until a pair (0, name) that ends the run:
  // ENDBLK, ENDSEC, EOF, SECTION or BLOCK, left current.
  void ReadEntities(DBlock& into);
  void ReadPolyline(DBlock& into);
  // Skips pairs up to the next pair with code 0.
  bool SkipToCodeZero();
  bool EndsEntities() const;
  // Says in one message how many entities were refused for numbers that
  // are not finite, how many characters of texts and names became '?', and
  // how many blocks and layers were renamed to stay apart.
  void ReportLosses(PlacementsLeftOut leftOut) const;
  // The limits when usable, else the extents when usable.
  std::optional<BoundingBox> HeaderBox() const;

  VexaDoc& doc_;
  DxfLineReader lines_;
  DxfPairReader pairs_;
  bool havePair_ = false;  // the reader has a current pair
  DxfTextEncoding encoding_;
  XBlock* main_ = nullptr;
  DxfDrawingIndex* index_ = nullptr;
  DxfObjectMaker* maker_ = nullptr;
  DxfEntity entity_;
  // The header's limits and extents; later variables of a kind win.
  BoundingBox limits_;
  BoundingBox extents_;
  bool hasLimits_[2] = {false, false};
  bool hasExtents_[2] = {false, false};
  long refused_ = 0;  // entities with a number that is not finite
};
