#pragma once
// The foam-cutter export (2007, File menu "&Rezalnik"): the user picks a
// line or an arc of a closed contour; the contour is followed from element
// to element and written, one record a timer tick while the element of
// each step lights up, into the file the settings name, and the cutter's
// control program starts on the complete file. A key writes the rest at
// once.
//
// The file changes only when the whole contour is written: the records go
// to a temporary file beside it, which replaces the file at the end and is
// removed however else the export ends.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "commands/const_win_command.h"
#include "commands/cutter_contour.h"
#include "model/catalog/list_obj_id.h"
#include "model/vpt.h"
#include "shell/command_stencil.h"

class DObject;
namespace platform {
class FileReplacement;
}

constexpr uint32_t CM_CUTTER = 2007;
constexpr UINT_PTR IDT_CUTTER = 574;

class StiroCommand : public ConstWinCommand {
 public:
  explicit StiroCommand(CommandOrigin& stencil, CEventHandler* before = nullptr);
  ~StiroCommand() override;

  // Writes the end record, puts the file in place and starts the program
  // on a closed contour; a file that cannot be completed is reported and
  // nothing is started.
  bool Finish() override;
  // The temporary file goes and the timer stops; the file stays as it was.
  void Cancel() override;
  // Only a drawing's changes mark it changed: the export changes nothing.
  bool ChangesDrawing() const override { return false; }

  const CutterContour& Contour() const { return contour_; }
  bool IsWriting() const { return writing_; }

  DObject* element = nullptr;  // written by the object input
  VPt pick;                    // written by the object input

 private:
  LRESULT UmOsPicked(WPARAM, LPARAM owner);
  LRESULT UmOsCancelled(WPARAM, LPARAM owner);
  void EvTimer(UINT id);
  void EvChar(UINT key, UINT repeat, UINT flags);
  bool Mine(LPARAM owner) const;

  // Reads and checks the settings, makes every record, opens the
  // temporary file and writes the first two records; false (after telling
  // the user) when the export cannot go on.
  bool StartOutput();
  // The record of the next step, with its element lit; false when a write failed.
  bool WriteNextStep();
  bool Write(const std::string& record);
  void Highlight(const DObject& element);
  // Tells the user that the file could not be written and quits.
  void WriteFailed();
  void StopOutput();
  void StartProgram();

  ListObjId classes_;
  CutterContour contour_;
  std::vector<std::string> stepRecords_;
  std::string endRecord_;
  std::string path_;  // xFile as the settings give it
  std::string program_;
  size_t next_ = 0;   // the next step to write
  std::unique_ptr<platform::FileReplacement> replacement_;
  std::FILE* output_ = nullptr;
  bool writing_ = false;
  HWND timerWindow_ = nullptr;  // the window the timer runs on, kept for the end

  DECLARE_RESPONSE_TABLE(StiroCommand);
};

class StiroStencil : public CommandStencil {
 public:
  StiroStencil();
  bool IsRepeatable() override { return false; }
  Command* CreateCommand() override;
};
