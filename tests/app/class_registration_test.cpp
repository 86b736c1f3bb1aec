/*
 * Starts the program against a settings file in a temporary folder and checks the class registry
 * it builds. Each listed class must have a descriptor whose method ids are exactly the expected
 * set. The descriptor count must equal the number of listed classes, so no class is registered
 * beyond them. A method is then called on a node through the supervisor, and shutting down must
 * clear the supervisor instance.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "annotation/dimension/d_dimension.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/text/d_text.h"
#include "app/class_registration.h"
#include "app/startup.h"
#include "document/default_object.h"
#include "model/catalog/app_supervisor.h"
#include "model/catalog/object_descriptor.h"
#include "model/ini_file.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_node.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "tests/common/temp_folder.h"

namespace {

// Gathers the ids into a set, so the order of methods and any repeated id do not affect the
// comparison.
std::set<int> MethodIds(const ObjectDescriptor& descriptor) {
  std::set<int> ids;
  for (const Method& m : descriptor.Methods()) ids.insert(m.Id());
  return ids;
}

TEST(ClassRegistrationTest, StartUpRegistersEveryClassWithItsMethods) {
  TempFolder folder;
  // The settings file has to be set before StartUp, so that start-up reads and writes inside the
  // temporary folder.
  Vexa::IniSetFile(folder.File("VEXACAD.INI").c_str());
  ASSERT_TRUE(app::StartUp().ok);
  AppSupervisor* application = AppSupervisor::Instance();
  ASSERT_NE(application, nullptr);

  const std::map<std::type_index, std::set<int>> expected = {
      {typeid(DBlock), {1002, 1101, 1104, 1117, 1118, 1119}},
      {typeid(DLine),
       {1002, 1003, 1004, 1005, 1101, 1104, 1105, 1108, 1109, 1110, 1111, 1116, 1117, 1118, 1119, 1123, 1127, 1129,
        1140, 1141, 1145, 1146, 1150, 1155, 1161, 1162, 1170, 1171, 1180}},
      {typeid(DCircle),
       {1002, 1003, 1004, 1005, 1101, 1104, 1108, 1110, 1111, 1112, 1113, 1114, 1116, 1117, 1118, 1119, 1123, 1127,
        1129, 1140, 1141, 1145, 1146, 1162, 1170, 1171}},
      {typeid(DEllipse),
       {1002, 1003, 1004, 1005, 1101, 1104, 1108, 1110, 1116, 1117, 1118, 1119, 1123, 1127, 1129, 1162, 1170, 1171}},
      {typeid(DRefPoint), {1002, 1003, 1005, 1101, 1104, 1117, 1118, 1119}},
      {typeid(DNode), {1002, 1003, 1005, 1101, 1104, 1117, 1118, 1119}},
      {typeid(DDimension), {1002, 1003, 1005, 1101, 1104, 1108, 1118}},
      {typeid(DText), {1002, 1003, 1005, 1101, 1104, 1117, 1119}},
      {typeid(DSymbol), {1002, 1003, 1004, 1005, 1101, 1104, 1117, 1118, 1119, 1181, 1182}},
      {typeid(DSraf), {1002, 1101, 1104, 1117, 1118, 1119, 1181, 1182}},
      {typeid(DefaultObject), {}},
  };
  for (const auto& [type, ids] : expected) {
    const ObjectDescriptor* descriptor = application->Descriptors().Find(type);
    ASSERT_NE(descriptor, nullptr) << type.name();
    EXPECT_EQ(MethodIds(*descriptor), ids) << type.name();
  }
  EXPECT_EQ(application->Descriptors().Count(), static_cast<int>(expected.size()));

  // A node and a reference point share all but the clone, which makes one
  // of their own class.
  DNode node(VPt(1, 2));
  DObject* clone = nullptr;
  // CallMethod returns 1 and writes the new object through the pointer given. The test owns the
  // clone and deletes it.
  EXPECT_EQ(application->CallMethod(1002, &node, &clone), 1);
  EXPECT_EQ(typeid(*clone), typeid(DNode));
  delete clone;

  // ShutDown must leave no instance, or a later test that starts the program would find a stale
  // one.
  app::ShutDown();
  EXPECT_EQ(AppSupervisor::Instance(), nullptr);
}

}  // namespace
