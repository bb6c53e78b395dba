// The item purchase popup: a gift box's contents asked of the server once, then shown from the
// kept answer; other rewards show no contents list.
#include "screens/shop/POPUP_PurchaseItem.h"

#include <gtest/gtest.h>

#include <utility>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/SkillInfoManager.h"
#include "data/TableFixture_testing.h"
#include "data/UseItemInfoManager.h"
#include "net/messages/PlatformMessages.h"
#include "player/PlayerData.h"
#include "screens/shop/ShopScene_test.h"
#include "ui/Tooltip_Card.h"
#include "ui/Tooltip_CardPiece.h"
#include "ui/Tooltip_UseItem.h"

namespace {

using shop_testing::ShopScene;

// One gold reward of a fixed size: the minimum and the maximum are the same count, so nothing in
// it is left to chance.
CS_ServerRewardData Content(int32_t value, int32_t count) {
  CS_ServerRewardData reward;
  reward.reward_type = eREWARD_TYPE::Gold;
  reward.reward_value = value;
  reward.reward_count_min = count;
  reward.reward_count_max = count;
  return reward;
}

// Each test runs against a fresh ShopScene, but PlayerData and the table managers are singletons
// that outlive it, so the tests clear what they put there.
class PurchaseItemPopupTest : public ::testing::Test {
 protected:
  // The kept server reward lists are dropped after the login. A gift box answered in an earlier
  // test would otherwise be found in PlayerData, and the first opening would send no request.
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    gacha_testing::GachaScene::Login(1000);
    PlayerData::Instance().ClearServerRewardList();
  }
  // Opens with a count of 1 at a price of 10 gems, no added data and no callback, and runs the
  // scene until the popup is up. EXPECT is used because a gtest ASSERT cannot return from a
  // function with a result; callers therefore check for null themselves.
  POPUP_PurchaseItem* Open(eREWARD_TYPE type, int32_t value) {
    POPUP_PurchaseItem::OpenPopup(type, value, 1, ePOINT_TYPE::Gem, 10, {}, nullptr, {});
    EXPECT_TRUE(s_.scene.RunUntilPopup(POPUP_PurchaseItem::kPopupName));
    return s_.scene.CurrentPopup<POPUP_PurchaseItem>();
  }
  // Waits until the popup is really gone, so that the next Open cannot be satisfied by the one
  // still closing. A failed ASSERT here leaves this helper but not the test that called it.
  void Close() {
    s_.scene.CurrentPopup<PopupBase>()->Close();
    ASSERT_TRUE(s_.scene.RunUntilNoPopup());
  }

  // The harness has to stay declared before the scene: members are built in this order and the
  // scene takes a reference to it.
  engine::testing::Harness h_;
  ShopScene s_{h_};
};

TEST_F(PurchaseItemPopupTest, AGiftBoxAsksItsContentsOnceThenShowsTheKeptAnswer) {
  POPUP_PurchaseItem* popup = Open(eREWARD_TYPE::GiftBox, 31);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->GiftBoxListShown());
  // The request goes out during opening, and the input stays locked until its answer arrives.
  ASSERT_EQ(s_.Sent("C2G_ServerRewardListGet").size(), 1u);
  EXPECT_TRUE(gacha_testing::GachaScene::InputLocked());
  G2C_ServerRewardListGetAck ack;
  CS_ServerRewardDataInfo info;
  info.reward_type = eREWARD_TYPE::GiftBox;
  // The answer repeats the type and value asked for, gift box 31, because the kept list is stored
  // under that pair.
  info.reward_value = 31;
  info.reward_list = std::vector<CS_ServerRewardData>{Content(0, 500), Content(0, 900)};
  ack.reward_data_info_list = std::vector<CS_ServerRewardDataInfo>{info};
  // The dispatch keeps the answer before the popup hears it.
  PlayerData::Instance().UpdateServerReward(info.reward_type, info.reward_value, info.reward_list);
  s_.Answer("C2G_ServerRewardListGet", ack);
  EXPECT_FALSE(gacha_testing::GachaScene::InputLocked());
  ASSERT_EQ(popup->ServerRewardList().size(), 2u);
  // The rows are looked up by object path only after two more frames, which gives the list time to
  // build them.
  h_.Frames(2);
  EXPECT_NE(h_.Find("**/POPUP_PurchaseItem/**/GiftBoxList/**/Content_1"), nullptr)
      << "one row per content";
  Close();

  popup = Open(eREWARD_TYPE::GiftBox, 31);
  ASSERT_NE(popup, nullptr);
  // Sent still counts the first opening's request, so 1 here means that the second opening added
  // none. The two contents are there without any answer having been fed.
  EXPECT_EQ(s_.Sent("C2G_ServerRewardListGet").size(), 1u) << "no second request";
  EXPECT_EQ(popup->ServerRewardList().size(), 2u);
}

// The icon and the price stand in one row laid out after the price is set: a free price has no
// icon, so its text takes the icon's place.
TEST_F(PurchaseItemPopupTest, TheFreePricesTextTakesTheIconsPlace) {
  POPUP_PurchaseItem* paid = Open(eREWARD_TYPE::Gold, 0);
  ASSERT_NE(paid, nullptr);
  EXPECT_TRUE(paid->m_PriceIcon->gameObject().activeSelf());
  // The position is read before Close, while the paid popup still stands.
  const float paidX = paid->m_Price->transform().localPosition().x;
  Close();
  // Opened directly because Open always asks 10 gems; a price of 0 is what makes it free.
  POPUP_PurchaseItem::OpenPopup(eREWARD_TYPE::Gold, 0, 1, ePOINT_TYPE::Gem, 0, {}, nullptr, {});
  ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_PurchaseItem::kPopupName));
  POPUP_PurchaseItem* free = s_.scene.CurrentPopup<POPUP_PurchaseItem>();
  ASSERT_NE(free, nullptr);
  EXPECT_FALSE(free->m_PriceIcon->gameObject().activeSelf());
  // In the paid row the icon stands to the left of the text, so without the icon the text must sit
  // at a smaller x.
  EXPECT_LT(free->m_Price->transform().localPosition().x, paidX);
}

TEST_F(PurchaseItemPopupTest, OtherRewardsShowNoContents) {
  POPUP_PurchaseItem* popup = Open(eREWARD_TYPE::Gold, 0);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->GiftBoxListShown());
  EXPECT_TRUE(s_.Sent("C2G_ServerRewardListGet").empty());
}

// A gacha, a gift box and a point show their name in the white preset; an item with tooltip
// texts of its own does not.
TEST_F(PurchaseItemPopupTest, AGachaAGiftBoxAndAPointShowTheirNameWhite) {
  struct Case {
    eREWARD_TYPE type;
    int32_t value;
  };
  // Table rows are loaded for none of these, so the expected name comes from GetRewardNameText,
  // the same source for all four types.
  const Case cases[] = {{eREWARD_TYPE::GachaIDN, 4},
                        {eREWARD_TYPE::GiftBox, 31},
                        {eREWARD_TYPE::Gold, 0},
                        {eREWARD_TYPE::BlueGem, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    POPUP_PurchaseItem* popup = Open(c.type, c.value);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_ItemName->text(), UIColor::GetColorizePreSetString(
                                             GlobalData::GetRewardNameText(c.type, false, c.value),
                                             UIColor::eCOLOR_PRE_SET::WhiteGra));
    Close();
  }
}

// A resource lists what it makes, once per opening; its description and texts come from the
// equipment tooltip's texts.
TEST_F(PurchaseItemPopupTest, AResourceListsTheEquipmentItMakesOncePerOpening) {
  // Ore 900 is a material of Sword, Blade and Mail, which gives three entries. Axe needs 901 and
  // must stay out of the list.
  LoadTable<EquipmentInfoManager>(
      R"(<Row IDN="900" ID="Ore" SocketType="Resource" Grade="1"/>)"
      R"(<Row IDN="1" ID="Sword" SocketType="Weapon" Grade="3" ProductionCost="100" ReqMaterialIDN_1="900" ReqMaterialCount_1="2"/>)"
      R"(<Row IDN="2" ID="Blade" SocketType="Weapon" Grade="2" ProductionCost="100" ReqMaterialIDN_1="900" ReqMaterialCount_1="1"/>)"
      R"(<Row IDN="3" ID="Mail" SocketType="Armor" Grade="2" ProductionCost="100" ReqMaterialIDN_1="900" ReqMaterialCount_1="1"/>)"
      R"(<Row IDN="4" ID="Axe" SocketType="Weapon" Grade="2" ProductionCost="100" ReqMaterialIDN_1="901" ReqMaterialCount_1="1"/>)");
  // The second round shows that the list starts anew: entries added on top of the first opening's
  // would make 6 instead of 3.
  for (int opening = 0; opening < 2; ++opening) {
    POPUP_PurchaseItem* popup = Open(eREWARD_TYPE::EquipmentIDN, 900);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_MakeEquipmentRoot->gameObject().activeSelf());
    ASSERT_EQ(popup->MakeEquipmentList().size(), 3u) << "opening " << opening;
    EXPECT_EQ(popup->MakeEquipmentList()[0]->gameObject().name(), "00");
    // The template only serves to be copied, so it stays hidden while the list shows its entries.
    EXPECT_FALSE(popup->m_MakeEquipmentTemplate->gameObject().activeSelf());
    EXPECT_FALSE(popup->GiftBoxListShown());
    Close();
  }
  // Sword is itself made from a resource but is no resource, so the whole section is hidden for
  // it.
  POPUP_PurchaseItem* weapon = Open(eREWARD_TYPE::EquipmentIDN, 1);
  ASSERT_NE(weapon, nullptr);
  EXPECT_FALSE(weapon->m_MakeEquipmentRoot->gameObject().activeSelf()) << "a weapon makes nothing";
  EquipmentInfoManager::ClearInstance();
}

// A card and its piece take the card tooltip's texts: the card's description, the piece's own.
TEST_F(PurchaseItemPopupTest, CardsAndCardPiecesTakeTheirTooltipTexts) {
  LoadTable<CardInfoManager>(
      R"(<Row IDN="101" ID="C101" Grade="3" Type="T_Tank" Race="Dragon" CPMake="30"/>)");
  // The three texts are compared with what the card tooltip gives for the same row, so a change in
  // the tooltip's wording does not break this test.
  POPUP_PurchaseItem* card = Open(eREWARD_TYPE::CardIDN, 101);
  ASSERT_NE(card, nullptr);
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(101);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(card->m_ItemName->text(), Tooltip_Card::GetName(row, false));
  EXPECT_EQ(card->m_ItemUpper->text(), Tooltip_Card::GetCardGrade(row, true));
  EXPECT_EQ(card->m_Description->text(), Tooltip_Card::GetDescription(row));
  EXPECT_FALSE(card->m_Description->text().empty());
  Close();
  // The by-grade rewards take the same texts as the card and the card piece they name.
  for (const auto& [type, piece] :
       {std::pair{eREWARD_TYPE::CardPieceIDN, true}, std::pair{eREWARD_TYPE::CardPieceGrade, true},
        std::pair{eREWARD_TYPE::CardGrade, false}}) {
    // All three are opened with 101. For the by-grade types too the value is looked up as a card,
    // and the flag in the pair tells whether card or piece texts are expected.
    SCOPED_TRACE(static_cast<int>(type));
    POPUP_PurchaseItem* popup = Open(type, 101);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_ItemUpper->text(), piece ? Tooltip_CardPiece::GetCardPieceGrade(row, true)
                                                : Tooltip_Card::GetCardGrade(row, true));
    EXPECT_EQ(popup->m_Description->text(),
              piece ? Tooltip_CardPiece::GetDescription(101) : Tooltip_Card::GetDescription(row));
    Close();
  }
  // The table is emptied before the last opening, so card 101 no longer has a row. The earlier row
  // pointer is not used from here on.
  CardInfoManager::ClearInstance();
  POPUP_PurchaseItem* missing = Open(eREWARD_TYPE::CardIDN, 101);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->m_Description->text(), "") << "no table row, empty texts";
}

// A weapon, armour or accessory shows its empty jewel slots: one slot takes the second line, two
// both; none, a resource or a jewel show no slots.
TEST_F(PurchaseItemPopupTest, EquipmentShowsItsEmptyJewelSlots) {
  // The slot counts cover 0, 1 and 2. The jewel has 2 as well, to show that the socket type
  // decides before the count does.
  LoadTable<EquipmentInfoManager>(
      R"(<Row IDN="1" ID="Sword0" SocketType="Weapon" Grade="3" JewelSlot="0"/>)"
      R"(<Row IDN="2" ID="Sword1" SocketType="Weapon" Grade="3" JewelSlot="1"/>)"
      R"(<Row IDN="3" ID="Mail2" SocketType="Armor" Grade="3" JewelSlot="2"/>)"
      R"(<Row IDN="4" ID="Ring2" SocketType="Accessary" Grade="3" JewelSlot="2"/>)"
      R"(<Row IDN="5" ID="Gem" SocketType="Jewel" Grade="3" JewelSlot="2"/>)");
  struct Case {
    int32_t idn;
    bool widget, first, second;
  };
  // With one slot, as for item 2, the first line is hidden and the second shown; with two, as for
  // items 3 and 4, both are shown.
  const Case cases[] = {
      {1, false, false, false}, {2, true, false, true},   {3, true, true, true},
      {4, true, true, true},    {5, false, false, false},
  };
  const std::string empty =
      UIColor::GetColorizePreSetString(GlobalData::GetLocalizeText("TOOLTIP_SocketResource_Empty"),
                                       UIColor::eCOLOR_PRE_SET::BeigeWeak);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idn);
    POPUP_PurchaseItem* popup = Open(eREWARD_TYPE::EquipmentIDN, c.idn);
    ASSERT_NE(popup, nullptr);
    // The slots are tested in the hierarchy: a line under a hidden widget counts as hidden
    // whatever its own flag says.
    EXPECT_EQ(popup->m_ResourceWidget->gameObject().activeInHierarchy(), c.widget);
    EXPECT_EQ(popup->m_ResourceFirstSlot->gameObject().activeInHierarchy(), c.first);
    EXPECT_EQ(popup->m_ResourceSecondSlot->gameObject().activeInHierarchy(), c.second);
    EXPECT_FALSE(popup->m_MakeEquipmentRoot->gameObject().activeSelf());
    // The second line is filled whenever there is any slot, so checking its text and icon covers
    // both the one-slot and the two-slot items.
    if (c.second) {
      EXPECT_EQ(popup->m_ResourceSecondSlot->m_SocketDescription->text(), empty);
      EXPECT_EQ(popup->m_ResourceSecondSlot->m_SocketIcon->IconName(), "ico_JewelAdd");
    }
    Close();
  }
  EquipmentInfoManager::ClearInstance();
}

// A use item takes the use-item tooltip's texts; without its table row the texts stay empty.
TEST_F(PurchaseItemPopupTest, AUseItemTakesItsTooltipTexts) {
  // Use item 7 names its skill by the ID sk_bomb, so the skill table is loaded along with the
  // use-item table.
  LoadTable<SkillInfoManager>(R"(<Row IDN="10" ID="sk_bomb" Type="Active" Target="Enemy"/>)");
  LoadTable<UseItemInfoManager>(R"(<Row IDN="7" ID="Bomb" Type="Bomb" ActiveSkillID="sk_bomb"/>)");
  POPUP_PurchaseItem* popup = Open(eREWARD_TYPE::UseItem, 7);
  ASSERT_NE(popup, nullptr);
  const UseItemInfo* row = UseItemInfoManager::Instance().GetInfoByIntKey(7);
  ASSERT_NE(row, nullptr);
  // GetHaveInfo needs this second argument; its value is not checked.
  int count = 0;
  EXPECT_EQ(popup->m_ItemUpper->text(), Tooltip_UseItem::GetUpperName());
  EXPECT_EQ(popup->m_ItemName->text(), Tooltip_UseItem::GetName(row));
  EXPECT_EQ(popup->m_ItemHaveCount->text(), Tooltip_UseItem::GetHaveInfo(7, count));
  EXPECT_EQ(popup->m_Description->text(), Tooltip_UseItem::GetDescription(row));
  EXPECT_FALSE(popup->m_Description->text().empty());
  EXPECT_FALSE(popup->m_ResourceWidget->gameObject().activeSelf());
  Close();
  // With the row gone the same item opens again, and the popup must come up with empty texts
  // instead of failing.
  UseItemInfoManager::ClearInstance();
  popup = Open(eREWARD_TYPE::UseItem, 7);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->m_ItemName->text(), "");
  EXPECT_EQ(popup->m_ItemUpper->text(), "");
  EXPECT_EQ(popup->m_Description->text(), "");
  SkillInfoManager::ClearInstance();
}

}  // namespace
