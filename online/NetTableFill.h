// NetTableFill.h -- asks the game server for the ranked list and fills the leaderboard.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "online/PlayerScoreListItem.h"
#include "online/ServerCommunication.h"
#include "online/TableControl.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/io/Settings.h"

namespace cg {

class NetTableFill : public Behaviour {
  CG_COMPONENT(NetTableFill)
 public:
  using TextCallback = std::function<void(const std::string&)>;

  // The server key, as the client's; never in a dump or the log.
  std::string encKey = Settings::Get().serverKey();
  Ref<GameObject> netControl;                    // carries the client
  Ref<ServerCommunication> serverCommunication;  // only its base URL is used
  Ref<TableControl> tableControl;                // on this object
  std::vector<PlayerScoreListItem> dataList;     // the last list received

  void Start() override;
  // Started by the caller on its own behaviour; ends when the table is built or the request
  // failed. The callback gets "Response: " and the deciphered list, or the failure text.
  Routine GetTableFromServer(std::int32_t id, TextCallback callback);

 private:
  void SetUp();
  Routine GetTable(std::int32_t id, TextCallback callback);
  void CreateScoreTable(std::int32_t id);
};

}  // namespace cg
