/*
 * Tracks which card collections the account has completed and turns the collection table into
 * progress records and bonus texts. The first login answer supplies the configuration, the later
 * one replaces the completed list, and UpdateCollectionComplete appends to that list during play.
 * Progress is not stored: it is counted from the cards in PlayerCardData each time it is asked
 * for, while completion comes from the server's list. The text functions are static and depend on
 * their arguments, the design tables and the localized texts.
 */
#include "player/PlayerCollectionData.h"

#include <algorithm>
#include <string>

#include "base/GlobalData.h"
#include "battle/vocab/SkillFunctionBase.h"
#include "data/CollectionInfoManager.h"
#include "data/GameCalculator.h"
#include "data/SkillInfoManager.h"
#include "engine/ui/YarrowText.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDataSingletonImpl.h"
#include "ui/TooltipManager.h"

// An answer without a collection configuration stores a default one, so settings from an earlier
// login do not linger.
void PlayerCollectionData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  config_ = ack.game_config.collecion_config.value_or(CS_CollectionConfig{});
}

// Replaces the whole list, with an absent one counting as empty. What is already complete at login
// is not news, so the mark is cleared.
void PlayerCollectionData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  completed_ = notify.collection_complete_list.value_or(std::vector<int32_t>{});
  mNewUpdated = false;
}

void PlayerCollectionData::UpdateCollectionComplete(
    const std::optional<std::vector<int32_t>>& completed,
    const CS_RewardApplyData* /*apply_data*/) {
  // No list leaves the mark as it was. A list that is present sets it even when it is empty or
  // holds only known idns.
  if (!completed) return;
  for (const int32_t idn : *completed) {
    // Keeps completed_ free of duplicates when the server repeats an idn, including a repeat
    // within the same list.
    if (!IsCompleted(idn)) completed_.push_back(idn);
  }
  mNewUpdated = true;
}

bool PlayerCollectionData::IsCompleted(int32_t collection_idn) const {
  return std::find(completed_.begin(), completed_.end(), collection_idn) != completed_.end();
}

// Counts the card entries that the player's cards satisfy. Entries of another type never raise the
// progress but still count in the total, so they hold the ratio below 1.
CollectionInfoPairData PlayerCollectionData::GetCollectionInfoPairData(const CollectionInfo& info) {
  const PlayerCardData& cards = PlayerCardData::Instance();
  CollectionInfoPairData pair;
  pair.m_CollectionInfo = &info;
  for (const CollectionInfo::CollectData& entry : info.CollectDataList) {
    if (entry.CollectType == CollectionInfo::eCollectType::Card &&
        entry.CheckCard(cards.GetCard(entry.IDN)))
      ++pair.m_Progress;
  }
  const auto entries = static_cast<int32_t>(info.CollectDataList.size());
  // Three of four entries give 0.75. A collection without entries takes the first branch, which
  // gives 1 and avoids dividing by zero.
  pair.m_ValueRatio = pair.m_Progress >= entries
                          ? 1.0f
                          : static_cast<float>(pair.m_Progress) / static_cast<float>(entries);
  // Taken from the server's list, not from the count, so a record can show a ratio of 1 and still
  // not be complete.
  pair.m_IsComplete = Instance().IsCompleted(info.IDN);
  return pair;
}

std::vector<CollectionInfoPairData> PlayerCollectionData::GetCollectionInfoProgress() const {
  std::vector<CollectionInfoPairData> list;
  for (const CollectionInfo& info : CollectionInfoManager::Instance().Values()) {
    if (info.IsValid()) list.push_back(GetCollectionInfoPairData(info));
  }
  return list;
}

std::optional<CollectionInfoPairData> PlayerCollectionData::GetCollectionInfoPairData(
    int32_t collection_idn) const {
  const CollectionInfo* info = CollectionInfoManager::Instance().GetInfoByIntKey(collection_idn);
  if (info == nullptr || !info->IsValid()) return std::nullopt;
  return GetCollectionInfoPairData(*info);
}

bool PlayerCollectionData::IsUseCollectionCompleteBuff(eBattleMode mode) const {
  if (!config_.enable) return false;
  // The left-out modes are one bit each, named as the battle modes are; a mode without a bit of
  // its own is never left out.
  const std::optional<eBATTLE_MODE_TYPE> bit =
      KVL::EnumText::Parse<eBATTLE_MODE_TYPE>(KVL::EnumText::ToString(mode), false);
  if (!bit || *bit == eBATTLE_MODE_TYPE::None) return true;
  // The mode is left out when its bit is set: a mask of 6 excludes the modes with bits 2 and 4 and
  // lets bit 1 through.
  return (static_cast<int32_t>(config_.un_use_battle_mode) & static_cast<int32_t>(*bit)) == 0;
}

// A completed idn whose row is gone or invalid does not count, so the answer can be false while
// completed_ is not empty.
bool PlayerCollectionData::IsExistsCollectionComplete() const {
  const CollectionInfoManager& table = CollectionInfoManager::Instance();
  return std::any_of(completed_.begin(), completed_.end(), [&](int32_t idn) {
    const CollectionInfo* info = table.GetInfoByIntKey(idn);
    return info != nullptr && info->IsValid();
  });
}

bool PlayerCollectionData::IsNeedToGetForComplete(CollectionInfo::eCollectType type,
                                                  int32_t idn) const {
  if (!config_.enable) return false;
  // Ownership is checked for cards only. For any other type the answer depends on the table alone.
  if (type == CollectionInfo::eCollectType::Card && PlayerCardData::Instance().IsExistCard(idn))
    return false;
  return CollectionInfoManager::Instance().HasCollection(type, idn);
}

bool PlayerCollectionData::HasCollection(CollectionInfo::eCollectType type,
                                         const std::optional<std::vector<int32_t>>& idns) {
  if (!idns) return false;
  const CollectionInfoManager& table = CollectionInfoManager::Instance();
  return std::any_of(idns->begin(), idns->end(),
                     [&](int32_t idn) { return table.HasCollection(type, idn); });
}

// ---- texts

float PlayerCollectionData::GetValueAtRatio(float value, float ratio, bool plain_value) {
  // Written as a negation so that a NaN ratio also returns the whole value. Below 1, a value of
  // 7.5 at 0.75 is 5.625, which becomes 5.62, or 5 for a plain value.
  if (!(ratio < 1.0f)) return value;
  return static_cast<float>(
      GameCalculator::TruncateNumber(static_cast<double>(value) * ratio, plain_value ? 0 : 2));
}

std::string PlayerCollectionData::GetCollectionCompleted_Buff(
    CollectionInfo::eCollectionBuffType type, float value) {
  const eGameBuffType buff = CollectionInfo::Convert(type);
  // An empty text is the signal for no line; GetCollectionCompleteTooltip drops it when joining.
  if (buff == eGameBuffType::None || value == 0.0f) return {};
  // A collection buff is the game buff of the same number; it reads as that buff does.
  return GlobalData::GetLocalizeText(
      "Tooltip_GameBuff_" + std::string(KVL::EnumText::ToString(buff)), value);
}

std::string PlayerCollectionData::GetCollectionCompleted_Func(eFUNCTION_TYPE type, float value) {
  if (type == eFUNCTION_TYPE::None || value == 0.0f) return {};
  return TooltipManager::MakeSkillTagTooltip(GlobalData::GetFunctionDesc(type, value), type);
}

// Gathers the lines first and joins them afterwards, so filtering happens in one place. The ratio
// scales buffs and skill functions only; skills and rewards are written the same at every ratio.
std::string PlayerCollectionData::GetCollectionCompleteTooltip(const CollectionInfo& info,
                                                               float ratio, bool remove_symbols) {
  std::vector<std::string> lines;
  if (info.Complete_CollectionBuffList) {
    for (const CollectionInfo::Complete_CollectionBuff& buff : *info.Complete_CollectionBuffList) {
      lines.push_back(GetCollectionCompleted_Buff(buff.CollectionBuff,
                                                  GetValueAtRatio(buff.Value, ratio, false)));
    }
  }
  if (info.Complete_SkillFunctionList) {
    for (const CollectionInfo::Complete_SkillFunction& function :
         *info.Complete_SkillFunctionList) {
      // A function counted in plain values is cut to a whole number, the others to two decimals.
      const bool plain =
          SkillFunctionBase::GetValueType(function.Function) == eFUNCTION_VALUE_TYPE::Value;
      lines.push_back(GetCollectionCompleted_Func(function.Function,
                                                  GetValueAtRatio(function.Value, ratio, plain)));
    }
  }
  if (info.Complete_SkillList) {
    for (const CollectionInfo::Complete_Skill& skill : *info.Complete_SkillList) {
      const SkillInfo* row = SkillInfoManager::Instance().GetInfoByIntKey(skill.SkillIDN);
      if (row == nullptr) continue;
      lines.push_back(TooltipManager::MakeSkillTooltip(GlobalData::GetLocalizeText(row->NameKey),
                                                       skill.SkillIDN));
    }
  }
  if (info.Complete_RewardList) {
    for (const CollectionInfo::Complete_Reward& reward : *info.Complete_RewardList) {
      lines.push_back(GlobalData::GetRewardText(&reward.RewardData, false));
    }
  }
  std::string text;
  for (std::string& line : lines) {
    // Symbols are stripped before the empty check, so a line made only of symbols leaves no blank
    // row in the tooltip.
    if (remove_symbols) line = YarrowText::StripSymbols(line);
    if (line.empty()) continue;
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

// Scans the whole table for valid collections that list the thing and joins their titles. The
// tooltip appears only when a TooltipManager exists and at least one title was found.
void PlayerCollectionData::ShowTooltipCollectionNamesToColmplete(CollectionInfo::eCollectType type,
                                                                 int32_t idn) {
  std::string names;
  for (const CollectionInfo& info : CollectionInfoManager::Instance().Values()) {
    if (!info.IsValid() || !info.HasCollect(type, idn)) continue;
    if (!names.empty()) names += '\n';
    names += GlobalData::GetLocalizeText(info.TitleKey);
  }
  TooltipManager* tooltips = TooltipManager::Current();
  if (tooltips != nullptr && !names.empty()) tooltips->ShowHelpTooltip(names);
}

// The header declares this instantiation extern, so it has to be made exactly once, here. Without
// it the singleton's members would be undefined at link time.
template class PlayerDataSingleton<PlayerCollectionData>;
