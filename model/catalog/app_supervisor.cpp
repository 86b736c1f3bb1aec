/*
 * Records the latest constructed supervisor; destruction clears it only while it still points at
 * this one.
 */
#include "model/catalog/app_supervisor.h"

namespace {

AppSupervisor* instance = nullptr;

}  // namespace

AppSupervisor::AppSupervisor() { instance = this; }

AppSupervisor::~AppSupervisor() {
  if (instance == this) instance = nullptr;
}

AppSupervisor* AppSupervisor::Instance() { return instance; }
