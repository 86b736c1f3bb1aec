#pragma once
// A drawing with what its construction windows keep: the grid, the switches
// of the drawing commands, the defaults of new texts, dimensions and
// hatches, the drawing protection, the page animation and the undo list of
// deleted objects. New documents take the settings from the settings file;
// a drawing file replaces them.

#include <cstdint>
#include <vector>

#include "document/construction_switches.h"
#include "document/deleted_object.h"
#include "document/grid_settings.h"
#include "model/defaults/dim_info.h"
#include "model/defaults/sraf_info.h"
#include "model/defaults/text_info.h"
#include "model/document/drawing.h"
#include "model/list.h"
#include "model/vexa_string.h"

// What happens when the first view of a document opens.
enum AutoOpenPage : unsigned char {
  AutoOpenOff = 0,
  AutoOpenDefaultTemplate = 1,
  AutoOpenSameSize = 2,
  AutoOpenAskTemplate = 3,
};

class ConstrDoc : public Drawing {
 public:
  // Built-in values, then the grid, the [Constructing] switches and the
  // text and dimension defaults of the settings file.
  ConstrDoc();

  static Vexa::FileSectionTable& SectionTable();
  // This level's table, then the drawing's.
  Vexa::FileSection* FindSection(uint16_t id) override;
  // Tells the listeners; an object flagged not saved also loses its undo
  // entries.
  void ObjectDestroyed(DObject* object) override;
  // The objects, deleted and kept for undo, are about to be destroyed:
  // their entries leave the undo list in one pass, and they no longer
  // count as kept for undo, so that destroying many stays linear.
  void ForgetDeleted(const std::vector<DObject*>& objects);
  // The document's own text, dimension and hatch defaults.
  Info::DefaultsRecords Defaults() override;
  // The hatch defaults' template line and symbol.
  void VisitOutsideFollowers(Vexa::FunctionRef<void(DObject&)> visit) override;

  GridSettings grid;
  ConstructionSwitches switches;
  Info::TextInfo textInfo;
  Info::DimInfo dimInfo;
  Info::SrafInfo srafInfo;  // knows this document

  unsigned char isProtected = 0;
  // The drawing password in its scrambled form (see password.h); empty
  // when there is none. Never shown or logged.
  Vexa::String password;
  // Editing commands and the property window work only while it is set.
  unsigned char editingAllowed = 1;
  unsigned char openInGroupView = 0;
  unsigned char autoOpen = AutoOpenOff;  // an AutoOpenPage
  uint32_t animationPeriod = 1000;      // milliseconds
  unsigned char animationLoop = 0;

  Vexa::List<DeletedObject> undoList{Vexa::OwnsNodes};
};

// Start-up: the sections of the construction document, in their
// registration order; Release takes them out again.
void RegisterConstrDocSections();
void ReleaseConstrDocSections();
