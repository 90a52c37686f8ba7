// RequestReader.cpp -- the checked readers of the request bodies.
#include "server/RequestReader.h"

#include <cmath>
#include <limits>

#include "persistence/GameDataFields.h"
#include "persistence/GameDataJson.h"
#include "platform/io/Crypto.h"

namespace cg::server {

using Json = nlohmann::json;

namespace {

// A number the JSON reader took as a whole number, or a float with no fraction, within int32.
std::optional<std::int32_t> ReadInt32(const Json& v) {
  double d;
  if (v.is_number_integer()) {
    std::int64_t i = v.get<std::int64_t>();
    if (i < std::numeric_limits<std::int32_t>::min() ||
        i > std::numeric_limits<std::int32_t>::max())
      return std::nullopt;
    return static_cast<std::int32_t>(i);
  }
  if (v.is_number_unsigned()) {
    std::uint64_t u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      return std::nullopt;
    return static_cast<std::int32_t>(u);
  }
  if (!v.is_number_float()) return std::nullopt;
  d = v.get<double>();
  // The range is tested before the cast, since converting a double that does not fit into int32 is
  // undefined behaviour. 7.0 passes as 7, while 7.5 differs from its truncated value and is
  // refused.
  if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<std::int32_t>::min() ||
      d > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(d);
}

// The pointer leads into the object itself, so it is valid only while that object lives unchanged.
// Null means the key is absent; a key holding JSON null still gives a pointer.
const Json* Member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// T cannot be deduced from the argument, so each caller names its own result type. An absent key
// and one of the wrong type share this one message.
template <class T>
ReadResult<T> Missing(const char* key) {
  return ReadResult<T>::Fail(std::string("\"") + key + "\" is missing or of the wrong type");
}

// Scores are level scores: finite and within the int32 range, fractions allowed.
std::optional<double> ReadScore(const Json& object) {
  const Json* v = Member(object, "score");
  // Whole numbers and fractions both count, but a number written as a string, such as "12", does
  // not.
  if (!v || !v->is_number()) return std::nullopt;
  double d = v->get<double>();
  if (!std::isfinite(d) || d < std::numeric_limits<std::int32_t>::min() ||
      d > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return d == 0.0 ? 0.0 : d;  // no negative zero in the ranking
}

// An absent id and one ReadInt32 refuses both come back empty, so callers report them alike.
std::optional<std::int32_t> ReadId(const Json& object) {
  const Json* v = Member(object, "id");
  return v ? ReadInt32(*v) : std::nullopt;
}

std::optional<std::string> ReadName(const Json& object) {
  const Json* v = Member(object, "username");
  if (!v || !v->is_string()) return std::nullopt;
  const std::string& name = v->get_ref<const std::string&>();
  if (!RequestReader::IsValidName(name)) return std::nullopt;
  return name;
}

// Checks the ranges of one record's fields; the field names tell a level from a switch.
struct CampCheck {
  // Starts true and can only fall: each check is combined with the earlier result, so one bad
  // field fails the whole record whatever follows it.
  bool ok = true;
  void Field(const char* key, std::int32_t v) {
    std::string_view name(key);
    // The exact name is tested first, then the suffix, which is case-sensitive. A field ending in
    // LVL may hold 100000 but not 100001; one that matches neither test stops at 2.
    std::int32_t max = name == "MissileLauncherType" ? 1
                       : name.ends_with("LVL")       ? RequestReader::kMaxUpgradeLevel
                                                     : 2;  // 0 not bought, 1 off, 2 on
    ok = ok && v >= 0 && v <= max;
  }
  // Every double field has the same rule, so the name is ignored. NaN and infinity fail at
  // isfinite.
  void Field(const char*, double v) { ok = ok && std::isfinite(v) && v >= 0.0; }
  template <class T>
  void Record(const char*, const std::shared_ptr<T>& p) {
    // A nested record that is absent fails the check, and returning here keeps the null pointer
    // from being dereferenced below.
    if (!p) {
      ok = false;
      return;
    }
    // Walks the nested record with this same checker, so its fields fall under the same rules and
    // clear the same flag.
    VisitFields(*this, *p);
  }
};

}  // namespace

// Splits the 32 characters in two: the first 16 are the AES-128 key, the next 16 the initial
// vector for CBC. Encipher and Decipher share both, so each can read what the other wrote.
RequestReader::RequestReader(std::string serverKey) {
  key_ = serverKey.substr(0, 16);
  // substr throws when its start lies past the end, so the length is tested first and a shorter
  // key leaves the vector empty.
  iv_ = serverKey.size() > 16 ? serverKey.substr(16, 16) : std::string();
}

// Length is counted in bytes, which equals characters here because only ASCII gets through.
// "Ann12" passes with exactly 5; "Ann1" is too short.
bool RequestReader::IsValidName(std::string_view name) {
  if (name.size() < kMinNameLength || name.size() > kMaxNameLength) return false;
  for (char c : name) {
    // Explicit ranges keep the answer independent of the locale. Spaces, underscores and each byte
    // of a multi-byte UTF-8 letter are refused.
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

// Runs Decipher's steps backwards: encrypt, then Base64. A failed encryption gives an empty
// string, which is the only sign the caller gets.
std::string RequestReader::Encipher(std::string_view json) const {
  CryptoResult r = Crypto::Aes128CbcEncrypt(json, key_, iv_);
  return r.ok() ? Crypto::Base64Encode(r.data) : std::string();
}

// Undoes the layers from the outside in, and each layer has its own reason for failing. The
// readers that call it pass that reason on unchanged.
ReadResult<Json> RequestReader::Decipher(std::string_view body) const {
  CryptoResult bytes = Crypto::Base64Decode(body);
  if (!bytes.ok() || bytes.data.empty()) return ReadResult<Json>::Fail("the body is not Base64");
  CryptoResult plain = Crypto::Aes128CbcDecrypt(bytes.data, key_, iv_);
  if (!plain.ok()) return ReadResult<Json>::Fail("the body is not enciphered with the server key");
  // The false argument turns exceptions off: malformed text gives a discarded value, which the
  // next line tests.
  Json j = Json::parse(plain.data, nullptr, false);
  if (j.is_discarded() || !j.is_object())
    return ReadResult<Json>::Fail("the deciphered body is not a JSON object");
  return {std::move(j), {}};
}

ReadResult<std::string> RequestReader::ReadCamp(const Json& value) {
  // The record may come as JSON text inside a string or as a nested object. The object is dumped
  // and parsed again because ordered_json is a different type from Json. Any other kind leaves the
  // pointer null and is refused below.
  std::shared_ptr<ShopAndMoney> shop;
  if (value.is_string())
    shop = GameDataJson::ShopAndMoneyFromJson(value.get_ref<const std::string&>());
  else if (value.is_object())
    shop = GameDataJson::ShopAndMoneyFromValue(nlohmann::ordered_json::parse(value.dump()));
  if (!shop) return ReadResult<std::string>::Fail("\"camp\" is not a store record");
  CampCheck check;
  VisitFields(check, *shop);
  if (!check.ok) return ReadResult<std::string>::Fail("\"camp\" holds a value out of range");
  // The text is written from the checked struct, not copied from the request, so both input forms
  // end in the same layout.
  return {GameDataJson::ShopAndMoneyToJson(*shop), {}};
}

// Fields are checked in a fixed order and the first failure ends the reading, so the answer names
// one problem even when there are several.
ReadResult<RegisterRequest> RequestReader::ReadRegister(std::string_view body) const {
  auto j = Decipher(body);
  if (!j) return ReadResult<RegisterRequest>::Fail(j.error);
  RegisterRequest r;
  auto name = ReadName(*j.value);
  if (!name)
    return ReadResult<RegisterRequest>::Fail(
        "\"username\" must be 5 to 15 English letters and digits");
  r.username = std::move(*name);
  auto score = ReadScore(*j.value);
  if (!score) return Missing<RegisterRequest>("score");
  r.score = *score;
  const Json* text = Member(*j.value, "text");
  if (!text || !text->is_string()) return Missing<RegisterRequest>("text");
  r.text = text->get<std::string>();
  // The limit counts bytes and includes its end: 4096 pass, 4097 do not. Testing it first keeps
  // longer text away from the parse below.
  if (r.text.size() > kMaxTextBytes)
    return ReadResult<RegisterRequest>::Fail("\"text\" is longer than 4 KiB");
  // The JSON reader stops at a NUL, and one store would keep what follows while the other cut
  // it: no NUL at all.
  if (r.text.find('\0') != std::string::npos)
    return ReadResult<RegisterRequest>::Fail("\"text\" holds a NUL character");
  // Parsed only to prove it is a JSON object; the result is dropped and r.text keeps the client's
  // own wording.
  Json device = Json::parse(r.text, nullptr, false);
  if (device.is_discarded() || !device.is_object())
    return ReadResult<RegisterRequest>::Fail("\"text\" is not a JSON object");
  const Json* camp = Member(*j.value, "camp");
  if (!camp) return Missing<RegisterRequest>("camp");
  auto canonical = ReadCamp(*camp);
  if (!canonical) return ReadResult<RegisterRequest>::Fail(canonical.error);
  r.camp = std::move(*canonical.value);
  return {std::move(r), {}};
}

ReadResult<PlayerKeyRequest> RequestReader::ReadPlayerKey(std::string_view body) const {
  auto j = Decipher(body);
  if (!j) return ReadResult<PlayerKeyRequest>::Fail(j.error);
  auto id = ReadId(*j.value);
  if (!id) return Missing<PlayerKeyRequest>("id");
  auto name = ReadName(*j.value);
  if (!name)
    return ReadResult<PlayerKeyRequest>::Fail(
        "\"username\" must be 5 to 15 English letters and digits");
  return {PlayerKeyRequest{*id, std::move(*name)}, {}};
}

// The camp may be left out, but one that is sent must be valid. A camp of JSON null counts as
// sent, and ReadCamp refuses it.
ReadResult<UploadRequest> RequestReader::ReadScoreUpload(std::string_view body) const {
  auto j = Decipher(body);
  if (!j) return ReadResult<UploadRequest>::Fail(j.error);
  auto id = ReadId(*j.value);
  if (!id) return Missing<UploadRequest>("id");
  auto name = ReadName(*j.value);
  if (!name)
    return ReadResult<UploadRequest>::Fail(
        "\"username\" must be 5 to 15 English letters and digits");
  auto score = ReadScore(*j.value);
  if (!score) return Missing<UploadRequest>("score");
  UploadRequest r{*id, std::move(*name), *score, std::nullopt};
  if (const Json* camp = Member(*j.value, "camp")) {
    auto canonical = ReadCamp(*camp);
    if (!canonical) return ReadResult<UploadRequest>::Fail(canonical.error);
    r.camp = std::move(canonical.value);
  }
  return {std::move(r), {}};
}

ReadResult<UploadRequest> RequestReader::ReadUpload(std::string_view body) const {
  auto r = ReadScoreUpload(body);
  // An earlier failure skips this test and is returned with its own reason; only a good upload
  // without a camp is turned into an error here.
  if (r && !r.value->camp) return Missing<UploadRequest>("camp");
  return r;
}

ReadResult<RankRequest> RequestReader::ReadRank(std::string_view body) const {
  auto j = Decipher(body);
  if (!j) return ReadResult<RankRequest>::Fail(j.error);
  auto id = ReadId(*j.value);
  if (!id) return Missing<RankRequest>("id");
  return {RankRequest{*id}, {}};
}

// This body is not enciphered, so no key is needed and the method can be static.
ReadResult<NewsRequest> RequestReader::ReadNews(std::string_view body) {
  Json j = Json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object())
    return ReadResult<NewsRequest>::Fail("the body is not a JSON object");
  const Json* version = Member(j, "version");
  if (!version || !version->is_string()) return Missing<NewsRequest>("version");
  NewsRequest r;
  r.version = version->get<std::string>();
  if (r.version.size() > kMaxVersionBytes)
    return ReadResult<NewsRequest>::Fail("\"version\" is too long");
  const Json* slide = Member(j, "slideNum");
  // An absent slideNum and an unreadable one both become empty, so one test covers them. A
  // negative number is accepted here.
  auto n = slide ? ReadInt32(*slide) : std::nullopt;
  if (!n) return Missing<NewsRequest>("slideNum");
  r.slideNum = *n;
  return {std::move(r), {}};
}

}  // namespace cg::server
