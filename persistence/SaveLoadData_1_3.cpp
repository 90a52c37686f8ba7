// SaveLoadData_1_3.cpp -- reading playerData.xml, enciphered or plain.
#include "persistence/SaveLoadData_1_3.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>

#include "persistence/StringSecurity.h"
#include "persistence/XmlStringWriter.h"
#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/DataFolder.h"

namespace cg {

// encryptionKey is left out on purpose: a dump of this behaviour must never print a key.
CG_REFLECT(SaveLoadData_1_3, CG_FIELD(filePath), CG_FIELD(encryptData), CG_FIELD(playerData))

namespace {

// Entity and character references are kept as written, since names are taken as inner XML.
constexpr unsigned kParseFlags =
    (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_escapes;

// Loads the text as UTF-8 without guessing the encoding. pugixml parses its own copy, so the
// caller's text need not outlive the document. The result is true only when the whole parse
// succeeded.
bool ParseKeepingReferences(pugi::xml_document& doc, std::string_view text) {
  return doc.load_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_utf8);
}

// Searches depth first through the whole document, so nesting does not matter and the first match
// wins. With no match it returns a null node, which callers test as false. Names must match in
// case.
pugi::xml_node FirstElement(const pugi::xml_document& doc, const char* name) {
  return doc.find_node([name](pugi::xml_node n) {
    return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
  });
}

// Printing must not escape, because the references were not expanded on loading. "A&amp;B" would
// otherwise come out as "A&amp;amp;B".
std::string InnerXml(pugi::xml_node node) {
  XmlStringWriter w;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    c.print(w, "", pugi::format_raw | pugi::format_no_escapes, pugi::encoding_utf8);
  return std::move(w.out);
}

// The result is a view into the same memory, so it is valid only while the original text is.
std::string_view TrimmedSpace(std::string_view v) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!v.empty() && space(v.front()))
    v.remove_prefix(1);
  while (!v.empty() && space(v.back()))
    v.remove_suffix(1);
  return v;
}

// On false, out keeps its old value. The whole trimmed text must be a number, so "12abc" fails,
// and so does an empty element.
template <class T>
bool ReadNumber(const pugi::xml_document& doc, const char* name, T& out) {
  pugi::xml_node n = FirstElement(doc, name);
  if (!n) return false;
  std::string_view v = TrimmedSpace(n.text().get());
  // std::from_chars does not accept a leading plus sign, so it is taken off first.
  if (!v.empty() && v[0] == '+') v.remove_prefix(1);
  if (v.empty()) return false;
  if constexpr (std::is_same_v<T, float>) {
    // Parsed as double and compared with the largest float before narrowing, so "1e39" is refused
    // instead of overflowing in the cast.
    double d = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(d) ||
        std::fabs(d) > 3.4028234663852886e38)
      return false;
    out = static_cast<float>(d);
  } else {
    // For a whole-number type, "1.5" stops at the point and fails the end check, and a value too
    // large for T sets ec.
    T x{};
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
    if (ec != std::errc() || end != v.data() + v.size()) return false;
    out = x;
  }
  return true;
}

}  // namespace

// Fills the path only while it is empty, so repeated calls are harmless and a path set beforehand
// is kept.
void SaveLoadData_1_3::SetPath() {
  if (filePath.empty()) filePath = DataFolder() + "/playerData.xml";
}

void SaveLoadData_1_3::Awake() {
  SetPath();
}
void SaveLoadData_1_3::Start() {
  SetPath();
}

std::optional<EncryptedPlayerData_1_3> SaveLoadData_1_3::ParseEncryptedXML(
    std::string_view xmlString) {
  pugi::xml_document doc;
  if (!ParseKeepingReferences(doc, xmlString)) return std::nullopt;
  pugi::xml_node n = FirstElement(doc, "encryptedData");
  if (!n) return std::nullopt;
  return EncryptedPlayerData_1_3{InnerXml(n)};
}

std::optional<PlayerData_1_3> SaveLoadData_1_3::ParseXML(std::string_view xmlString) {
  pugi::xml_document doc;
  if (!ParseKeepingReferences(doc, xmlString)) return std::nullopt;
  PlayerData_1_3 p;
  if (!ReadNumber(doc, "fileVersion", p.fileVersion) ||
      !ReadNumber(doc, "BestLockLevelScore", p.BestLockLevelScore) ||
      !ReadNumber(doc, "StartLockLevelScore", p.StartLockLevelScore) ||
      !ReadNumber(doc, "ID", p.ID))
    return std::nullopt;
  // A player who never chose a name has no UserName element at all; that is no reason to
  // lose their scores.
  if (pugi::xml_node name = FirstElement(doc, "UserName")) p.UserName = InnerXml(name);
  return p;
}

PlayerData_1_3 SaveLoadData_1_3::LoadPlayerData() {
  SetPath();
  // Cleared on each load so that an earlier failure does not stick. A missing file leaves it
  // false, which lets the caller tell "no old player" from "old player not readable".
  lastFileUnreadable_ = false;
  if (!AtomicFile::Exists(filePath)) {
    Log::Warning("No save file found.");
    return {};
  }
  const std::string text = AtomicFile::Read(filePath);
  std::optional<PlayerData_1_3> player;
  if (encryptData) {
    // Without a wrapper element, player stays empty and the check after the branches reports the
    // failure.
    std::optional<EncryptedPlayerData_1_3> wrapper = ParseEncryptedXML(text);
    if (wrapper) {
      std::string plain =
          StringSecurity::DecryptEncryptedDataString(wrapper->encryptedData, encryptionKey);
      // Decryption signals failure by an empty string, so this must be tested before the text is
      // parsed as XML.
      if (plain.empty()) {
        Log::Warning("Corrupted data in save file.");
        lastFileUnreadable_ = true;
        return {};
      }
      player = ParseXML(plain);
    }
  } else {
    player = ParseXML(text);
  }
  if (!player) {
    Log::Warning("Load save file error.");
    lastFileUnreadable_ = true;
    return {};
  }
  return *player;
}

}  // namespace cg
