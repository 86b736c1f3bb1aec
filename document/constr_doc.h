#pragma once
// A drawing with what its construction windows keep: the switches of the
// drawing commands, the drawing protection, the page animation and the
// undo list of deleted objects. New documents take the switches from the
// [Constructing] section of the settings file; a drawing file replaces them.

#include <cstdint>

#include "document/deleted_object.h"
#include "model/document/drawing.h"
#include "model/list.h"
#include "model/vexa_string.h"
#include "platform/owl/color.h"

// What happens when the first view of a document opens.
enum AutoOpenPage : unsigned char {
  AutoOpenOff = 0,
  AutoOpenDefaultTemplate = 1,
  AutoOpenSameSize = 2,
  AutoOpenAskTemplate = 3,
};

class ConstrDoc : public Drawing {
 public:
  // Built-in values, then the [Constructing] switches of the settings file.
  ConstrDoc();

  static Vexa::FileSectionTable& SectionTable();
  // This level's table, then the drawing's.
  Vexa::FileSection* FindSection(uint16_t id) override;

  owl::TColor modifyColor;  // objects being modified
  unsigned char ortho = 0;
  unsigned char snap2GeoPoint = 0;
  unsigned char copy = 0;
  unsigned char polyline = 0;
  unsigned char constAid = 0;
  unsigned char arc = 0;
  unsigned char fastIsection = 0;
  unsigned char dragEnabled = 0;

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
