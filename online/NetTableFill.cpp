// NetTableFill.cpp -- the "/sorted_list" request and the table built from its answer.
#include "online/NetTableFill.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "online/JsonFields.h"
#include "persistence/StringSecurity.h"
#include "platform/core/Log.h"

namespace cg {

// Fetches the sorted player list and rebuilds the leaderboard rows from it. GetTableFromServer
// sets the component up, activates its object and waits for GetTable, which sends an encrypted
// body, decrypts the answer into dataList and hands over to CreateScoreTable. The caller learns
// the outcome from the prefix of the callback's text.
CG_REFLECT(NetTableFill, CG_FIELD(netControl), CG_FIELD(serverCommunication),
           CG_FIELD(tableControl), CG_FIELD(dataList))

namespace {
// Rows the panel has room for; longer lists are cut.
constexpr std::size_t kMaxRows = 11;
}  // namespace

void NetTableFill::Start() {
  SetUp();
}

void NetTableFill::SetUp() {
  // SetUp is called by Start and by each request, whichever comes first; once the communication
  // component is found, later calls return here.
  if (serverCommunication) return;
  if (netControl) serverCommunication = netControl->GetComponent<ServerCommunication>();
  if (!serverCommunication) Log::Error("Component not found: ServerCommunication");
  tableControl = GetComponent<TableControl>();
  if (!tableControl) Log::Error("Component not found: TableControl");
}

Routine NetTableFill::GetTableFromServer(std::int32_t id, TextCallback callback) {
  SetUp();
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  RoutineHandle request = StartRoutine(GetTable(id, std::move(callback)));
  co_await request;
}

Routine NetTableFill::GetTable(std::int32_t id, TextCallback callback) {
  // Ends without calling the callback, so a caller must not count on one.
  if (!serverCommunication) co_return;
  nlohmann::ordered_json body;
  body["id"] = id;
  HttpRequest request = serverCommunication->ServerRequest(
      "GET", "/sorted_list", StringSecurity::EncryptDataString(body.dump(), encKey));
  HttpResponse r = co_await HttpClient::Instance().Send(std::move(request));
  if (!r.ok()) {
    // NameInputManager::OnTable matches this exact prefix and looks for "404" in the text, so the
    // two must change together.
    if (callback) callback("Error retrieving data from server: " + r.error);
    co_return;
  }
  std::string plain = StringSecurity::DecryptEncryptedDataString(r.body, encKey);
  dataList = PlayerScoreListItem::ListFromJson(plain);
  // Runs before the rows are rebuilt, when dataList is already new.
  if (callback) callback("Response: " + plain);
  CreateScoreTable(id);
}

void NetTableFill::CreateScoreTable(std::int32_t id) {
  if (!tableControl) return;
  tableControl->DeleteAllRows();
  // From a list of 30, entries 0 to 10 get rows; a player in a later place is not shown.
  const std::size_t count = std::min(dataList.size(), kMaxRows);
  for (std::size_t i = 0; i < count; ++i) {
    const PlayerScoreListItem& item = dataList[i];
    // The last argument marks the asking player's own row; the id is cut to int32 before it is
    // compared.
    tableControl->AddScoreRow(online::TruncToInt32(item.sequence), item.username,
                              online::TruncToInt32(item.score),
                              online::TruncToInt32(item.id) == id);
  }
}

}  // namespace cg
