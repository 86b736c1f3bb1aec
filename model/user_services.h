#pragma once
// What model code needs of the user while it works. The shell provides the
// services; tests replace them to see what the user would be told.

namespace Vexa {

class UserServices {
 public:
  virtual ~UserServices() = default;

  // Tells the user about a fault the program has recovered from; the work
  // goes on afterwards. text is CP1250.
  virtual void ShowMessage(const char* text) = 0;
};

// The services in use. Until the shell sets its own, messages go to the
// standard error stream, so none is lost.
UserServices& CurrentUserServices();

// Makes services current (null restores the default) and returns the
// previous ones (null for the default). The caller keeps them alive while
// they are current.
UserServices* SetUserServices(UserServices* services);

}  // namespace Vexa
