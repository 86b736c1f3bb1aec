#pragma once
// The file dialog of the document manager. The forms install a maker of
// the dialogs with a preview of the drawing under the cursor (shell/ does
// not know them); without one the plain open and save dialogs run.

#include <memory>
#include <span>
#include <string>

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

// The name typed in a file dialog with the extension of one of the
// templates taken off its last part ("a.b/plan.dft" -> "a.b/plan").
std::string WithoutTemplateExtension(const std::string& name, std::span<owl::TDocTemplate* const> templates);
// The name offered with the type shown: the extension of another of the
// templates comes off, so that the type shown is the type written.
std::string NameForShownType(const std::string& name, std::span<owl::TDocTemplate* const> templates,
                             const owl::TDocTemplate& shown);
