// PersistenceTypes.cpp -- the one list of this folder's component classes.
#include "persistence/PersistenceTypes.h"

#include "persistence/SaveLoadData.h"
#include "persistence/SaveLoadData_1_3.h"
#include "persistence/StringSecurity.h"
#include "platform/core/Reflection.h"

namespace cg {

void RegisterPersistenceTypes() {
  TypeRegistry::AddAll<SaveLoadData, SaveLoadData_1_3, StringSecurity>();
}

}  // namespace cg
