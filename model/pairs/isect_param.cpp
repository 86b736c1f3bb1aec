#include "model/pairs/isect_param.h"

int IsectResultCount(uint16_t code) {
  if (code & 0x100) return 1;
  if (code & 0x200) return 2;
  if (code & 0x400) return 3;
  if (code & 0x800) return 4;
  return 0;
}

namespace {

// How many of the two objects result k lies on.
int ObjectsOn(uint16_t found, int k) {
  const uint16_t bits = IsectResultBits(found, k);
  return (bits & 1) + (bits >> 1);
}

// The index, a or b, whose result lies nearer to the reference. On equal
// distances the one lying on more of the objects (a crossing the objects
// reach rather than one on an extension), then a.
int Nearer(const VPt* results, uint16_t found, int a, int b, const VPt& reference) {
  const double da = results[a].Distance(reference), db = results[b].Distance(reference);
  if (db != da) return db < da ? b : a;
  return ObjectsOn(found, b) > ObjectsOn(found, a) ? b : a;
}

}  // namespace

VPt IsectParam::PickNearestResult(uint16_t found) {
  const int n = IsectResultCount(found);
  if (n == 0) {
    code = 0;
    return chosen;
  }
  const VPt a = pick1 ? *pick1 : VPt();
  const VPt b = pick2 ? *pick2 : a;
  int k = 0;
  if (n == 2) {
    k = Nearer(results, found, 0, 1, b);
  } else if (n == 3) {
    k = Nearer(results, found, Nearer(results, found, 0, 1, a), 2, a);
  } else if (n == 4) {
    k = Nearer(results, found, Nearer(results, found, Nearer(results, found, 0, 1, b), 2, a), 3, a);
  }
  chosen = results[k];
  code = 0x100 | IsectResultBits(found, k);
  return chosen;
}
