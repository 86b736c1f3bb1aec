#include "document/new_drawing_paper.h"

Vexa::PaperSize& NewDrawingPaper() {
  // Roads that skip the size dialog make a sheet of the settings' size,
  // never one of 0 x 0.
  static Vexa::PaperSize paper = Vexa::Paper.x > 0 && Vexa::Paper.y > 0 ? Vexa::Paper : Vexa::PaperSize{210, 297};
  return paper;
}
