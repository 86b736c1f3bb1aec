#include "document/block_choosers/select_block_from_file.h"

#include <string>
#include <vector>

#include "document/block_choosers/block_file_names.h"
#include "document/block_choosers/list_dlg.h"
#include "document/dwg_stream.h"
#include "model/document/drawing.h"
#include "model/library_path.h"
#include "model/setup.h"
#include "platform/owl/doc_manager.h"
#include "platform/owl/doc_template.h"

namespace {

bool blocksDirRequest = false;
constexpr size_t kPathCapacity = 4096;

// Formats whose files give blocks.
bool GivesBlocks(const owl::TDocTemplate* tpl) {
  const TplDwgStream* stream = TplDwgStream::FindForTemplate(tpl);
  return stream && stream->StreamId() != DxfStreamId && stream->StreamId() != SvgStreamId;
}

}  // namespace

bool IsTemplateListed(const owl::TDocTemplate& tpl) { return (tpl.GetFlags() & owl::dtHidden) == 0; }

bool PathDialogStartsInBlocksDir() { return blocksDirRequest; }

XBlock* SelectBlockFromFile(owl::TDocManager& manager, Drawing& drawing, owl::TWindow* parent) {
  std::vector<owl::TDocTemplate*> templates;
  for (owl::TDocTemplate* tpl : manager.GetTemplates())
    if (templates.size() < 40 && IsTemplateListed(*tpl) && GivesBlocks(tpl)) templates.push_back(tpl);
  if (templates.empty()) return nullptr;

  // Room for a path as deep as the file system allows: a cut path names no file.
  std::vector<char> buffer(kPathCapacity, '\0');
  blocksDirRequest = true;
  int chosen = manager.SelectDocPath(templates.data(), static_cast<int>(templates.size()), buffer.data(),
                                     static_cast<int>(buffer.size()), 0);
  blocksDirRequest = false;
  const char* path = buffer.data();
  if (chosen <= 0 || chosen > static_cast<int>(templates.size())) return nullptr;
  const TplDwgStream* stream = TplDwgStream::FindForTemplate(templates[static_cast<size_t>(chosen - 1)]);
  if (!stream) return nullptr;

  // Relative to the blocks folder setting as the search for library files
  // reads it, so that the search finds the file again by this name.
  Vexa::String base(Vexa::BlocksDir);
  Vexa::String relative;
  MakeRelativePath(path, base.CStr(), relative);

  if (stream->StreamId() != NativeDrawingStreamId)
    return drawing.masterList.FindOrLoadBlock(relative.CStr(), nullptr, stream->StreamId());

  std::optional<std::vector<std::string>> names = ReadDrawingBlockNames(path);
  if (!names || names->empty()) return nullptr;
  if (names->size() == 1) return drawing.masterList.FindOrLoadBlock(relative.CStr(), nullptr, NativeDrawingStreamId);
  ListDlg list(parent, relative.CStr(), std::move(*names));
  // Nothing chosen counts as cancelled.
  if (list.Execute() != IDOK || !list.HasResult()) return nullptr;
  return drawing.masterList.FindOrLoadBlock(relative.CStr(), list.Result().c_str(), NativeDrawingStreamId);
}
