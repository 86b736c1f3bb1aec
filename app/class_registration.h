#pragma once
// Registration of the drawing-object classes with the application's
// supervisor: each class's descriptor, then its method table.

class ObjectSupervisor;

namespace app {

// Registers every object class in a fixed order: block, line, circle,
// ellipse, reference point, node, dimension, text, symbol, and the documents' default
// object. The descriptors must be built (BuildObjectDescriptors,
// BuildTextModule, BuildDimensionModule, BuildDocumentModule).
void RegisterObjectClasses(ObjectSupervisor& application);

}  // namespace app
