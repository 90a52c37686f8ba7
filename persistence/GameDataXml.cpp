// GameDataXml.cpp -- pugixml writing with our own declaration and number texts, and checked
// reading.
#include "persistence/GameDataXml.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>

#include "persistence/GameDataFields.h"
#include "persistence/XmlStringWriter.h"

namespace cg {

namespace {

constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kXsd = "http://www.w3.org/2001/XMLSchema";

// The returned node is a handle into doc, so doc must outlive it.
pugi::xml_node NewDocument(pugi::xml_document& doc, const char* root) {
  // Since the document has its own declaration node, pugixml does not add its default one, which
  // would lack the encoding.
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  pugi::xml_node r = doc.append_child(root);
  r.append_attribute("xmlns:xsi") = kXsi;
  r.append_attribute("xmlns:xsd") = kXsd;
  return r;
}

std::string Save(const pugi::xml_document& doc) {
  XmlStringWriter w;
  // The flags ask for indentation and no byte-order mark.
  doc.save(w, "  ", pugi::format_indent, pugi::encoding_utf8);
  return std::move(w.out);
}

// load_buffer copies the text, so the view need not outlive the call or end in a null. The default
// flags drop comments and text made of whitespace alone.
bool Parse(pugi::xml_document& doc, std::string_view text) {
  return doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
}

// ---- writing the plain tree

void Add(pugi::xml_node parent, const char* name, std::int32_t v) {
  // The longest value, -2147483648, takes 11 characters. to_chars writes no terminating null, so
  // the std::string supplies it for set.
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  parent.append_child(name).text().set(std::string(buf, end).c_str());
}
// Has its own overload so that the digits are the shortest for a float: 2.1f gives 2.1, not the
// longer text of the widened double.
void Add(pugi::xml_node parent, const char* name, float v) {
  parent.append_child(name).text().set(GameDataXml::NumberText(v).c_str());
}
void Add(pugi::xml_node parent, const char* name, double v) {
  parent.append_child(name).text().set(GameDataXml::NumberText(v).c_str());
}
void Add(pugi::xml_node parent, const char* name, bool v) {
  parent.append_child(name).text().set(v ? "true" : "false");
}
// Leaving the element out loses nothing, because the reader then keeps the field's default, an
// empty text.
void Add(pugi::xml_node parent, const char* name, const std::string& v) {
  if (!v.empty()) parent.append_child(name).text().set(v.c_str());
}

// Declared ahead because Putter::Record and Put call each other for nested records.
template <class R>
void Put(pugi::xml_node n, const R& record);

// Appends one element per field of a record. An absent nested record is written as a record of
// defaults.
class Putter {
 public:
  explicit Putter(pugi::xml_node node) : node_(node) {}
  template <class T>
  void Field(const char* name, const T& v) {
    // The field's type picks the Add overload, so a new field type in the records needs an Add and
    // a ParseNumber of its own.
    Add(node_, name, v);
  }
  template <class T>
  void Record(const char* name, const std::shared_ptr<T>& p) {
    // The element is appended even when p is null, and its defaults are written below it.
    Put(node_.append_child(name), p ? *p : T{});
  }

 private:
  pugi::xml_node node_;
};

template <class R>
void Put(pugi::xml_node n, const R& record) {
  Putter p(n);
  VisitFields(p, record);
}

// ---- reading the plain tree

std::string_view Trimmed(const char* s) {
  // from_chars skips no whitespace, so hand-indented values need this cut first. The view points
  // into the node's text and lives as long as the document.
  std::string_view v(s);
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!v.empty() && space(v.front()))
    v.remove_prefix(1);
  while (!v.empty() && space(v.back()))
    v.remove_suffix(1);
  return v;
}

// from_chars refuses a leading plus, so it is removed: "+7" reads as 7. The end check rejects
// leftovers such as "12abc" or "3.0". out changes on success alone. An element that is present but
// empty fails, unlike a missing one, which keeps its default.
bool ParseNumber(pugi::xml_node n, std::int32_t& out) {
  std::string_view v = Trimmed(n.text().get());
  if (!v.empty() && v[0] == '+') v.remove_prefix(1);
  std::int32_t x = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
  if (v.empty() || ec != std::errc() || end != v.data() + v.size()) return false;
  out = x;
  return true;
}
bool ParseNumber(pugi::xml_node n, double& out) {
  std::string_view v = Trimmed(n.text().get());
  if (!v.empty() && v[0] == '+') v.remove_prefix(1);
  double x = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
  // from_chars also accepts "inf" and "nan", so a finite result has to be checked separately.
  if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !std::isfinite(x))
    return false;
  out = x;
  return true;
}
bool ParseNumber(pugi::xml_node n, float& out) {
  double d = 0;
  // The limit is checked on the double, before the narrowing cast could leave the float range.
  if (!ParseNumber(n, d) || std::fabs(d) > 3.4028234663852886e38) return false;
  out = static_cast<float>(d);
  return true;
}
bool ParseNumber(pugi::xml_node n, bool& out) {
  std::string_view v = Trimmed(n.text().get());
  // The comma operator stores the flag, then returns true for a successful read. Matching is
  // case-sensitive, so "True" fails.
  if (v == "true" || v == "1") return out = true, true;
  if (v == "false" || v == "0") return out = false, true;
  return false;
}
// Cannot fail, and does not trim, so spaces around a name are kept.
bool ParseNumber(pugi::xml_node n, std::string& out) {
  out = n.text().get();
  return true;
}

template <class R>
bool Get(pugi::xml_node n, R& record);

// Walks the element children once; each known name is read, others are skipped.
class Fields {
 public:
  explicit Fields(pugi::xml_node node) : node_(node) {}
  template <class T>
  void Field(const char* name, T& out) {
    // child returns the first match, so a repeated element is ignored, and a missing one gives a
    // null node and skips the read. After a failure the short circuit stops further parsing.
    if (pugi::xml_node c = node_.child(name)) ok_ = ok_ && ParseNumber(c, out);
  }
  template <class T>
  void Record(const char* name, std::shared_ptr<T>& out) {
    // A missing element reads as an empty one, so the records below it exist too.
    out = std::make_shared<T>();
    // For a missing element child gives a null node, whose own children are null too, so Get still
    // runs down and creates each nested record.
    ok_ = ok_ && Get(node_.child(name), *out);
  }
  bool ok() const { return ok_; }

 private:
  pugi::xml_node node_;
  bool ok_ = true;
};

// On false the record may be partly filled; ReadPlain then throws the whole tree away.
template <class R>
bool Get(pugi::xml_node n, R& record) {
  Fields f(n);
  VisitFields(f, record);
  return f.ok();
}

}  // namespace

// to_chars ignores the locale, so the decimal separator is a point everywhere. Should it fail, the
// result is an empty text.
std::string GameDataXml::NumberText(double value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, ec == std::errc() ? end : buf);
}

std::string GameDataXml::NumberText(float value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, ec == std::errc() ? end : buf);
}

std::string GameDataXml::WriteEncrypted(const EncryptedGameData& wrapper) {
  pugi::xml_document doc;
  pugi::xml_node root = NewDocument(doc, "EncryptedGameData");
  // The element is written even for an empty text, unlike the string fields of the plain tree.
  root.append_child("encryptedData").text().set(wrapper.encryptedData.c_str());
  return Save(doc);
}

std::optional<EncryptedGameData> GameDataXml::ReadEncrypted(std::string_view text) {
  pugi::xml_document doc;
  if (!Parse(doc, text)) return std::nullopt;
  pugi::xml_node root = doc.document_element();
  // Without a root element the node is null and its name is "", so the comparison simply fails.
  if (std::strcmp(root.name(), "EncryptedGameData") != 0) return std::nullopt;
  EncryptedGameData wrapper;
  // Copied into the wrapper because the node's text goes away with doc.
  wrapper.encryptedData = root.child("encryptedData").text().get();
  return wrapper;
}

// Put walks the same field list that ReadPlain uses, so element names cannot differ between
// writing and reading.
std::string GameDataXml::WritePlain(const GameData& data) {
  pugi::xml_document doc;
  Put(NewDocument(doc, "GameData"), data);
  return Save(doc);
}

// fileVersion is not judged here: a tree of another version is returned as read, and the caller
// compares it.
std::shared_ptr<GameData> GameDataXml::ReadPlain(std::string_view text) {
  pugi::xml_document doc;
  if (!Parse(doc, text)) return nullptr;
  pugi::xml_node root = doc.document_element();
  if (std::strcmp(root.name(), "GameData") != 0) return nullptr;
  auto data = std::make_shared<GameData>();
  return Get(root, *data) ? data : nullptr;
}

}  // namespace cg
