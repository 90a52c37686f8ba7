// ClientAddress.cpp -- address text through inet_pton/inet_ntop, networks by prefix bits.
#include "server/ClientAddress.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstring>

namespace cg::server {

namespace {

// Turns address text into 16 bytes and finds which address a request counts against. ParseIp
// stores IPv4 behind the ::ffff: prefix, so comparing, matching networks and making limit keys
// work on one layout. ParseNetwork builds on it and shifts IPv4 prefixes to the same 128-bit scale
// that Contains expects. ClientBehind uses both to step back through the forwarding list. Nothing
// here keeps state between calls.
constexpr std::array<std::uint8_t, 12> kV4Mapped = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

bool IpAddress::IsV4() const {
  return std::memcmp(bytes.data(), kV4Mapped.data(), kV4Mapped.size()) == 0;
}

std::string IpAddress::ToString() const {
  char text[INET6_ADDRSTRLEN] = {};
  if (IsV4()) {
    inet_ntop(AF_INET, bytes.data() + 12, text, sizeof text);
  } else {
    inet_ntop(AF_INET6, bytes.data(), text, sizeof text);
  }
  return text;
}

std::string IpAddress::LimitKey() const {
  if (IsV4()) return ToString();
  IpAddress network = *this;
  // Clearing the last 8 bytes gives 2001:db8:1:2::5 and 2001:db8:1:2::9 the same key.
  std::memset(network.bytes.data() + 8, 0, 8);
  return network.ToString() + "/64";
}

std::optional<IpAddress> ParseIp(std::string_view text) {
  if (text.size() > 2 && text.front() == '[' && text.back() == ']')
    text = text.substr(1, text.size() - 2);
  // inet_pton needs a zero-terminated string and a view has none; the length check leaves room for
  // the zero in the copy below.
  if (text.empty() || text.size() >= INET6_ADDRSTRLEN) return std::nullopt;
  char buffer[INET6_ADDRSTRLEN] = {};
  std::memcpy(buffer, text.data(), text.size());
  IpAddress a;
  std::uint8_t v4[4];
  if (inet_pton(AF_INET, buffer, v4) == 1) {
    std::memcpy(a.bytes.data(), kV4Mapped.data(), kV4Mapped.size());
    std::memcpy(a.bytes.data() + 12, v4, 4);
    return a;
  }
  if (inet_pton(AF_INET6, buffer, a.bytes.data()) == 1) return a;
  return std::nullopt;
}

bool IpNetwork::Contains(const IpAddress& a) const {
  int full = prefix / 8;
  if (std::memcmp(a.bytes.data(), base.bytes.data(), static_cast<std::size_t>(full)) != 0)
    return false;
  int rest = prefix % 8;
  // With prefix 128 `full` is 16, so returning here also avoids reading past the array.
  if (rest == 0) return true;
  auto mask = static_cast<std::uint8_t>(0xff << (8 - rest));
  return (a.bytes[static_cast<std::size_t>(full)] & mask) ==
         (base.bytes[static_cast<std::size_t>(full)] & mask);
}

std::optional<IpNetwork> ParseNetwork(std::string_view text) {
  std::size_t slash = text.find('/');
  auto address = ParseIp(text.substr(0, slash));
  if (!address) return std::nullopt;
  IpNetwork n{*address, 128};
  if (slash == std::string_view::npos) return n;
  std::string_view bits = text.substr(slash + 1);
  int prefix = -1;
  auto r = std::from_chars(bits.data(), bits.data() + bits.size(), prefix);
  if (r.ec != std::errc() || r.ptr != bits.data() + bits.size() || bits.empty())
    return std::nullopt;
  int most = address->IsV4() ? 32 : 128;
  if (prefix < 0 || prefix > most) return std::nullopt;
  n.prefix = address->IsV4() ? prefix + 96 : prefix;
  return n;
}

IpAddress ClientBehind(const IpAddress& peer, std::string_view forwardedFor,
                       const std::vector<IpNetwork>& trusted) {
  auto isTrusted = [&](const IpAddress& a) {
    for (const IpNetwork& n : trusted)
      if (n.Contains(a)) return true;
    return false;
  };
  IpAddress client = peer;
  while (isTrusted(client) && !forwardedFor.empty()) {
    std::size_t comma = forwardedFor.rfind(',');
    std::string_view entry =
        TrimBlanks(comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1));
    forwardedFor =
        comma == std::string_view::npos ? std::string_view() : forwardedFor.substr(0, comma);
    auto next = ParseIp(entry);
    if (!next) {
      // Some proxies add the port: "1.2.3.4:5678", "[::1]:5678".
      std::size_t colon = entry.rfind(':');
      // A single colon means IPv4 with a port; an IPv6 address has more, so its own colons are not
      // cut.
      if (colon != std::string_view::npos && entry.find(':') == colon)
        next = ParseIp(entry.substr(0, colon));
      else if (!entry.empty() && entry.front() == '[' && colon != std::string_view::npos &&
               colon > 0 && entry[colon - 1] == ']')
        next = ParseIp(entry.substr(0, colon));
    }
    if (!next) break;
    client = *next;
  }
  return client;
}

}  // namespace cg::server
