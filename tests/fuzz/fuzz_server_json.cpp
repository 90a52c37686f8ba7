// fuzz_server_json.cpp -- any bytes as the deciphered JSON of a game request (enciphered here
// so the readers get past the cipher), and as a news file: accepted values keep the rules, and
// a camp that is accepted reads back the same after its canonical rewrite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/io/Settings.h"
#include "server/NewsFeed.h"
#include "server/RequestReader.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cg::Log::SetMuted(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cg::server;
  static const RequestReader reader(cg::Settings::kDefaultServerKey);
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  const std::string body = reader.Encipher(json);

  if (auto reg = reader.ReadRegister(body)) {
    Check(RequestReader::IsValidName(reg.value->username));
    Check(std::isfinite(reg.value->score));
    auto again = RequestReader::ReadCamp(nlohmann::json(reg.value->camp));
    Check(again && *again.value == reg.value->camp);
  }
  if (auto key = reader.ReadPlayerKey(body)) Check(RequestReader::IsValidName(key.value->username));
  if (auto up = reader.ReadUpload(body)) {
    auto again = RequestReader::ReadCamp(nlohmann::json(*up.value->camp));
    Check(again && *again.value == *up.value->camp);
  }
  reader.ReadRank(body);

  try {
    NewsFeed feed = NewsFeed::FromJson(json);
    for (int slide : {-1, 0, 1, 2, 1000}) {
      NewsMessage m = feed.Answer("1.0.0", slide);
      Check(m.updateTimeInterval >= NewsFeed::kMinInterval);
      Check(!feed.AnswerJson("0.1", slide).empty());
    }
  } catch (const std::runtime_error&) {
  }
  return 0;
}
