// Network's handlers of the card messages: the list and decks, level-up, enchant and enchant
// plus, card making, extraction into pieces, the pieces, the key card, comments, experience
// items, mercenary supporters and collections.
#include "data/GameCalculator.h"
#include "net/dispatch/NetworkRowHandlers.h"
#include "net/messages/Messages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerCardDiscussion.h"
#include "player/PlayerCollectionData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerRaidData.h"

namespace {

// Tests for a shared bit through int64_t, since a scoped enum has no & of its own. One common bit
// is enough for true, and a zero bit always gives false.
template <class E>
bool Has(E word, E bit) {
  return (static_cast<int64_t>(word) & static_cast<int64_t>(bit)) != 0;
}

// Null stands for "no reward in this message". The pointer aims into the message and is good only
// during the handler's call.
const CS_RewardApplyData* Ptr(const std::optional<CS_RewardApplyData>& delta) {
  return delta ? &*delta : nullptr;
}

void G2C_CardListGetAckHandler(G2C_CardListGetAck& p) {
  PlayerCardData::Instance().UpdateCardList(p.card_deck_list, p.card_data_list, p.card_piece_list,
                                            p.card_maked_list);
  // Comes after the list is stored, so alarms that depend on the cards are worked out from the new
  // ones.
  NetworkShellPort::Get().IconAlarmAllUpdate();
}

void G2C_CardDeckSetAckHandler(G2C_CardDeckSetAck& p) {
  PlayerCardData::Instance().UpdateCardDeck(p.deck_idx, p.position, p.card_idn);
}

void G2C_CardDeckResetAckHandler(G2C_CardDeckResetAck& p) {
  PlayerCardData::Instance().UpdateCardDeckReset(p.deck_idx);
}

void G2C_CardLevelUpPointAckHandler(G2C_CardLevelUpPointAck& p) {
  PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, p.update_gold);
  PlayerCardData::Instance().UpdateCard(p.card_data);
}

void G2C_CardEnchantAckHandler(G2C_CardEnchantAck& p) {
  PlayerCardData::Instance().UpdateCard(p.card_data);
}

void G2C_CardEnchantAdvanceAckHandler(G2C_CardEnchantAdvanceAck& p) {
  PlayerCardData& cards = PlayerCardData::Instance();
  // A full card record replaces the held card. Without one, only the enchant experience of the
  // named card changes. Gold and pieces below are updated either way, as both kinds of answer
  // carry them.
  if (p.enchanted_card_data) {
    cards.UpdateCard(*p.enchanted_card_data);
  } else {
    cards.UpdateEnchantExp(p.card_idn, p.update_enchant_exp);
  }
  PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, p.update_gold);
  for (const CS_CardPieceShortData& piece : p.update_piece_list) cards.UpdateCardPieceShort(piece);
}

void G2C_CardEnchantPlusAckHandler(G2C_CardEnchantPlusAck& p) {
  // The card record is optional: without it the held card stays as it is, but the reward data is
  // still applied.
  if (p.enchanted_card_data) PlayerCardData::Instance().UpdateCard(*p.enchanted_card_data);
  PlayerData::Instance().ApplyReward(Ptr(p.apply_data));
}

void G2C_CardEnchantPlusInfoAckHandler(G2C_CardEnchantPlusInfoAck& p) {
  PlayerCardData::Instance().UpdateEnchatPlusData(p.enchant_plus_list, p.bonus_cardpiece_list);
}

void G2C_CardEnchantInfoGetAckHandler(G2C_CardEnchantInfoGetAck& p) {
  GameCalculator& calculator = GameCalculator::Instance();
  // An answer without the list keeps the one already held, so it cannot wipe data received
  // earlier.
  if (p.enchant_specific_data_list)
    calculator.g_CS_CARD_ENCHANT_SPECIFIC_DATA_LIST = p.enchant_specific_data_list;
  // After any answer the list is at least empty and no longer absent. A first answer without data
  // leaves an empty list; a later one leaves the held list alone.
  if (!calculator.g_CS_CARD_ENCHANT_SPECIFIC_DATA_LIST) {
    calculator.g_CS_CARD_ENCHANT_SPECIFIC_DATA_LIST = std::vector<CS_CardEnchantSpecificData>{};
  }
}

void G2C_CardMakeAckHandler(G2C_CardMakeAck& p) {
  PlayerCardData::Instance().UpdateCard(p.card_data);
}

// The equipment the extracted cards wore goes back to the inventory; then the reward.
template <class PT>
void AfterExtraction(PT& p) {
  // Shared by the single and the package extraction, so both message types must have the reward
  // and the two equipment lists under these names. An absent reward is passed on as null.
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
  PlayerEquipData& equipment = PlayerEquipData::Instance();
  // Equipment comes back in two optional lists with different record types, and each has its own
  // update call. An absent list means nothing to change.
  if (p.update_equipment_data_list) {
    for (const CS_PossessedEquipData& stack : *p.update_equipment_data_list)
      equipment.UpdateEquipmentX(stack);
  }
  if (p.add_unequip_equipment_expand_data_list) {
    for (const CS_EquipmentExpandData& piece : *p.add_unequip_equipment_expand_data_list) {
      equipment.UpdateEquipmentExpandData(piece);
    }
  }
}

void G2C_CardExtractionAckHandler(G2C_CardExtractionAck& p) {
  // Set before the piece record is looked at, so the key card follows the server even when that
  // record is missing.
  PlayerData::Instance().AccountKeyCardIDN = p.new_key_card_idn;
  // The extracted card leaves the list and its pieces are updated from the same record, both under
  // the one card_idn. If the record is missing, this is reported and the handler carries on, so
  // the reward and the equipment are not lost with it.
  if (p.piece_data) {
    PlayerCardData& cards = PlayerCardData::Instance();
    cards.RemoveCard(p.piece_data->card_idn);
    cards.UpdateCardPiece(*p.piece_data);
  } else {
    handler_shape::MissingRecord("G2C_CardExtractionAck", "piece_data");
  }
  AfterExtraction(p);
}

void G2C_CardExtractionPackageAckHandler(G2C_CardExtractionPackageAck& p) {
  PlayerCardData& cards = PlayerCardData::Instance();
  // Each record removes one card and updates its pieces, as in the single extraction. Here an
  // absent list is passed over without a report.
  if (p.update_piece_list) {
    for (const P_CardExtractionPieceData& record : *p.update_piece_list) {
      cards.RemoveCard(record.update_piece.card_idn);
      cards.UpdateCardPiece(record.update_piece);
    }
  }
  // Once for the whole package, after its cards are gone: the message names a single key card,
  // however many cards were extracted.
  PlayerData::Instance().AccountKeyCardIDN = p.new_key_card_idn;
  AfterExtraction(p);
}

void G2C_CardExtractionDropExpGetAckHandler(G2C_CardExtractionDropExpGetAck& p) {
  PlayerCardData::Instance().UpdateCardExtractionDropExpInfo(
      p.is_reset, p.end_time, p.drop_exp_info_list, p.drop_unequip_cost_info_list,
      p.drop_cardenchantplus_list);
}

void G2C_CardPieceSellAckHandler(G2C_CardPieceSellAck& p) {
  // Selling from one stack updates that stack's record; the package sale below instead removes the
  // listed stacks altogether.
  PlayerCardData::Instance().UpdateCardPieceShort(p.cardpiece_data);
  PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, p.update_gold);
}

void G2C_CardPieceSellPackageAckHandler(G2C_CardPieceSellPackageAck& p) {
  // Takes only card idns and no counts, so every stack named here goes as a whole.
  PlayerCardData::Instance().RemoveCardPieceAll(p.removed_cardpiece_idn_list);
  PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, p.update_gold);
}

void G2C_CardPieceExtractionAckHandler(G2C_CardPieceExtractionAck& p) {
  PlayerData::Instance().UpdateDailyCountCheckData(p.daily_count_check_data);
  // Skips the call when there is no reward, where other handlers hand ApplyReward a null pointer.
  if (p.reward_apply_data) PlayerData::Instance().ApplyReward(*p.reward_apply_data);
  // The piece records are applied after the reward, so for a card found in both, the record in
  // this list is the last one written.
  if (p.update_piece_list) {
    for (const CS_CardPieceShortData& piece : *p.update_piece_list)
      PlayerCardData::Instance().UpdateCardPieceShort(piece);
  }
}

void G2C_CardPieceExtractionGuaranteeAckHandler(G2C_CardPieceExtractionGuaranteeAck& p) {
  PlayerCardData& cards = PlayerCardData::Instance();
  cards.UpdateCardExtractionList(p.refresh_time, p.refresh_count,
                                 p.cardpiece_extraction_guarantee_list);
  // The mileage is copied only when the flag says the message carries it. Copying it regardless
  // would replace the held mileage with whatever the field happens to contain.
  if (Has(p.flags, eCardPieceExtractionGuaranteeFlag::MileageReset))
    cards.CardPieceExtractionMilageData = p.mileage_data;
}

void G2C_CardPieceExtractionRefreshAckHandler(G2C_CardPieceExtractionRefreshAck& p) {
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
  PlayerData::Instance().UpdateDailyCountCheckData(p.daily_count_data);
  // Writes to the same extraction list as the guarantee answer, with a new time, count and cards,
  // but leaves the mileage alone.
  PlayerCardData::Instance().UpdateCardExtractionList(p.update_refresh_time, p.update_refresh_count,
                                                      p.cpextraction_card_list);
}

void G2C_KeyCardChangeAckHandler(G2C_KeyCardChangeAck& p) {
  PlayerData::Instance().AccountKeyCardIDN = p.changed_key_card_idn;
}

void G2C_CardDiscussionAckHandler(G2C_CardDiscussionAck& p) {
  PlayerCardDiscussion::Instance().SetCardDiscussionConfig(p.carddiscussion_config);
}

void G2C_CardExpGameItemUseAckHandler(G2C_CardExpGameItemUseAck& p) {
  // Runs before the check below, so the item counts are right even when the experience record is
  // missing.
  PlayerGameItemData::Instance().UpdateItemList(p.update_list);
  // Reports the missing record and leaves; the reporting function's void result is simply
  // returned.
  if (!p.exp_data) return handler_shape::MissingRecord("G2C_CardExpGameItemUseAck", "exp_data");
  // The last argument limits the update to card experience: the account's own level and experience
  // stay as they are. No level snapshot is needed for that reason.
  PlayerData::Instance().UpdateExpData(*p.exp_data, true, true);
}

void G2C_BattleSupportMercenaryCardGetAckHandler(G2C_BattleSupportMercenaryCardGetAck& p) {
  // Only the raid keeps a list of paid mercenaries here; an answer for another battle mode changes
  // nothing and goes on to its listeners.
  if (p.battle_mode == eBattleMode::Raid)
    PlayerRaidData::Instance().UpdateRaidMercenary(p.paid_mercenary_card_list);
}

void G2C_CollectionCompleteNotifyHandler(G2C_CollectionCompleteNotify& p) {
  PlayerData::Instance().ApplyReward(Ptr(p.apply_data));
  // Gets the same reward as the line above, as null when there is none.
  PlayerCollectionData::Instance().UpdateCollectionComplete(p.collection_complete_list,
                                                            Ptr(p.apply_data));
  // This call takes a reward by value and not by pointer, so an absent one becomes an empty
  // record. It comes last, when points and collections are already up to date.
  NetworkShellPort::Get().AddCollectionComplete(p.collection_complete_list,
                                                p.apply_data.value_or(CS_RewardApplyData{}));
}

}  // namespace

void Network::RegisterCardHandlers(GameServer& game) {
  using O = HandlerOutcome;
  // Marks the rows whose message is not passed on to listeners; the others leave the setting at
  // its default.
  constexpr HandlerForward kNever = HandlerForward::Never;
  AddRowHandler<G2C_CardListGetAck>(game, {.update = G2C_CardListGetAckHandler});
  AddRowHandler<G2C_CardDeckSetAck>(game, {.update = G2C_CardDeckSetAckHandler});
  AddRowHandler<G2C_CardDeckResetAck>(game, {.update = G2C_CardDeckResetAckHandler});
  AddRowHandler<G2C_CardDeckNameChangeAck>(game, {});
  AddRowHandler<G2C_CardLevelUpPointAck>(game, {.update = G2C_CardLevelUpPointAckHandler});
  // Neither updates data nor forwards, so this answer has no effect beyond being a registered
  // message.
  AddRowHandler<G2C_CardLevelUpGoldInfoGetAck>(game, {.forward = kNever});
  AddRowHandler<G2C_CardEnchantAck>(game, {.update = G2C_CardEnchantAckHandler});
  AddRowHandler<G2C_CardEnchantAdvanceAck>(game, {.update = G2C_CardEnchantAdvanceAckHandler});
  AddRowHandler<G2C_CardEnchantPlusAck>(game, {.update = G2C_CardEnchantPlusAckHandler});
  AddRowHandler<G2C_CardEnchantPlusInfoAck>(game, {.update = G2C_CardEnchantPlusInfoAckHandler});
  AddRowHandler<G2C_CardEnchantInfoGetAck>(game, {.update = G2C_CardEnchantInfoGetAckHandler});
  AddRowHandler<G2C_CardMakeAck>(game, {.update = G2C_CardMakeAckHandler});
  // The outcome names how this message reports success, and it differs between rows: some judge by
  // an error code, the piece extraction by IsSuccess. A new row has to pick the one its message
  // really carries.
  AddRowHandler<G2C_CardExtractionAck>(
      game, {.update = G2C_CardExtractionAckHandler, .outcome = O::ErrorCode});
  AddRowHandler<G2C_CardExtractionPackageAck>(
      game, {.update = G2C_CardExtractionPackageAckHandler, .outcome = O::ErrorCode});
  AddRowHandler<G2C_CardExtractionDropExpGetAck>(
      game, {.update = G2C_CardExtractionDropExpGetAckHandler});
  AddRowHandler<G2C_CardPieceSellAck>(game, {.update = G2C_CardPieceSellAckHandler});
  AddRowHandler<G2C_CardPieceSellPackageAck>(game, {.update = G2C_CardPieceSellPackageAckHandler});
  AddRowHandler<G2C_CardPieceExtractionAck>(
      game, {.update = G2C_CardPieceExtractionAckHandler, .outcome = O::IsSuccess});
  AddRowHandler<G2C_CardPieceExtractionGuaranteeAck>(
      game, {.update = G2C_CardPieceExtractionGuaranteeAckHandler});
  AddRowHandler<G2C_CardPieceExtractionRefreshAck>(
      game, {.update = G2C_CardPieceExtractionRefreshAckHandler, .outcome = O::ErrorCode});
  AddRowHandler<G2C_KeyCardChangeAck>(game, {.update = G2C_KeyCardChangeAckHandler});
  AddRowHandler<G2C_CardDiscussionAck>(game, {.update = G2C_CardDiscussionAckHandler});
  AddRowHandler<G2C_CardExpGameItemUseAck>(game, {.update = G2C_CardExpGameItemUseAckHandler});
  AddRowHandler<G2C_BattleSupportMercenaryCardGetAck>(
      game, {.update = G2C_BattleSupportMercenaryCardGetAckHandler});
  // Not forwarded, because the handler already hands the completed collections to the shell
  // itself.
  AddRowHandler<G2C_CollectionCompleteNotify>(
      game, {.update = G2C_CollectionCompleteNotifyHandler, .forward = kNever});
}
