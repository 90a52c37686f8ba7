// GameDataXmlTest.cpp -- the two XML forms of gameData.xml.
#include "persistence/GameDataXml.h"

#include <gtest/gtest.h>

#include "persistence/GameDataJson.h"
#include "persistence/GameDataTree.h"

namespace cg {
namespace {

// Pins down two XML layouts that can stand in gameData.xml: a wrapper holding one enciphered text,
// and the plain tree of records. Written text is compared by its exact characters or telling
// fragments, then read back. The readers are also given reordered, decorated and broken documents,
// to show what they tolerate and what they refuse. Equality of whole trees is judged by comparing
// their JSON text.
TEST(GameDataXmlTest, EncryptedWrapperLayout) {
  const std::string xml = GameDataXml::WriteEncrypted({"QUJD"});
  EXPECT_EQ(xml,
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<EncryptedGameData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
            "  <encryptedData>QUJD</encryptedData>\n"
            "</EncryptedGameData>\n");
  auto back = GameDataXml::ReadEncrypted(xml);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->encryptedData, "QUJD");
}

TEST(GameDataXmlTest, EncryptedReaderGoesByElementNamesOnly) {
  // The byte order mark, the unknown attribute and the comment are all skipped; what counts is the
  // name of the root and of its child.
  auto a = GameDataXml::ReadEncrypted(
      "\xEF\xBB\xBF<EncryptedGameData a='1'><!-- c --><encryptedData>QUJD</encryptedData>"
      "</EncryptedGameData>");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->encryptedData, "QUJD");
  // A right root without the child is still a wrapper, with an empty text. Callers therefore have
  // to expect an empty encryptedData from a successful read.
  auto none = GameDataXml::ReadEncrypted("<EncryptedGameData/>");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->encryptedData, "");
  // The third text has the right child under the wrong root, and the fourth breaks off before its
  // closing tags; both are refused.
  for (const char* bad : {"", "garbage", "<GameData><encryptedData>QUJD</encryptedData></GameData>",
                          "<EncryptedGameData><encryptedData>"})
    EXPECT_FALSE(GameDataXml::ReadEncrypted(bad)) << bad;
}

TEST(GameDataXmlTest, PlainTreeWritesShortNumbersAndReadsInAnyOrder) {
  auto d = GameDataTree::NewEmpty();
  d->fileVersion = 2.1f;
  d->playerData->shopAndMoney->Money = 0.8;
  d->playerData->shopAndMoney->hAWKUpgrades->Equiped = 2;
  d->settingsData->FpsOn = true;
  const std::string xml = GameDataXml::WritePlain(*d);
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GameData ", 0), 0u);
  EXPECT_NE(xml.find("<fileVersion>2.1</fileVersion>"), std::string::npos);
  EXPECT_NE(xml.find("<Money>0.8</Money>"), std::string::npos);
  EXPECT_NE(xml.find("<FpsOn>true</FpsOn>"), std::string::npos);
  EXPECT_EQ(xml.find("UserName"), std::string::npos);  // an empty text is left out

  auto back = GameDataXml::ReadPlain(xml);
  ASSERT_TRUE(back);
  // The empty UserName was not written, yet both trees give the same JSON, so leaving it out loses
  // nothing.
  EXPECT_EQ(GameDataJson::ToJson(*back), GameDataJson::ToJson(*d));

  // Here the settings come first and the version last, with spaces around 2.1 that must be trimmed
  // before the number is read. The reference &amp; is decoded to &. The shop is not mentioned at
  // all and must still be created with its upgrade records.
  auto shuffled = GameDataXml::ReadPlain(
      "<GameData><settingsData><MaxFps>3</MaxFps></settingsData><playerData><UserName>A&amp;B"
      "</UserName><ID>5</ID></playerData><fileVersion> 2.1 </fileVersion></GameData>");
  ASSERT_TRUE(shuffled);
  EXPECT_EQ(shuffled->fileVersion, 2.1f);
  EXPECT_EQ(shuffled->playerData->ID, 5);
  EXPECT_EQ(shuffled->playerData->UserName, "A&B");
  EXPECT_EQ(shuffled->settingsData->MaxFps, 3);
  ASSERT_TRUE(shuffled->playerData->shopAndMoney &&
              shuffled->playerData->shopAndMoney->iglaUpgrades);
}

TEST(GameDataXmlTest, PlainReaderRejectsOtherDocumentsAndBadValues) {
  // The ID 99999999999 does not fit an int32, and "yes" is not an accepted truth value. As with
  // JSON, a single bad value refuses the whole document.
  for (const char* bad :
       {"", "<EncryptedGameData/>", "<GameData><fileVersion>x</fileVersion></GameData>",
        "<GameData><playerData><ID>99999999999</ID></playerData></GameData>",
        "<GameData><settingsData><FpsOn>yes</FpsOn></settingsData></GameData>", "<GameData>"})
    EXPECT_FALSE(GameDataXml::ReadPlain(bad)) << bad;
}

}  // namespace
}  // namespace cg
