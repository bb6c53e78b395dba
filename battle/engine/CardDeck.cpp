#include "battle/engine/CardDeck.h"

#include <algorithm>

#include "battle/engine/rules/BattleRules.h"
#include "net/messages/CS_CardActiveSkillSync.h"
#include "net/messages/CS_CardBuffSyncClient.h"
#include "net/messages/CS_Duel2RuntimeCardData.h"
#include "net/messages/EnumInfo.h"

Card& CardDeck::AddCard(std::unique_ptr<Card> card) {
  card->m_Index = CardCount();
  card->mDeck = this;
  mCardList.push_back(std::move(card));
  return *mCardList.back();
}

Card* CardDeck::FindCard(int index) {
  if (index < 0 || index >= CardCount()) return nullptr;
  return mCardList[static_cast<std::size_t>(index)].get();
}

void CardDeck::CalcTotalHP(std::int32_t& hp, std::int32_t& hp_max) const {
  std::int64_t total = 0;
  std::int64_t total_max = 0;
  for (const auto& card : mCardList) {
    total += card->HP();
    total_max += card->HPMax();
  }
  hp = BattleRules::Saturate(total);
  hp_max = BattleRules::Saturate(total_max);
}

int CardDeck::GetAliveCount() const {
  return static_cast<int>(std::count_if(mCardList.begin(), mCardList.end(),
                                        [](const auto& c) { return !c->IsDead(); }));
}

int CardDeck::GetDeadCount() const {
  return CardCount() - GetAliveCount();
}

Card* CardDeck::FindAliveCard() {
  for (auto& card : mCardList) {
    if (!card->IsDead()) return card.get();
  }
  return nullptr;
}

bool CardDeck::HasBattleCardType(const std::vector<eBATTLE_CARD_TYPE>& types) const {
  for (const auto& card : mCardList) {
    if (std::find(types.begin(), types.end(), card->m_BattleCardType) != types.end()) return true;
  }
  return false;
}

bool CardDeck::IsWiped() const {
  for (const auto& card : mCardList) {
    if (!card->IsDead() || card->IsWaitingResurrection()) return false;
  }
  return true;
}

void CardDeck::AddMarkUse(eCardActionDamageFlag flag, std::int32_t count) {
  for (CS_MarerkUsedHistroyData& entry : mMarkUsedHistoryDataList) {
    if (entry.damage_flag == flag) {
      entry.actived_count =
          BattleRules::Saturate(static_cast<std::int64_t>(entry.actived_count) + 1);
      entry.total_use_count =
          BattleRules::Saturate(static_cast<std::int64_t>(entry.total_use_count) + count);
      return;
    }
  }
  CS_MarerkUsedHistroyData& entry = mMarkUsedHistoryDataList.emplace_back();
  entry.damage_flag = flag;
  entry.actived_count = 1;
  entry.total_use_count = count;
}

std::optional<std::vector<CardDeck::CardMeters>> CardDeck::CollectMeter(eCardMeterTypeFlag flags,
                                                                        bool unmark_only,
                                                                        bool set_mark) {
  std::vector<CardMeters> result;
  for (auto& card : mCardList) {
    CardMeters entry{card.get(), {}};
    for (CardMeterBase& m : card->mMeterList) {
      if (!HasAnyFlag(flags, m.meter_type)) continue;
      if (unmark_only && m.reported) continue;
      entry.meters.push_back(&m);
      if (set_mark) m.reported = true;
    }
    if (!entry.meters.empty()) result.push_back(std::move(entry));
  }
  if (result.empty()) return std::nullopt;
  return result;
}

UseItemSkill* CardDeck::GetUseItemSkill(int index, bool ignore_count) {
  for (auto& item : mUseItemSkillList) {
    if (item->mIndex == index) return (ignore_count || item->mCount > 0) ? item.get() : nullptr;
  }
  return nullptr;
}

float CardDeck::UseItemGlobalRemainCooltime() const {
  return static_cast<float>(static_cast<double>(mUseItemGlobalCoolRemainMs) / 1000.0);
}

float CardDeck::UseItemGlobalCooltimePercent() const {
  if (mUseItemGlobalCoolFullMs <= 0) return 0;
  return static_cast<float>(static_cast<double>(mUseItemGlobalCoolRemainMs) /
                            static_cast<double>(mUseItemGlobalCoolFullMs));
}

void CardDeck::SetUseItemGlobalCooltime() {
  mUseItemGlobalCoolFullMs = BattleRules::Milliseconds(mUseItemGlobalCooltime);
  mUseItemGlobalCoolRemainMs = mUseItemGlobalCoolFullMs;
}

bool CardDeck::HasExistAutoFirstSkill() const {
  for (const auto& card : mCardList) {
    if (!card->mActiveSkillList.empty()) return true;
  }
  return false;
}

void CardDeck::SetupAutoFirstSkill(bool on) {
  for (auto& card : mCardList) card->mAutoFirstSkillPending = on && !card->mActiveSkillList.empty();
}

std::optional<std::vector<CS_CardBattleSyncClient>> CardDeck::CollectAllCardStatusSyncClient()
    const {
  if (mCardList.empty()) return std::nullopt;
  std::vector<CS_CardBattleSyncClient> list;
  for (const auto& card : mCardList) {
    CS_CardBattleSyncClient& s = list.emplace_back();
    s.battle_deck_idx = m_BattleIndex;
    s.card_idx = static_cast<std::uint8_t>(card->m_Index);
    s.card_idn = card->m_CardData.card_idn;
    s.hp = card->HP();
    s.hp_max = card->HPMax();
    s.shield = card->Shield();
    s.fire_defense_buffid = card->mFireDefenseBuffId;
    s.fire_defense_cooltime =
        static_cast<float>(static_cast<double>(card->mDefenseCoolFullMs) / 1000.0);
    s.fire_defense_remaincooltime =
        static_cast<float>(static_cast<double>(card->mDefenseCoolRemainMs) / 1000.0);
    s.elapse_active_time = static_cast<float>(static_cast<double>(card->mGaugeProgress) / 1e6);
    auto& skills = s.active_skill_list.emplace();
    for (const auto& skill : card->mActiveSkillList) {
      CS_CardActiveSkillSync& k = skills.emplace_back();
      k.skill_idx = static_cast<std::uint8_t>(skill->mIndex);
      k.floatValue = skill->RemainCoolTime();
    }
    auto& buffs = s.active_buffs_client.emplace();
    for (const Buff& b : card->mBuffList) {
      CS_CardBuffSyncClient& c = buffs.emplace_back();
      c.owner_battledeck_idx = b.mSourceSide;
      c.owner_battlecard_idx = b.mSourceIndex;
      c.ownerdeck_step = b.mSourceStep;
      c.buff_id = b.mID;
      c.duration = b.Duration;
      c.processValue = b.ProcessValue;
      c.skill_idn = b.mSkillIdn;
      c.action_idx = static_cast<std::uint8_t>(b.mActionIndex);
      c.remain_duration = b.RemainDuration();
      c.remain_process_time = static_cast<float>(static_cast<double>(b.mTickRemainMs) / 1000.0);
      c.process_time = static_cast<float>(static_cast<double>(b.mTickMs) / 1000.0);
    }
  }
  return list;
}

std::optional<std::vector<CS_Duel2SyncRuntimeCardData>> CardDeck::CollectDuel2SyncRuntimeData()
    const {
  if (mCardList.empty()) return std::nullopt;
  std::vector<CS_Duel2SyncRuntimeCardData> list;
  for (const auto& card : mCardList) {
    CS_Duel2SyncRuntimeCardData& d = list.emplace_back();
    d.card_idn = card->m_CardData.card_idn;
    d.runtime_card_data.runtime_card_hp = card->HP();
    d.runtime_card_data.runtime_card_max_hp = card->HPMax();
  }
  return list;
}

void CardDeck::DoDuel2SyncRuntimeData() {
  for (const CS_Duel2SyncRuntimeCardData& d : mDuel2RuntimeData) {
    for (auto& card : mCardList) {
      if (card->m_CardData.card_idn != d.card_idn) continue;
      // -1 in both: the card has not fought yet in this run and starts whole.
      if (d.runtime_card_data.runtime_card_hp == -1 &&
          d.runtime_card_data.runtime_card_max_hp == -1)
        continue;
      if (d.runtime_card_data.runtime_card_max_hp > 0)
        card->SetHPMax(d.runtime_card_data.runtime_card_max_hp);
      card->SetHP(d.runtime_card_data.runtime_card_hp, true);
    }
  }
}
