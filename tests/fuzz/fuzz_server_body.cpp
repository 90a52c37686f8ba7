// fuzz_server_body.cpp -- any bytes as the body of each game request, as it arrives: the
// readers refuse it with a reason or yield values inside the rules (names, ranges, sizes).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/io/Settings.h"
#include "server/RequestReader.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

template <class R>
void Refused(const R& r) {
  Check(r.value.has_value() != !r.error.empty());
}

void CheckScore(double s) {
  Check(std::isfinite(s) && s >= -2147483648.0 && s <= 2147483647.0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cg::Log::SetMuted(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cg::server;
  static const RequestReader reader(cg::Settings::kDefaultServerKey);
  const std::string_view body(reinterpret_cast<const char*>(data), size);

  auto reg = reader.ReadRegister(body);
  Refused(reg);
  if (reg) {
    Check(RequestReader::IsValidName(reg.value->username));
    Check(reg.value->text.size() <= RequestReader::kMaxTextBytes);
    CheckScore(reg.value->score);
  }
  Refused(reader.ReadPlayerKey(body));
  auto up = reader.ReadUpload(body);
  Refused(up);
  if (up) {
    Check(up.value->camp.has_value());
    CheckScore(up.value->score);
  }
  Refused(reader.ReadScoreUpload(body));
  Refused(reader.ReadRank(body));
  auto news = RequestReader::ReadNews(body);
  Refused(news);
  if (news) Check(news.value->version.size() <= RequestReader::kMaxVersionBytes);
  return 0;
}
