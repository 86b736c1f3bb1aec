#include "app/vexa_app.h"

#include <exception>
#include <string>

#include "commands/circle_commands.h"
#include "commands/ellipse_commands.h"
#include "commands/figure_commands.h"
#include "commands/hatch_commands.h"
#include "dialogs/about.h"
#include "commands/line_commands.h"
#include "commands/object_dimension_commands.h"
#include "commands/parallel_commands.h"
#include "commands/point_server_tb.h"
#include "commands/ref_point_command.h"
#include "commands/sel_delete.h"
#include "commands/sel_mirror.h"
#include "commands/sel_move.h"
#include "commands/sel_rotate.h"
#include "commands/sel_scale.h"
#include "commands/stiro_command.h"
#include "commands/symbol_commands.h"
#include "commands/text_command.h"
#include "commands/two_object_commands.h"
#include "document/doc_templates.h"
#include "document/recovery.h"
#include "model/file_error_text.h"
#include "model/ini_file.h"
#include "model/language_module.h"
#include "model/setup.h"
#include "model/vexa_string.h"
#include "platform/owl/doc_manager.h"
#include "platform/owl/frames/layout_window.h"
#include "platform/owl/gadgets/gadget.h"
#include "platform/owl/menu.h"
#include "platform/message_box.h"
#include "platform/toolkit.h"
#include "platform/win/dde.h"
#include "platform/win/shellapi.h"
#include "platform/win/winuser.h"
#include "shell/about_dlg.h"
#include "shell/command_panel.h"
#include "shell/control_bar_owner.h"
#include "shell/left_side.h"
#include "shell/drawing_files.h"
#include "shell/new_drawing_dialog.h"
#include "shell/palette_lists.h"
#include "shell/status_bar.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_manager.h"
#include "shell/vexa_manager_ui.h"
#include "shell/vexa_mdi.h"
#include "shell/vexa_view.h"
#include "shell/view_tool_bar.h"

namespace {

constexpr UINT CM_HELP_CONTENTS = 102;
constexpr UINT CM_ABOUT = 103;
constexpr UINT CM_HELP_HOTKEYS = 104;
constexpr UINT CM_HELP_CUTTER = 105;
constexpr UINT CM_HOME_PAGE = 106;
constexpr UINT kMainMenu = 501;
constexpr UINT kMainIcon = 501;
constexpr UINT kStatusBitmap = 161;
constexpr UINT kLowResolution = 934;
constexpr UINT kWarningCaption = 152;
constexpr UINT kBusyText = 1293;
constexpr UINT kBusyAdvice = 1294;
constexpr int kLowScreen = 480;
constexpr int kStartupBox = 700;

std::string LanguageText(UINT id, const char* fallback) {
  char text[256];
  if (LoadString(Vexa::LanguageModule(), id, text, sizeof text) > 0) return text;
  return fallback;
}


// Answers every message box without showing it: no window can be shown on
// a display that is gone.
class NoDisplayBoxes : public platform::MessageBoxResponder {
 public:
  int Answer(HWND, std::string_view, std::string_view, UINT) override { return IDOK; }
};

// The display went away: the toolkit ends the program next, with no chance
// to ask about changed drawings. Their autosave copies keep them for the
// next start, also when autosave is off.
void SaveWhenDisplayIsLost() {
  owl::TApplication* application = owl::TApplication::Current();
  if (!application || !application->GetDocManager()) return;
  NoDisplayBoxes noDisplay;
  platform::MessageBoxResponder* previous = platform::SetMessageBoxResponder(&noDisplay);
  AutoSaveChangedDrawings(*application->GetDocManager());
  platform::SetMessageBoxResponder(previous);
}

}  // namespace

// The program's own build date, read by About beside the language module's.
extern "C" __attribute__((visibility("default"))) const char* GetDate() { return __DATE__; }

DEFINE_RESPONSE_TABLE1(VexaApp, owl::TApplication)
  EV_COMMAND(CM_ABOUT, CmAbout),
  EV_COMMAND(CM_HELP_CONTENTS, CmHelpContents),
  EV_COMMAND(CM_HELP_HOTKEYS, CmHelpHotkeys),
  EV_COMMAND(CM_HELP_CUTTER, CmHelpCutter),
  EV_COMMAND(CM_HOME_PAGE, CmHomePage),
END_RESPONSE_TABLE;

// The property font: "MS Sans Serif" 8 relied on raster faces snapping to
// their smallest size; the dialog font's size keeps it readable.
VexaApp::VexaApp(VexaAppOptions options)
    : owl::TApplication("vexaCAD"),
      options_(std::move(options)),
      propertyFont_("MS Sans Serif", -11, 0, 0, 0, FW_NORMAL) {
  nCmdShow = SW_SHOWMAXIMIZED;
}

VexaApp::~VexaApp() {
  platform::SetDisplayLostHandler(nullptr);
  // Commands end while their windows are whole, then the windows go while
  // the lists they point at still exist.
  lists_.QuitAll();
  VexaMDIChild::SetCommandLists(nullptr);
  VexaView::CommandLists() = nullptr;
  if (serving_) platform::dde::StopServing();
  DestroyMainWindow();
  SetDocManager(nullptr);
  managerUi_.reset();
  VexaMDIClient::ReleaseGadgets();
  ReleaseViewToolBarGadgets();
  if (serviceAtom_) GlobalDeleteAtom(serviceAtom_);
  if (topicAtom_) GlobalDeleteAtom(topicAtom_);
  VexaFrame::SetDdeAtoms(0, 0);
}

void VexaApp::InitApplication() {
  // Only the first program with these settings recovers: a later one would
  // open (and, closing them, delete) the autosave copies the first uses.
  recover_ = options_.serveDde && !platform::dde::IsServed(kDdeService, Vexa::IniFile());
}

void VexaApp::InitMainWindow() {
  client_ = new VexaMDIClient;
  auto frame = std::make_unique<VexaFrame>("vexaCAD", client_, true);
  frame_ = frame.get();
  frame_->SetApplicationObjects(&propertyFont_, &printer_);

  auto* statusBar = new StatusBar(frame_);
  statusBar->SetFont(std::make_unique<owl::TGadgetWindowFont>(10));
  statusBar->Insert(*new CoordGadget);
  statusBar->Insert(*new owl::TBitmapGadget(Vexa::LanguageModule(), kStatusBitmap, kStatusBitmap,
                                             owl::TGadget::Raised, 1));

  auto* controlBar = new TVarControlBar(frame_);
  controlBar->SetFont(std::make_unique<owl::TGadgetWindowFont>(10));
  client_->InsertGadgets();

  frame_->Insert(*statusBar, owl::TDecoratedFrame::Bottom);
  controlBar->SetHintMode(owl::TGadgetWindow::EnterHints);
  frame_->Insert(*controlBar, owl::TDecoratedFrame::Top);

  leftSide_ = new LeftSide(frame_);
  const int height = options_.screenHeight ? options_.screenHeight() : GetSystemMetrics(SM_CYSCREEN);
  if (height >= kLowScreen) {
    shownPanels_ = "0,1,2,3";
  } else {
    shownPanels_ = "1,3";
    const std::string text = LanguageText(kLowResolution, "Nizka ločljivost!");
    const std::string caption = LanguageText(kWarningCaption, "Pozor !");
    MessageBox(nullptr, text.c_str(), caption.c_str(), MB_OK);
  }
  BuildPalettes();
  frame_->Insert(*leftSide_, owl::TDecoratedFrame::Left);

  languageModule_ = std::make_unique<owl::TModule>("vexacad.SLV", Vexa::LanguageModule());
  frame_->SetModule(languageModule_.get());
  frame_->SetIcon(Vexa::LanguageModule(), kMainIcon);
  frame_->SetIconSm(Vexa::LanguageModule(), kMainIcon);
  frame_->SetMenuDescr(owl::TMenuDescr(Vexa::LanguageModule(), kMainMenu, 1, 0, 0, 0, 1, 1));
  frame_->SetAcceleratorTable(LoadAccelerators(Vexa::LanguageModule(), MAKEINTRESOURCE(kMainMenu)));
  SetMainWindow(std::move(frame));

  auto manager = std::make_unique<VexaManager>(DocTemplates(), Vexa::LanguageModule(), [this](Vexa::PaperSize& size) {
    return AskNewDrawingSize(frame_, &propertyFont_, size);
  });
  managerUi_ = std::make_unique<VexaManagerUi>(*client_);
  manager->SetUi(managerUi_.get());
  SetDocManager(std::move(manager));
  platform::SetDisplayLostHandler(SaveWhenDisplayIsLost);
  VexaMDIChild::SetCommandLists(&lists_);
  VexaView::CommandLists() = &lists_;

  // A second start while the box waits for OK must find this program
  // serving: the socket is claimed first, its requests wait for the frame.
  if (options_.serveDde) serving_ = platform::dde::Serve(nullptr, kDdeService, Vexa::IniFile());
  if (options_.startupBox) ShowStartupBox();
}

void VexaApp::ShowStartupBox() {
  int result = -2;
  try {
    TAboutDlg box(nullptr, kStartupBox, Vexa::LanguageModule());
    result = box.Execute();
  } catch (...) {
    const std::string text = "Error displaying About dialog. result=" + std::to_string(result);
    MessageBox(nullptr, text.c_str(), "Warning", MB_OK | MB_ICONWARNING);
  }
}

void VexaApp::BuildPalettes() {
  auto shown = [this](char digit) { return shownPanels_.find(digit) != std::string::npos; };
  CommandGroupList* files = lists_.Adopt(MakeFileCommandList());
  files->SetTarget(frame_);
  // The drawing commands' groups join the DODList before its panel is
  // built, in the order of the palette's buttons.
  LineCommandGroup();
  CircleCommandGroup();
  EllipseCommandGroup();
  ParallelCommandGroup();
  FigureCommandGroup();
  RefPointCommandGroup();
  DimensionCommandGroup();
  TextCommandGroup();
  HatchCommandGroup();
  SymbolCommandGroup();
  lists_.Append(&DODList::Instance());
  EditingStencils editingStencils;
  editingStencils.move = new SelMoveStencil(CM_MOVE_SELECTION, "Linearen premik");
  editingStencils.rotate = new SelRotateStencil(CM_ROTATE_SELECTION, "Zasuk");
  editingStencils.mirror = new SelMirrorStencil(CM_MIRROR_SELECTION, "Zrcaljenje");
  editingStencils.scale = new SelScaleStencil(CM_SCALE_SELECTION, "Povečava");
  editingStencils.erase = new SelDeleteStencil(CM_DELETE_SELECTION, "Brisanje");
  editingStencils.join = new JoinStencil(CM_JOIN, "Stik");
  editingStencils.trim = new TrimStencil(CM_TRIM, "Rezanje");
  editingStencils.round = new RoundStencil(CM_ROUND, "Zaokrožanje");
  editingStencils.chamfer = new ChamferStencil(CM_CHAMFER, "Odrez");
  editingStencils.interrupt = new InterruptStencil(CM_INTERRUPT, "Prekinitev");
  editingStencils.dynExtend = new DynExtendStencil(CM_DYN_EXTEND, "Dinamično podaljšanje");
  editingStencils.split = new SplitStencil(CM_SPLIT, "Razdelitev");
  editingStencils.cutter = new StiroStencil;
  CommandGroupList* editing = lists_.Adopt(MakeEditingCommandList(editingStencils));
  CommandGroupList* panelLists[] = {files, &DODList::Instance(), editing};
  owl::TWindow* above = nullptr;
  for (int i = 0; i < 3; ++i) {
    auto* panel = new CommandPanel(leftSide_, *panelLists[i]);
    owl::TLayoutMetrics metrics;
    metrics.X.Set(owl::lmCenter, owl::lmSameAs, owl::lmParent, owl::lmCenter);
    if (above) {
      metrics.Y.Set(owl::lmTop, owl::lmBelow, above, owl::lmBottom, 3);
    } else {
      metrics.Y.Set(owl::lmTop, owl::lmBelow, owl::lmParent, owl::lmTop, 3);
    }
    leftSide_->SetChildLayoutMetrics(*panel, metrics);
    if (shown(static_cast<char>('0' + i))) {
      above = panel;
    } else {
      panel->Attr.Style &= ~WS_VISIBLE;
    }
  }
  auto* snapModes = new PointServerTB(leftSide_);
  snapModes->InsertStencilButtons();
  owl::TLayoutMetrics metrics;
  metrics.X.Set(owl::lmCenter, owl::lmSameAs, owl::lmParent, owl::lmCenter);
  metrics.Y.Set(owl::lmBottom, owl::lmAbove, owl::lmParent, owl::lmBottom, 3);
  leftSide_->SetChildLayoutMetrics(*snapModes, metrics);
  if (!shown('3')) snapModes->Attr.Style &= ~WS_VISIBLE;
}

void VexaApp::InitInstance() {
  owl::TApplication::InitInstance();
  DragAcceptFiles(frame_->GetHandle(), TRUE);
  serviceAtom_ = GlobalAddAtom(kDdeService);
  topicAtom_ = GlobalAddAtom(kDdeTopic);
  VexaFrame::SetDdeAtoms(serviceAtom_, topicAtom_);
  if (serving_) platform::dde::SetServingWindow(frame_->GetHandle());
  if (recover_ && serving_ && GetDocManager()) RecoverAutoSavedDrawings(*GetDocManager());
  if (!options_.files.empty()) OpenCommandLine(options_.files);
}

void VexaApp::OpenCommandLine(const std::vector<std::string>& files) {
  owl::TDocManager* manager = GetDocManager();
  if (!manager) return;
  for (const std::string& file : files) {
    try {
      OpenDrawingFile(*manager, file.c_str());
    } catch (const std::exception&) {
      MessageBox(nullptr, file.c_str(), "Problem on command line", MB_OK);
      return;
    }
  }
}

bool VexaApp::CanClose() {
  owl::TDocManager* manager = GetDocManager();
  return !manager || manager->CanClose();
}

void VexaApp::CmAbout() { ShowAboutForm(frame_ ? frame_->GetHandle() : nullptr); }

void VexaApp::ShowHelp(UINT command, ULONG_PTR context) {
  char file[Vexa::IniStringSize];
  Vexa::IniReadString(file, "files", "help", "");
  HWND owner = frame_ ? frame_->GetHandle() : nullptr;
  // A help file that is not there is named, with the reason, before the
  // viewer is asked for it.
  std::string reason;
  if (!*file)
    reason = Vexa::String(1261, "V nastavitvah ni navedena (VEXACAD.INI, razdelek [Files], ključ help).").CStr();
  else if (const int error = UnreadableFileError(file))
    reason = std::string(file) + "\n\n" + FileErrorText(error, FileAccess::Read);
  if (!reason.empty()) {
    const std::string text =
        std::string(Vexa::String(1260, "Datoteke s pomočjo ni mogoče odpreti:").CStr()) + "\n" + reason;
    MessageBox(owner, text.c_str(), Vexa::String(151, "Napaka").CStr(), MB_OK | MB_ICONSTOP);
    return;
  }
  WinHelp(owner, file, command, context);
}

void VexaApp::CmHelpContents() { ShowHelp(HELP_CONTENTS, 0); }
void VexaApp::CmHelpHotkeys() { ShowHelp(HELP_CONTEXT, 1); }
void VexaApp::CmHelpCutter() { ShowHelp(HELP_CONTEXT, 2); }

void VexaApp::CmHomePage() {
  ShellExecute(frame_ ? frame_->GetHandle() : nullptr, "open", Vexa::InetHomeSite.CStr(), nullptr, nullptr, SW_SHOW);
}

bool HandOverToRunningInstance(const std::vector<std::string>& files, const char* settingsPath) {
  if (!platform::dde::IsServed(VexaApp::kDdeService, settingsPath)) return false;
  // Without files the start is still answered: the running program comes
  // to the front.
  if (files.empty()) {
    platform::dde::Execute(VexaApp::kDdeService, VexaApp::kDdeTopic, settingsPath, {});
    return true;
  }
  // Each file goes over on its own, so that one the running program does
  // not take (a dialog of its own is open, it does not answer, the name
  // cannot be handed over) is named to the user instead of being dropped.
  std::string refused;
  for (const std::string& file : files) {
    const std::string path = CanonicalPath(file);
    // A quote would end the path early: such a name cannot be handed over.
    const bool taken = path.find('"') == std::string::npos &&
                       platform::dde::Execute(VexaApp::kDdeService, VexaApp::kDdeTopic, settingsPath,
                                              {"[open(\"" + path + "\")]"});
    if (!taken) refused += (refused.empty() ? "" : "\n") + file;
  }
  if (!refused.empty()) {
    const std::string text = LanguageText(kBusyText, "Program vexaCAD je zaseden: čaka na vaš odgovor v svojem oknu. Teh risb ni odprl:") +
                             "\n\n" + refused + "\n\n" +
                             LanguageText(kBusyAdvice, "Odgovorite v oknu programa in risbe odprite znova.");
    const std::string caption = LanguageText(kWarningCaption, "Pozor !");
    MessageBox(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
  }
  return true;
}
