#pragma once
// PlayerProfileData: the profiles: whether they are on, the account's season badge and the badge
// list of the last profile answer (own or another player's) or of the last badge save.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/BadgeInfo.h"
#include "net/messages/CS_ProfileBadgeData.h"
#include "player/PlayerDataSingleton.h"

struct G2C_ProfileInfoGetAck;

class PlayerProfileData : public PlayerDataSingleton<PlayerProfileData> {
 public:
  static constexpr int32_t kDefaultMaxBadgePage = 3;

  void SetupFromLogin2(const G2C_AccountLogin2Ack& ack) override;
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  void ClearFromLogout() override { ResetState(); }

  // The login notification's bit 0x8000.
  bool ProfileAvailable() const { return profileAvailable_; }
  int32_t AccountSeasonBadgeIdn() const { return seasonBadgeIdn_; }
  void UpdateSeasonBadgeIdn(int32_t badge_idn) { seasonBadgeIdn_ = badge_idn; }
  int32_t MaxBadgePage() const { return maxBadgePage_; }
  const std::vector<CS_ProfileBadgeData>& ProfileBadgeDataList() const { return badges_; }
  // An empty list for none.
  void UpdateBadgeDataList(const std::optional<std::vector<CS_ProfileBadgeData>>& list);
  // A profile answer: the badges always; the maximum page of the own account's.
  void UpdateProfileInfo(const G2C_ProfileInfoGetAck& ack, int64_t own_account_idx);
  // The profile popup of the account, of an account idx or of a nickname: only while profiles are
  // available; input stays locked until the answer opens the popup. False when nothing was asked.
  bool OpenPopupProfile();
  bool OpenPopupProfile(int64_t account_idx);
  bool OpenPopupProfile(const std::string& nickname);
  std::vector<CS_ProfileBadgeData> GetBadgeListCopy() const { return badges_; }
  const CS_ProfileBadgeData* GetPlayerBadgeData(int32_t badge_idn) const;
  // The badge's table row, or null.
  static const BadgeInfo* GetBadgeInfo(int32_t badge_idn);
  // The localised name or description with "[#v]" the season when it is 1 or more, else removed;
  // empty without a row.
  static std::string GetTitle(int32_t badge_idn, int32_t season = 0);
  static std::string GetDescription(int32_t badge_idn, int32_t season = 0);
  // The row's IconID; empty without a row.
  static std::string GetIconID(int32_t badge_idn);

 private:
  bool RequestProfile(int64_t account_idx, const std::string& nickname);

  bool profileAvailable_ = false;
  int32_t seasonBadgeIdn_ = 0;
  int32_t maxBadgePage_ = kDefaultMaxBadgePage;
  std::vector<CS_ProfileBadgeData> badges_;
};

// Made in PlayerProfileData.cpp.
extern template class PlayerDataSingleton<PlayerProfileData>;
