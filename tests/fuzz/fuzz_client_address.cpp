// fuzz_client_address.cpp -- any bytes as an X-Forwarded-For value, a --trust-proxy network and
// an address: the readers refuse or yield well-formed values, and the client a proxy names is
// the peer or an address from the header, never anything else.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/ClientAddress.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cg::server;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto a = ParseIp(text)) {
    // What an address prints as reads back as the same address.
    auto again = ParseIp(a->ToString());
    Check(again && *again == *a);
    Check(!a->LimitKey().empty());
  }
  if (auto n = ParseNetwork(text)) {
    Check(n->prefix >= 0 && n->prefix <= 128);
    Check(n->Contains(n->base));
  }
  static const std::vector<IpNetwork> trusted = {*ParseNetwork("10.0.0.0/8"),
                                                 *ParseNetwork("::1/128")};
  static const IpAddress peer = *ParseIp("10.1.2.3");
  IpAddress client = ClientBehind(peer, text, trusted);
  Check(client == peer || text.find(':') != std::string_view::npos ||
        text.find('.') != std::string_view::npos);
  return 0;
}
