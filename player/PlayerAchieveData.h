#pragma once
// PlayerAchieveData: the account's achievement progress as the achievement answers send it:
// one entry per achievement with its step, progress and whether it finished or closed, and the
// server's close times.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/AchievementInfo.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_AchievementCloseConfig.h"
#include "net/messages/CS_AchievementContainer.h"
#include "net/messages/CS_RewardData.h"
#include "player/PlayerDataSingleton.h"

class PlayerAchieveData : public PlayerDataSingleton<PlayerAchieveData> {
 public:
  // One achievement's progress.
  struct AchievementProgress {
    int32_t achievement_idn = 0;
    uint8_t achieve_step = 0;
    int32_t progress_value = 0;
    bool is_completed = false;
    bool m_IsFinished = false;  // every step taken
    bool m_IsClosed = false;    // closed by the server, maybe with a close reward
    std::optional<CS_RewardData> close_reward;
  };

  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void ClearFromLogout() override { ResetState(); }

  KVL::DateTime LastUpdatedTIme = KVL::DateTime::MinValue();
  bool GotAchievementInfo = false;
  bool HasCompleteAchievement = false;

  // Merges the updated, finished and closed entries (making entries that are new) and clears
  // HasCompleteAchievement; no container only clears the flag.
  void UpdateAchievement(const std::optional<CS_AchievementContainer>& container);
  const AchievementProgress* GetAchievementData(int32_t achievement_idn) const;
  void RemoveAchievementData(int32_t achievement_idn);
  // A null list is ignored.
  void UpdateCloseList(const std::optional<std::vector<CS_AchievementCloseConfig>>& list);
  // The server's close time of an achievement; none without one.
  std::optional<KVL::DateTime> GetCloseTime(int32_t achievement_idn) const;
  const std::vector<AchievementProgress>& Progress() const { return progress_; }

  // The achievement data version of the account (the game configuration's).
  int Version() const;
  // The step counts at this version, and neither asks past the account level maximum (account
  // level groups) nor for a dungeon the dungeon table does not hold yet (dungeon clears).
  bool AchievementValid(int32_t achievement_idn, int32_t step) const;
  // The achievements of the category as the list shows them: the records whose step is valid
  // (a closed one only with a close reward), and a first-step record for each achievement without
  // one that the server has not closed; unfinished first, then completed, then closed, then by idn.
  std::vector<AchievementProgress> GetAchievementList(eACHIEVEMENT_CATEGORY_TYPE category) const;
  // A record of those categories that is completed and not finished, or closed.
  bool IsExistCompleteAchievements(const std::vector<eACHIEVEMENT_CATEGORY_TYPE>& categories) const;
  // HasCompleteAchievement, or such a record in any category.
  bool IsExistCompleteAchievement() const;
  // The localised description with "[#v]" the step's goal (thousands separated).
  std::string GetDescription(int32_t achievement_idn, int32_t step) const;

 private:
  AchievementProgress& EntryOf(int32_t achievement_idn);

  std::vector<AchievementProgress> progress_;
  std::vector<CS_AchievementCloseConfig> closeList_;
};

// Made in PlayerAchieveData.cpp.
extern template class PlayerDataSingleton<PlayerAchieveData>;
