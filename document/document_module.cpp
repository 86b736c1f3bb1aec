/*
 * Starts and stops the document module. Start-up registers the drawing and construction sections,
 * builds the default object's descriptor, registers a section in VexaDoc's table that stores the
 * document's default object, and then builds the templates. Release runs the same steps in
 * reverse.
 */
#include "document/document_module.h"

#include <memory>

#include "document/constr_doc.h"
#include "document/default_object.h"
#include "document/doc_templates.h"
#include "document/drawing_sections.h"
#include "document/vexa_doc.h"
#include "model/file_exceptions.h"
#include "model/obj_file.h"

namespace {

std::unique_ptr<Vexa::FileSection> defaultObjectSection;

// Section records of objects need the drawing file's context.
DwgFile& AsDwgFile(Vexa::UFile& file) {
  // A file that is not a DwgFile is treated as ended, so the section write or read stops as it
  // would on a truncated file.
  auto* dwgFile = dynamic_cast<DwgFile*>(&file);
  if (!dwgFile) throw Vexa::EOFException();
  return *dwgFile;
}

}  // namespace

void BuildDocumentModule() {
  RegisterDrawingSections();
  RegisterConstrDocSections();
  BuildDefaultObjectDescriptor();
  // The reader ignores the section's end position and the result of the object's Read.
  defaultObjectSection = std::make_unique<Vexa::FileSection>(
      VexaDoc::SectionTable(), VexaDoc::DefaultObjectSection,
      [](Vexa::FileSectionClient& doc, Vexa::UFile& file) {
        static_cast<VexaDoc&>(doc).defaultObject.Write(AsDwgFile(file));
      },
      [](Vexa::FileSectionClient& doc, Vexa::UFile& file, long) {
        static_cast<VexaDoc&>(doc).defaultObject.Read(AsDwgFile(file));
      });
  BuildDocumentTemplates();
}

void ReleaseDocumentModule() {
  ReleaseDocumentTemplates();
  // The section leaves the table before it is destroyed, so the table keeps no pointer to a freed
  // section.
  VexaDoc::SectionTable().Remove(defaultObjectSection.get());
  defaultObjectSection.reset();
  ReleaseDefaultObjectDescriptor();
  ReleaseConstrDocSections();
  ReleaseDrawingSections();
}
