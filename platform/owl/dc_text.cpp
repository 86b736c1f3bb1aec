// TDC's text output and measuring: output goes to the output context,
// questions to the attribute context.
#include <cstring>

#include "platform/owl/dc.h"

namespace owl {
namespace {

int Length(const char* text, int count) {
  if (!text) return 0;
  return count < 0 ? static_cast<int>(std::strlen(text)) : count;
}

}  // namespace

bool TDC::TextOut(int x, int y, const char* text, int count) {
  return ::TextOut(output_, x, y, text, Length(text, count));
}

bool TDC::ExtTextOut(int x, int y, UINT options, const TRect* rect, const char* text, int count, const int* dx) {
  return ::ExtTextOut(output_, x, y, options, rect, text, static_cast<UINT>(Length(text, count)), dx);
}

int TDC::DrawText(const char* text, int count, TRect& rect, UINT format) {
  return ::DrawText(output_, text, count, &rect, format);
}

TSize TDC::GetTextExtent(const char* text, int count) const {
  SIZE size{};
  ::GetTextExtentPoint32(attribute_, text, Length(text, count), &size);
  return TSize(size.cx, size.cy);
}

}  // namespace owl
