#pragma once
// The drawing document of the program: a construction document that is
// also a file document. It opens and saves through the file-format handler
// of its document template, keeps a ".bak" copy when backups are on,
// autosaves in the native format into a ".$$$" file recorded in the
// [AutoSaved] section of the settings file, and holds the default
// properties of new objects.

#include <cstdint>
#include <string>
#include <vector>

#include "document/constr_doc.h"
#include "document/default_object.h"
#include "platform/owl/file_document.h"

class DwgStream;
namespace Vexa {
class WriteException;
}

class VexaDoc : public ConstrDoc, public owl::TFileDocument {
 public:
  // A drawing with the system groups of the settings file.
  explicit VexaDoc(owl::TDocument* parent = nullptr);
  // Takes the views down first, before any of the drawing goes.
  ~VexaDoc() override;

  static Vexa::FileSectionTable& SectionTable();
  // The section of the default object.
  static constexpr uint16_t DefaultObjectSection = 0x3001;
  // This level's table, then the construction document's and the drawing's.
  Vexa::FileSection* FindSection(uint16_t id) override;
  // The order in which a drawing file holds the sections.
  const uint16_t* SectionOrder() override;
  // Reads the file's sections; a whole file without the default object
  // gives new objects the black of the palette the file brought, the one
  // their colour index will point into.
  int ReadSections(Vexa::UFile& file, uint16_t onlyId = 0) override;
  int ReadSection(Vexa::UFile& file, uint16_t id, long end) override;

  // Reads the file at the document path (path, when given, becomes it)
  // through the template's handler. A file that cannot be read fails the
  // open with one message naming it and the reason. A damaged file of which
  // a part was read opens that part, with one message, as a new drawing
  // without a path, so that saving cannot replace the damaged file; what
  // the readers noted on a complete read is shown in one message.
  bool Open(int mode, const char* path = nullptr) override;
  // Writes the document to its path through the template's handler; the old
  // file is replaced only by a complete write and, with backups on, becomes
  // the ".bak" copy then. False without a path or a handler; a write that
  // fails is reported with the file and the reason, and the document stays
  // modified. A handler that writes its own files gets the path itself;
  // after an export the document is bound to its own file and template
  // again and stays modified.
  bool Commit(bool force = false) override;
  // Removes the autosave copy and its settings entry; the drawing file
  // itself is not touched. Always true.
  bool Close() override;
  bool IsOpen() override { return true; }
  // The default properties; a document without a path also gets its first
  // block, of the paper size the New command chose. Always true.
  bool InitDoc() override;

  // Sets the modified flag and, with it, autosaved to the opposite.
  void SetDirty(bool dirty = true) override;
  // Marks the drawing modified by a change whose every object changed in
  // place was told to its block: the spatial indexes keep pace.
  void SetDirtyShapesTold();
  void SetAutoSaved(bool saved) { autoSaved_ = saved; }
  bool IsAutoSaved() const { return autoSaved_; }

  // Writes the autosave copy in the native format unless it is current.
  // The first autosave chooses the file and its [AutoSaved] key, distinct
  // from those of every other open document and of every autosave copy
  // recorded in the settings file or lying on the disk. The key is recorded
  // only once a copy was written whole; a failed write is reported with
  // the file and the reason and tried again at the next autosave.
  void AutoSave();

  // The autosave file (a program path) and its key; empty until the first
  // autosave.
  const std::string& AutoSavePath() const { return autoSavePath_; }
  const std::string& AutoSaveKey() const { return autoSaveKey_; }
  // Takes over the autosave copy of an earlier run (start-up recovery).
  void SetAutoSave(const char* path, const char* key);

  // The construction document's, then the default object.
  void VisitOutsideFollowers(Vexa::FunctionRef<void(DObject&)> visit) override;

  // Whether the last Open failed with its own message naming the file and
  // the reason, so that no second, general one is needed.
  bool ReadFailureReported() const { return readFailureReported_; }

  // The address of a default property's value in the default object; null
  // for a property it does not have.
  void* DefaultValue(int16_t propertyId);

  DefaultObject defaultObject;

 private:
  // Whether the file being read held the default object.
  bool defaultObjectRead_ = false;

  // Picks the autosave file and its key and creates the file, so that no
  // other copy takes its name; false when no file could be created (the
  // next autosave tries again).
  bool StartAutoSave();
  // The other open documents that have an autosave copy.
  std::vector<const VexaDoc*> OtherAutoSavingDocs() const;
  // Whether another open document or the settings file uses the key.
  bool KeyInUse(const std::string& key) const;
  // Whether another open document autosaves to the path (a file on the disk
  // is found when it is created).
  bool PathInUse(const std::string& path) const;
  // Deletes the autosave file and its recorded key.
  void RemoveAutoSave();
  // Deletes the autosave file and forgets it, recording nothing.
  void DropAutoSave();
  // A message box titled with the document's title, through the document
  // manager (none without one); false when none was shown.
  bool ShowMessageText(const std::string& text, unsigned type);
  // "Cannot read the file", the file and the reason.
  static std::string ReadFailureText(const std::string& file, const std::string& reason);
  void ReportReadFailure(const std::string& file, const std::string& reason, const std::string& notes);
  // The lead (a string id and its built-in text), the file and why the
  // write failed.
  void ReportWriteFailure(int leadId, const char* lead, const std::string& file, const Vexa::WriteException& failure);
  // Whether any block of the drawing holds an object.
  bool HoldsObjects() const;
  // Asks before a save in a format that leaves part of the drawing out;
  // true when nothing is left out or the user agreed.
  bool ConfirmLeftOut(const DwgStream& stream);

  // Remembers the template and path as those of the drawing's own file.
  void Bind();

  bool autoSaved_ = false;
  bool readFailureReported_ = false;
  owl::TDocTemplate* boundTemplate_ = nullptr;
  std::string boundPath_;
  std::string autoSavePath_;
  std::string autoSaveKey_;
  bool autoSaveRecorded_ = false;  // the key is in [AutoSaved]
};
