#pragma once
// The file dialog of the document manager. The forms install a maker of
// the dialogs with a preview of the drawing under the cursor (shell/ does
// not know them); without one the plain open and save dialogs run.

#include <memory>
#include <span>

#include "platform/owl/doc_manager_ui.h"
#include "platform/vcl/common_dialogs.h"

namespace owl {
class TDocTemplate;
}

// Makes the dialog for one run over the templates, whose filters the
// dialog lists in the same order.
using DocPathDialogMaker = std::unique_ptr<vcl::TOpenDialog> (*)(std::span<owl::TDocTemplate* const> templates,
                                                                  owl::DocPathPurpose purpose);

// The maker in use; null: the plain dialogs.
void SetDocPathDialogMaker(DocPathDialogMaker maker);
// A dialog for one run: the installed maker's, else the plain one.
std::unique_ptr<vcl::TOpenDialog> MakeDocPathDialog(std::span<owl::TDocTemplate* const> templates,
                                                    owl::DocPathPurpose purpose);
