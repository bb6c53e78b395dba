/*
 * Keeps one progress record per achievement and answers what the achievement list shows, which
 * goals are valid and whether something waits to be collected. Server answers are merged into the
 * records by idn, and the queries join those records with the static achievement table. The game
 * configuration of PlayerData supplies the data version and the level limit, so it has to be
 * loaded before validity is asked. An achievement without a record is treated as standing at its
 * first step.
 */
#include "player/PlayerAchieveData.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/AchievementInfoManager.h"
#include "data/DungeonInfoManager.h"
#include "kvl/data/Format.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataSingletonImpl.h"

// Takes only the flag from the login answer; the records themselves come in through
// UpdateAchievement.
void PlayerAchieveData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  HasCompleteAchievement = HasAnyFlag(ack.has_flags, eLOGIN_HAS_FLAG::CompleteAchievement);
}

// Finds the record or appends a new one, which keeps every idn unique in progress_. The reference
// points into the vector, so a later call that appends can invalidate it; use it before asking for
// the next entry.
PlayerAchieveData::AchievementProgress& PlayerAchieveData::EntryOf(int32_t achievement_idn) {
  for (AchievementProgress& entry : progress_) {
    if (entry.achievement_idn == achievement_idn) return entry;
  }
  AchievementProgress& entry = progress_.emplace_back();
  entry.achievement_idn = achievement_idn;
  return entry;
}

// The lists are applied in the order updated, finished, closed, so an achievement in both the
// first and the last ends with the closed step and progress. No branch resets the finished or
// closed mark, so both last until the record is removed or the state is reset.
void PlayerAchieveData::UpdateAchievement(const std::optional<CS_AchievementContainer>& container) {
  HasCompleteAchievement = false;
  if (!container) return;
  if (container->updated_list) {
    for (const CS_AchievementData& data : *container->updated_list) {
      AchievementProgress& entry = EntryOf(data.achievement_idn);
      entry.achieve_step = data.achieve_step;
      entry.progress_value = data.progress_value;
      entry.is_completed = data.is_completed;
    }
  }
  if (container->finished_list) {
    for (const CS_AchievementFinishedData& data : *container->finished_list)
      EntryOf(data.achievement_idn).m_IsFinished = true;
  }
  if (container->closed_list) {
    for (const CS_AchievementCloseData& data : *container->closed_list) {
      AchievementProgress& entry = EntryOf(data.achievement_idn);
      entry.achieve_step = data.achieve_step;
      entry.progress_value = data.progress_value;
      entry.m_IsClosed = true;
      entry.close_reward = data.progress_reward;
    }
  }
}

// The pointer leads into progress_ and is good only until a record is added or removed.
const PlayerAchieveData::AchievementProgress* PlayerAchieveData::GetAchievementData(
    int32_t achievement_idn) const {
  for (const AchievementProgress& entry : progress_) {
    if (entry.achievement_idn == achievement_idn) return &entry;
  }
  return nullptr;
}

void PlayerAchieveData::RemoveAchievementData(int32_t achievement_idn) {
  std::erase_if(progress_, [&](const AchievementProgress& entry) {
    return entry.achievement_idn == achievement_idn;
  });
}

void PlayerAchieveData::UpdateCloseList(
    const std::optional<std::vector<CS_AchievementCloseConfig>>& list) {
  // Replaces the whole list, so an empty list removes every close time.
  if (list) closeList_ = *list;
}

std::optional<KVL::DateTime> PlayerAchieveData::GetCloseTime(int32_t achievement_idn) const {
  for (const CS_AchievementCloseConfig& entry : closeList_) {
    if (entry.achievement_idn == achievement_idn) return entry.close_time;
  }
  return std::nullopt;
}

int PlayerAchieveData::Version() const {
  return PlayerData::Instance().mGameConfig().achievement_version;
}

// An idn missing from the table, or a step missing at the current version, is invalid before any
// limit is looked at.
bool PlayerAchieveData::AchievementValid(int32_t achievement_idn, int32_t step) const {
  const AchievementInfo* info = AchievementInfoManager::Instance().GetInfoByIntKey(achievement_idn);
  if (info == nullptr) return false;
  const AchievementStepInfo* step_info = info->GetStepInfo(step, Version());
  if (step_info == nullptr) return false;
  switch (info->AchieveGroup) {
    case eACHIEVE_GROUP_TYPE::AccountLevelUp:
    case eACHIEVE_GROUP_TYPE::AccountLevelUp_2: {
      const int level_max = PlayerData::Instance().mGameConfig().account_level_max;
      // A maximum below 1 means no limit. With a maximum of 60, a goal of 60 is valid and one of
      // 65 is not.
      return level_max < 1 || step_info->AchieveValue <= level_max;
    }
    case eACHIEVE_GROUP_TYPE::DungeonClear:
      // The goal of this group is a dungeon's idn, so it is compared with the last idn in the
      // table.
      return step_info->AchieveValue <= DungeonInfoManager::Instance().GetLastDungeonIDN();
    default:
      return true;
  }
}

std::vector<PlayerAchieveData::AchievementProgress> PlayerAchieveData::GetAchievementList(
    eACHIEVEMENT_CATEGORY_TYPE category) const {
  std::vector<AchievementProgress> list;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  for (const AchievementInfo* info :
       AchievementInfoManager::Instance().GetInfoListByCategory(category)) {
    if (const AchievementProgress* entry = GetAchievementData(info->IDN)) {
      // A closed achievement stays in the list only for its reward; without one it is left out,
      // and the first-step record below is not made for it either.
      if (entry->m_IsClosed &&
          (!entry->close_reward || entry->close_reward->reward_type == eREWARD_TYPE::None))
        continue;
      if (AchievementValid(info->IDN, entry->achieve_step)) list.push_back(*entry);
      continue;
    }
    const std::optional<KVL::DateTime> closes = GetCloseTime(info->IDN);
    // A close time equal to now already counts as closed.
    if (closes && *closes <= now) continue;
    AchievementProgress first;
    first.achievement_idn = info->IDN;
    first.achieve_step = 1;
    if (AchievementValid(info->IDN, first.achieve_step)) list.push_back(first);
  }
  // The idn settles ties. Because idns are unique, the order is the same on every call, although
  // std::sort is not stable.
  std::sort(list.begin(), list.end(),
            [](const AchievementProgress& a, const AchievementProgress& b) {
              if (a.m_IsFinished != b.m_IsFinished) return !a.m_IsFinished;
              if (a.is_completed != b.is_completed) return a.is_completed;
              if (a.m_IsClosed != b.m_IsClosed) return a.m_IsClosed;
              return a.achievement_idn < b.achievement_idn;
            });
  return list;
}

bool PlayerAchieveData::IsExistCompleteAchievements(
    const std::vector<eACHIEVEMENT_CATEGORY_TYPE>& categories) const {
  const AchievementInfoManager& table = AchievementInfoManager::Instance();
  return std::any_of(progress_.begin(), progress_.end(), [&](const AchievementProgress& entry) {
    const AchievementInfo* info = table.GetInfoByIntKey(entry.achievement_idn);
    if (info == nullptr ||
        std::find(categories.begin(), categories.end(), info->Category) == categories.end())
      return false;
    // A finished record no longer counts as completed, but it still counts if it is closed.
    return (entry.is_completed && !entry.m_IsFinished) || entry.m_IsClosed;
  });
}

bool PlayerAchieveData::IsExistCompleteAchievement() const {
  // The login flag answers before any records have arrived. UpdateAchievement clears it, and from
  // then on the records decide.
  return HasCompleteAchievement ||
         IsExistCompleteAchievements({eACHIEVEMENT_CATEGORY_TYPE::General,
                                      eACHIEVEMENT_CATEGORY_TYPE::Battle,
                                      eACHIEVEMENT_CATEGORY_TYPE::Adventure});
}

std::string PlayerAchieveData::GetDescription(int32_t achievement_idn, int32_t step) const {
  const AchievementInfo* info = AchievementInfoManager::Instance().GetInfoByIntKey(achievement_idn);
  if (info == nullptr) return {};
  const AchievementStepInfo* step_info = info->GetStepInfo(step, Version());
  std::string text = GlobalData::GetLocalizeText(info->DescriptionKey);
  // A goal of 12000 reads "12,000". A step missing from the table reads 0, while an unknown
  // achievement has already returned an empty text.
  const std::string shown =
      KVL::Format("{0:N0}", step_info == nullptr ? 0 : step_info->AchieveValue);
  // The search goes on behind the inserted number, so each mark is replaced once and the loop
  // ends.
  for (size_t at = text.find("[#v]"); at != std::string::npos;
       at = text.find("[#v]", at + shown.size())) {
    text.replace(at, 4, shown);
  }
  return text;
}

// The header declares this instantiation extern, so it has to be made in exactly one source file,
// or the program fails to link.
template class PlayerDataSingleton<PlayerAchieveData>;
