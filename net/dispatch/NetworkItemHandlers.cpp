// Network's handlers of equipment (list, equip and unequip, sale and dissolution, composition and
// upgrade, resources, skills, promotion), use items, game items, gift boxes, item mixing and the
// item shops.
//
// The equipment target of an answer: card_idn below 1 names the inventory's instance of
// expand_idn (made when missing), else the instance socketed on that card; a change on a card
// gives the card the answer's fighting power and hands it to PlayerCardData::UpdateCard, and an
// unheld card changes nothing.
#include "data/EquipmentInfoManager.h"
#include "net/dispatch/NetworkRowHandlers.h"
#include "net/messages/Messages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerItemMixData.h"
#include "player/PlayerMileageData.h"
#include "player/PlayerShopData.h"
#include "player/PlayerUseItemData.h"

namespace {

// Both operands are widened to int64_t so that enum values, scoped ones included, can be masked
// without an operator of their own. One shared bit is enough: a bit argument that combines several
// flags asks for at least one of them, and a bit argument of 0 gives false.
template <class E>
bool Has(E word, E bit) {
  return (static_cast<int64_t>(word) & static_cast<int64_t>(bit)) != 0;
}

// An absent reward becomes null, a present one a pointer to the optional's own content, with no
// copy made. The pointer is good only while the message that holds the optional lives and keeps
// its value.
const CS_RewardApplyData* Ptr(const std::optional<CS_RewardApplyData>& delta) {
  return delta ? &*delta : nullptr;
}

PlayerEquipData& Equipment() {
  return PlayerEquipData::Instance();
}
void Gold(int32_t value) {
  PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, value);
}

// PlayerEquipData::CreateExpandData: a new instance record with its table row's socket; none for
// an idn that names no instance.
CS_EquipmentExpandData* CreateExpandData(int32_t expand_idn, int32_t equipment_idn) {
  // Instance idns are negative: -9 gets a record, while 0 or 7 returns null and leaves the
  // inventory as it was.
  if (expand_idn >= 0) return nullptr;
  CS_EquipmentExpandData record;
  record.expand_idn = expand_idn;
  record.equipment_idn = equipment_idn;
  // An equipment_idn without a table row still gets its record, with socket_type left at its
  // default.
  if (const EquipmentInfo* info = EquipmentInfoManager::Instance().GetInfoByIntKey(equipment_idn)) {
    record.socket_type = info->SocketType;
  }
  Equipment().UpdateEquipmentExpandData(record);
  // The record is looked up again because the local one ends with this function; the caller must
  // change the stored instance for the change to reach the inventory.
  return Equipment().FindExpandEquipData(expand_idn);
}

// The result points into the given card's own list, so a write through it changes that card and it
// must not outlive the card or a resize of the list. A card without a list, or without the idn,
// gives null; of duplicates the first is taken.
CS_EquipmentExpandData* FindOnCard(CS_CardData& card, int32_t expand_idn) {
  if (!card.equipment_list) return nullptr;
  for (CS_EquipmentExpandData& piece : *card.equipment_list) {
    if (piece.expand_idn == expand_idn) return &piece;
  }
  return nullptr;
}

// Runs change on the one record that the answer means. The inventory's record is edited in place,
// whereas a card's is edited in a copy of the card that is then handed over whole. equipment_idn
// matters only when a record has to be made, and fighting_power only for a card; message just
// names the answer when a record is missing.
template <class F>
void OnEquipmentTarget(const char* message, int32_t card_idn, int32_t equipment_idn,
                       int32_t expand_idn, int32_t fighting_power, F&& change) {
  if (card_idn < 1) {
    CS_EquipmentExpandData* record = Equipment().FindExpandEquipData(expand_idn);
    // A negative expand_idn that is unknown gets a fresh record here, so the missing-record report
    // below is meant for idns of 0 and above, which CreateExpandData turns down.
    if (record == nullptr) record = CreateExpandData(expand_idn, equipment_idn);
    if (record == nullptr) return handler_shape::MissingRecord(message, "the inventory's instance");
    change(*record);
    return;
  }
  PlayerCardData& cards = PlayerCardData::Instance();
  const CS_CardData* held = cards.GetCard(card_idn);
  if (held == nullptr) return;
  // GetCard gives const access, so the change is prepared on a copy. If the instance is not on the
  // card, the return below leaves the held card as it was, its fighting power included.
  CS_CardData card = *held;
  CS_EquipmentExpandData* record = FindOnCard(card, expand_idn);
  if (record == nullptr) return handler_shape::MissingRecord(message, "the card's instance");
  change(*record);
  // The power must be set before UpdateCard, which receives the changed instance and the new power
  // together.
  card.fighting_power = fighting_power;
  cards.UpdateCard(card);
}

// The sale and the dissolution: an instance goes, a stack takes its new count.
void RemoveOrCount(int32_t equipment_idn, int32_t expand_idn, int32_t count) {
  // The sign picks the store: expand_idn -7 removes that instance and count goes unused, while
  // expand_idn 0 passes count on for the stack of equipment_idn.
  if (expand_idn < 0) {
    Equipment().RemoveEquipmentExpandData(expand_idn);
  } else {
    Equipment().UpdateEquipmentX(equipment_idn, count);
  }
}

void G2C_EquipmentListGetAckHandler(G2C_EquipmentListGetAck& p) {
  Equipment().SetupEquipList(p.equipment_data_list, p.equipment_expand_list);
  // The icon alarms are refreshed after the lists are set, so that they are worked out from the
  // new inventory.
  NetworkShellPort::Get().IconAlarmAllUpdate();
}

void G2C_EquipmentEquipAckHandler(G2C_EquipmentEquipAck& p) {
  PlayerCardData::Instance().UpdateCardEquipment(p.card_idn, p.fighting_power,
                                                 p.new_expand_equipment);
  Equipment().UpdateEquipmentXList(p.update_equipment_data_list);
}

void G2C_EquipmentSellAckHandler(G2C_EquipmentSellAck& p) {
  RemoveOrCount(p.equipment_idn, p.expand_idn, p.equipment_count);
  Gold(p.update_gold);
}

// Unlike the single sale, nothing here depends on the sign of an idn: the whole list goes to one
// removal call, and no remaining counts are applied.
void G2C_EquipmentSellPackageAckHandler(G2C_EquipmentSellPackageAck& p) {
  Equipment().RemoveEquipmentsX(p.removed_equipment_idnx_list);
  Gold(p.update_gold);
}

// The composed stack and the stacks of the list take the same kind of update. The list comes last,
// so if it repeats the composed equipment, its entry is the later one applied.
void G2C_EquipmentCompositeAckHandler(G2C_EquipmentCompositeAck& p) {
  Gold(p.update_gold);
  Equipment().UpdateEquipmentX(p.composite_equipment);
  for (const CS_PossessedEquipData& stack : p.update_equipment_list)
    Equipment().UpdateEquipmentX(stack);
}

void G2C_EquipmentCompositionSimpleAckHandler(G2C_EquipmentCompositionSimpleAck& p) {
  Equipment().UpdateEquipmentX(p.composited_equipment);
  for (const CS_PossessedEquipData& stack : p.updated_source_list)
    Equipment().UpdateEquipmentX(stack);
}

// Stacks and gold are applied whatever became of the target. An upgrade for card 12 while only
// card 11 is held changes no instance, yet its update_gold of 30 still arrives.
void G2C_EquipmentCompositionUpgradeAckHandler(G2C_EquipmentCompositionUpgradeAck& p) {
  // The records keep no built skill links, so the link reset of a changed upgrade has nothing to
  // forget.
  OnEquipmentTarget("G2C_EquipmentCompositionUpgradeAck", p.card_idn, p.equipment_idn, p.expand_idn,
                    p.fighting_power, [&](CS_EquipmentExpandData& record) {
                      // The upgrade data is replaced as a whole, which also fills it in on a
                      // record that had none, such as one just made.
                      record.upgrade_data = p.updated_upgrade_data;
                    });
  Equipment().UpdateEquipmentXList(p.updated_equipment_list);
  Gold(p.update_gold);
}

void G2C_EquipmentResourceEquipAckHandler(G2C_EquipmentResourceEquipAck& p) {
  OnEquipmentTarget("G2C_EquipmentResourceEquipAck", p.card_idn, p.equipment_idn, p.expand_idn,
                    p.fighting_power, [&](CS_EquipmentExpandData& record) {
                      // This assignment replaces the whole list, so a resource that the answer
                      // leaves out is gone from the record.
                      record.equipment_resource_list = p.updated_resource_list;
                    });
  Equipment().UpdateEquipmentXList(p.updated_equipment_list);
}

void G2C_ItemShopOpenAckHandler(G2C_ItemShopOpenAck& p) {
  PlayerShopData& shops = PlayerShopData::Instance();
  shops.UpdateShopList(p.last_check_time, p.shop_list, p.closed_list, p.itemshop_include_flag,
                       p.itemshop_include_order_list);
  // The config travels with a separate bool that says whether the answer's BannerConfig bit is
  // set.
  shops.UpdateItemShopBannerConfig(p.itemshop_banner_config,
                                   Has(p.flag, eITEMSHOP_UPDATE_FLAG::BannerConfig));
  shops.UpdateItemShopUnLock(p.itemshop_lock_slot_list);
  constexpr int32_t kGachaOrEquipment = static_cast<int32_t>(eItemShopIncludeFlag::Gacha) |
                                        static_cast<int32_t>(eItemShopIncludeFlag::Equipment);
  // Either of the two bits lets the gacha part run. With neither set, absent gacha data does not
  // mean maintenance, and the goods and mileage already held stay untouched.
  if ((static_cast<int32_t>(p.itemshop_include_flag) & kGachaOrEquipment) != 0) {
    if (const auto& gacha = p.itemshop_include_gacha_data) {
      PlayerGachaShopData::Instance().UpdateGachaInfo(false, gacha->gacha_shop);
      PlayerMileageData& mileage = PlayerMileageData::Instance();
      // The message states the negative, so the flag is inverted. When mileage is not in use, the
      // answer's mileage list is left unread.
      mileage.SetUseMileageSystem(!gacha->mileage_not_used);
      if (!gacha->mileage_not_used)
        mileage.UpdateMiilagePointShopData(gacha->is_mileageshop_reset, gacha->mileage_shop_list);
    } else {
      // The gacha shop is under maintenance: its goods go.
      PlayerGachaShopData::Instance().UpdateGachaInfo(true, std::nullopt);
    }
  }
  NetworkShellPort::Get().IconAlarmAllUpdate();
}

// Two results change the shop: a purchase, and the news that the product had already sold out. Any
// other result, such as ShopClosed, returns before anything is touched.
void G2C_ItemShopPurchaseAckHandler(G2C_ItemShopPurchaseAck& p) {
  if (p.result != eItemShopPurchaseResult::Success &&
      p.result != eItemShopPurchaseResult::ProductAlreadySoldout)
    return;
  PlayerShopData::Instance().SetSoldout(p.result, p.shop_type, p.tbl_shop_idn, p.product_idx,
                                        p.update_buy_data);
  // SetSoldout serves both results, but a sold-out answer bought nothing, so a reward it carries
  // is not applied.
  if (p.result == eItemShopPurchaseResult::Success)
    PlayerData::Instance().ApplyReward(Ptr(p.apply_reward_data));
}

void G2C_ItemShopRefreshAckHandler(G2C_ItemShopRefreshAck& p) {
  PlayerShopData& shops = PlayerShopData::Instance();
  // A closed shop ends the handling here: the answer's reward, refresh count and product list are
  // not applied.
  if (p.is_closed) return shops.CloseShop(p.shop_type, p.tbl_shop_idn);
  PlayerData::Instance().ApplyReward(Ptr(p.apply_reward_data));
  shops.ShopRefresh(p.shop_type, p.tbl_shop_idn, p.refresh_count, p.product_list);
}

// Used as the row's condition for the notify. Without it an empty push would raise the new-shop
// alarm and, through the assignment in the handler, wipe the short list already held.
bool HasOpenedShops(const G2C_ItemShopOpenNotify& p) {
  return !p.opend_shop_list.empty();
}

void G2C_ItemShopOpenNotifyHandler(G2C_ItemShopOpenNotify& p) {
  NetworkShellPort::Get().ShowAlarm("PAGE_Shop_NewOpenShop");
  // The pushed list replaces the held one, it is not merged, and it must be in place before the
  // icon alarms are refreshed.
  PlayerShopData::Instance().mShopShortDatas = p.opend_shop_list;
  NetworkShellPort::Get().IconAlarmAllUpdate();
}

void G2C_UseItemSellAckHandler(G2C_UseItemSellAck& p) {
  PlayerUseItemData::Instance().UpdateUseItem(p.useitem_idn, p.useitem_count);
  Gold(p.update_gold);
}

void G2C_UseItemSellPackageAckHandler(G2C_UseItemSellPackageAck& p) {
  PlayerUseItemData::Instance().RemoveUseItemAll(p.removed_useitem_idn_list);
  Gold(p.update_gold);
}

// UpdateBagPosition takes the position first and the item second, the reverse of the idn-first
// order of the other item calls here.
void G2C_UseItemBagPositionAckHandler(G2C_UseItemBagPositionAck& p) {
  PlayerUseItemData::Instance().UpdateBagPosition(p.update_position, p.useitem_idn);
}

void G2C_UseItemUseAckHandler(G2C_UseItemUseAck& p) {
  PlayerUseItemData::Instance().UpdateUseItem(p.useitem_idn, p.update_count);
}

void G2C_EquipmentUnEquipAckHandler(G2C_EquipmentUnEquipAck& p) {
  // The card gives up the instance and takes its new power in this one call. The returned piece
  // must be kept, as it is what goes back to the inventory; it is empty when the card had no such
  // instance.
  const std::optional<CS_EquipmentExpandData> removed =
      PlayerCardData::Instance().RemoveCardEquipment(p.card_idn, p.fighting_power, p.expand_idn);
  // The answer's stack data comes first: when it is present, the removed piece is not put back as
  // an instance. Otherwise unequipping -7 from card 11 moves that same record, upgrade included,
  // into the inventory.
  if (p.equipment_data) {
    Equipment().UpdateEquipmentX(*p.equipment_data);
  } else if (removed) {
    // The instance returns to the inventory.
    Equipment().UpdateEquipmentExpandData(*removed);
  } else {
    handler_shape::MissingRecord("G2C_EquipmentUnEquipAck", "the card's instance");
  }
  // The reward is applied in all three cases, also after a missing instance was reported.
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
}

void G2C_GameItemSellAckHandler(G2C_GameItemSellAck& p) {
  PlayerGameItemData::Instance().UpdateItem(p.item_idn, p.item_count);
  Gold(p.update_gold);
}

void G2C_GameItemSellPackageAckHandler(G2C_GameItemSellPackageAck& p) {
  PlayerGameItemData::Instance().RemoveItemAll(p.removed_item_idn_list);
  Gold(p.update_gold);
}

// The remaining count is applied first, then the usage records and the experience, both optional.
// An answer without them changes the item's count and nothing else.
void G2C_GameItemUsedAckHandler(G2C_GameItemUsedAck& p) {
  PlayerGameItemData& items = PlayerGameItemData::Instance();
  items.UpdateItem(p.item_idn, p.update_count);
  if (p.used_data_list) {
    for (const CS_GameItemUsedData& used : *p.used_data_list) items.UpdateUsedItem(used);
  }
  if (p.exp_data) PlayerData::Instance().UpdateExpData(*p.exp_data, true, p.exp_card_only);
}

void G2C_ItemMixExecuteAckHandler(G2C_ItemMixExecuteAck& p) {
  // The reward comes before the check, so an answer without mix data is reported but still pays
  // out.
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
  if (!p.update_mix_data)
    return handler_shape::MissingRecord("G2C_ItemMixExecuteAck", "update_mix_data");
  PlayerItemMixData::Instance().UpdateItemMixedData(*p.update_mix_data);
}

// Removes or recounts just as the single sale does, but what the player gets arrives as a reward
// delta and not as a gold value.
void G2C_EquipmentDissolveAckHandler(G2C_EquipmentDissolveAck& p) {
  RemoveOrCount(p.equipment_idn, p.expand_idn, p.equipment_count);
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
}

void G2C_EquipmentDissolvePackageAckHandler(G2C_EquipmentDissolvePackageAck& p) {
  Equipment().RemoveEquipmentsX(p.removed_equipment_idnx_list);
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
}

void G2C_EquipmentSkillActiveAckHandler(G2C_EquipmentSkillActiveAck& p) {
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
  // A change answer ends after its reward: no skill, fighting power or stack is written, even if
  // the message carries them.
  if (p.is_change) return;
  OnEquipmentTarget("G2C_EquipmentSkillActiveAck", p.card_idn, p.equipment_idn, p.expand_idn,
                    p.fighting_power,
                    [&](CS_EquipmentExpandData& record) { record.UpdateSkill(p.update_skill); });
  // Runs even if the target above was missing or its card is not held, since the stack is separate
  // from the instance.
  if (p.update_equip_data) Equipment().UpdateEquipmentX(*p.update_equip_data);
}

void G2C_EquipmentPromotionAckHandler(G2C_EquipmentPromotionAck& p) {
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
  if (p.card_idn < 1) {
    // The old instance goes before the new one is stored. In the other order, a promotion that
    // kept its idn would delete its own result. An expand_idn of 0 or above names no instance, so
    // there is none to remove.
    if (p.expand_idn < 0) Equipment().RemoveEquipmentExpandData(p.expand_idn);
    // The promoted instance replaces the old one.
    if (p.new_expand_data) Equipment().UpdateEquipmentExpandData(*p.new_expand_data);
  } else if (const CS_CardData* held = PlayerCardData::Instance().GetCard(p.card_idn)) {
    CS_CardData card = *held;
    card.fighting_power = p.fighting_power;
    // On a card the new instance takes over the socket: with -7 in the weapon socket, a promoted
    // weapon -9 displaces it. Without a new instance, the old one is taken off the card instead.
    if (p.new_expand_data) {
      card.UpdateEquipmentExpand(&*p.new_expand_data, false);
    } else if (const CS_EquipmentExpandData* old = card.GetEquipmentExpandDataById(p.expand_idn)) {
      // old comes from the very card that the next call changes, so the call is given a separate
      // copy.
      const CS_EquipmentExpandData emptied = *old;
      card.UpdateEquipmentExpand(&emptied, true);
    }
    // Reached with or without an instance change, so the new fighting power is stored in either
    // case.
    PlayerCardData::Instance().UpdateCard(card);
  }
  // These stacks are updated in both branches, and also when the card is not held.
  if (p.update_equip_data) Equipment().UpdateEquipmentX(*p.update_equip_data);
  if (p.new_equip_data) Equipment().UpdateEquipmentX(*p.new_equip_data);
}

void G2C_GameItemOpenAckHandler(G2C_GameItemOpenAck& p) {
  for (const _P_GameItemOpenData& item : p.update_list)
    PlayerGameItemData::Instance().UpdateItem(item.item_idn, item.count);
  // Here the reward is passed by reference, so it has to be tested first; dereferencing an empty
  // optional is undefined. The other handlers pass a pointer that may be null.
  if (p.reward_apply_data) PlayerData::Instance().ApplyReward(*p.reward_apply_data);
}

// Does not go through OnEquipmentTarget because it is more lenient: an unknown instance is neither
// made nor reported, in the inventory or on a card.
void G2C_EquipmentSkillApplyAckHandler(G2C_EquipmentSkillApplyAck& p) {
  if (p.card_idn < 1) {
    // No record is made here.
    if (CS_EquipmentExpandData* record = Equipment().FindExpandEquipData(p.expand_idn))
      record->UpdateSkill(p.update_skill);
    return;
  }
  const CS_CardData* held = PlayerCardData::Instance().GetCard(p.card_idn);
  if (held == nullptr) return;
  CS_CardData card = *held;
  card.fighting_power = p.fighting_power;
  // A card without the instance skips only the skill. The fighting power set above is still
  // stored, whereas OnEquipmentTarget would return without it.
  if (CS_EquipmentExpandData* record = FindOnCard(card, p.expand_idn))
    record->UpdateSkill(p.update_skill);
  PlayerCardData::Instance().UpdateCard(card);
}

void G2C_GiftBoxRewardListGetAckHandler(G2C_GiftBoxRewardListGetAck& p) {
  PlayerData::Instance().UpdateServerGiftBoxReward(p.gameitem_idn, p.select_max,
                                                   p.giftbox_reward_list);
}

void G2C_GiftBoxSelectOpenAckHandler(G2C_GiftBoxSelectOpenAck& p) {
  PlayerGameItemData::Instance().UpdateItem(p.gameitem_idn, p.update_count);
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
}

void G2C_ItemShopUnLockSlotAckHandler(G2C_ItemShopUnLockSlotAck& p) {
  // A refused unlock opened nothing: the lock record stays as it was.
  if (p.result != eSHOP_UNLOCK_SLOT_ERROR::Success) {
    PlayerData::Instance().ApplyReward(Ptr(p.apply_reward));
    return;
  }
  // Moving the lock needs the price of the next slot. If a granted unlock lacks it, the lock
  // stays, the gap is reported and the reward below is still applied.
  if (p.next_unlock_reward) {
    PlayerShopData::Instance().UnLockProduct(p.shop_type, p.tbl_shop_idn, p.unlock_product_idx,
                                             *p.next_unlock_reward);
  } else {
    handler_shape::MissingRecord("G2C_ItemShopUnLockSlotAck", "next_unlock_reward");
  }
  PlayerData::Instance().ApplyReward(Ptr(p.apply_reward));
}

}  // namespace

// Ties each message type to its handler; the handlers are local to this source, so a row here is
// what makes one reachable. Besides update, a row can set a condition, the forwarding or the
// outcome check. Designated initializers must keep the order in which the fields are declared.
void Network::RegisterItemHandlers(GameServer& game) {
  using O = HandlerOutcome;
  AddRowHandler<G2C_EquipmentListGetAck>(game, {.update = G2C_EquipmentListGetAckHandler});
  AddRowHandler<G2C_EquipmentEquipAck>(game, {.update = G2C_EquipmentEquipAckHandler});
  AddRowHandler<G2C_EquipmentSellAck>(game, {.update = G2C_EquipmentSellAckHandler});
  AddRowHandler<G2C_EquipmentSellPackageAck>(game, {.update = G2C_EquipmentSellPackageAckHandler});
  AddRowHandler<G2C_EquipmentCompositeAck>(game, {.update = G2C_EquipmentCompositeAckHandler});
  AddRowHandler<G2C_EquipmentCompositionSimpleAck>(
      game, {.update = G2C_EquipmentCompositionSimpleAckHandler});
  AddRowHandler<G2C_EquipmentCompositionUpgradeAck>(
      game, {.update = G2C_EquipmentCompositionUpgradeAckHandler});
  AddRowHandler<G2C_EquipmentResourceEquipAck>(game,
                                               {.update = G2C_EquipmentResourceEquipAckHandler});
  AddRowHandler<G2C_ItemShopOpenAck>(game, {.update = G2C_ItemShopOpenAckHandler});
  AddRowHandler<G2C_ItemShopPurchaseAck>(game, {.update = G2C_ItemShopPurchaseAckHandler});
  AddRowHandler<G2C_ItemShopRefreshAck>(game, {.update = G2C_ItemShopRefreshAckHandler});
  AddRowHandler<G2C_ItemShopOpenNotify>(
      game, {.update = G2C_ItemShopOpenNotifyHandler, .when = HasOpenedShops});
  AddRowHandler<G2C_UseItemSellAck>(game, {.update = G2C_UseItemSellAckHandler});
  AddRowHandler<G2C_UseItemSellPackageAck>(game, {.update = G2C_UseItemSellPackageAckHandler});
  AddRowHandler<G2C_UseItemBagPositionAck>(game, {.update = G2C_UseItemBagPositionAckHandler});
  // Never keeps this answer from the listeners; the item's count is updated all the same.
  AddRowHandler<G2C_UseItemUseAck>(
      game, {.update = G2C_UseItemUseAckHandler, .forward = HandlerForward::Never});
  // With ErrorCode, an answer that carries an error shows a toast and skips the update, so a
  // refused unequip leaves the piece on the card. Listeners still hear the message.
  AddRowHandler<G2C_EquipmentUnEquipAck>(
      game, {.update = G2C_EquipmentUnEquipAckHandler, .outcome = O::ErrorCode});
  AddRowHandler<G2C_GameItemSellAck>(game, {.update = G2C_GameItemSellAckHandler});
  AddRowHandler<G2C_GameItemSellPackageAck>(game, {.update = G2C_GameItemSellPackageAckHandler});
  AddRowHandler<G2C_GameItemUsedAck>(game, {.update = G2C_GameItemUsedAckHandler});
  AddRowHandler<G2C_ItemMixExecuteAck>(game, {.update = G2C_ItemMixExecuteAckHandler});
  AddRowHandler<G2C_EquipmentDissolveAck>(game, {.update = G2C_EquipmentDissolveAckHandler});
  AddRowHandler<G2C_EquipmentDissolvePackageAck>(
      game, {.update = G2C_EquipmentDissolvePackageAckHandler});
  AddRowHandler<G2C_EquipmentSkillActiveAck>(
      game, {.update = G2C_EquipmentSkillActiveAckHandler, .outcome = O::ErrorCode});
  AddRowHandler<G2C_EquipmentPromotionAck>(game, {.update = G2C_EquipmentPromotionAckHandler});
  AddRowHandler<G2C_GameItemOpenAck>(game, {.update = G2C_GameItemOpenAckHandler});
  AddRowHandler<G2C_EquipmentSkillApplyAck>(game, {.update = G2C_EquipmentSkillApplyAckHandler});
  AddRowHandler<G2C_GiftBoxRewardListGetAck>(game, {.update = G2C_GiftBoxRewardListGetAckHandler});
  AddRowHandler<G2C_GiftBoxSelectOpenAck>(game, {.update = G2C_GiftBoxSelectOpenAckHandler});
  AddRowHandler<G2C_ItemShopUnLockSlotAck>(game, {.update = G2C_ItemShopUnLockSlotAckHandler});
}
