/*
 * Registers each drawing-object class with the application's supervisor: the class's descriptor
 * goes in first, then its method table is added to that same descriptor.
 */
#include "app/class_registration.h"

#include "annotation/dimension/dimension_module.h"
#include "annotation/hatch/hatch_module.h"
#include "annotation/text/text_module.h"
#include "document/default_object.h"
#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_node.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/objects/line_descriptors.h"
#include "model/objects/object_descriptors.h"
#include "model/objects/point_symbol_descriptors.h"

namespace app {
namespace {

// A null descriptor is skipped whole, so that class is neither registered nor given methods;
// methods are added only after the supervisor holds the descriptor.
void Register(ObjectSupervisor& application, ObjectDescriptor* descriptor, void (*addMethods)(ObjectDescriptor&)) {
  if (!descriptor) return;
  application.Register(descriptor);
  if (addMethods) addMethods(*descriptor);
}

}  // namespace

// Classes are registered one after another in the order of these calls; a descriptor that is not
// built yet is skipped silently rather than reported.
void RegisterObjectClasses(ObjectSupervisor& application) {
  Register(application, DBlockDescriptor(), &AddDBlockMethods);
  Register(application, DLineDescriptor(), &AddDLineMethods);
  Register(application, DCircleDescriptor(), &AddDCircleMethods);
  Register(application, DEllipseDescriptor(), &AddDEllipseMethods);
  Register(application, DRefPointDescriptor(), &AddDRefPointMethods);
  Register(application, DNodeDescriptor(), &AddDNodeMethods);
  // Dimensions, texts and hatches register here, in this order.
  Register(application, DDimensionDescriptor(), &AddDDimensionMethods);
  Register(application, DTextDescriptor(), &AddDTextMethods);
  Register(application, DSymbolDescriptor(), &AddDSymbolMethods);
  Register(application, DSrafDescriptor(), &AddDSrafMethods);
  // The default object registers with a null method table, so it gets its descriptor and no
  // methods.
  Register(application, DefaultObjectDescriptor(), nullptr);
}

}  // namespace app
