#include "model/model_messages.h"

#include <utility>

namespace {

ModelMessageSink* sink = nullptr;

}  // namespace

ModelMessageSink* SetModelMessageSink(ModelMessageSink* newSink) { return std::exchange(sink, newSink); }

void ShowModelMessage(const char* title, const char* text) {
  if (sink) sink->Show(title, text);
}
