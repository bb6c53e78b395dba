/*
 * Reads several account models into one set of flags, and starts the task that presents an
 * answer's rewards. The flags are a snapshot taken at the call and do not follow later changes, so
 * they should be read just before use.
 */
#include "screens/home/HomeAccount.h"

#include <optional>
#include <utility>

#include "app/GameMain.h"
#include "engine/tasks/TaskHandle.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerNoticeData.h"
#include "player/PlayerPackageData.h"

namespace home_account {

CheckUpdateState CurrentCheckUpdateState() {
  PlayerPackageData& packages = PlayerPackageData::Instance();
  return CheckUpdateState{
      .hasWebViewList = PlayerNoticeData::Instance().mWebViewDataList.has_value(),
      .needUpdatePackageNameList = packages.NeedUpdatePackageNameList,
      .hasPackagePopupList = packages.HasPackagePopupList(),
      .equipSkillStandbyCompleted = PlayerEquipData::Instance().EquipSkilChangeStandbyCompleted,
      .hasGemStoreEventList = packages.GemStoreEventList().has_value(),
      .addictionAlarmRegistered = PlayerData::Instance().AddictionAlarmGlobalNotifyID != 0,
  };
}

void PresentRewards(const std::vector<CS_RewardData>* rewards, const CS_RewardApplyData* apply) {
  // Only a null list stops here; an empty one still starts the task.
  if (rewards == nullptr) return;
  GameMain* main = GameMain::Instance();
  if (main == nullptr) return;
  std::optional<CS_RewardApplyData> delta;
  // The optional tells "no apply data" from data with default values. The caller's object is
  // copied, so the move below leaves it untouched.
  if (apply != nullptr) delta = *apply;
  main->StartTask(PlayerData::Instance().RealRewardProcess(*rewards, std::move(delta), false,
                                                           eREWARD_EFFECT_ID::UI_GetItem, true));
}

}  // namespace home_account
