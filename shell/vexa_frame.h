#pragma once
// The program's main window: an MDI frame with the status bar, the context
// tool bar and the palettes. It counts the autosave interval down, shows
// the coordinates drawing windows report, opens companion pages and
// answers DDE requests to open drawings.

#include "platform/owl/frames/mdi.h"
#include "platform/owl/font.h"
#include "shell/cehowindow.h"

constexpr UINT IDT_AUTOSAVE = 2125;

// The first view of a drawing whose auto-open setting is not 0 asks the
// main window for the companion page (posted; mode: the setting's low four
// bits). A companion's own view asks for none, or a template that opens a
// companion would open them until no more drawings may open.
void RequestCompanionPage(owl::TWindow* view, unsigned char autoOpen);

class VexaFrame : public owl::TDecoratedMDIFrame, public CEHOWindow {
 public:
  VexaFrame(const char* title, owl::TMDIClient* client, bool trackMenuSelection = true, owl::TModule* module = nullptr);
  ~VexaFrame() override;

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  // Sets the autosave interval in minutes (0 or below: off). The same
  // interval again leaves a running countdown alone.
  static void SetAutoSaveInterval(owl::TWindow* mainWindow, int minutes);
  // The autosave interval, 0 = off: the program-wide autosave minutes.
  static int AutoSaveMinutes();
  int Countdown() const { return countdown_; }

  // What UM_GETPROPFONT and UM_GETPRINTER answer (the application's).
  void SetApplicationObjects(owl::TFont* propertyFont, void* printer);
  // True from set-up until the window starts going.
  bool IsLiving() const { return living_; }

  // The DDE names this frame answers (set by the application).
  static void SetDdeAtoms(ATOM service, ATOM topic);

 protected:
  void SetupWindow() override;
  void CleanupWindow() override;
  void Paint(owl::TDC& dc, bool erase, owl::TRect& rect) override;
  LRESULT EvGetMinMaxInfo(WPARAM, LPARAM info);
  void EvTimer(UINT id);
  void EvMouseMove(UINT keys, const owl::TPoint& point);
  LRESULT EvMenuSelect(WPARAM wParam, LPARAM lParam);
  LRESULT EvEnterIdle(WPARAM wParam, LPARAM lParam);
  LRESULT UmShowCoords(WPARAM, LPARAM point);
  LRESULT UmAutoOpenPage(WPARAM mode, LPARAM view);
  LRESULT UmGetPropFont(WPARAM, LPARAM);
  LRESULT UmGetPrinter(WPARAM, LPARAM);
  LRESULT EvDropFiles(WPARAM drop, LPARAM);
  LRESULT EvDdeInitiate(WPARAM client, LPARAM atoms);
  LRESULT EvDdeExecute(WPARAM client, LPARAM command);
  LRESULT EvDdeTerminate(WPARAM client, LPARAM lParam);

 private:
  void AutoSaveStep();

  short countdown_ = 0;
  bool living_ = false;
  owl::TFont* propertyFont_ = nullptr;
  void* printer_ = nullptr;

  DECLARE_RESPONSE_TABLE(VexaFrame);
};
