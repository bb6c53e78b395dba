/*
 * Checks the text keys and fallbacks of InfoStatic against a tiny string table, and the mapping
 * from guild skill groups to buffs. The fixture fills the shared ClientStringData instance before
 * each test and clears it afterwards, so no texts leak into other tests.
 */
#include "data/InfoStatic.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "kvl/data/ClientStringData.h"

namespace {

class InfoStaticTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KVL::ClientStringData::ClearInstance();
    pugi::xml_document doc;
    // The element name and the id together make the key: TBL and Gacha_Name_3 answer to
    // "TBL_Gacha_Name_3".
    ASSERT_TRUE(doc.load_string(
        R"(<DataList><TBL><T id="Gacha_Name_3">Lucky box</T><T id="GiftBox_IconID_2">icon_2</T></TBL></DataList>)"));
    ASSERT_TRUE(KVL::ClientStringData::Instance().LoadData(doc, "English"));
  }
  void TearDown() override { KVL::ClientStringData::ClearInstance(); }
};

TEST_F(InfoStaticTest, KeysAndTextsOfGachaAndGiftBoxes) {
  using Gacha = InfoStatic::eGachaInfoCategory;
  using Box = InfoStatic::eGiftBoxCategory;
  EXPECT_EQ(InfoStatic::GetGachaInfo(7, Gacha::IconID, true), "TBL_Gacha_IconID_7");
  // Only the Name category falls back to the "none" text; a missing icon gives its key.
  EXPECT_EQ(InfoStatic::GetGachaInfo(7, Gacha::IconID, false),
            "TBL_Gacha_IconID_7");  // no text: the key
  EXPECT_EQ(InfoStatic::GetGachaInfo(3, Gacha::Name, false), "Lucky box");
  EXPECT_EQ(InfoStatic::GetGachaInfo(-1, Gacha::Name, true), "TBL_Gacha_Name_-1");
  EXPECT_EQ(InfoStatic::GetGiftBoxInfo(2, Box::IconID, false), "icon_2");
  EXPECT_EQ(InfoStatic::GetGiftBoxInfo(2, Box::Name, true), "TBL_GiftBox_Name_2");
}

TEST_F(InfoStaticTest, GuildSkillGroupsOneToFourAreTheirGameBuffs) {
  // 0 and 5 sit just outside the mapped range, and 255 lies far beyond it.
  const std::pair<int, eGameBuffType> cases[] = {
      {0, eGameBuffType::None},          {1, eGameBuffType::DungeonExpUp},
      {2, eGameBuffType::DungeonGoldUp}, {3, eGameBuffType::DungeonEquipDrop},
      {4, eGameBuffType::DungeonCPDrop}, {5, eGameBuffType::None},
      {255, eGameBuffType::None}};
  for (const auto& [group, buff] : cases) {
    EXPECT_EQ(InfoStatic::GetGuildSkillGameBuffType(static_cast<eGuildSkillGroupType>(group)), buff)
        << group;
  }
}

}  // namespace
