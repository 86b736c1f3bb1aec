#include "document/vexa_doc.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <new>
#include <vector>

#include "document/document_file_names.h"
#include "document/dwg_stream.h"
#include "document/new_drawing_paper.h"
#include "document/sraf_info_io.h"
#include "document/system_groups.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/bounding_box.h"
#include "model/file_error_text.h"
#include "model/file_exceptions.h"
#include "model/groups/grp_value.h"
#include "model/properties/ispd.h"
#include "model/ini_file.h"
#include "model/library_path.h"
#include "model/model_messages.h"
#include "model/objects/geometry_epoch.h"
#include "model/palette/color_palette.h"
#include "model/setup.h"
#include "model/vexa_string.h"
#include "model/vpt.h"
#include "platform/owl/doc_manager.h"
#include "platform/win/charcase.h"
#include "platform/win/file_replacement.h"
#include "platform/win/long_work.h"
#include "platform/win/paths.h"
#include "platform/win/winuser.h"

namespace {

constexpr const char* kAutoSaved = "AutoSaved";
// Copy numbers tried for a free autosave name before giving up for now.
constexpr int kAutoSaveNames = 1000;

// The wait cursor while a file is read or written, over every window of
// the program wherever the mouse is, the arrow afterwards.
class WaitCursor {
 public:
  WaitCursor() { SetCursor(LoadCursor(nullptr, IDC_WAIT)); }
  ~WaitCursor() { SetCursor(LoadCursor(nullptr, IDC_ARROW)); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  platform::WaitCursor everywhere_;
};

enum class Created { Yes, Exists, Failed };

// Creates the file only when there is none, so that no other file is ever
// taken over as an autosave copy.
Created CreateNewFile(const std::string& path) {
  const int fd = ::open(platform::HostPath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? Created::Exists : Created::Failed;
  ::close(fd);
  return Created::Yes;
}

// The next run finds an autosave copy only through the path recorded in the
// settings file, and it may start in another working folder: a relative
// path (no DrawingDir, a drawing opened by a relative name) is taken from
// the settings file's folder.
std::string AnchoredToSettings(const std::string& path) {
  Vexa::String anchored;
  MakeAbsolutePath(path.c_str(), Vexa::IniFile(), anchored);
  return anchored.CStr();
}

// Settings-file keys are one key whatever their letter case.
bool SameKey(const std::string& a, const std::string& b) { return cp1250::EqualNoCase(a, b); }

std::string DamagedFileText() { return Vexa::String(1258, "Datoteka je poškodovana.").CStr(); }

}  // namespace

VexaDoc::VexaDoc(owl::TDocument* parent) : TFileDocument(parent) {
  // A symbol block of another file named here adds that file's library.
  Info::ReadIni(srafInfo);
  ReadSystemGroups(groups);
}

VexaDoc::~VexaDoc() {
  // The views, their windows and the groups windows in them reach into the
  // drawing as they go (an open cell editor drops the value it added), so
  // they go while all of it is there; the drawing is closing meanwhile, so
  // nothing walks it.
  BeginClosing();
  DestroyViews();
}

Vexa::FileSectionTable& VexaDoc::SectionTable() {
  static Vexa::FileSectionTable table;
  return table;
}

Vexa::FileSection* VexaDoc::FindSection(uint16_t id) {
  if (Vexa::FileSection* section = SectionTable().Find(id)) return section;
  return ConstrDoc::FindSection(id);
}

const uint16_t* VexaDoc::SectionOrder() {
  static constexpr uint16_t kOrder[] = {0x1005, 0x1004, 0x1001, 0x1010, 0x1006, 0x1007, 0x1011, 0x2001, 0x1008, 0x1009,
                                        0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x2010, 0x2011, 0x2012,
                                        0x3001, 0x2014, 0x2016, 0x2018, 0x2019, 0x2020, 0x2021, 0};
  return kOrder;
}

int VexaDoc::ReadSections(Vexa::UFile& file, uint16_t onlyId) {
  if (onlyId != 0) return ConstrDoc::ReadSections(file, onlyId);
  // Also when the file ends early: what was read is kept.
  struct BlackUnlessRead {
    VexaDoc& doc;
    ~BlackUnlessRead() {
      if (!doc.defaultObjectRead_) doc.defaultObject.color.SetOwn(BlackIndex(&doc.palette));
    }
  } settle{*this};
  defaultObjectRead_ = false;
  return ConstrDoc::ReadSections(file, 0);
}

int VexaDoc::ReadSection(Vexa::UFile& file, uint16_t id, long end) {
  if (id == DefaultObjectSection) defaultObjectRead_ = true;
  return ConstrDoc::ReadSection(file, id, end);
}

bool VexaDoc::Open(int mode, const char* path) {
  readFailureReported_ = false;
  if (path && *path) SetDocPath(path);
  SetOpenMode(mode);
  const char* docPath = GetDocPath();
  if (!docPath) return false;
  const std::string file(docPath);
  WaitCursor wait;
  TplDwgStream* stream = TplDwgStream::FindForTemplate(GetTemplate());
  if (!stream) return false;
  if (const int error = UnreadableFileError(file)) {
    ReportReadFailure(file, FileErrorText(error, FileAccess::Read), {});
    return false;
  }
  // What the readers tell on the way goes into the one message below.
  ModelMessageCollector notes;
  bool partial = false;
  bool readToEnd = false;
  std::string reason;
  try {
    if (!stream->Read(file.c_str(), this))
      reason = Vexa::String(1257, "Datoteka ni v obliki, ki jo izbrana vrsta datotek pričakuje.").CStr();
  } catch (const Vexa::LostObjectsException&) {
    partial = true;
    readToEnd = true;
  } catch (const Vexa::EOFException&) {
    partial = true;
  } catch (const Vexa::RefusedFileException& refused) {
    reason = refused.Reason();
  } catch (const std::bad_alloc&) {
    reason = Vexa::String(1259, "Za branje ni dovolj pomnilnika.").CStr();
  } catch (const std::exception&) {
    reason = DamagedFileText();
  }
  // A file that ended before anything of the drawing came gives nothing to
  // keep; one read to its end brought its groups and settings, also when
  // every object of it was left out.
  if (partial && !readToEnd && !HoldsObjects()) {
    partial = false;
    reason = DamagedFileText();
  }
  if (!reason.empty()) {
    ReportReadFailure(file, reason, notes.Texts());
    return false;
  }
  // A file that ends early still gives a drawing that can be saved.
  masterList.EnsureOwnLibrary();
  if (partial) {
    // Saving must not replace the damaged file by the part that was read:
    // the drawing becomes a new one, to be saved under a name of its own.
    std::string text = ReadFailureText(file, notes.Texts().empty() ? DamagedFileText() : notes.Texts());
    text += "\n\n";
    text += Vexa::String(1243,
                         "Prebrani del je odprt kot nova risba brez imena, da poškodovane datoteke ne prepišete "
                         "ob shranjevanju.")
                .CStr();
    ShowMessageText(text, MB_OK | MB_ICONEXCLAMATION);
    SetDocPath(nullptr);
    Bind();
    SetDirty(true);
  } else if (!notes.Texts().empty()) {
    ShowMessageText(notes.Texts(), MB_OK | MB_ICONINFORMATION);
  }
  return true;
}

bool VexaDoc::Commit(bool /*force*/) {
  const char* docPath = GetDocPath();
  if (!docPath) return false;
  const std::string path(docPath);
  const std::string backup = BackupPathOf(path);
  WaitCursor wait;
  TplDwgStream* stream = TplDwgStream::FindForTemplate(GetTemplate());
  if (!stream) return false;
  if (!ConfirmLeftOut(*stream)) return false;
  try {
    // A writer that refuses (a protected drawing) has said why.
    if (stream->WritesOwnFiles()) {
      if (!stream->Write(path.c_str(), this)) return false;
    } else {
      // The old file is replaced only by a complete write.
      platform::FileReplacement replacement(path);
      if (!replacement.IsReady()) throw Vexa::WriteException(replacement.Error());
      if (!stream->Write(replacement.TempPath().c_str(), this)) return false;
      if (!replacement.Commit(Vexa::Backup ? backup.c_str() : nullptr))
        throw Vexa::WriteException(replacement.Error());
    }
  } catch (const Vexa::WriteException& failure) {
    ReportWriteFailure(1240, "Risbe ni mogoče shraniti v datoteko", path, failure);
    return false;
  }
  if (stream->IsExportOnly()) {
    // The drawing still belongs to its own file and still needs saving.
    SetTemplate(boundTemplate_);
    SetDocPath(boundPath_.c_str());
    return true;
  }
  Bind();
  SetDirty(false);
  return true;
}

void VexaDoc::Bind() {
  boundTemplate_ = GetTemplate();
  boundPath_ = GetDocPath() ? GetDocPath() : "";
}

bool VexaDoc::Close() {
  RemoveAutoSave();
  TFileDocument::Close();
  return true;
}

bool VexaDoc::InitDoc() {
  defaultObject.width.SetOwn(0.0);
  defaultObject.color.SetOwn(BlackIndex(&palette));
  defaultObject.lineType.SetOwn(0);
  Bind();
  if (GetDocPath()) return true;
  // A new drawing: its top block is the paper the New command chose.
  XBlock* top = masterList.EnsureOwnLibrary().NewBlock(nullptr);
  top->extent = BoundingBox(VPt(0, 0), VPt(NewDrawingPaper().x, NewDrawingPaper().y));
  return true;
}

void VexaDoc::SetDirty(bool dirty) {
  // What changed is not said, so the blocks' spatial indexes are built
  // again when next asked; changes told to the blocks mark the drawing
  // through SetDirtyShapesTold.
  if (dirty) NoteGeometryChanged();
  TFileDocument::SetDirty(dirty);
  autoSaved_ = !dirty;
}

void VexaDoc::SetDirtyShapesTold() {
  TFileDocument::SetDirty(true);
  autoSaved_ = false;
}

void VexaDoc::AutoSave() {
  if (autoSaved_) return;
  // Recovery reads every autosave copy as a native drawing, whatever format
  // the drawing came from.
  DwgStream* stream = FindDwgStream(NativeDrawingStreamId);
  if (!stream) return;
  if (autoSavePath_.empty() && !StartAutoSave()) return;
  try {
    platform::FileReplacement replacement(autoSavePath_);
    if (!replacement.IsReady()) throw Vexa::WriteException(replacement.Error());
    if (!stream->Write(replacement.TempPath().c_str(), this)) return;
    if (!replacement.Commit()) throw Vexa::WriteException(replacement.Error());
  } catch (const Vexa::WriteException& failure) {
    ReportWriteFailure(1241, "Avtomatske kopije risbe ni mogoče shraniti v datoteko", autoSavePath_, failure);
    // A copy recorded earlier is whole and stays for recovery; a new one
    // that was never written is not recorded at all.
    if (!autoSaveRecorded_) DropAutoSave();
    return;
  }
  // Only a complete copy is recorded for the next start.
  if (!autoSaveRecorded_) {
    Vexa::IniWriteString(kAutoSaved, autoSaveKey_.c_str(), autoSavePath_.c_str());
    autoSaveRecorded_ = true;
  }
  autoSaved_ = true;
}

bool VexaDoc::StartAutoSave() {
  const char* docPath = GetDocPath();
  const std::string base = docPath ? docPath : GetTitle();
  std::string key;
  for (int n = 1; key.empty() && n <= kAutoSaveNames; ++n) {
    std::string candidate = AutoSaveKeyOf(base, n);
    if (!KeyInUse(candidate)) key = std::move(candidate);
  }
  if (key.empty()) return false;
  for (int n = 1; n <= kAutoSaveNames; ++n) {
    const std::string name = AutoSaveNameOf(base, n);
    const std::string path = AnchoredToSettings(HasFolder(name) ? name : InFolder(Vexa::DrawingDir.CStr(), name));
    if (PathInUse(path)) continue;
    const Created created = CreateNewFile(path);
    if (created == Created::Exists) continue;
    if (created == Created::Failed) return false;
    autoSavePath_ = path;
    autoSaveKey_ = key;
    autoSaveRecorded_ = false;
    return true;
  }
  return false;
}

std::vector<const VexaDoc*> VexaDoc::OtherAutoSavingDocs() const {
  std::vector<const VexaDoc*> others;
  if (owl::TDocManager* manager = GetDocManager()) {
    for (const auto& doc : manager->GetDocList()) {
      const auto* other = dynamic_cast<const VexaDoc*>(doc.get());
      if (other && other != this && !other->autoSavePath_.empty()) others.push_back(other);
    }
  }
  return others;
}

bool VexaDoc::KeyInUse(const std::string& key) const {
  for (const VexaDoc* other : OtherAutoSavingDocs())
    if (SameKey(other->autoSaveKey_, key)) return true;
  for (const std::string& recorded : Vexa::IniReadKeyNames(kAutoSaved))
    if (SameKey(recorded, key)) return true;
  return false;
}

bool VexaDoc::PathInUse(const std::string& path) const {
  const std::string hostPath = platform::HostPath(path);
  for (const VexaDoc* other : OtherAutoSavingDocs())
    if (platform::HostPath(other->autoSavePath_) == hostPath) return true;
  return false;
}

void VexaDoc::SetAutoSave(const char* path, const char* key) {
  autoSavePath_ = path ? path : "";
  autoSaveKey_ = key ? key : "";
  autoSaveRecorded_ = !autoSavePath_.empty();
}

void VexaDoc::RemoveAutoSave() {
  if (autoSavePath_.empty()) return;
  if (autoSaveRecorded_) Vexa::IniWriteString(kAutoSaved, autoSaveKey_.c_str(), nullptr);
  DropAutoSave();
}

void VexaDoc::DropAutoSave() {
  ::unlink(platform::HostPath(autoSavePath_).c_str());
  autoSavePath_.clear();
  autoSaveKey_.clear();
  autoSaveRecorded_ = false;
}

void VexaDoc::VisitOutsideFollowers(Vexa::FunctionRef<void(DObject&)> visit) {
  ConstrDoc::VisitOutsideFollowers(visit);
  visit(defaultObject);
}

void* VexaDoc::DefaultValue(int16_t propertyId) {
  const DefaultObjectPD* descriptor = DefaultObjectDescriptor();
  if (!descriptor) return nullptr;
  const ISPD* binding = descriptor->Properties().Find(propertyId);
  if (!binding) return nullptr;
  return binding->FollowsGroups() ? binding->GroupValueIn(&defaultObject).EffectiveValue()
                                  : binding->ValueIn(&defaultObject);
}

bool VexaDoc::ConfirmLeftOut(const DwgStream& stream) {
  const std::string leftOut = stream.LeftOut(*this);
  owl::TDocManager* manager = GetDocManager();
  if (leftOut.empty() || !manager || !manager->GetUi()) return true;
  const std::string question = "Ta oblika zapisa ne ohrani vsega, kar risba vsebuje. Izpuščeno bo: " + leftOut +
                               ".\n\nŽelite risbo vseeno shraniti?";
  return manager->GetUi()->ShowMessage(question.c_str(), GetTitle(), MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

bool VexaDoc::ShowMessageText(const std::string& text, unsigned type) {
  // Also before the first view exists: an open that keeps only part of a
  // damaged file says so.
  owl::TDocManager* manager = GetDocManager();
  if (!manager || !manager->GetUi()) return false;
  manager->GetUi()->ShowMessage(text.c_str(), GetTitle(), type);
  return true;
}

std::string VexaDoc::ReadFailureText(const std::string& file, const std::string& reason) {
  return std::string(Vexa::String(860, "Ne znam prebrati datoteke").CStr()) + "\n" + file + "\n\n" + reason;
}

void VexaDoc::ReportReadFailure(const std::string& file, const std::string& reason, const std::string& notes) {
  std::string text = ReadFailureText(file, reason);
  if (!notes.empty()) text += "\n" + notes;
  readFailureReported_ = ShowMessageText(text, MB_OK | MB_ICONHAND);
}

void VexaDoc::ReportWriteFailure(int leadId, const char* lead, const std::string& file,
                                 const Vexa::WriteException& failure) {
  const std::string reason =
      failure.Reason().empty() ? FileErrorText(failure.Error(), FileAccess::Write) : failure.Reason();
  ShowMessageText(std::string(Vexa::String(leadId, lead).CStr()) + "\n" + file + "\n\n" + reason, MB_OK | MB_ICONHAND);
}

bool VexaDoc::HoldsObjects() const {
  for (const XBlockList* list = masterList.Lists().Head(); list; list = list->Next())
    for (const auto& block : list->GetBlocks())
      if (block->First()) return true;
  return false;
}
