/*
 * Keeps the profile state that login messages and profile answers bring, and asks the server for a
 * profile to show. The popup forms all go through RequestProfile, which locks input, sends, and
 * leaves the unlocking to the answer or to the failed send. The badge texts need no account state:
 * they come from the badge table and the localised strings.
 */
#include "player/PlayerProfileData.h"

#include "base/GlobalData.h"
#include "data/BadgeInfoManager.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUiPort.h"

void PlayerProfileData::SetupFromLogin2(const G2C_AccountLogin2Ack& ack) {
  seasonBadgeIdn_ = ack.account_season_badge_idn;
}

// Each notification sets the switch anew, so one without the flag turns profiles off again.
void PlayerProfileData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  profileAvailable_ = HasAnyFlag(notify.login_post_has_flag, eLOGINPOST_HAS_FLAG::ProfileAvailable);
}

void PlayerProfileData::UpdateBadgeDataList(
    const std::optional<std::vector<CS_ProfileBadgeData>>& list) {
  badges_ = list.value_or(std::vector<CS_ProfileBadgeData>{});
}

void PlayerProfileData::UpdateProfileInfo(const G2C_ProfileInfoGetAck& ack,
                                          int64_t own_account_idx) {
  UpdateBadgeDataList(ack.badge_data_list);
  // Another player's answer replaces the badges too, but must not change the page limit of the own
  // account.
  if (ack.account_idx == own_account_idx) maxBadgePage_ = ack.max_badge_page;
}

// The pointer goes into badges_, so it is valid only until the next badge update or logout.
const CS_ProfileBadgeData* PlayerProfileData::GetPlayerBadgeData(int32_t badge_idn) const {
  for (const CS_ProfileBadgeData& badge : badges_) {
    if (badge.badge_idn == badge_idn) return &badge;
  }
  return nullptr;
}

bool PlayerProfileData::OpenPopupProfile() {
  return RequestProfile(PlayerData::Instance().AccountPlayerIdx(), {});
}

bool PlayerProfileData::OpenPopupProfile(int64_t account_idx) {
  return RequestProfile(account_idx, {});
}

bool PlayerProfileData::OpenPopupProfile(const std::string& nickname) {
  // Index 0 goes with a nickname, while the index forms send an empty nickname.
  return RequestProfile(0, nickname);
}

bool PlayerProfileData::RequestProfile(int64_t account_idx, const std::string& nickname) {
  if (!profileAvailable_) return false;
  C2G_ProfileInfoGet request;
  request.account_idx = account_idx;
  request.account_nickname = nickname;
  PlayerUiPort::Get().LockInput();
  const bool sent = PlayerNetwork::SendAwaited<C2G_ProfileInfoGet, G2C_ProfileInfoGetAck>(
      request, [](const G2C_ProfileInfoGetAck& ack) {
        PlayerUiPort& ui = PlayerUiPort::Get();
        ui.UnlockInput();
        // Ownership is judged from the answered account, so asking for one's own nickname also
        // opens the popup as one's own.
        ui.OpenProfilePopup(ack, ack.account_idx == PlayerData::Instance().AccountPlayerIdx());
      });
  // Nothing will answer a request that never left: the input must not stay locked.
  if (!sent) PlayerUiPort::Get().UnlockInput();
  return sent;
}

namespace {

std::string WithSeason(const std::string& key, int32_t season) {
  std::string text = GlobalData::GetLocalizeText(key);
  const std::string shown = season >= 1 ? std::to_string(season) : std::string();
  // The search resumes behind the inserted text, so that text is not scanned again. "Rank [#v]"
  // with season 3 gives "Rank 3"; with season 0 the mark goes and "Rank " stays.
  for (size_t at = text.find("[#v]"); at != std::string::npos;
       at = text.find("[#v]", at + shown.size())) {
    text.replace(at, 4, shown);
  }
  return text;
}

}  // namespace

const BadgeInfo* PlayerProfileData::GetBadgeInfo(int32_t badge_idn) {
  return BadgeInfoManager::Instance().GetInfoByIntKey(badge_idn);
}

std::string PlayerProfileData::GetTitle(int32_t badge_idn, int32_t season) {
  const BadgeInfo* info = GetBadgeInfo(badge_idn);
  return info == nullptr ? std::string() : WithSeason(info->NameKey, season);
}

std::string PlayerProfileData::GetDescription(int32_t badge_idn, int32_t season) {
  const BadgeInfo* info = GetBadgeInfo(badge_idn);
  return info == nullptr ? std::string() : WithSeason(info->DescriptionKey, season);
}

std::string PlayerProfileData::GetIconID(int32_t badge_idn) {
  const BadgeInfo* info = GetBadgeInfo(badge_idn);
  return info == nullptr ? std::string() : info->IconID;
}

// The header declares this instantiation extern, so the members must be emitted here for other
// users to link.
template class PlayerDataSingleton<PlayerProfileData>;
