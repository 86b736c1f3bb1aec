#pragma once
// The application's object supervisor: it dispatches the object operations
// and its registry maps classes to class ids in files and memory records.
// The application class derives from it; there is one at a time.

#include "model/catalog/object_supervisor.h"

class AppSupervisor : public ObjectSupervisor {
 public:
  AppSupervisor();
  ~AppSupervisor() override;

  // The living application's supervisor, or null.
  static AppSupervisor* Instance();

  // Makes this the program's current supervisor, which it stays outside
  // method dispatch.
  void MakeCurrent() { SetCurrentSupervisor(this); }
};
