/*
 * Reads and writes the 10-byte record header field by field in file order: nesting, colour, layer
 * and counter as 16-bit words, then one byte each for type and length. WritePoint stores a point y
 * before x, the order the record bodies keep.
 */
#include "document/zorbo/zorbo_records.h"

#include "model/plain_file.h"

namespace zorbo {

RecordHeader ReadHeader(Vexa::PlainFile& file) {
  RecordHeader header;
  header.nesting = file.ReadValue<int16_t>();
  header.color = file.ReadValue<int16_t>();
  header.layer = file.ReadValue<int16_t>();
  header.counter = file.ReadValue<int16_t>();
  header.type = static_cast<char>(file.ReadValue<uint8_t>());
  header.length = file.ReadValue<uint8_t>();
  return header;
}

void WriteHeader(Vexa::PlainFile& file, const RecordHeader& header) {
  file.WriteValue(header.nesting);
  file.WriteValue(header.color);
  file.WriteValue(header.layer);
  file.WriteValue(header.counter);
  file.WriteValue(static_cast<uint8_t>(header.type));
  file.WriteValue(header.length);
}

void WritePoint(Vexa::PlainFile& file, const VPt& point) {
  file.WriteValue(point.y);
  file.WriteValue(point.x);
}

}  // namespace zorbo
