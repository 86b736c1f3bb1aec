#pragma once
// Finds the descriptor of an object's exact class and runs the handler that
// the class registered for a method id. The application and every drawing
// are supervisors; the application's dispatches object operations and maps
// class ids in files.

#include <cstdint>
#include <memory>
#include <typeindex>

#include "model/catalog/e_object.h"
#include "model/sorted_array.h"

class ObjectDescriptor;

struct PtrObjectDescriptor {
  std::type_index type;
  ObjectDescriptor* descriptor;
  std::type_index Key() const { return type; }
};

// The registered descriptors, sorted by type; one entry per type.
class ObjectDescriptorArray : public Vexa::SortedArray<PtrObjectDescriptor, std::type_index> {
 public:
  ObjectDescriptorArray() : Vexa::SortedArray<PtrObjectDescriptor, std::type_index>(Vexa::NoDuplicates) {}

  // The descriptor registered for exactly this type, or null.
  ObjectDescriptor* Find(std::type_index type) const;
  // A new object of the first entry (in array order) whose descriptor has
  // the class id; null when none has it.
  std::unique_ptr<EObject> NewObject(int16_t classId) const;
};

class ObjectSupervisor {
 public:
  ObjectSupervisor() = default;
  ObjectSupervisor(const ObjectSupervisor&) = delete;
  ObjectSupervisor& operator=(const ObjectSupervisor&) = delete;
  virtual ~ObjectSupervisor();

  // Adds the descriptor for its type, or replaces the type's entry. The
  // supervisor does not own it.
  void Register(ObjectDescriptor* descriptor);

  const ObjectDescriptorArray& Descriptors() const { return descriptors_; }
  ObjectDescriptorArray& Descriptors() { return descriptors_; }

  std::unique_ptr<EObject> NewObject(int16_t classId) const { return descriptors_.NewObject(classId); }

  // Runs method id on the object; -1 when its exact class is not registered
  // or has no such method. While the handler runs this supervisor is the
  // current one; the previous one is back afterwards, also when the
  // handler throws.
  int CallMethod(int32_t id, EObject* object, void* param);

 private:
  ObjectDescriptor* cached_ = nullptr;  // the descriptor of the last dispatch
  ObjectDescriptorArray descriptors_;
};

// The program-wide current supervisor: the application's outside a
// dispatch, the dispatching one during a handler.
ObjectSupervisor* CurrentSupervisor();
void SetCurrentSupervisor(ObjectSupervisor* supervisor);

// Makes a supervisor current for the lifetime of the guard.
class CurrentSupervisorScope {
 public:
  explicit CurrentSupervisorScope(ObjectSupervisor* supervisor) : saved_(CurrentSupervisor()) {
    SetCurrentSupervisor(supervisor);
  }
  ~CurrentSupervisorScope() { SetCurrentSupervisor(saved_); }
  CurrentSupervisorScope(const CurrentSupervisorScope&) = delete;
  CurrentSupervisorScope& operator=(const CurrentSupervisorScope&) = delete;

 private:
  ObjectSupervisor* saved_;
};
