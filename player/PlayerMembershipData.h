#pragma once
// PlayerMembershipData: the account's memberships (the subscriptions of a group such as
// Membership), their daily records, the server's membership configuration with its buffs, and the
// package information of the membership page.
//
// Membership is off until a configuration arrives, and while the server says it is disabled; no
// membership is current then.
#include <optional>
#include <string>
#include <vector>

#include "net/messages/CS_MembershipBuffInfo.h"
#include "net/messages/CS_MembershipConfig.h"
#include "net/messages/CS_MembershipDailyData.h"
#include "net/messages/CS_MembershipPackageInfo.h"
#include "net/messages/CS_MembershipPlayerData.h"
#include "player/PlayerDataSingleton.h"

struct G2C_MembershipPackageInfoGetAck;

class PlayerMembershipData : public PlayerDataSingleton<PlayerMembershipData> {
 public:
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  void ClearFromLogout() override { ResetState(); }

  const std::optional<CS_MembershipConfig>& mMembershipConfig() const { return config_; }
  const std::optional<CS_MembershipPlayerData>& mPlayerData() const { return playerData_; }
  void set_mPlayerData(const std::optional<CS_MembershipPlayerData>& data) { playerData_ = data; }
  const std::optional<CS_MembershipPackageInfo>& PackageInfo() const { return packageInfo_; }

  // An empty list for none.
  void UpdateMembershipDailyDatas(const std::optional<std::vector<CS_MembershipDailyData>>& list);
  // Stores the configuration and switches membership on again.
  void UpdateMembershipConfig(const std::optional<CS_MembershipConfig>& config);
  // The disabled flag, and the package information when present or flagged for update.
  void UpdateMembershipPackageInfo(const G2C_MembershipPackageInfoGetAck& ack);

  bool IsEnabled() const { return config_.has_value() && !disabled_; }
  // Silver 1, Gold 2, other types 0.
  static int Type2Flag(eMembershipType type);
  // The group's active membership; none while disabled, unconfigured or without one.
  const CS_MembershipData* GetCurrentMembership(eMembershipGroup group) const;
  // None (0) without a current membership.
  eMembershipType GetCurrentMembershipType(eMembershipGroup group) const;
  std::string GetCurrentMembershipName(eMembershipGroup group, bool coloured) const;
  const CS_MembershipExpiredData* GetExpiredMembership(eMembershipGroup group) const;
  const CS_MembershipGroupInfo* FindGroup(eMembershipGroup group) const;
  const CS_MembershipDailyData* FindDailyData(eMembershipGroup group) const;

  // The configured buff of the type; none while membership is off.
  const CS_MembershipBuffInfo* GetMembershipBuff(eMembershipBuffType type) const;
  // True when a current membership grants the buff: membership_type is that membership's type and
  // type_flags gains the bit of every membership type that offers the buff.
  bool AvailableBuff(eMembershipBuffType type, eMembershipType& membership_type,
                     int& type_flags) const;
  // "COMMON_Membership_{type}" followed by "COMMON_Membership", in the GuildName colour when asked.
  static std::string GetMembershipName(eMembershipType type, bool coloured);
  // "Membership_Benefit_{type}" with the names of the memberships that grant the buff and its
  // highest value (x100 for a percentage); none without data.
  static std::optional<std::string> GetMembershipBuffNeedMessage(const CS_MembershipBuffInfo* buff);

  // ---- steps to the membership page
  // Asks for the package information (forced while none is held); under maintenance or without
  // information the toast "PAGE_Membership_MaintenanceAlarmText", else, once the store's products
  // are loaded, "PAGE_Membership".
  void LoadMembership();
  // The offer to join a membership of the type flags (Silver 1, Gold 2); its yes goes to the page.
  void OpenPopupMessageJoinMembership(int type_flags);

 private:
  std::optional<CS_MembershipConfig> config_;
  std::optional<CS_MembershipPlayerData> playerData_;
  std::vector<CS_MembershipDailyData> dailyDataList_;
  std::optional<CS_MembershipPackageInfo> packageInfo_;
  bool disabled_ = false;
};

// Made in PlayerMembershipData.cpp.
extern template class PlayerDataSingleton<PlayerMembershipData>;
