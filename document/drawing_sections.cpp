#include "document/drawing_sections.h"

#include <memory>
#include <vector>

#include "document/constr_doc.h"
#include "document/construction_sections.h"
#include "model/blocks/master_list.h"
#include "model/document/drawing.h"
#include "model/file_exceptions.h"
#include "model/file_section.h"
#include "model/obj_file.h"

namespace {

using Client = Vexa::FileSectionClient;
using File = Vexa::UFile;

std::vector<std::unique_ptr<Vexa::FileSection>> sections;

Drawing& Dwg(Client& client) { return static_cast<Drawing&>(client); }

// Group and block records need the drawing file's context.
DwgFile& AsDwgFile(File& file) {
  auto* dwgFile = dynamic_cast<DwgFile*>(&file);
  if (!dwgFile) throw Vexa::EOFException();
  return *dwgFile;
}

// Only a construction document can be protected; a bare drawing never is.
bool IsProtected(Client& client) {
  auto* doc = dynamic_cast<ConstrDoc*>(&client);
  return doc && doc->isProtected;
}

void Add(uint16_t id, Vexa::FileSection::Writer writer, Vexa::FileSection::Reader reader) {
  sections.push_back(
      std::make_unique<Vexa::FileSection>(Drawing::SectionTable(), id, std::move(writer), std::move(reader)));
}

void AddGroups(uint16_t id, unsigned char mark) {
  Add(
      id, [mark](Client& c, File& f) { Dwg(c).groups.Write(AsDwgFile(f), mark); },
      [mark](Client& c, File& f, long) {
        Drawing& drawing = Dwg(c);
        drawing.groups.Read(AsDwgFile(f), mark,
                            [&drawing](int16_t, const void* value) { drawing.ReleaseGroupValue(value); });
        // Objects read before the groups (an unusual order) take their
        // frozen state from the groups as read.
        drawing.UpdateFrozen();
      });
}

// The own blocks go to one of two sections, chosen by the protection; an
// empty section (one that some writer left without payload) creates no
// library.
void AddOwnBlocks(uint16_t id, bool whenProtected) {
  Add(
      id,
      [whenProtected](Client& c, File& f) {
        if (IsProtected(c) == whenProtected) Dwg(c).masterList.WriteOwnList(AsDwgFile(f));
      },
      [](Client& c, File& f, long end) {
        if (f.Tell() < end) Dwg(c).masterList.ReadOwnList(AsDwgFile(f), end);
      });
}

void AddByte(uint16_t id, unsigned char Drawing::*member) {
  Add(
      id, [member](Client& c, File& f) { WriteByteSection(f, Dwg(c).*member); },
      [member](Client& c, File& f, long) { ReadByteSection(f, Dwg(c).*member); });
}

}  // namespace

void RegisterDrawingSections() {
  using namespace DrawingSection;
  AddGroups(Groups, 0);
  Add(Obsolete, nullptr, [](Client&, File& f, long) { f.ReadValue<uint16_t>(); });
  Add(
      Palette, [](Client& c, File& f) { Dwg(c).palette.Write(f); },
      [](Client& c, File& f, long) { Dwg(c).palette.Read(f); });
  Add(
      Title, [](Client& c, File& f) { f.WriteString(Dwg(c).title.CStr()); },
      [](Client& c, File& f, long) { f.ReadString(Dwg(c).title); });
  Add(
      ExtLibraries, [](Client& c, File& f) { Dwg(c).masterList.WriteExtLists(AsDwgFile(f)); },
      [](Client& c, File& f, long end) { Dwg(c).masterList.ReadExtLists(AsDwgFile(f), end); });
  AddOwnBlocks(OwnBlocks, false);
  AddByte(ShowConstAid, &Drawing::showConstAid);
  AddByte(ShowRefPoint, &Drawing::showRefPoint);
  AddGroups(MarkedGroups, 1);
  AddOwnBlocks(ProtectedOwnBlocks, true);
}

void ReleaseDrawingSections() {
  Vexa::FileSectionTable& table = Drawing::SectionTable();
  while (!sections.empty()) {
    table.Remove(sections.back().get());
    sections.pop_back();
  }
}
