/*
 * Delivers item, equipment and shop messages to the registered handlers and compares both what was
 * heard, in order, and the player state that results. The state lives in player singletons, so a
 * setup function puts known cards, instances or shops in place before a message is delivered. Most
 * cases are table rows of a name, a delivery, the expected events and a state printed as text. The
 * values in the messages differ from those of the setup, so the text shows which record was
 * changed.
 */
#include <gtest/gtest.h>

#include "net/dispatch/HandlerTestKit_test.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerShopData.h"
#include "player/PlayerUseItemData.h"

namespace {

using namespace handlertest;

constexpr int32_t kCard = 11;
// Negative because the handlers treat only idns below 0 as instances; a 7 would stand for a stack.
constexpr int32_t kPiece = -7;

// Builds a weapon of equipment 601 in which only the idn and the upgrade vary. The shared socket
// matters to the promotion test, where one instance has to displace another.
CS_EquipmentExpandData Instance(int32_t expand_idn, int32_t upgrade) {
  CS_EquipmentExpandData piece;
  piece.expand_idn = expand_idn;
  piece.equipment_idn = 601;
  piece.socket_type = eEQUIP_SOCKET_TYPE::Weapon;
  // The optional must be filled before the next line writes through it.
  piece.upgrade_data = CS_EquipmentUpgradeData{};
  piece.upgrade_data->upgrade_value = upgrade;
  return piece;
}

// Holds the setup and the state printers. They are static, so they can be handed to RunRows as
// plain functions.
class ItemHandlersTest : public HandlersFixture {
 protected:
  void SetUp() override {
    HandlersFixture::SetUp();
    // G2C_UseItemUseAck is listened to on purpose: its test expects silence, which would prove
    // nothing if no listener were there.
    ListenAll<G2C_EquipmentCompositionUpgradeAck, G2C_EquipmentSkillActiveAck,
              G2C_ItemShopPurchaseAck, G2C_ItemShopOpenNotify, G2C_ItemShopOpenAck,
              G2C_EquipmentUnEquipAck, G2C_UseItemUseAck, G2C_EquipmentPromotionAck>();
  }
  // Card 11 wears instance -7 at upgrade 1 (fighting power 100); the inventory holds -8 at 2.
  static void Hold() {
    CS_CardData card;
    card.card_idn = kCard;
    card.level = 1;
    card.fighting_power = 100;
    // The optional list must be filled, as FindOnCard finds nothing on a card without one.
    card.equipment_list = std::vector<CS_EquipmentExpandData>{Instance(kPiece, 1)};
    PlayerCardData::Instance().UpdateCardList({}, {card}, {}, {});
    PlayerEquipData::Instance().UpdateEquipmentExpandData(Instance(-8, 2));
  }
  // Keeps three cases apart: "-" for no such instance, "none" for an instance without upgrade
  // data, and otherwise the number. A new instance at upgrade 0 thus prints 0 and is not mistaken
  // for a missing one.
  static std::string Upgrade(const CS_EquipmentExpandData* piece) {
    if (piece == nullptr) return "-";
    return piece->upgrade_data ? std::to_string(piece->upgrade_data->upgrade_value) : "none";
  }
  // The card's -7 with its fighting power, and the inventory's -7, -8 and -9.
  static std::string Equipment() {
    // A missing card prints as "card - fp 0" instead of crashing. An instance -9 on the card does
    // not show up here, since the card is asked only for -7.
    const CS_CardData* card = PlayerCardData::Instance().GetCard(kCard);
    PlayerEquipData& inventory = PlayerEquipData::Instance();
    return KVL::Format("card {0} fp {1} | inventory -7:{2} -8:{3} -9:{4} gold {5}",
                       Upgrade(card ? card->GetEquipmentExpandDataById(kPiece) : nullptr),
                       card ? card->fighting_power : 0, Upgrade(inventory.FindExpandEquipData(-7)),
                       Upgrade(inventory.FindExpandEquipData(-8)),
                       Upgrade(inventory.FindExpandEquipData(-9)),
                       PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold));
  }
};

// Upgrade 5 and power 150 match nothing that Hold sets up (1, 2 and 100), so a row shows exactly
// where the answer landed.
G2C_EquipmentCompositionUpgradeAck Upgraded(int32_t card_idn, int32_t expand_idn) {
  G2C_EquipmentCompositionUpgradeAck ack;
  ack.card_idn = card_idn;
  ack.expand_idn = expand_idn;
  ack.equipment_idn = 601;
  ack.fighting_power = 150;
  ack.updated_upgrade_data.upgrade_value = 5;
  ack.update_gold = 30;
  return ack;
}

TEST_F(ItemHandlersTest, AnUpgradeChangesItsEquipmentTargetOnTheCardOrInTheInventory) {
  // The ack is captured by value, because the returned function runs after the parameter is gone.
  const auto deliver = [](G2C_EquipmentCompositionUpgradeAck ack) {
    return [ack](GameServer& g) { Deliver(g, ack); };
  };
  // One list serves all four rows: even the answer for a card that is not held updates the gold
  // and reaches the listener, and it reports no missing record.
  const std::vector<std::string> heard = {"point Gold=30",
                                          "listener G2C_EquipmentCompositionUpgradeAck"};
  // In the third row, -9 is not in the inventory, so a record is made and then given upgrade 5;
  // the power 150 goes unused because no card is named. In the last row card 12 is unknown, so
  // only the gold moves.
  RunRows(
      {
          {"socketed on a held card", deliver(Upgraded(kCard, kPiece)), heard, Equipment,
           "card 5 fp 150 | inventory -7:- -8:2 -9:- gold 30"},
          {"held in the inventory", deliver(Upgraded(0, -8)), heard, Equipment,
           "card 1 fp 100 | inventory -7:- -8:5 -9:- gold 30"},
          {"missing from the inventory: made", deliver(Upgraded(0, -9)), heard, Equipment,
           "card 1 fp 100 | inventory -7:- -8:2 -9:5 gold 30"},
          {"on a card that is not held", deliver(Upgraded(12, kPiece)), heard, Equipment,
           "card 1 fp 100 | inventory -7:- -8:2 -9:- gold 30"},
      },
      Hold);
}

TEST_F(ItemHandlersTest, SkillPromotionAndUnequipAnswersFollowTheirBranches) {
  G2C_EquipmentSkillActiveAck skill;
  skill.card_idn = kCard;
  skill.expand_idn = kPiece;
  skill.fighting_power = 180;
  skill.update_skill.slot_idx = 1;
  skill.update_skill.skill_idn = 77;
  skill.reward_apply_data = GoldReward(12);
  G2C_EquipmentSkillActiveAck changeOnly = skill;
  // Still carries skill 77 and power 180, so the row proves that the handler ignores them for a
  // change.
  changeOnly.is_change = true;
  G2C_EquipmentSkillActiveAck skillRefused = skill;
  skillRefused.error_code = eCommonError::MembershipUseFailed;

  G2C_EquipmentUnEquipAck unequip;
  unequip.card_idn = kCard;
  unequip.expand_idn = kPiece;
  unequip.fighting_power = 60;
  G2C_EquipmentUnEquipAck unequipRefused = unequip;
  // A value printed by number: the expected toast ends in 9, whereas the refused skill's toast
  // ends in the error's name.
  unequipRefused.error_code = static_cast<eCommonError>(9);

  G2C_EquipmentPromotionAck promoted;
  promoted.card_idn = kCard;
  promoted.expand_idn = kPiece;
  promoted.fighting_power = 200;
  // The idn differs from both held ones, so the old and the new instance can be told apart after
  // the promotion.
  promoted.new_expand_data = Instance(-9, 0);
  G2C_EquipmentPromotionAck promotedInInventory = promoted;
  promotedInInventory.card_idn = 0;
  promotedInInventory.expand_idn = -8;

  // The card is used without a null check because Hold puts it there and no row takes it away. A
  // missing instance or an empty slot 1 prints as skill 0.
  const auto skillOfCard = [] {
    const CS_CardData* card = PlayerCardData::Instance().GetCard(kCard);
    const CS_EquipmentExpandData* piece = card->GetEquipmentExpandDataById(kPiece);
    const CS_EquipmentSkillData* held = piece ? piece->GetSkill(1) : nullptr;
    return KVL::Format("skill {0} fp {1} gold {2}", held ? held->skill_idn : 0,
                       card->fighting_power, PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold));
  };
  // The refused rows expect the toast, then the listener, and an unchanged state. The unequip row
  // moves -7 with its upgrade 1 from card to inventory while the card's power drops to 60.
  RunRows(
      {
          {"skill learnt",
           [&](GameServer& g) { Deliver(g, skill); },
           {"point Gold=12", "listener G2C_EquipmentSkillActiveAck"},
           skillOfCard,
           "skill 77 fp 180 gold 12"},
          {"skill change: the reward only",
           [&](GameServer& g) { Deliver(g, changeOnly); },
           {"point Gold=12", "listener G2C_EquipmentSkillActiveAck"},
           skillOfCard,
           "skill 0 fp 100 gold 12"},
          {"skill refused",
           [&](GameServer& g) { Deliver(g, skillRefused); },
           {"toast COMMON_ERROR_MembershipUseFailed", "listener G2C_EquipmentSkillActiveAck"},
           skillOfCard,
           "skill 0 fp 100 gold 0"},
          {"unequipped: back to the inventory",
           [&](GameServer& g) { Deliver(g, unequip); },
           {"listener G2C_EquipmentUnEquipAck"},
           Equipment,
           "card - fp 60 | inventory -7:1 -8:2 -9:- gold 0"},
          {"unequip refused",
           [&](GameServer& g) { Deliver(g, unequipRefused); },
           {"toast COMMON_ERROR_9", "listener G2C_EquipmentUnEquipAck"},
           Equipment,
           "card 1 fp 100 | inventory -7:- -8:2 -9:- gold 0"},
          {"promoted on the card",
           [&](GameServer& g) { Deliver(g, promoted); },
           {"listener G2C_EquipmentPromotionAck"},
           Equipment,
           "card - fp 200 | inventory -7:- -8:2 -9:- gold 0"},
          {"promoted in the inventory",
           [&](GameServer& g) { Deliver(g, promotedInInventory); },
           {"listener G2C_EquipmentPromotionAck"},
           Equipment,
           "card 1 fp 100 | inventory -7:- -8:- -9:0 gold 0"},
      },
      Hold);
  // The promoted instance sits in the card's weapon socket.
  ResetPlayer();
  // The table shows that -7 left the card and that -9 is not in the inventory, which would also
  // fit a lost instance. The promotion is therefore repeated from a fresh state and -9 looked up
  // on the card.
  Hold();
  Deliver(game(), promoted);
  const CS_CardData* card = PlayerCardData::Instance().GetCard(kCard);
  ASSERT_NE(card->GetEquipmentExpandDataById(-9), nullptr);
}

TEST_F(ItemHandlersTest, TheItemShopAnswersAndPushesFollowTheirResults) {
  const auto holdShop = [] {
    CS_ItemShop shop;
    shop.shop_type = eITEM_SHOP_TYPE::TownShop;
    shop.tbl_shop_idn = 3;
    shop.product_list = std::vector<CS_ItemShopProduct>(1);
    // The product's idx is 2 although it sits at position 0, so a handler that took the idx for a
    // position would miss it.
    shop.product_list[0].product_idx = 2;
    PlayerShopData::Instance().UpdateShopList(KVL::DateTime(2026, 3, 10, 0, 0, 0),
                                              std::vector<CS_ItemShop>{shop}, std::nullopt,
                                              eItemShopIncludeFlag::None, std::nullopt);
    CS_GachaShopConfig config;
    config.is_reset = true;
    config.goods_list = std::vector<CS_GachaShopGoods>(2);
    PlayerGachaShopData::Instance().UpdateGachaInfo(false, config);
  };
  // The three results share one message, with the same buy data and the same reward of 8, so
  // differences between the rows come from the result alone.
  const auto purchase = [](eItemShopPurchaseResult result) {
    return [result](GameServer& g) {
      G2C_ItemShopPurchaseAck ack;
      ack.result = result;
      ack.shop_type = eITEM_SHOP_TYPE::TownShop;
      ack.tbl_shop_idn = 3;
      ack.product_idx = 2;
      ack.update_buy_data = CS_ItemShopBuyData{};
      ack.update_buy_data->buy_count = 1;
      ack.update_buy_data->buy_max = 3;
      ack.apply_reward_data = GoldReward(8);
      Deliver(g, ack);
    };
  };
  // Reads product 0 of shop 3 directly, which relies on holdShop having run and on the row having
  // kept the shop. A product without buy data counts as 0 bought.
  const auto shopState = [] {
    const CS_ItemShop* shop = PlayerShopData::Instance().FindShop(eITEM_SHOP_TYPE::TownShop, 3);
    const CS_ItemShopProduct& product = shop->product_list[0];
    return KVL::Format("bought {0} sold out {1} gacha goods {2} shorts {3}",
                       product.buy_data ? product.buy_data->buy_count : 0, product.is_sold_out,
                       PlayerGachaShopData::Instance().mGachaShopGoodsList.size(),
                       PlayerShopData::Instance().mShopShortDatas.size());
  };
  G2C_ItemShopOpenNotify opened;
  // Two entries, against the one that is held after holdShop, make the replacement visible.
  opened.opend_shop_list = std::vector<CS_ItemShopShortData>(2);
  G2C_ItemShopOpenAck withGacha;
  // The flag announces gacha but the data is left empty, which leads into the maintenance branch.
  withGacha.itemshop_include_flag = eItemShopIncludeFlag::Gacha;
  G2C_ItemShopOpenAck withoutGacha;
  RunRows(
      {
          {"bought",
           purchase(eItemShopPurchaseResult::Success),
           {"point Gold=8", "listener G2C_ItemShopPurchaseAck"},
           shopState,
           "bought 1 sold out False gacha goods 2 shorts 1"},
          {"already sold out: no reward",
           purchase(eItemShopPurchaseResult::ProductAlreadySoldout),
           {"listener G2C_ItemShopPurchaseAck"},
           shopState,
           "bought 1 sold out True gacha goods 2 shorts 1"},
          {"shop closed: nothing",
           purchase(eItemShopPurchaseResult::ShopClosed),
           {"listener G2C_ItemShopPurchaseAck"},
           shopState,
           "bought 0 sold out False gacha goods 2 shorts 1"},
          {"new shops",
           [&](GameServer& g) { Deliver(g, opened); },
           {"alarm PAGE_Shop_NewOpenShop", "IconAlarmManager::AllUpdate",
            "listener G2C_ItemShopOpenNotify"},
           shopState,
           "bought 0 sold out False gacha goods 2 shorts 2"},
          {"no new shop: dropped",
           [](GameServer& g) { Deliver(g, G2C_ItemShopOpenNotify{}); },
           {},
           shopState,
           "bought 0 sold out False gacha goods 2 shorts 1"},
          {"gacha included without its data: under maintenance",
           [&](GameServer& g) { Deliver(g, withGacha); },
           {"IconAlarmManager::AllUpdate", "listener G2C_ItemShopOpenAck"}},
      },
      holdShop);
  // Reads what the last row left behind, so the gacha row has to stay last in the table.
  EXPECT_TRUE(PlayerGachaShopData::Instance().mGachaShopGoodsList.empty());
  ResetPlayer();
  holdShop();
  Deliver(game(), withoutGacha);
  // The counterpart: without the include flag, the same lack of gacha data leaves both goods in
  // place.
  EXPECT_EQ(PlayerGachaShopData::Instance().mGachaShopGoodsList.size(), 2u);
}

TEST_F(ItemHandlersTest, AUseItemSpentInBattleReachesNoListener) {
  G2C_UseItemUseAck used;
  used.useitem_idn = 41;
  used.update_count = 2;
  Deliver(game(), used);
  // Nothing at all is heard, yet the next check finds the count at 2, so the update ran and only
  // the forwarding was held back.
  EXPECT_EQ(WithoutIndicator(), std::vector<std::string>{});
  EXPECT_EQ(PlayerUseItemData::Instance().GetUseItemCount(41), 2);
  EXPECT_FALSE(network().IsForwarded(G2C_UseItemUseAck::kvlPacketAttribute.GetPacketIdRaw()));
}

// An unlock answer grows the shop's lock record only when the server opened the slot.
TEST_F(ItemHandlersTest, OnlyAGrantedUnlockMovesTheLock) {
  // -1 stands for a missing lock record, which neither expected value can be confused with.
  const auto lockAt = [] {
    const CS_ItemShopLockSlotData* lock =
        PlayerShopData::Instance().GetLockData(eITEM_SHOP_TYPE::TownShop, 3);
    return lock != nullptr ? lock->begin_lock_product_idx : -1;
  };
  for (const auto& [result, expected] : std::vector<std::pair<eSHOP_UNLOCK_SLOT_ERROR, int32_t>>{
           {eSHOP_UNLOCK_SLOT_ERROR::Success, 5}, {eSHOP_UNLOCK_SLOT_ERROR::ShopIsNotExist, 4}}) {
    // The lock is put back to 4 on each pass. The granted unlock moves it to 5, so without this
    // the refused one would start from 5.
    CS_ItemShopLockSlotData lock;
    lock.shop_type = eITEM_SHOP_TYPE::TownShop;
    lock.tbl_shop_idn = 3;
    lock.begin_lock_product_idx = 4;
    PlayerShopData::Instance().UpdateItemShopUnLock(std::vector<CS_ItemShopLockSlotData>{lock});
    G2C_ItemShopUnLockSlotAck ack;
    ack.result = result;
    ack.shop_type = eITEM_SHOP_TYPE::TownShop;
    ack.tbl_shop_idn = 3;
    ack.unlock_product_idx = 4;
    // The price is present in both passes, so the refused one keeps its lock because of its result
    // and not for want of next_unlock_reward.
    CS_RewardData cost;
    cost.reward_type = eREWARD_TYPE::Gem;
    cost.reward_count = 50;
    ack.next_unlock_reward = cost;
    Deliver(game(), ack);
    EXPECT_EQ(lockAt(), expected) << static_cast<int>(result);
  }
}

}  // namespace
