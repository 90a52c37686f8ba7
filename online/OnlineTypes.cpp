// OnlineTypes.cpp -- the one list of this folder's component classes.
#include "online/OnlineTypes.h"

#include "online/GameVersionControl.h"
#include "online/LoginControl.h"
#include "online/MessagePanel.h"
#include "online/NameInputManager.h"
#include "online/NetTableFill.h"
#include "online/ProfileControl.h"
#include "online/RegLogControl.h"
#include "online/RegistrationControl.h"
#include "online/ServerCommunication.h"
#include "online/TableControl.h"
#include "platform/core/Reflection.h"

namespace cg {

// Hands the folder's component classes to the type registry in a single call, so a component class
// added here must join this list to be registered with the rest; plain data records such as
// DataItem and MessageData stay out.
void RegisterOnlineTypes() {
  TypeRegistry::AddAll<GameVersionControl, LoginControl, MessagePanel, NameInputManager,
                       NetTableFill, ProfileControl, RegLogControl, RegistrationControl,
                       ServerCommunication, TableControl>();
}

}  // namespace cg
