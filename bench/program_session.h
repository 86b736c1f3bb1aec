#pragma once
// The program as a user runs it, for the benchmarks that time whole
// commands: started with the settings of a new installation and one
// drawing named on its command line, shown in its drawing window inside
// the main window. Input goes to the toolkit as the window system hands it
// over; Answer() then runs the program's own message loop (posted
// messages, paints, the idle work of the menus and bars, the toolkit's
// repaint of the screen) until the program waits for the user again, and
// says how long that took from the input on.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/windef.h"

class VexaView;
class XBlock;

class ProgramSession {
 public:
  // Fills the drawing's main block; the session saves it as a native file
  // in its own folder and starts the program with that file.
  using DrawingMaker = std::function<void(XBlock& top)>;

  // Saves the drawing fill makes as a file of the format of streamId at
  // path; false when it was not written. The program's classes must stand
  // (a session started them).
  static bool SaveDrawing(const DrawingMaker& fill, const std::filesystem::path& path, int16_t streamId);

  explicit ProgramSession(const DrawingMaker& fill);
  ~ProgramSession();
  ProgramSession(const ProgramSession&) = delete;
  ProgramSession& operator=(const ProgramSession&) = delete;

  // Empty when the drawing shows in its window; else what went wrong.
  const std::string& Failure() const { return failure_; }
  VexaView& View() const { return *view_; }
  HWND ViewWindow() const;
  // A point of the drawing window at least 30 pixels from the sheet, where
  // a click picks nothing: a click there unmarks everything.
  POINT Empty() const { return empty_; }

  // Input; each starts the clock of Answer(). key names a key as the
  // toolkit writes shortcuts ("Ctrl+A", "Del", "F8"), text is what it types.
  void Key(const char* key, const char* text = "");
  void MoveTo(POINT p);
  void Click(POINT p);

  // Runs the program until it waits for input again; the seconds from the
  // start of the last input to that moment.
  double Answer();
  // The processor time of the whole process, every thread of it, over the
  // same span as the last Answer(), in seconds.
  double AnswerProcessorTime() const { return answerCpu_; }
  // The input, then Answer().
  double TimedKey(const char* key, const char* text = "") {
    Key(key, text);
    return Answer();
  }
  double TimedMove(POINT p) {
    MoveTo(p);
    return Answer();
  }
  double TimedClick(POINT p) {
    Click(p);
    return Answer();
  }

  // Opens the drawing at path as a file dropped on the program opens, then
  // Answer(): the seconds until its first picture is shown. View() is then
  // the new drawing's window, if one opened.
  double TimedOpen(const std::filesystem::path& path);
  // Closes the drawing that View() shows, when another one was opened
  // after the session's own, which View() shows again.
  void CloseOpened();

  // Starts the clock of Answer() for input given by other means (a
  // dialog's OK pressed through its window).
  void InputNow();

  // A drag of the pointer over the drawing window as a hand makes it: for
  // seconds, a motion every interval to the client point path gives for
  // the seconds since the start, reported from another thread whatever
  // the program is doing, as the window system reports it. The program
  // runs meanwhile, and until it waits for input again after the last
  // motion.
  struct Drag {
    int motions = 0;     // pointer motions reported
    int pictures = 0;    // new pictures of the window shown from the first motion on
    double seconds = 0;  // from the first motion until the picture stopped changing
    double lag = 0;      // from the last motion until the picture stopped changing
    double processor = 0;  // the program's processor time over the drag, every thread
  };
  Drag DragPointer(const std::function<POINT(double seconds)>& path, double seconds, double interval);

  // The texts of the message boxes shown since the start (each answered
  // with its default: OK, or No to a question).
  const std::vector<std::string>& Boxes() const;

 private:
  class BoxAnswers;
  class SessionApp;
  struct Settings;

  std::unique_ptr<Settings> settings_;
  std::unique_ptr<SessionApp> application_;
  VexaView* view_ = nullptr;
  VexaView* first_ = nullptr;  // the window of the session's own drawing
  POINT empty_{0, 0};
  std::chrono::steady_clock::time_point inputAt_;
  double inputCpu_ = 0.0;   // the process's processor time at the last input
  double answerCpu_ = 0.0;
  std::string failure_;
};
