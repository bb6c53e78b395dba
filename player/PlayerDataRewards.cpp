// PlayerData: the reward delta of the answers, experience, the level snapshot and the reward
// presentation.
#include <algorithm>
#include <memory>
#include <utility>

#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerMileageData.h"
#include "player/PlayerUiPort.h"
#include "player/PlayerUseItemData.h"

// Writes an answer's changes into the models that hold them. Each list is optional, and an absent
// one leaves its part of the account as it was. Point amounts are new totals, so applying them
// twice gives the same result. Null is accepted for answers that carry no reward.
void PlayerData::ApplyReward(const CS_RewardApplyData* delta) {
  if (delta == nullptr) return;
  if (delta->update_point_list) {
    for (const CS_Point& point : *delta->update_point_list) UpdatePoint(point);
  }
  if (delta->update_ticket_list) {
    for (const CS_Ticket& ticket : *delta->update_ticket_list) {
      // Sweep tickets are the one ticket type kept here; others are passed over.
      if (ticket.ticket_type == eTICKET_TYPE::DungeonSweep) set_DungeonSweepTicket(ticket.count);
    }
  }
  PlayerCardData& cards = PlayerCardData::Instance();
  if (delta->new_card_list) {
    for (const CS_CardData& card : *delta->new_card_list) cards.UpdateCard(card);
  }
  if (delta->remove_card_list) {
    // Removals follow the new cards, so a card named in both lists goes through RemoveCard last.
    for (const int32_t idn : *delta->remove_card_list) cards.RemoveCard(idn);
  }
  if (delta->new_cardpiece_list) {
    for (const CS_CardPieceData& piece : *delta->new_cardpiece_list) cards.UpdateCardPiece(piece);
  }
  if (delta->update_cardpiece_list) {
    for (const CS_CardPieceShortData& piece : *delta->update_cardpiece_list)
      cards.UpdateCardPieceShort(piece);
  }
  // No check for presence here, unlike the lists around it: the model is given the list as it is,
  // and likewise for the game items below.
  PlayerEquipData::Instance().UpdateEquipmentXList(delta->update_equipment_list);
  if (delta->update_useitem_list) {
    for (const CS_UseItemData& item : *delta->update_useitem_list) {
      PlayerUseItemData::Instance().UpdateUseItem(item.useitem_idn, item.useitem_count);
    }
  }
  PlayerGameItemData::Instance().UpdateItemList(delta->update_gameitem_list);
  if (delta->update_mileage_list) {
    for (const CS_MileagePointData& mileage : *delta->update_mileage_list) {
      PlayerMileageData::Instance().UpdateMileagePointData(mileage.idn, mileage.value);
    }
  }
}

// Takes over experience for the account and its cards. With card_only the account's level,
// experience and SP stay untouched, while the card lists are still applied.
void PlayerData::UpdateExpData(const CS_ExpData& exp, bool update_sp, bool card_only) {
  if (!card_only) {
    accountExp_ = exp.account_exp;
    // Level data is optional. Without it the experience total moves and the level with its bounds
    // stays.
    if (exp.account_level_data) {
      const CS_AccountLevelData& level = *exp.account_level_data;
      accountLevel_ = level.account_level;
      levelBeginExp_ = level.account_level_begin_exp;
      levelNextExp_ = level.account_level_next_exp;
      // Despite the field's name this is written as the new SP total, not added. With update_sp
      // off the amount stays but the maximum below is still taken over. Each call raises its own
      // event, so subscribers first see the new amount with the old maximum.
      if (update_sp) UpdatePoint(ePOINT_TYPE::SP, level.update_sp_by_levelup);
      UpdatePointMax(ePOINT_TYPE::SP, level.update_maxsp_by_levelup);
    }
  }
  PlayerCardData& cards = PlayerCardData::Instance();
  if (exp.card_exp_list) {
    for (const CS_CardExpData& card : *exp.card_exp_list) cards.UpdateCardExp(card);
  }
  if (exp.card_exp_level_list) {
    for (const CS_CardExpData_Level& card : *exp.card_exp_level_list)
      cards.UpdateCardExpLevel(card);
  }
  // Full card records come last, after the experience updates for the same cards.
  if (exp.update_card_list) {
    for (const CS_CardData& card : *exp.update_card_list) cards.UpdateCard(card);
  }
}

// Keeps the account's level, experience and SP as they are now, replacing any earlier snapshot. It
// must run before UpdateExpData takes over an answer, or it would hold the new values and a
// comparison would show no change.
void PlayerData::UpdatePrevAccountLevelData() {
  // From a value: the record's default constructor is not usable while PlayerData is incomplete,
  // where the optional member is declared.
  PrevAccountLevelData& prev = prevAccountLevel_.emplace(PrevAccountLevelData{});
  prev.m_AccountLevel = accountLevel_;
  prev.m_AccountExp = accountExp_;
  prev.m_AccountNowSP = GetPoint(ePOINT_TYPE::SP);
  prev.m_AccountMaxSP = GetMaxPoint(ePOINT_TYPE::SP);
  prev.m_AccountExpAmount = GetAccountNextLevelExpAmount();
}

// The share of the current level already earned, from 0 to 1. With the level starting at 1000, the
// next at 1500 and 1200 earned, it is 200 / 500 = 0.4.
float PlayerData::GetAccountNextLevelExpAmount() const {
  const int64_t range = static_cast<int64_t>(levelNextExp_) - levelBeginExp_;
  // No range to fill, as when both bounds are equal, reads as a full bar and avoids a division by
  // zero.
  if (range <= 0) return 1.0f;
  const double amount = static_cast<double>(static_cast<int64_t>(accountExp_) - levelBeginExp_) /
                        static_cast<double>(range);
  return static_cast<float>(std::clamp(amount, 0.0, 1.0));
}

// A configured maximum of 0 or less means no limit, so the account then never counts as being at
// its maximum.
bool PlayerData::IsMaxAccountLevel() const {
  return gameConfig_.account_level_max > 0 && accountLevel_ >= gameConfig_.account_level_max;
}

// A card may not outgrow the account: with a card limit of 60 and account level 25 the result is
// 25.
int32_t PlayerData::MaxEnableCardlevel() const {
  return std::min<int32_t>(PlayerCardData::Instance().mCardConfig().card_level_max, accountLevel_);
}

// Shows the rewards without granting them: apply_data is used to tell made cards from pieces, and
// ApplyReward is not called on this path.
engine::Task PlayerData::RealRewardProcess(std::vector<CS_RewardData> rewards,
                                           std::optional<CS_RewardApplyData> apply_data,
                                           bool unlock_input, eREWARD_EFFECT_ID effect_id,
                                           bool show_reward_popup,
                                           std::vector<C_RewardDataEquipmentExpand> pieces) {
  return PresentRewards(std::move(rewards), std::move(apply_data), unlock_input, effect_id,
                        show_reward_popup, std::move(pieces), nullptr);
}

// The achievement is passed on by address, so the caller's object has to live until the returned
// task has finished.
engine::Task PlayerData::RealRewardProcess(std::vector<CS_RewardData> rewards,
                                           std::optional<CS_RewardApplyData> apply_data,
                                           bool unlock_input, eREWARD_EFFECT_ID effect_id,
                                           const AchievementInfo& achievement,
                                           bool show_reward_popup) {
  return PresentRewards(std::move(rewards), std::move(apply_data), unlock_input, effect_id,
                        show_reward_popup, {}, &achievement);
}

// Shows made cards one popup at a time, in list order, then the remaining rewards together in one
// popup, and at the end unlocks input if asked. The lists are taken by value because the coroutine
// still needs them after it has been suspended.
engine::Task PlayerData::PresentRewards(std::vector<CS_RewardData> rewards,
                                        std::optional<CS_RewardApplyData> apply_data,
                                        bool unlock_input, eREWARD_EFFECT_ID effect_id,
                                        bool show_reward_popup,
                                        std::vector<C_RewardDataEquipmentExpand> pieces,
                                        const AchievementInfo* achievement) {
  // A card that arrived as pieces is shown with the other rewards, not as a made card.
  std::vector<CS_RewardData> others;
  for (const CS_RewardData& reward : rewards) {
    // Without apply_data nothing is known to have become pieces, so a card reward then counts as a
    // made card.
    const bool madeCard = reward.reward_type == eREWARD_TYPE::CardIDN &&
                          !(apply_data && apply_data->IsCardToPiece(reward.reward_value));
    if (!madeCard) {
      others.push_back(reward);
      continue;
    }
    // Shared with the popup's callback, so the flag stays valid for whichever of the two lives
    // longer.
    auto closed = std::make_shared<bool>(false);
    if (achievement != nullptr) {
      PlayerUiPort::Get().OpenAchievementCardMakePopup(reward, effect_id, *achievement,
                                                       [closed] { *closed = true; });
    } else {
      PlayerUiPort::Get().OpenCardMakePopup(reward, effect_id, [closed] { *closed = true; });
    }
    // Frame by frame, so that a caller stepping by hand waits for the close too.
    while (!*closed) co_await engine::NextFrame{};
  }
  // Turning the popup off hides this summary alone; card popups above are shown regardless.
  // Equipment pieces are enough to open it, even with no other reward left.
  if (show_reward_popup && (!others.empty() || !pieces.empty())) {
    auto closed = std::make_shared<bool>(false);
    // Pieces are tested before the achievement, but the two public forms never pass both, so the
    // order hides neither.
    if (!pieces.empty()) {
      PlayerUiPort::Get().OpenRewardPopup(others, pieces, effect_id, [closed] { *closed = true; });
    } else if (achievement != nullptr) {
      PlayerUiPort::Get().OpenAchievementRewardPopup(others, effect_id, *achievement,
                                                     [closed] { *closed = true; });
    } else {
      PlayerUiPort::Get().OpenRewardPopup(others, effect_id, [closed] { *closed = true; });
    }
    while (!*closed) co_await engine::NextFrame{};
  }
  // Comes after the last popup has closed, so that input is not given back while a reward is still
  // on screen.
  if (unlock_input) PlayerUiPort::Get().UnlockInput();
}
