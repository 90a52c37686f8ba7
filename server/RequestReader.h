// RequestReader.h -- reads and checks every request body before anything reaches the store:
// Base64 and the data-string cipher, the JSON shape, the name rules, numeric ranges, the camp
// record and the device text. A failure carries a short reason for the 400 answer.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace cg::server {

template <class T>
struct ReadResult {
  std::optional<T> value;
  std::string error;  // why the body was refused; empty on success
  explicit operator bool() const { return value.has_value(); }
  static ReadResult Fail(std::string why) { return {std::nullopt, std::move(why)}; }
};

struct RegisterRequest {
  std::string username;
  std::string text;
  double score = 0.0;
  std::string camp;  // the record rewritten in its canonical JSON form
};

struct PlayerKeyRequest {
  std::int32_t id = 0;
  std::string username;
};

struct UploadRequest {
  std::int32_t id = 0;
  std::string username;
  double score = 0.0;
  std::optional<std::string> camp;  // canonical; absent for a score-only upload
};

struct RankRequest {
  std::int32_t id = 0;
};

struct NewsRequest {
  std::string version;
  std::int32_t slideNum = 0;
};

class RequestReader {
 public:
  static constexpr std::size_t kMinNameLength = 5;
  static constexpr std::size_t kMaxNameLength = 15;
  static constexpr std::size_t kMaxTextBytes = 4096;
  static constexpr std::size_t kMaxVersionBytes = 64;
  // Upgrade levels are unbounded by the store pages for some lines; no honest save comes near.
  static constexpr std::int32_t kMaxUpgradeLevel = 100000;

  // `serverKey` must be 32 characters (checked at start-up by the options).
  explicit RequestReader(std::string serverKey);

  ReadResult<RegisterRequest> ReadRegister(std::string_view body) const;    // /store
  ReadResult<PlayerKeyRequest> ReadPlayerKey(std::string_view body) const;  // /get_user_data
  ReadResult<UploadRequest> ReadUpload(std::string_view body) const;        // /send_user_data
  ReadResult<UploadRequest> ReadScoreUpload(std::string_view body) const;   // /update_score
  ReadResult<RankRequest> ReadRank(std::string_view body) const;            // /sorted_list
  static ReadResult<NewsRequest> ReadNews(std::string_view body);           // plain JSON

  // The enciphered form of an answer.
  std::string Encipher(std::string_view json) const;
  // Base64, then AES under the server key, then a JSON object.
  ReadResult<nlohmann::json> Decipher(std::string_view body) const;

  static bool IsValidName(std::string_view name);
  // A ShopAndMoney JSON text (or object) with finite, non-negative money and every level and
  // state in range, rewritten canonically.
  static ReadResult<std::string> ReadCamp(const nlohmann::json& value);

 private:
  std::string key_;
  std::string iv_;
};

}  // namespace cg::server
