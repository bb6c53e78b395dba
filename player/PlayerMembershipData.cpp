/*
 * Tells which membership the player holds in a group, which buffs it opens, and leads to the page
 * where one can be joined. Config and player data come with the login notification, the package
 * info with its own answer, which can also switch the feature off. The buff checks join the two:
 * the config names the types a buff belongs to, the player data the type that is active now.
 * Nothing is cached from these checks, so a membership that runs out stops counting at the next
 * call.
 */
#include "player/PlayerMembershipData.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerPlatformPort.h"
#include "player/PlayerUiPort.h"

void PlayerMembershipData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  config_ = notify.membership_config;
  // Lifts a switch-off from an earlier package answer; it holds again only when a new answer says
  // so.
  disabled_ = false;
  playerData_ = notify.membership_player_data;
  UpdateMembershipDailyDatas(notify.membership_daily_data_list);
}

void PlayerMembershipData::UpdateMembershipDailyDatas(
    const std::optional<std::vector<CS_MembershipDailyData>>& list) {
  // The list is replaced as a whole, and a missing one empties it.
  dailyDataList_ = list.value_or(std::vector<CS_MembershipDailyData>{});
}

void PlayerMembershipData::UpdateMembershipConfig(
    const std::optional<CS_MembershipConfig>& config) {
  config_ = config;
  disabled_ = false;
}

void PlayerMembershipData::UpdateMembershipPackageInfo(const G2C_MembershipPackageInfoGetAck& ack) {
  // Assigned from each answer, so an answer without the flag switches the feature on again.
  disabled_ = HasAnyFlag(ack.flags, eMembershipPackageFlag::Disabled);
  // A missing package info alone means no change and keeps the held one. Together with the Update
  // flag it is taken as the new state and clears it.
  if (ack.membership_packageinfo || HasAnyFlag(ack.flags, eMembershipPackageFlag::Update)) {
    packageInfo_ = ack.membership_packageinfo;
  }
}

// One bit per type, to be tested against a buff's type flags. Other types give 0, which matches no
// buff.
int PlayerMembershipData::Type2Flag(eMembershipType type) {
  switch (type) {
    case eMembershipType::Silver:
      return 1;
    case eMembershipType::Gold:
      return 2;
    default:
      return 0;
  }
}

const CS_MembershipData* PlayerMembershipData::GetCurrentMembership(eMembershipGroup group) const {
  if (!IsEnabled() || !playerData_ || !playerData_->data_list) return nullptr;
  // Read once, so that all entries are judged at the same moment.
  const KVL::DateTime now = TolvTime::REAL_TIME();
  for (const CS_MembershipData& data : *playerData_->data_list) {
    // The first active entry of the group wins, so the order of the list matters when several are
    // active.
    if (data.membership_group == group && data.IsActived(now)) return &data;
  }
  return nullptr;
}

eMembershipType PlayerMembershipData::GetCurrentMembershipType(eMembershipGroup group) const {
  const CS_MembershipData* current = GetCurrentMembership(group);
  return current == nullptr ? eMembershipType::None : current->membership_type;
}

std::string PlayerMembershipData::GetCurrentMembershipName(eMembershipGroup group,
                                                           bool coloured) const {
  return GetMembershipName(GetCurrentMembershipType(group), coloured);
}

const CS_MembershipExpiredData* PlayerMembershipData::GetExpiredMembership(
    eMembershipGroup group) const {
  // Does not ask IsEnabled, so an expired membership can still be read while the feature is off.
  if (!playerData_ || !playerData_->expired_data_list) return nullptr;
  for (const CS_MembershipExpiredData& data : *playerData_->expired_data_list) {
    if (data.membership_group == group) return &data;
  }
  return nullptr;
}

const CS_MembershipGroupInfo* PlayerMembershipData::FindGroup(eMembershipGroup group) const {
  if (!packageInfo_ || !packageInfo_->group_info_list) return nullptr;
  for (const CS_MembershipGroupInfo& info : *packageInfo_->group_info_list) {
    if (info.group_type == group) return &info;
  }
  return nullptr;
}

const CS_MembershipDailyData* PlayerMembershipData::FindDailyData(eMembershipGroup group) const {
  for (const CS_MembershipDailyData& data : dailyDataList_) {
    if (data.membership_group == group) return &data;
  }
  return nullptr;
}

const CS_MembershipBuffInfo* PlayerMembershipData::GetMembershipBuff(
    eMembershipBuffType type) const {
  // The config is read right after IsEnabled without a check of its own, so IsEnabled may be true
  // only while a config is held.
  if (!IsEnabled() || !config_->membership_buff_list) return nullptr;
  for (const CS_MembershipBuffInfo& buff : *config_->membership_buff_list) {
    if (buff.buff_type == type) return &buff;
  }
  return nullptr;
}

bool PlayerMembershipData::AvailableBuff(eMembershipBuffType type, eMembershipType& membership_type,
                                         int& type_flags) const {
  // Set first, so that the early returns leave None rather than the caller's old value.
  membership_type = eMembershipType::None;
  const CS_MembershipBuffInfo* buff = GetMembershipBuff(type);
  if (buff == nullptr) return false;
  // The flags are added to the caller's value, which therefore has to be initialised. They are set
  // on a refusal as well, so the caller can say which types would open the buff: for a buff of
  // Gold only, a Silver holder gets 2 & 1 = 0, so false, with bit 2 in type_flags.
  type_flags |= buff->GetTypeFlags();
  const CS_MembershipData* current = GetCurrentMembership(eMembershipGroup::Membership);
  if (current == nullptr || (buff->GetTypeFlags() & Type2Flag(current->membership_type)) == 0)
    return false;
  membership_type = current->membership_type;
  return true;
}

std::string PlayerMembershipData::GetMembershipName(eMembershipType type, bool coloured) {
  const std::string name = GlobalData::GetLocalizeText("COMMON_Membership_" +
                                                       std::string(KVL::EnumText::ToString(type))) +
                           GlobalData::GetLocalizeText("COMMON_Membership");
  return coloured ? UIColor::GetColorizePreSetString(name, UIColor::eCOLOR_PRE_SET::GuildName)
                  : name;
}

std::optional<std::string> PlayerMembershipData::GetMembershipBuffNeedMessage(
    const CS_MembershipBuffInfo* buff) {
  if (buff == nullptr || !buff->membership_data_list || buff->membership_data_list->empty())
    return std::nullopt;
  std::string names;
  // Starts at 0, so the text names the best value among the types and never one below 0.
  float highest = 0.0f;
  for (const CS_MembershipBuffData& data : *buff->membership_data_list) {
    if (!names.empty()) names += ", ";
    names += GetMembershipName(data.membership_type, true);
    highest = std::max(highest, data.buff_value);
  }
  // Percent values are held as fractions: 0.15 is shown as 15.
  const float shown = buff->is_value_percent ? highest * 100.0f : highest;
  return GlobalData::GetLocalizeText(
      "Membership_Benefit_" + std::string(KVL::EnumText::ToString(buff->buff_type)), names, shown);
}

// ---- steps to the membership page

void PlayerMembershipData::LoadMembership() {
  C2G_MembershipPackageInfoGet request;
  // Forces the answer only when no package info is held; otherwise the server may leave it out and
  // the held one is used.
  request.is_force = !packageInfo_.has_value();
  // Locked before the request goes out, so a second tap cannot start another. Each way out below
  // has to unlock once: the failed send, the maintenance toast and the finished product load.
  PlayerUiPort::Get().LockInput();
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_MembershipPackageInfoGet, G2C_MembershipPackageInfoGetAck>(
          request, [](const G2C_MembershipPackageInfoGetAck& ack) {
            PlayerUiPort& ui = PlayerUiPort::Get();
            // The answer may come without package info when nothing changed, so held info is
            // enough to open the page.
            const bool held =
                ack.membership_packageinfo || PlayerMembershipData::Instance().PackageInfo();
            if (HasAnyFlag(ack.flags, eMembershipPackageFlag::Disabled) || !held) {
              ui.UnlockInput();
              ui.ShowToast(GlobalData::GetLocalizeText("PAGE_Membership_MaintenanceAlarmText"));
              return;
            }
            // Input stays locked until the page loads: the store's prices show on it.
            ui.ShowActivityIndicator(true);
            // The result is ignored: the page opens even when the store's products could not be
            // loaded.
            PlayerPlatformPort::Get().DoStoreProductLoad([](bool) {
              PlayerUiPort& shown = PlayerUiPort::Get();
              shown.UnlockInput();
              shown.ShowActivityIndicator(false);
              shown.LoadPage("PAGE_Membership", {});
            });
          });
  // The other unlocks sit in the answer's callback, so a request that was not sent has to be
  // undone here.
  if (!sent) PlayerUiPort::Get().UnlockInput();
}

// type_flags names the types that would help, as gathered by AvailableBuff. Only button 1 goes on
// to the membership page; with another result nothing is requested.
void PlayerMembershipData::OpenPopupMessageJoinMembership(int type_flags) {
  PlayerUiPort::Get().OpenJoinMembershipMessage(type_flags, [](int button) {
    if (button == 1) PlayerMembershipData::Instance().LoadMembership();
  });
}

// The one place where the singleton's members are instantiated for this class;
// PlayerDataSingletonImpl.h is included for it.
template class PlayerDataSingleton<PlayerMembershipData>;
