#pragma once
// Every drawing-object class registered with an application supervisor of
// the test's own, with the text, dimension and hatch modules built, as
// start-up does; undone in reverse order when the test's scope ends.

#include <initializer_list>
#include <memory>

#include "annotation/dimension/dimension_module.h"
#include "annotation/hatch/hatch_module.h"
#include "annotation/text/text_module.h"
#include "model/catalog/app_supervisor.h"
#include "model/objects/line_descriptors.h"
#include "model/objects/object_descriptors.h"
#include "model/objects/point_symbol_descriptors.h"

namespace doc_test {

class EveryObjectClass {
 public:
  EveryObjectClass() {
    BuildTextModule();
    BuildDimensionModule();
    BuildHatchModule();
    app_ = std::make_unique<AppSupervisor>();
    for (ObjectDescriptor* descriptor :
         std::initializer_list<ObjectDescriptor*>{DBlockDescriptor(), DLineDescriptor(), DCircleDescriptor(),
                                                  DEllipseDescriptor(), DRefPointDescriptor(), DNodeDescriptor(),
                                                  DSymbolDescriptor(), DDimensionDescriptor(), DTextDescriptor(),
                                                  DSrafDescriptor()})
      app_->Register(descriptor);
    app_->MakeCurrent();
  }
  ~EveryObjectClass() {
    SetCurrentSupervisor(nullptr);
    app_.reset();
    ReleaseHatchModule();
    ReleaseDimensionModule();
    ReleaseTextModule();
  }
  EveryObjectClass(const EveryObjectClass&) = delete;
  EveryObjectClass& operator=(const EveryObjectClass&) = delete;

 private:
  std::unique_ptr<AppSupervisor> app_;
};

}  // namespace doc_test
