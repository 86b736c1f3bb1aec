#include "document/new_drawing_paper.h"

Vexa::PaperSize& NewDrawingPaper() {
  static Vexa::PaperSize paper;
  return paper;
}
