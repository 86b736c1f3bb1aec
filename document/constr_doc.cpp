/*
 * Defines the settings that ConstrDoc keeps in drawing files, and its undo bookkeeping.
 * RegisterConstrDocSections walks ConstrSection::RegistrationOrder and creates a FileSection in
 * ConstrDoc's static table for each known id, with a writer and a reader bound to one ConstrDoc
 * member. The sections are also kept in a file-scope vector, so ReleaseConstrDocSections can take
 * them out of the table, newest first, and free them. FindSection looks in this table before
 * Drawing's. ForgetDeleted and ObjectDestroyed drop undo entries whose objects are being
 * destroyed.
 */
#include "document/constr_doc.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include "document/construction_sections.h"
#include "document/dim_info_io.h"
#include "document/sraf_info_io.h"
#include "document/text_info_io.h"
#include "model/file_exceptions.h"
#include "model/objects/d_object.h"
#include "model/obj_file.h"

namespace {

// Keeps the registered sections alive until ReleaseConstrDocSections takes each one out of the
// table.
std::vector<std::unique_ptr<Vexa::FileSection>> sections;

// An unchecked downcast: sections of this table must only be run with a ConstrDoc as the client.
ConstrDoc& Doc(Vexa::FileSectionClient& client) { return static_cast<ConstrDoc&>(client); }

// Records with embedded objects need the drawing file's context.
DwgFile& AsDwgFile(Vexa::UFile& file) {
  auto* dwgFile = dynamic_cast<DwgFile*>(&file);
  // A file that is not a DwgFile is treated as ending early, which aborts the record.
  if (!dwgFile) throw Vexa::EOFException();
  return *dwgFile;
}

void Add(uint16_t id, Vexa::FileSection::Writer writer, Vexa::FileSection::Reader reader) {
  sections.push_back(std::make_unique<Vexa::FileSection>(ConstrDoc::SectionTable(), id, std::move(writer),
                                                         std::move(reader)));
}

// A one-byte section of the member; not written when written is No.
void AddByte(uint16_t id, unsigned char ConstrDoc::*member) {
  // Both written and read for every file.
  Add(
      id, [member](Vexa::FileSectionClient& c, Vexa::UFile& f) { WriteByteSection(f, Doc(c).*member); },
      [member](Vexa::FileSectionClient& c, Vexa::UFile& f, long) { ReadByteSection(f, Doc(c).*member); });
}

void AddSwitch(const SwitchSection& section) {
  Vexa::FileSection::Writer writer;
  // Without a writer the section is only read, never written.
  if (section.written == SwitchWritten::Yes)
    writer = [member = section.member](Vexa::FileSectionClient& c, Vexa::UFile& f) {
      WriteByteSection(f, Doc(c).switches.*member);
    };
  Add(section.id, std::move(writer), [member = section.member](Vexa::FileSectionClient& c, Vexa::UFile& f, long) {
    ReadByteSection(f, Doc(c).switches.*member);
  });
}

const SwitchSection* FindSwitch(uint16_t id) {
  for (const SwitchSection& section : SwitchSections)
    if (section.id == id) return &section;
  return nullptr;
}

void Register(uint16_t id) {
  using C = Vexa::FileSectionClient;
  using F = Vexa::UFile;
  // Switch ids are checked first, so the switch path handles any id found in SwitchSections.
  if (const SwitchSection* section = FindSwitch(id)) return AddSwitch(*section);
  switch (id) {
    case ConstrSection::Grid:
      return Add(
          id, [](C& c, F& f) { Doc(c).grid.Write(f); }, [](C& c, F& f, long) { Doc(c).grid.Read(f); });
    case ConstrSection::ModifyColor:
      // No writer: the modify color is taken from files but never written back.
      return Add(id, nullptr, [](C& c, F& f, long) { ReadColorSection(f, Doc(c).switches.modifyColor); });
    case ConstrSection::TextInfo:
      return Add(
          id, [](C& c, F& f) { Info::WriteRecord(f, Doc(c).textInfo); },
          [](C& c, F& f, long) { Info::ReadRecord(f, Doc(c).textInfo); });
    case ConstrSection::DimInfo:
      return Add(
          id, [](C& c, F& f) { Info::WriteRecord(f, Doc(c).dimInfo); },
          [](C& c, F& f, long) { Info::ReadRecord(f, Doc(c).dimInfo); });
    case ConstrSection::SrafInfo:
      return Add(
          id, [](C& c, F& f) { Info::WriteRecord(AsDwgFile(f), Doc(c).srafInfo); },
          [](C& c, F& f, long end) { Info::ReadRecord(AsDwgFile(f), Doc(c).srafInfo, end); });
    case ConstrSection::Protected:
      return Add(
          id, [](C& c, F& f) { WriteByteSection(f, Doc(c).isProtected); },
          [](C& c, F& f, long) {
            ReadByteSection(f, Doc(c).isProtected);
            // Reading the protection also sets editingAllowed: 0 when protected, 1 otherwise.
            Doc(c).editingAllowed = Doc(c).isProtected ? 0 : 1;
          });
    case ConstrSection::Password:
      return Add(
          id, [](C& c, F& f) { WriteStringSection(f, Doc(c).password); },
          [](C& c, F& f, long) { ReadStringSection(f, Doc(c).password); });
    case ConstrSection::OpenInGroupView:
      return AddByte(id, &ConstrDoc::openInGroupView);
    case ConstrSection::AutoOpen:
      return AddByte(id, &ConstrDoc::autoOpen);
    case ConstrSection::AnimationPeriod:
      return Add(
          id, [](C& c, F& f) { WriteUInt32Section(f, Doc(c).animationPeriod); },
          [](C& c, F& f, long) { ReadUInt32Section(f, Doc(c).animationPeriod); });
    case ConstrSection::AnimationLoop:
      return AddByte(id, &ConstrDoc::animationLoop);
    // Unknown ids register nothing.
    default:
      return;
  }
}

}  // namespace

ConstrDoc::ConstrDoc() {
  // srafInfo learns its document first. The settings file then supplies the grid, the switches,
  // the display switches and the text and dimension defaults; srafInfo keeps its built-in values.
  srafInfo.document = this;
  grid.ReadIni();
  switches.ReadIni();
  ReadDisplaySwitchesIni(showConstAid, showRefPoint);
  Info::ReadIni(textInfo);
  Info::ReadIni(dimInfo);
}

Info::DefaultsRecords ConstrDoc::Defaults() { return {&textInfo, &dimInfo, &srafInfo}; }

void ConstrDoc::VisitOutsideFollowers(Vexa::FunctionRef<void(DObject&)> visit) {
  // The hatch defaults' template line and symbol live outside the drawing's blocks.
  visit(srafInfo.line);
  visit(srafInfo.symbol);
}

Vexa::FileSectionTable& ConstrDoc::SectionTable() {
  // One table shared by every ConstrDoc.
  static Vexa::FileSectionTable table;
  return table;
}

Vexa::FileSection* ConstrDoc::FindSection(uint16_t id) {
  // Ids missing here fall back to Drawing's table.
  if (Vexa::FileSection* section = SectionTable().Find(id)) return section;
  return Drawing::FindSection(id);
}

void RegisterConstrDocSections() {
  // Ids that Register does not know are skipped.
  for (uint16_t id : ConstrSection::RegistrationOrder) Register(id);
}

void ReleaseConstrDocSections() {
  Vexa::FileSectionTable& table = ConstrDoc::SectionTable();
  // Each section is taken out of the table before it is freed, last registered first.
  while (!sections.empty()) {
    table.Remove(sections.back().get());
    sections.pop_back();
  }
}

void ConstrDoc::ForgetDeleted(const std::vector<DObject*>& objects) {
  // The set makes each entry's test constant time, so one pass over the undo list covers all the
  // objects instead of one pass per object.
  const std::unordered_set<const DObject*> going(objects.begin(), objects.end());
  for (DeletedObject* entry = undoList.Head(); entry;) {
    // The next entry is read first, because Remove deletes the current one.
    DeletedObject* next = entry->Next();
    if (going.contains(entry->object)) undoList.Remove(entry, Vexa::RemoveDelete);
    entry = next;
  }
  // With NotSaved cleared, ObjectDestroyed skips its own scan of the undo list when these objects
  // are destroyed.
  for (DObject* object : objects) object->flags &= static_cast<uint16_t>(~DObject::NotSaved);
}

void ConstrDoc::ObjectDestroyed(DObject* object) {
  // The base tells the listeners before any undo entries are dropped.
  Drawing::ObjectDestroyed(object);
  // Only objects deleted for undo have entries.
  if (!(object->flags & DObject::NotSaved)) return;
  // Removes every entry for the object, not only the first.
  for (DeletedObject* entry = undoList.Head(); entry;) {
    DeletedObject* next = entry->Next();
    if (entry->object == object) undoList.Remove(entry, Vexa::RemoveDelete);
    entry = next;
  }
}
