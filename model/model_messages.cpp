/*
 * Holds three process-wide hooks (a message sink, an Escape poll and a repaint poll). Each setter
 * returns the previous hook so a caller can restore it; while a hook is unset, its call does
 * nothing or reports false.
 */
#include "model/model_messages.h"

#include <utility>

namespace {

ModelMessageSink* sink = nullptr;
EscapePoll escapePoll = nullptr;
RepaintPoll repaintPoll = nullptr;

}  // namespace

ModelMessageSink* SetModelMessageSink(ModelMessageSink* newSink) { return std::exchange(sink, newSink); }

void ShowModelMessage(const char* title, const char* text) {
  if (sink) sink->Show(title, text);
}

void ModelMessageCollector::Show(const char* /*title*/, const char* text) {
  if (!text || !*text) return;
  if (!texts_.empty()) texts_ += '\n';
  texts_ += text;
}

EscapePoll SetEscapePoll(EscapePoll poll) { return std::exchange(escapePoll, poll); }

bool EscapePressed() { return escapePoll && escapePoll(); }

RepaintPoll SetRepaintPoll(RepaintPoll poll) { return std::exchange(repaintPoll, poll); }

void LetWindowsRepaint() {
  if (repaintPoll) repaintPoll();
}
