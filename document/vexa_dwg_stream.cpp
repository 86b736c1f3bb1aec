#include "document/vexa_dwg_stream.h"

#include <memory>
#include <optional>
#include <vector>

#include "document/construction_sections.h"
#include "document/drawing_sections.h"
#include "document/vexa_doc.h"
#include "model/blocks/ext_x_block_list.h"
#include "model/blocks/placement_bounds.h"
#include "model/blocks/x_block.h"
#include "model/catalog/app_supervisor.h"
#include "model/file_section.h"
#include "model/groups/group.h"
#include "model/groups/group_list.h"
#include "model/obj_file.h"
#include "platform/win/winuser.h"

namespace {

void BindToApplication(DwgFile& file) {
  if (AppSupervisor* application = AppSupervisor::Instance()) file.descriptors = &application->Descriptors();
}

// Closes the file however the reading or writing ends.
class ClosingGuard {
 public:
  explicit ClosingGuard(DwgFile& file) : file_(file) {}
  ~ClosingGuard() { file_.Close(); }
  ClosingGuard(const ClosingGuard&) = delete;
  ClosingGuard& operator=(const ClosingGuard&) = delete;

 private:
  DwgFile& file_;
};

int16_t ReadCount(Vexa::UFile& file) {
  const int16_t count = file.ReadValue<int16_t>();
  if (count < 0) throw Vexa::EOFException();
  return count;
}

// The groups of a library file that the target drawing lacks by name; with
// no target they are read and dropped.
void ReadLibraryGroups(DwgFile& file, GroupList* target) {
  const int16_t count = ReadCount(file);
  for (int i = 0; i < count; ++i) {
    auto group = std::make_unique<Group>();
    group->Read(file);
    if (target && !FindGroupByName(*target, group->Name().CStr())) target->Append(group.release());
  }
}

struct FileBlockHeader {
  Vexa::String name;
  BoundingBox extent;
};

FileBlockHeader ReadBlockHeader(Vexa::UFile& file) {
  FileBlockHeader header;
  file.ReadString(header.name);
  header.extent.min.x = file.ReadValue<double>();
  header.extent.min.y = file.ReadValue<double>();
  header.extent.max.x = file.ReadValue<double>();
  header.extent.max.y = file.ReadValue<double>();
  return header;
}

// The requested block the file block fills: the first of the same name, or
// the first requested one when its name is empty.
XBlock* MatchOf(const Vexa::String& fileName, int count, XBlock** blocks) {
  for (int i = 0; i < count; ++i) {
    if (blocks[i]->name == fileName) return blocks[i];
    if (i == 0 && blocks[i]->name.IsEmpty()) return blocks[i];
  }
  return nullptr;
}

}  // namespace

bool VexaDwgStream::Read(const char* path, VexaDoc* doc) {
  DwgFile file;
  ClosingGuard closing(file);
  if (!doc || file.Open(path) != 1) return false;
  BindToApplication(file);
  // Object records name their groups in the drawing's list, also those
  // read before any group section: a name not yet there makes the group,
  // which a later section then fills.
  file.groups = &doc->groups;
  // What library files leave out as they are read is theirs: each reading
  // of such a file leaves out the same, and the drawing reads back as it
  // was saved, so it is neither told again nor made a damaged part.
  std::optional<LeftOutReport> libraries(std::in_place);
  try {
    doc->ReadSections(file);
  } catch (const Vexa::EOFException&) {
    libraries->Take();
    libraries.reset();
    // What was read is kept, within the bounds.
    TellLeftOutPlacements(BoundPlacements(*doc));
    throw;
  }
  libraries->Take();
  libraries.reset();
  // Blocks that lost members make the drawing a part of the file, as a
  // file that ends early does; so do objects left out beyond the bounds.
  const PlacementsLeftOut leftOut = BoundPlacements(*doc);
  TellLeftOutPlacements(leftOut);
  if (file.blockRead.damaged || leftOut.Any()) throw Vexa::LostObjectsException();
  return true;
}

bool VexaDwgStream::Write(const char* path, VexaDoc* doc) {
  DwgFile file;
  ClosingGuard closing(file);
  if (!doc) return false;
  // A file that cannot be made is a write that failed, for a reason the
  // user is told.
  if (!file.Create(path, Version) || file.Open(path) != 1) throw Vexa::WriteException(file.Error());
  BindToApplication(file);
  try {
    // Sections in the document's order; a level whose sections are not
    // registered leaves them out rather than ending the file early.
    for (const uint16_t* id = doc->SectionOrder(); id && *id; ++id) {
      if (!doc->FindSection(*id)) continue;
      const uint16_t one[] = {*id, 0};
      doc->WriteSectionList(one, file);
    }
    file.WriteValue<uint16_t>(0);
    if (file.Close() != 1) throw Vexa::WriteException(file.Error());
  } catch (const Vexa::WriteException&) {
    file.Close();
    MessageBox(nullptr, "Napaka pri zapisovanju! Poskusite shraniti pod drugo ime ali v drug format.",
               "\"vexaCAD\" napaka!", MB_OKCANCEL);
    throw;
  }
  return true;
}

bool VexaDwgStream::ReadBlocks(const char* path, int count, XBlock** blocks) {
  DwgFile file;
  ClosingGuard closing(file);
  if (file.Open(path) != 1) return false;
  // Nothing requested: nothing to fill and no drawing to take groups in.
  if (count <= 0 || !blocks) return true;
  BindToApplication(file);
  Drawing* target = blocks[0]->GetDrawing();
  file.groups = target ? &target->groups : nullptr;
  auto* library = dynamic_cast<ExtXBlockList*>(blocks[0]->OwnerList());

  for (;;) {
    const Vexa::SectionHeader section = Vexa::ReadSectionHeader(file);
    if (section.id == 0) break;
    switch (section.id) {
      case DrawingSection::Groups:
        ReadLibraryGroups(file, target ? &target->groups : nullptr);
        break;
      case DrawingSection::OwnBlocks:
      case DrawingSection::ProtectedOwnBlocks:
        ReadRequestedBlocks(file, section.end, count, blocks);
        break;
      case ConstrSection::Protected:
        if (library) library->SetProtected(file.ReadValue<unsigned char>());
        break;
      case ConstrSection::Password:
        if (library) {
          Vexa::String password;
          file.ReadString(password);
          library->SetPassword(password.CStr());
        }
        break;
      default:
        break;
    }
    if (!file.Seek(section.end)) throw Vexa::EOFException();
  }
  // A block that lost members is a damaged part of the file, as a drawing
  // is; the library tells the user.
  if (file.blockRead.damaged) throw Vexa::LostObjectsException();
  return true;
}

void VexaDwgStream::ReadRequestedBlocks(DwgFile& file, long end, int count, XBlock** blocks) {
  const int16_t fileBlocks = ReadCount(file);
  std::vector<FileBlockHeader> headers;
  headers.reserve(fileBlocks);
  for (int i = 0; i < fileBlocks; ++i) headers.push_back(ReadBlockHeader(file));
  std::vector<int32_t> offsets(fileBlocks);
  for (int32_t& offset : offsets) offset = file.ReadValue<int32_t>();
  const long bodies = file.Tell();

  for (int i = 0; i < fileBlocks; ++i) {
    XBlock* block = MatchOf(headers[i].name, count, blocks);
    if (!block) continue;
    if (offsets[i] < bodies || offsets[i] >= end || !file.Seek(offsets[i])) throw Vexa::EOFException();
    block->extent = headers[i].extent;
    block->Read(file);
    block->loaded = 1;
  }
}
