/*
 * Holds the installed dialog maker in a file-local pointer and falls back to a plain save or open
 * dialog when none is set or the maker returns null. The name helpers look only at the part after
 * the last slash or backslash and compare extensions without regard to letter case through cp1250.
 */
#include "shell/doc_path_dialog.h"

#include "platform/owl/doc_template.h"
#include "platform/win/charcase.h"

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

std::string WithoutTemplateExtension(const std::string& name, std::span<owl::TDocTemplate* const> templates) {
  const size_t separator = name.find_last_of("/\\");
  const size_t start = separator == std::string::npos ? 0 : separator + 1;
  const size_t dot = name.rfind('.');
  // No dot, or the last dot lies in a folder name (dot before start): nothing comes off, so
  // "a.b/plan" stays whole.
  if (dot == std::string::npos || dot < start) return name;
  const std::string extension = name.substr(dot + 1);
  for (const owl::TDocTemplate* tpl : templates) {
    // A template whose default extension is empty is skipped.
    if (*tpl->GetDefaultExt() && cp1250::EqualNoCase(extension, tpl->GetDefaultExt())) return name.substr(0, dot);
  }
  return name;
}

std::string NameForShownType(const std::string& name, std::span<owl::TDocTemplate* const> templates,
                             const owl::TDocTemplate& shown) {
  const std::string cut = WithoutTemplateExtension(name, templates);
  // Equal length means nothing came off; otherwise the removed extension starts one past cut. For
  // "plan.dft" with cut "plan", "dft" is compared with the shown template's extension, and a match
  // keeps the full name.
  if (cut.size() == name.size()) return name;
  return cp1250::EqualNoCase(name.substr(cut.size() + 1), shown.GetDefaultExt()) ? name : cut;
}
