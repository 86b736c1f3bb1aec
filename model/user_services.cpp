/*
 * Holds the current services in a file-local pointer; while it is null, CurrentUserServices hands
 * out a static object that writes each message and a newline to standard error.
 */
#include "model/user_services.h"

#include <cstdio>

namespace Vexa {

namespace {

class StandardErrorServices : public UserServices {
 public:
  void ShowMessage(const char* text) override { std::fprintf(stderr, "%s\n", text); }
};

StandardErrorServices defaultServices;
UserServices* current = nullptr;

}  // namespace

UserServices& CurrentUserServices() { return current ? *current : defaultServices; }

UserServices* SetUserServices(UserServices* services) {
  UserServices* previous = current;
  current = services;
  return previous;
}

}  // namespace Vexa
