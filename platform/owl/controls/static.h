#pragma once
// TStatic: a static text (or frame, or picture) of the framework.

#include <string>

#include "platform/owl/control.h"

namespace owl {

class TStatic : public TControl {
 public:
  // textLimit counts the terminator, as transfer buffers hold it.
  TStatic(TWindow* parent, int id, const char* title, int x, int y, int w, int h, size_t textLimit = 0);
  TStatic(TWindow* parent, int resourceId, size_t textLimit = 0);
  const char* GetClassName() override { return "Static"; }

  std::string GetText() const;
  void SetText(const char* text);
  size_t GetTextLimit() const { return textLimit_; }

  // A text buffer of textLimit bytes.
  size_t Transfer(void* buffer, TTransferDirection direction) override;

 private:
  size_t textLimit_;
};

}  // namespace owl
