// CameraCommand.cpp -- splitting and trimming of camera command texts.
#include "presentation/CameraCommand.h"

#include <cctype>
#include <vector>

namespace cg {
namespace CameraCommand {
namespace {

// Turns command text into a map: Parse cuts the text at ';', cuts each piece at '=' and stores the
// trimmed halves. Split returns views into the caller's text, so they must not outlive it; Trim
// makes the owned copies that go into the map.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    parts.push_back(
        text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

std::string Trim(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  // The cast matters: std::isspace has undefined behaviour for a negative char.
  while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
    ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
    --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace

std::map<std::string, std::string> Parse(std::string_view text) {
  std::map<std::string, std::string> pairs;
  for (std::string_view piece : Split(text, ';')) {
    std::vector<std::string_view> kv = Split(piece, '=');
    // A trailing ';' leaves an empty piece with one part, and "a=b=c" has three; both are dropped
    // here.
    if (kv.size() != 2) continue;
    pairs[Trim(kv[0])] = Trim(kv[1]);
  }
  return pairs;
}

}  // namespace CameraCommand
}  // namespace cg
