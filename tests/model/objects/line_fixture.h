#pragma once
// Lines, circles and ellipses in the block tests' drawing: a supervisor
// with their descriptors (for group membership), their file records behind
// a drawing file's header and their memory records.

#include <memory>
#include <vector>

#include "model/catalog/object_supervisor.h"
#include "model/memory_record.h"
#include "model/objects/line_descriptors.h"
#include "tests/model/objects/block_fixture.h"

class LineTest : public BlockTest {
 protected:
  void SetUp() override {
    BlockTest::SetUp();
    lines_.Register(DLineDescriptor());
    lines_.Register(DCircleDescriptor());
    lines_.Register(DEllipseDescriptor());
  }

  Bytes FileRecord(const DObject& object) {
    return Written([&](DwgFile& file) { object.Write(file); });
  }
  // A new object in the root block, read from the record.
  template <class T>
  T* ReadRecord(const Bytes& record) {
    T* object = static_cast<T*>(root_.Add(std::make_unique<T>()));
    EXPECT_EQ(object->Read(Reading(record)), 1);
    return object;
  }

  // The memory record; its size is what StoreSize announced.
  Bytes Stored(const DObject& object) {
    Bytes buffer;
    Vexa::MemoryWriter out(buffer);
    object.Store(out);
    size_t size = 0;
    object.StoreSize(size);
    EXPECT_EQ(size, buffer.size());
    return buffer;
  }
  template <class T>
  T* Restored(const Bytes& record) {
    T* object = static_cast<T*>(root_.Add(std::make_unique<T>()));
    Vexa::MemoryReader in(record.data(), record.size());
    EXPECT_EQ(object->Restore(in), 1);
    EXPECT_EQ(in.Position(), record.size());
    return object;
  }

  ObjectSupervisor lines_;
};
