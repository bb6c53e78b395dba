#pragma once
// HomeAccount: what the home screens read of the account that is more than one call of a model:
// which of the models the home page's server check can fill are filled, and the presentation of
// the rewards that the home page's answers carry. Plus the answers no model holds yet.
#include <vector>

struct CS_RewardApplyData;
struct CS_RewardData;

namespace home_account {

// Which of the models the server check can fill are filled; each false asks for its data.
struct CheckUpdateState {
  bool hasWebViewList = false;
  bool needUpdatePackageNameList = false;
  bool hasPackagePopupList = false;
  bool equipSkillStandbyCompleted = false;
  bool hasGemStoreEventList = false;
  bool addictionAlarmRegistered = false;
};
CheckUpdateState CurrentCheckUpdateState();

// The reward presentation (effect UI_GetItem, then the reward popup) of an answer's rewards; the
// answer's handler applied them already. Nothing without rewards.
void PresentRewards(const std::vector<CS_RewardData>* rewards, const CS_RewardApplyData* apply);

}  // namespace home_account
