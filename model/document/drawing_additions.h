#pragma once
// What a drawing holds at one moment, so that what reading a record from
// outside (a paste) adds to it after that moment goes again when the record
// is refused: the groups its objects named that the drawing lacked, the own
// blocks its symbols rebuilt, and the libraries and library blocks they
// loaded, with the groups those brought. Reading only appends to these
// lists, so nothing that was there before is touched.

#include <cstdint>

class Drawing;

class DrawingAdditions {
 public:
  explicit DrawingAdditions(Drawing& drawing);

  // Frees what was added since construction. Only for additions nothing
  // but the refused record holds: the record's object must be gone first.
  void Free();

 private:
  Drawing& drawing_;
  int groups_;
  uint64_t blocks_;
};
