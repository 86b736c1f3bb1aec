#pragma once
// Messages that the drawing model shows the user while it reads (a damaged
// or incomplete drawing). The shell shows them in message boxes; tests
// install a sink that records them.

#include <string>

class ModelMessageSink {
 public:
  virtual ~ModelMessageSink() = default;
  // title and text are CP1250.
  virtual void Show(const char* title, const char* text) = 0;
};

// Installs the sink (null: messages are dropped) and returns the previous.
ModelMessageSink* SetModelMessageSink(ModelMessageSink* sink);
void ShowModelMessage(const char* title, const char* text);

// Keeps the messages shown while it lives instead of passing them on, so
// that an operation can tell the user everything in one message.
class ModelMessageCollector final : public ModelMessageSink {
 public:
  ModelMessageCollector() : previous_(SetModelMessageSink(this)) {}
  ~ModelMessageCollector() override { SetModelMessageSink(previous_); }
  ModelMessageCollector(const ModelMessageCollector&) = delete;
  ModelMessageCollector& operator=(const ModelMessageCollector&) = delete;

  void Show(const char* title, const char* text) override;
  // The texts shown so far, one a line; empty when there were none.
  const std::string& Texts() const { return texts_; }

 private:
  ModelMessageSink* previous_;
  std::string texts_;
};

// Long computations (the hatch boundary search) ask now and then whether
// the user pressed Escape to stop them. The shell installs a poll of the
// key; without one nothing stops. Returns the previous poll.
using EscapePoll = bool (*)();
EscapePoll SetEscapePoll(EscapePoll poll);
bool EscapePressed();

// Long work (drawing a large picture, pasting or copying many objects)
// calls this every few thousand objects, so that the program's windows the
// desktop uncovers meanwhile show their own pictures again. The shell
// installs the platform's repaint; without one nothing happens. Returns
// the previous.
using RepaintPoll = void (*)();
RepaintPoll SetRepaintPoll(RepaintPoll poll);
void LetWindowsRepaint();
