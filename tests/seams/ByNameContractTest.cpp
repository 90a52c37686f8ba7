// ByNameContractTest.cpp -- every member the game still reaches by name, against the real
// class's reflection list.
//
// Everywhere else the folders call each other typed, so a renamed member stops the build. These
// names are the contract itself: the launcher sets the missiles' fields and schedules
// "SpawnRocket" by name, and the flight path calls its aircraft type's three operations by name
// on the class the designer names. A misspelt or renamed member here would only show as a
// missile that never flies or an aircraft that never burns; this table makes it fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/TrajectoryCreator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "scenes/AllTypes.h"
#include "scenes/MainSceneDesign.h"
#include "weapons/HAWKMissileControl.h"
#include "weapons/IglaControl.h"
#include "weapons/S300MissileControl.h"
#include "weapons/SelectAndLaunchRocket.h"
#include "weapons/StingerControl.h"

namespace cg_test {
namespace {

using namespace cg;

// One member reached by name: a field with a value of the type the caller writes, or an
// operation with the number of arguments the caller passes.
struct ByName {
  const TypeInfo& (*type)();  // the real class
  const char* className;      // the name the caller uses for the class
  const char* member;
  bool field;
  Value sample;           // fields: what the caller writes
  std::size_t arity = 0;  // operations
};

// What SelectAndLaunchRocket writes and schedules on the first behaviour of a missile.
std::vector<ByName> LauncherContract() {
  const Value object{Ref<GameObject>()};
  std::vector<ByName> rows;
  auto missile = [&](const TypeInfo& (*type)(), const char* name, bool rail) {
    using L = SelectAndLaunchRocket;
    rows.push_back({type, name, L::kFrontSightTarget, true, object});
    rows.push_back({type, name, L::kLunchPoint, true, object});
    rows.push_back({type, name, L::kLaunchRocket, true, Value(true)});
    if (rail) rows.push_back({type, name, L::kSpawnRocket, false, Value(), 0});
  };
  missile(&IglaControl::StaticType, "IglaControl", false);
  missile(&StingerControl::StaticType, "StingerControl", false);
  missile(&HAWKMissileControl::StaticType, "HAWKMissileControl", true);
  missile(&S300MissileControl::StaticType, "S300MissileControl", true);
  return rows;
}

TEST(ByNameContract, EveryMissileTakesTheLaunchersFieldsAndOperations) {
  for (const ByName& row : LauncherContract()) {
    SCOPED_TRACE(std::string(row.className) + "." + row.member);
    const TypeInfo& type = row.type();
    EXPECT_EQ(type.name(), row.className);
    if (row.field) {
      ASSERT_NE(type.FindField(row.member), nullptr);
      std::unique_ptr<Component> instance = type.Create();
      ASSERT_NE(instance, nullptr);
      EXPECT_TRUE(instance->SetField(row.member, row.sample)) << "the value does not fit";
    } else {
      const OpInfo* op = type.FindOp(row.member);
      ASSERT_NE(op, nullptr);
      EXPECT_EQ(op->arity, row.arity);
    }
  }
}

// The flight path picks the type behaviour by the class name on its template and calls these
// three with one argument each. The classes are found by name as the program registers them,
// not because this test names them.
TEST(ByNameContract, EveryAircraftTypeClassOffersTheFlightPathsOperations) {
  RegisterAllTypes();
  for (const AircraftDesign& design : AircraftDesigns()) {
    SCOPED_TRACE(design.typeClass);
    const TypeInfo* type = TypeRegistry::Find(design.typeClass);
    ASSERT_NE(type, nullptr) << "the template names a class that does not exist";
    for (const char* name : {TrajectoryCreator::kEngineControl, TrajectoryCreator::kFireControl,
                             TrajectoryCreator::kHittedVisualisation}) {
      const OpInfo* op = type->FindOp(name);
      ASSERT_NE(op, nullptr) << name;
      EXPECT_EQ(op->arity, 1u) << name;
    }
  }
}

}  // namespace
}  // namespace cg_test
