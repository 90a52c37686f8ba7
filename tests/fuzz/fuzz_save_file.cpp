// fuzz_save_file.cpp -- any bytes as gameData.xml or playerData.xml: the readers must neither
// crash nor hand out a tree with records missing, and what they accept must survive a save.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "persistence/GameDataJson.h"
#include "persistence/GameDataXml.h"
#include "persistence/SaveLoadData.h"
#include "persistence/SaveLoadData_1_3.h"
#include "persistence/StringSecurity.h"
#include "platform/core/Log.h"
#include "platform/io/Settings.h"

namespace {

// Parses each input as an encrypted save, as a plain one and with the SaveLoadData_1_3 readers.
// CheckComplete aborts on a null record and runs before the tree is written back, since the round
// trip needs all of them. An abort is how a broken rule reaches the fuzzer.
void CheckComplete(const cg::GameData& d) {
  if (!d.playerData || !d.settingsData || !d.playerData->shopAndMoney) std::abort();
  const auto& s = *d.playerData->shopAndMoney;
  if (!s.stingerUpgrades || !s.iglaUpgrades || !s.radarUpgrades || !s.hAWKUpgrades ||
      !s.s300Upgrades)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cg::Log::SetMuted(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string key = cg::Settings::kDefaultSaveKey;

  if (auto d = cg::SaveLoadData::ParseSaveText(text, true, key)) {
    CheckComplete(*d);
    const std::string json = cg::GameDataJson::ToJson(*d);
    // Rebuilds the file in layers, JSON enciphered and then wrapped in XML, and compares JSON text
    // with JSON text.
    auto again = cg::SaveLoadData::ParseSaveText(
        cg::GameDataXml::WriteEncrypted({cg::StringSecurity::EncryptDataString(json, key)}), true,
        key);
    if (!again || cg::GameDataJson::ToJson(*again) != json) std::abort();
  }
  if (auto d = cg::SaveLoadData::ParseSaveText(text, false, key)) {
    CheckComplete(*d);
    auto again = cg::GameDataXml::ReadPlain(cg::GameDataXml::WritePlain(*d));
    if (!again) std::abort();
  }
  // The deciphered text is dropped; this step just has to survive arbitrary wrapper contents.
  if (auto wrapper = cg::SaveLoadData_1_3::ParseEncryptedXML(text))
    cg::StringSecurity::DecryptEncryptedDataString(wrapper->encryptedData, key);
  cg::SaveLoadData_1_3::ParseXML(text);
  return 0;
}
