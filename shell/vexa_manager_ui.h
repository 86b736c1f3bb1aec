#pragma once
// The document manager's questions answered with the program's windows:
// message boxes owned by the main window, the file dialog over the
// templates' filters, and a child frame for every view it creates.

#include <unordered_map>

#include "platform/owl/doc_manager_ui.h"

namespace owl {
class TMDIChild;
class TMDIClient;
class TWindow;
}  // namespace owl

// The 0-based filter position of the extension of the file chosen last
// (-1: not among the filters); 0 at program start.
int& RememberedFilterIndex();
// While set (or while the block chooser asks for a file), the file dialog
// starts in the blocks folder.
bool& OpenInBlocksFolder();

class VexaManagerUi : public owl::TDocManagerUi {
 public:
  // Child frames go into client; boxes are owned by the main window.
  explicit VexaManagerUi(owl::TMDIClient& client);
  ~VexaManagerUi() override;

  int ShowMessage(const char* text, const char* caption, UINT type) override;
  int SelectDocPath(std::span<owl::TDocTemplate* const> templates, std::string& path, long flags,
                    owl::DocPathPurpose purpose, owl::TDocument* doc) override;
  int SelectDocType(std::span<owl::TDocTemplate* const> templates) override;
  void ShowView(owl::TView& view) override;
  void ViewClosed(owl::TView& view) override;

  // A child frame going: forgets it (its view's document closes when the
  // child was the document's last window).
  void ChildGone(owl::TView& view, owl::TMDIChild& child);

 private:
  owl::TMDIClient& client_;
  std::unordered_map<owl::TView*, owl::TMDIChild*> children_;
};
