#pragma once
// PlayerAdRewardData: the rewarded advertisements: the server's configurations, the player's view
// records, and whether the platform shows advertisements at all.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/messages/CS_AdRewardActionData.h"
#include "net/messages/CS_AdRewardConfigData.h"
#include "net/messages/CS_AdRewardPreloadData.h"
#include "net/messages/CS_AdRewardUserData.h"
#include "player/PlayerDataSingleton.h"

class PlayerAdRewardData : public PlayerDataSingleton<PlayerAdRewardData> {
 public:
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  void ClearFromLogout() override { ResetState(); }

  // Off while the state refresh says advertisements are disabled.
  bool IsAdRewardPlatformEnabled = true;
  const CS_AdRewardConfigData* FindConfig(int32_t ad_idn, eAdType type) const;
  const CS_AdRewardUserData* FindUserData(int32_t ad_idn, eAdType type) const;
  // Replaces the record of the same ad idn and type (adds it when new).
  void UpdateUserData(const CS_AdRewardUserData& data);
  // The first listed ad network of the advertisement whose video is ready; None while ads are off
  // or the advertisement is not configured.
  eAdType IsAdEnabled(int32_t ad_idn) const;
  // Type 1 resets the last GM-support time; types 2 and 3 lower a friend's or guild friend's
  // support minutes.
  void DoAction(const std::optional<std::vector<CS_AdRewardActionData>>& actions) const;
  const std::vector<CS_AdRewardPreloadData>& PreloadList() const { return preload_; }

  // success: the view ended without an error; rewarded: the server granted its reward.
  using delegateAdResult = std::function<void(bool success, bool rewarded)>;
  // Prepares a view with the server under a new random key, shows the video, and has the server
  // grant the reward once the video closed with one. An advertisement not configured for the type
  // shows the load error (-1) and answers (false, false). False when nothing was sent.
  bool DoAdRewardPrepare(int32_t ad_idn, eAdType type, delegateAdResult callback,
                         std::string value);

 private:
  std::vector<CS_AdRewardConfigData> configs_;
  std::vector<CS_AdRewardUserData> users_;
  std::vector<CS_AdRewardPreloadData> preload_;
};

// Made in PlayerAdRewardData.cpp.
extern template class PlayerDataSingleton<PlayerAdRewardData>;
