#include "player/PlayerAchieveData.h"

#include <algorithm>

#include "net/messages/AccountMessages.h"

void PlayerAchieveData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  HasCompleteAchievement = HasAnyFlag(ack.has_flags, eLOGIN_HAS_FLAG::CompleteAchievement);
}

PlayerAchieveData::AchievementProgress& PlayerAchieveData::EntryOf(int32_t achievement_idn) {
  for (AchievementProgress& entry : progress_) {
    if (entry.achievement_idn == achievement_idn) return entry;
  }
  AchievementProgress& entry = progress_.emplace_back();
  entry.achievement_idn = achievement_idn;
  return entry;
}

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
    for (const CS_AchievementFinishedData& data : *container->finished_list) EntryOf(data.achievement_idn).m_IsFinished = true;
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

const PlayerAchieveData::AchievementProgress* PlayerAchieveData::GetAchievementData(int32_t achievement_idn) const {
  for (const AchievementProgress& entry : progress_) {
    if (entry.achievement_idn == achievement_idn) return &entry;
  }
  return nullptr;
}

void PlayerAchieveData::RemoveAchievementData(int32_t achievement_idn) {
  std::erase_if(progress_, [&](const AchievementProgress& entry) { return entry.achievement_idn == achievement_idn; });
}

void PlayerAchieveData::UpdateCloseList(const std::optional<std::vector<CS_AchievementCloseConfig>>& list) {
  if (list) closeList_ = *list;
}

std::optional<KVL::DateTime> PlayerAchieveData::GetCloseTime(int32_t achievement_idn) const {
  for (const CS_AchievementCloseConfig& entry : closeList_) {
    if (entry.achievement_idn == achievement_idn) return entry.close_time;
  }
  return std::nullopt;
}
