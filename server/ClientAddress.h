// ClientAddress.h -- who a request comes from: IP addresses and networks (`--trust-proxy
// CIDR`), the client address a trusted proxy names in X-Forwarded-For, and the form in which
// limits count an address (an IPv6 client holds a whole /64, so it counts as one).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cg::server {

// An IPv4 address is kept as its IPv6-mapped form (::ffff:a.b.c.d), so one type covers both.
struct IpAddress {
  std::array<std::uint8_t, 16> bytes{};
  bool IsV4() const;
  std::string ToString() const;  // "1.2.3.4" or the RFC 5952 text of an IPv6 address
  // The key limits use: IPv4 whole, IPv6 its /64 network ("2001:db8:1:2::/64").
  std::string LimitKey() const;
  bool operator==(const IpAddress&) const = default;
};

// "1.2.3.4", "::1", "::ffff:1.2.3.4", "[::1]"; nothing for anything else.
std::optional<IpAddress> ParseIp(std::string_view text);

struct IpNetwork {
  IpAddress base;
  int prefix = 128;  // over the 128 bits of the mapped form
  bool Contains(const IpAddress& a) const;
};

// "10.0.0.0/8", "2001:db8::/32", or one address ("127.0.0.1" is 127.0.0.1/32).
std::optional<IpNetwork> ParseNetwork(std::string_view text);

// The client behind `peer`: `peer` itself unless it is a trusted proxy; then the address the
// proxies recorded, walking X-Forwarded-For from its right end past the trusted ones. An entry
// that is not an address stops the walk at the last trusted hop.
IpAddress ClientBehind(const IpAddress& peer, std::string_view forwardedFor,
                       const std::vector<IpNetwork>& trusted);

}  // namespace cg::server
