// GameDataJsonTest.cpp -- the records' JSON form: exact text, absent parts, tolerant and
// checked reading.
#include "persistence/GameDataJson.h"

#include <gtest/gtest.h>

#include "persistence/GameDataTree.h"

namespace cg {
namespace {

// The JSON form of a new save, byte for byte.
constexpr const char* kNewSaveJson =
    R"({"fileVersion":2.1,"playerData":{"BestLockLevelScore":0,"StartLockLevelScore":0,"ID":0,)"
    R"("UserName":"","shopAndMoney":{"Money":0.0,"MissileLauncherType":0,)"
    R"("stingerUpgrades":{"DistantionUpgradeLVL":0,"AimingUpgradeLVL":0,"ReloadingUpgradeLVL":0,"DoubleMissilesUpgrade":0},)"
    R"("iglaUpgrades":{"DistantionUpgradeLVL":0,"AimingUpgradeLVL":0,"ReloadingUpgradeLVL":0,"DoubleMissilesUpgrade":0},)"
    R"("radarUpgrades":{"Equiped":0,"UpTimeUpgradeLVL":0,"ReloadingUpgradeLVL":0,"MissileTrackSystemUpgrade":0},)"
    R"("hAWKUpgrades":{"Equiped":0,"AimingUpgradeLVL":0,"ReloadingUpgradeLVL":0,"DoubleSystemUpgrade":0},)"
    R"("s300Upgrades":{"Equiped":0,"AimingUpgradeLVL":0,"ReloadingUpgradeLVL":0,"DoubleSystemUpgrade":0}}},)"
    R"("settingsData":{"GraphicLevel":1,"MaxFps":1,"FpsOn":false,"MasterVolume":1.0,"Mute":false}})";

// Lays version 2.1, graphic level 1 and max fps 1 over the empty tree, which gives the record that
// kNewSaveJson spells out. NewEmpty has to supply settingsData, since it is dereferenced here
// without a check.
std::shared_ptr<GameData> NewSave() {
  auto d = GameDataTree::NewEmpty();
  d->fileVersion = 2.1f;
  d->settingsData->GraphicLevel = 1;
  d->settingsData->MaxFps = 1;
  return d;
}

TEST(GameDataJsonTest, NewSaveHasTheExactCompactForm) {
  // Comparing the whole string pins the key order, the lack of spaces and the number forms: an int
  // is written as 0, while Money and MasterVolume keep a fraction, 0.0 and 1.0.
  EXPECT_EQ(GameDataJson::ToJson(*NewSave()), kNewSaveJson);
}

TEST(GameDataJsonTest, AbsentNameAndAbsentShopAreWrittenInFullAndReadBackPresent) {
  GameData d;  // made from nothing: every record absent
  d.fileVersion = 2.1f;
  // Only these two records are attached. The name is never assigned and the shop stays absent, so
  // the writer has to fill in both.
  d.playerData = std::make_shared<PlayerData>();
  d.playerData->BestLockLevelScore = 77;
  d.settingsData = std::make_shared<SettingsData>();
  d.settingsData->GraphicLevel = 1;
  d.settingsData->MaxFps = 1;
  const std::string json = GameDataJson::ToJson(d);
  // The expected text is the new save with one score changed. The 22 characters replaced are the
  // quoted key (20), the colon and the single digit 0.
  EXPECT_EQ(json, std::string(kNewSaveJson)
                      .replace(std::string(kNewSaveJson).find("\"BestLockLevelScore\":0"), 22,
                               "\"BestLockLevelScore\":77"));
  EXPECT_EQ(json.find("null"), std::string::npos);

  auto back = GameDataJson::FromJson(json);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->fileVersion, 2.1f);
  EXPECT_EQ(back->playerData->UserName, "");
  ASSERT_TRUE(back->playerData->shopAndMoney);
  const ShopAndMoney& shop = *back->playerData->shopAndMoney;
  EXPECT_TRUE(shop.stingerUpgrades && shop.iglaUpgrades && shop.radarUpgrades &&
              shop.hAWKUpgrades && shop.s300Upgrades);
  // Writing the tree that was read must give the same text again, so repeated load and save cycles
  // don't alter a file.
  EXPECT_EQ(GameDataJson::ToJson(*back), json);

  // Here even playerData and settingsData are absent, one level higher than above, and still no
  // null may reach the text.
  GameData nothing;
  EXPECT_EQ(GameDataJson::ToJson(nothing).find("null"), std::string::npos);
}

TEST(GameDataJsonTest, ReaderKeepsDefaultsIgnoresUnknownKeysAndAlwaysYieldsEveryRecord) {
  // The unknown keys sit at two depths and hold an array and an object, so the reader has to skip
  // whole nested values. Money uses a capital E and a plus sign, which JSON allows.
  auto d = GameDataJson::FromJson(
      R"({"playerData":{"ID":-404,"UserName":"Ann","shopAndMoney":{"Money":1E+11,"future":[1,2]}},"newer":{"x":1}})");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->fileVersion, 0.0f);  // missing version: the manager migrates
  EXPECT_EQ(d->playerData->ID, -404);
  EXPECT_EQ(d->playerData->UserName, "Ann");
  EXPECT_EQ(d->playerData->shopAndMoney->Money, 1e11);
  ASSERT_TRUE(d->settingsData);
  // The text has no settingsData, so these are the reader's defaults. They differ from a new save,
  // where GraphicLevel and MaxFps are 1.
  EXPECT_EQ(d->settingsData->GraphicLevel, 0);
  EXPECT_EQ(d->settingsData->MaxFps, 0);
  EXPECT_FALSE(d->settingsData->FpsOn);
  EXPECT_EQ(d->settingsData->MasterVolume, 1.0f) << "sound keeps playing for a file without it";
  EXPECT_FALSE(d->settingsData->Mute);
  ASSERT_TRUE(d->playerData->shopAndMoney->s300Upgrades);
  // Unknown keys are lost on the next write.
  EXPECT_EQ(GameDataJson::ToJson(*d).find("future"), std::string::npos);

  auto empty = GameDataJson::FromJson("{}");
  ASSERT_TRUE(empty && empty->playerData && empty->playerData->shopAndMoney && empty->settingsData);
  // A null counts as an absent value and leaves the default, for a record as well as a number. A
  // value of the wrong type, such as an array for playerData, is refused instead.
  auto nulls = GameDataJson::FromJson(R"({"playerData":null,"fileVersion":null})");
  ASSERT_TRUE(nulls && nulls->playerData && nulls->playerData->shopAndMoney);
  // An int field takes any spelling of a whole number: 3.0 gives 3 and 1e3 gives 1000. A real
  // fraction such as 1.5 is rejected.
  auto whole = GameDataJson::FromJson(R"({"playerData":{"ID":3.0,"BestLockLevelScore":1e3}})");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->playerData->ID, 3);
  EXPECT_EQ(whole->playerData->BestLockLevelScore, 1000);
}

TEST(GameDataJsonTest, FloatsReadBackToTheSameValue) {
  auto d = NewSave();
  // As a double this sum is 0.30000000000000004, not 0.3, so a writer that rounds to 15 digits
  // would fail the exact comparison below.
  d->playerData->shopAndMoney->Money = 0.1 + 0.2;
  // The values include one with no finite decimal form (1/3), a very small one and one close to
  // the largest float.
  for (float v : {2.1f, 0.8f, 1.0f / 3.0f, 1e-7f, 3.4e38f}) {
    d->fileVersion = v;
    auto back = GameDataJson::FromJson(GameDataJson::ToJson(*d));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->fileVersion, v);
    EXPECT_EQ(back->playerData->shopAndMoney->Money, 0.1 + 0.2);
  }
  // Widened to double, 0.8f is about 0.800000012. The text must still say 0.8, so the writer has
  // to format floats at float precision.
  d->fileVersion = 0.8f;
  EXPECT_NE(GameDataJson::ToJson(*d).find(R"("fileVersion":0.8,)"), std::string::npos);
}

TEST(GameDataJsonTest, TextsOfTheWrongShapeAreRejected) {
  // The first two are not JSON at all, and the next two are valid JSON without an object at the
  // top. The numeric cases lie just past a limit: 2147483648 is one above the largest 32-bit int,
  // 1e39 is too big for a float and 1e400 for a double.
  const char* cases[] = {
      "",
      "not json",
      "[]",
      "2.1",
      R"({"fileVersion":"2.1"})",
      R"({"playerData":[]})",
      R"({"playerData":{"ID":"7"}})",
      R"({"playerData":{"ID":2147483648}})",
      R"({"playerData":{"ID":1.5}})",
      R"({"playerData":{"UserName":5}})",
      R"({"settingsData":{"FpsOn":1}})",
      R"({"playerData":{"shopAndMoney":{"iglaUpgrades":7}}})",
      R"({"fileVersion":1e39})",
      R"({"playerData":{"shopAndMoney":{"Money":1e400}}})",
  };
  for (const char* c : cases)
    EXPECT_FALSE(GameDataJson::FromJson(c)) << c;
}

TEST(GameDataJsonTest, ShopAndMoneyIsTheCampText) {
  auto shop = GameDataTree::NewEmptyShopAndMoney();
  shop->Money = 1500.5;
  shop->MissileLauncherType = 1;
  shop->radarUpgrades->MissileTrackSystemUpgrade = 2;
  const std::string camp = GameDataJson::ShopAndMoneyToJson(*shop);
  // With a start position of 0, rfind can match only at index 0, so this is a "starts with" test.
  EXPECT_EQ(camp.rfind(R"({"Money":1500.5,"MissileLauncherType":1,"stingerUpgrades":{)", 0), 0u);
  auto back = GameDataJson::ShopAndMoneyFromJson(camp);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->radarUpgrades->MissileTrackSystemUpgrade, 2);
  EXPECT_EQ(GameDataJson::ShopAndMoneyToJson(*back), camp);
  // A null in place of the whole shop is refused, although a null record inside a save is read as
  // absent.
  EXPECT_FALSE(GameDataJson::ShopAndMoneyFromJson("null"));
}

}  // namespace
}  // namespace cg
