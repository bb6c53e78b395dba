/*
 * Keeps the advertisement configurations, view records and preload entries that arrive with the
 * login post, and answers lookups over them by linear search. A login post replaces all three
 * lists, so a list missing from it becomes empty instead of keeping older entries. Afterwards
 * single view records change through UpdateUserData, while DoAction leaves these lists alone and
 * passes the server's actions on to the dungeon, friend and guild models.
 */
#include "player/PlayerAdRewardData.h"

#include <algorithm>

#include "net/messages/AccountMessages.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerPlatformPort.h"

void PlayerAdRewardData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  configs_ = notify.adreward_config_list.value_or(std::vector<CS_AdRewardConfigData>{});
  users_ = notify.adreward_user_list.value_or(std::vector<CS_AdRewardUserData>{});
  preload_ = notify.adreward_preload_list.value_or(std::vector<CS_AdRewardPreloadData>{});
}

// The pointer leads into configs_, so it must not be kept across the next login post.
const CS_AdRewardConfigData* PlayerAdRewardData::FindConfig(int32_t ad_idn, eAdType type) const {
  for (const CS_AdRewardConfigData& config : configs_) {
    if (config.ad_idn == ad_idn &&
        std::find(config.ad_types.begin(), config.ad_types.end(), type) != config.ad_types.end()) {
      return &config;
    }
  }
  return nullptr;
}

// The pointer leads into users_; adding a record in UpdateUserData can move the vector's storage
// and leave it dangling.
const CS_AdRewardUserData* PlayerAdRewardData::FindUserData(int32_t ad_idn, eAdType type) const {
  for (const CS_AdRewardUserData& user : users_) {
    if (user.ad_idn == ad_idn && user.ad_type == type) return &user;
  }
  return nullptr;
}

void PlayerAdRewardData::UpdateUserData(const CS_AdRewardUserData& data) {
  for (CS_AdRewardUserData& user : users_) {
    if (user.ad_idn == data.ad_idn && user.ad_type == data.ad_type) {
      user = data;
      return;
    }
  }
  users_.push_back(data);
}

eAdType PlayerAdRewardData::IsAdEnabled(int32_t ad_idn) const {
  if (!IsAdRewardPlatformEnabled) return eAdType::None;
  for (const CS_AdRewardConfigData& config : configs_) {
    if (config.ad_idn != ad_idn) continue;
    for (const eAdType type : config.ad_types) {
      if (type != eAdType::None && PlayerPlatformPort::Get().IsRewardedVideoReady(type))
        return type;
    }
    // The first configuration with this idn decides, even when none of its types has a video
    // ready.
    return eAdType::None;
  }
  return eAdType::None;
}

void PlayerAdRewardData::DoAction(
    const std::optional<std::vector<CS_AdRewardActionData>>& actions) const {
  if (!actions) return;
  for (const CS_AdRewardActionData& action : *actions) {
    switch (action.action_type) {
      case eAdRewardActionType::DungeonGMSupportReset:
        PlayerDungeonData::Instance().m_LastGMSupportTime = KVL::DateTime::MinValue();
        break;
      case eAdRewardActionType::FriendSupportTimeDecrease:
      case eAdRewardActionType::GuildFriendSupportTimeDecrease:
        // The model is chosen by supporter_type, not by which of the two action types came;
        // without supporter data nothing happens.
        if (action.supporter_data) {
          const int64_t idx = action.supporter_data->supporter_idx;
          const int32_t minutes = action.supporter_data->update_decrease_minutes_supported_time;
          if (action.supporter_data->supporter_type == eSUPPORTER_TYPE::Friend) {
            PlayerFriendData::Instance().UpdateSupporterDecreaseMinutes(idx, minutes);
          } else if (action.supporter_data->supporter_type == eSUPPORTER_TYPE::GuildFriend) {
            PlayerGuildData::Instance().UpdateSupporterDecreaseMinutes(idx, minutes);
          }
        }
        break;
      default:
        break;
    }
  }
}

// The header declares this instantiation extern, so the program links only if it is made here.
template class PlayerDataSingleton<PlayerAdRewardData>;
