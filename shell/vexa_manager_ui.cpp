#include "shell/vexa_manager_ui.h"

#include <cstring>
#include <string>

#include "document/block_choosers/select_block_from_file.h"
#include "model/language_module.h"
#include "model/setup.h"
#include "platform/owl/application.h"
#include "platform/owl/doc_manager.h"
#include "platform/owl/doc_template.h"
#include "platform/owl/document.h"
#include "platform/owl/view.h"
#include "platform/win/commdlg.h"
#include "platform/win/paths.h"
#include "platform/win/winuser.h"
#include "shell/doc_path_dialog.h"
#include "shell/drawing_files.h"
#include "shell/file_filter.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_mdi.h"
#include "shell/vexa_view.h"

namespace {

constexpr UINT kSaveTitle = 481;
constexpr UINT kOpenTitle = 482;
constexpr size_t kPathCapacity = 4096;
// Times the dialog is offered again after a name the user would not replace.
constexpr int kMaxRounds = 100;

HWND MainWindowHandle() {
  owl::TApplication* app = owl::TApplication::Current();
  owl::TFrameWindow* main = app ? app->GetMainWindow() : nullptr;
  return main ? main->GetHandle() : nullptr;
}

std::string LanguageText(UINT id, const char* fallback) {
  char text[256];
  if (LoadString(Vexa::LanguageModule(), id, text, sizeof text) > 0) return text;
  return fallback;
}

// The extension of a file name (".DXF"), empty without one.
std::string ExtensionOf(const std::string& path) {
  const size_t name = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (name != std::string::npos && dot < name)) return {};
  return path.substr(dot);
}

// The extension a template's pattern names: "*.DFT" gives "DFT".
std::string PatternExtension(const owl::TDocTemplate& tpl) {
  const char* filter = tpl.GetFileFilter();
  const char* dot = std::strchr(filter, '.');
  if (!dot) return {};
  std::string extension(dot + 1);
  return extension.substr(0, extension.find(';'));
}

// Asks, as the file dialog does for a name typed in full, whether the
// existing file at path may be replaced.
bool ConfirmReplace(const std::string& path, const std::string& title) {
  const size_t cut = path.find_last_of("/\\");
  const std::string text =
      (cut == std::string::npos ? path : path.substr(cut + 1)) + " že obstaja.\nAli jo želite zamenjati?";
  return MessageBox(MainWindowHandle(), text.c_str(), title.c_str(), MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

}  // namespace

int& RememberedFilterIndex() {
  static int index = 0;
  return index;
}

bool& OpenInBlocksFolder() {
  static bool blocks = false;
  return blocks;
}

VexaManagerUi::VexaManagerUi(owl::TMDIClient& client) : client_(client) {}

VexaManagerUi::~VexaManagerUi() {
  for (auto& [view, child] : children_) {
    if (auto* frame = dynamic_cast<VexaMDIChild*>(child)) frame->ForgetDocumentView();
  }
}

int VexaManagerUi::ShowMessage(const char* text, const char* caption, UINT type) {
  return MessageBox(MainWindowHandle(), text, caption, type);
}

int VexaManagerUi::SelectDocPath(std::span<owl::TDocTemplate* const> templates, std::string& path, long flags,
                                 owl::DocPathPurpose purpose, owl::TDocument* doc) {
  if (templates.empty()) return 0;
  const bool save = purpose == owl::DocPathPurpose::Save;
  const int count = static_cast<int>(templates.size());
  // The filter text: description, bar, pattern, bar, for each template.
  std::string barred;
  for (owl::TDocTemplate* tpl : templates) {
    barred += std::string(tpl->GetDescription()) + '|' + tpl->GetFileFilter() + '|';
  }
  // The template the dialog starts from.
  owl::TDocTemplate* start = templates[0];
  if (save) {
    if (!doc) {
      owl::TApplication* app = owl::TApplication::Current();
      doc = app && app->GetDocManager() ? app->GetDocManager()->GetCurrentDoc() : nullptr;
    }
    for (owl::TDocTemplate* tpl : templates) {
      if (doc && tpl == doc->GetTemplate()) {
        start = tpl;
        break;
      }
    }
  } else {
    for (owl::TDocTemplate* tpl : templates) {
      if (tpl->IsFlagSet(owl::dtSelected)) {
        start = tpl;
        break;
      }
    }
  }
  std::string folder = start->GetDirectory() ? start->GetDirectory() : "";
  if (OpenInBlocksFolder() || PathDialogStartsInBlocksDir()) folder = Vexa::BlocksDir.CStr();
  std::string name;
  if (save && path.empty()) {
    name = doc ? doc->GetTitle() : "";
  } else if (const size_t cut = path.find_last_of("/\\"); cut != std::string::npos) {
    name = path.substr(cut + 1);
    folder = path.substr(0, cut);
  } else {
    name = path;
  }
  std::string title = save ? LanguageText(kSaveTitle, "Shrani") : LanguageText(kOpenTitle, "Odpri");

  std::unique_ptr<vcl::TOpenDialog> dialog = MakeDocPathDialog(templates, purpose);
  dialog->Filter = barred;
  // A remembered position beyond the list starts on the first filter.
  const int remembered = RememberedFilterIndex();
  dialog->FilterIndex = remembered >= 0 && remembered < count ? remembered + 1 : 1;
  // Saving, the name offered agrees with the type shown first ("plan.DFT"
  // under the DXF type offers "plan"), as it does when the user picks a type.
  if (save) name = NameForShownType(name, templates, *templates[static_cast<size_t>(dialog->FilterIndex - 1)]);
  if (name.size() < kPathCapacity) dialog->FileName = name;
  dialog->InitialDir = folder;
  dialog->Title = title;
  dialog->Options = static_cast<DWORD>(flags & 0xFFFF) | OFN_HIDEREADONLY;
  // Saving over a file is always confirmed, whatever the format: a drawing
  // of another format saved under an existing name would replace it unasked.
  if (save) dialog->Options |= OFN_OVERWRITEPROMPT;
  if (!save) dialog->Options |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  // The default extension is added below, from the filter the user chose.
  std::string result;
  int index = 1;
  for (int round = 0;; ++round) {
    if (round == kMaxRounds) return 0;
    if (!dialog->Execute(MainWindowHandle()) || dialog->FileName.empty()) return 0;
    result = dialog->FileName;
    index = dialog->FilterIndex;
    if (index < 1 || index > count) index = 1;
    // A name without an extension takes the shown filter's; a name with a
    // template's extension is that template's file, whatever filter is shown.
    if (!ExtensionOf(result).empty()) break;
    const std::string added = PatternExtension(*templates[static_cast<size_t>(index - 1)]);
    if (added.empty()) break;
    result += "." + added;
    // The dialog confirmed the name as typed; the file it names now is
    // another one, which may exist.
    if (!save || _access(result.c_str(), 0) != 0 || ConfirmReplace(result, title)) break;
    const size_t cut = result.find_last_of("/\\");
    if (cut != std::string::npos) dialog->InitialDir = result.substr(0, cut);
    dialog->FileName = cut == std::string::npos ? result : result.substr(cut + 1);
    dialog->FilterIndex = index;
  }
  RememberedFilterIndex() = FilterIndexOfExtension(barred.c_str(), ExtensionOf(result).c_str());
  if (RememberedFilterIndex() >= 0 && RememberedFilterIndex() < count) index = RememberedFilterIndex() + 1;
  path = CanonicalPath(result);
  return index;
}

int VexaManagerUi::SelectDocType(std::span<owl::TDocTemplate* const> templates) { return templates.empty() ? 0 : 1; }

void VexaManagerUi::ShowView(owl::TView& view) {
  owl::TWindow* window = view.GetWindow();
  // A view without a window of its own shows an empty client.
  if (!window) window = new owl::TWindow(nullptr);
  auto* child = new VexaMDIChild(client_, nullptr, window, true);
  child->SetDocumentView(&view, this);
  children_[&view] = child;
  // The drawing view's pop-ups merge into the main menu while it is active.
  if (auto* drawing = dynamic_cast<VexaView*>(&view)) child->SetMenuDescr(drawing->ViewMenu());
  VexaMDIChild::TargetDrawingLists(window);
  // The child shows the document's title from the start, and follows it.
  if (!view.SetDocTitle(view.GetDocument().GetTitle(), 0)) child->SetDocTitle(view.GetDocument().GetTitle(), 0);
  if (client_.GetHandle()) child->Create();
}

void VexaManagerUi::ViewClosed(owl::TView& view) {
  if (auto found = children_.find(&view); found != children_.end()) {
    owl::TMDIChild* child = found->second;
    children_.erase(found);
    if (auto* frame = dynamic_cast<VexaMDIChild*>(child)) frame->ForgetDocumentView();
    // The view (perhaps its window too) is being deleted by its document:
    // the child lets go of it now and goes itself once that is over.
    if (view.GetWindow() && child->GetClientWindow() == view.GetWindow()) child->SetClientWindow(nullptr);
    if (child->GetHandle()) child->PostMessage(WM_CLOSE);
  }
  // Running handlers of the main window see an Escape; not while it goes.
  owl::TApplication* app = owl::TApplication::Current();
  auto* frame = app ? dynamic_cast<VexaFrame*>(app->GetMainWindow()) : nullptr;
  if (frame && frame->IsLiving()) frame->HandleMessage(WM_CHAR, 27, 0);
}

void VexaManagerUi::ChildGone(owl::TView& view, owl::TMDIChild& child) {
  children_.erase(&view);
  // The document owns its view: a view that is also the child's window
  // leaves the child's window tree before the document deletes it.
  if (owl::TWindow* window = view.GetWindow(); window && child.GetClientWindow() == window) {
    child.SetClientWindow(nullptr);
    window->SetParent(nullptr);
  }
  owl::TDocument& doc = view.GetDocument();
  owl::TDocManager* manager = doc.GetDocManager();
  if (!manager) return;
  // The last window of a drawing closes the drawing.
  if (doc.GetViewList().size() <= 1) {
    doc.Close();
    manager->DeleteDoc(doc);
  } else {
    delete &view;
  }
}
