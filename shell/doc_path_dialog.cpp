#include "shell/doc_path_dialog.h"

namespace {
DocPathDialogMaker docPathDialogMaker = nullptr;
}  // namespace

void SetDocPathDialogMaker(DocPathDialogMaker maker) { docPathDialogMaker = maker; }

std::unique_ptr<vcl::TOpenDialog> MakeDocPathDialog(std::span<owl::TDocTemplate* const> templates,
                                                    owl::DocPathPurpose purpose) {
  if (docPathDialogMaker) {
    if (std::unique_ptr<vcl::TOpenDialog> dialog = docPathDialogMaker(templates, purpose)) return dialog;
  }
  if (purpose == owl::DocPathPurpose::Save) return std::make_unique<vcl::TSaveDialog>(nullptr);
  return std::make_unique<vcl::TOpenDialog>(nullptr);
}
