/*
 * Draws one floor row of tower 1 from three sources: the floor's table row, the page's last floor
 * and the player's soul tower data. Setup fills the whole row and ends in UpdateUser, which can
 * also run alone when the floor's users change. SetupEmpty clears a row that has no floor. Both
 * paths must reset what they don't show, because the list reuses its rows.
 */
#include "screens/modes/UISoulTowerFloorItem.h"

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/SoulTowerInfoManager.h"
#include "player/PlayerData.h"
#include "player/PlayerSoulTowerData.h"
#include "screens/modes/ModesWidgets.h"
#include "screens/modes/PAGE_SoulTower.h"

void UISoulTowerFloorItem::Init(PAGE_SoulTower& page) {
  UISoulTowerFloorItemBase::Init(page);
  m_FirstReward->Init(nullptr, nullptr, false);
  m_FirstReward->set_IsIconOnly(true);
}

void UISoulTowerFloorItem::UnInit() {
  m_FloorFriendsImage->UnSet();
  m_FirstReward->UnInit();
  UISoulTowerFloorItemBase::UnInit();
}

void UISoulTowerFloorItem::Setup(int32_t floor, bool play_clear_anim, bool show_clear) {
  const SoulTowerInfo* row = SoulTowerInfoManager::Instance().GetInfoByIntKey(floor);
  // An unknown floor or a row without its page is drawn empty, so the code below can use both
  // freely.
  if (row == nullptr || !mPageSoulTower) {
    SetupEmpty();
    return;
  }
  // The base stores mFloorIdn, which UpdateUser reads at the end, so this call has to come first.
  UISoulTowerFloorItemBase::Setup(floor, play_clear_anim, show_clear);
  const int32_t last = mPageSoulTower->LastFloor();
  // The last floor itself counts as reached: with last at 12, floor 12 shows its repeat reward and
  // floor 13 its first reward.
  const bool reached = floor <= last;
  m_FloorOpen->gameObject().SetActive(reached);
  const bool boss = row->FloorType == eSOULTOWER_FLOORTYPE::Boss;
  m_FloorFrame->set_activeIndex(boss ? 1 : 0);
  m_FloorOpen->set_activeIndex(boss ? 1 : 0);
  m_BossFloorOpen->gameObject().SetActive(boss && reached);
  m_FloorText->set_text(GlobalData::GetLocalizeText("PAGE_SoulTower_FloorText", floor));
  if (reached) {
    m_FloorText->set_applyGradient(true);
  } else {
    m_FloorText->set_applyGradient(false);
    UIColor::SetLabelTextColor(*m_FloorText,
                               UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::BeigeStrong));
  }
  m_RewardFrame->gameObject().SetActive(true);
  if (floor > last) {
    m_RewardFrame->set_activeIndex(0);
    m_FirstReward->m_TooltipTitle =
        GlobalData::GetLocalizeText("PAGE_SoulTower_FirstRewardTitle", floor);
    m_FirstReward->Setup(row->FirstRewardData);
  } else {
    m_RewardFrame->set_activeIndex(1);
    m_FirstReward->m_TooltipTitle = GlobalData::GetLocalizeText("PAGE_SoulTower_RepeatRewardTitle");
    const CS_SoulTowerFloorRepeatRewardData* repeat =
        PlayerSoulTowerData::Instance().FindRepeatReward(mPageSoulTower->ContentType(), floor);
    if (repeat != nullptr) {
      m_FirstReward->Setup(static_cast<const CS_RewardData&>(*repeat));
    } else {
      // With no repeat reward found, an empty reward replaces the one a reused row may still show.
      m_FirstReward->Setup(CS_RewardData{});
    }
  }
  UpdateUser();
}

void UISoulTowerFloorItem::HideUsers() {
  m_FloorFriendsImage->UnSet();
  m_FloorFriendRoot->SetActive(false);
}

// Draws the player first and the floor's summary second. When both apply, the summary's top player
// replaces the player's picture, while the player keeps dot 0. With neither, the whole group is
// hidden.
void UISoulTowerFloorItem::UpdateUser() {
  if (mFloorIdn < 1 || !mPageSoulTower) return HideUsers();
  PlayerSoulTowerData& towers = PlayerSoulTowerData::Instance();
  const auto& play = towers.PlayData();
  int own = 0;
  if (play && !play->use_season_ranking && mFloorIdn == mPageSoulTower->LastFloor()) {
    const PlayerData& account = PlayerData::Instance();
    m_FloorFriendRoot->SetActive(true);
    PlayerData::LoadPlayerProfileImage(m_FloorFriendsImage.get(), account.AccountProfilePictureURL,
                                       account.AccountKeyCardIDN, true);
    for (size_t d = 0; d < m_FloorFriendsItem.size(); ++d) {
      if (m_FloorFriendsItem[d]) m_FloorFriendsItem[d]->gameObject().SetActive(d == 0);
    }
    own = 1;
  }
  const P_SoulTowerFloorUsersShortData* summary = towers.FindFloorUserCount(mFloorIdn);
  if (summary != nullptr) {
    m_FloorFriendRoot->SetActive(true);
    PlayerData::LoadPlayerProfileImage(m_FloorFriendsImage.get(), summary->top_profile_url,
                                       summary->top_key_card_idn, true);
    // Starts after the player's own dot, so that one stays as set above. With own 1 and user_count
    // 2, dots 1 and 2 light up beside dot 0, three in all; with own 0, dots 0 and 1 do.
    for (size_t d = static_cast<size_t>(own); d < m_FloorFriendsItem.size(); ++d) {
      if (m_FloorFriendsItem[d])
        m_FloorFriendsItem[d]->gameObject().SetActive(static_cast<int64_t>(d) <
                                                      own + summary->user_count);
    }
  }
  if (own == 0 && summary == nullptr) HideUsers();
}

int UISoulTowerFloorItem::VisibleDots() const {
  // Hiding the group leaves each dot's own active flag as it was, so the root has to be checked
  // first.
  if (!m_FloorFriendRoot->activeSelf()) return 0;
  int shown = 0;
  for (const auto& dot : m_FloorFriendsItem) shown += dot && dot->gameObject().activeSelf() ? 1 : 0;
  return shown;
}

void UISoulTowerFloorItem::SetupEmpty() {
  // The base sets mFloorIdn to 0, which makes later taps and UpdateUser calls treat the row as
  // empty.
  UISoulTowerFloorItemBase::SetupEmpty();
  m_FloorFrame->set_activeIndex(0);
  m_FloorOpen->gameObject().SetActive(false);
  m_BossFloorOpen->gameObject().SetActive(false);
  m_FloorText->set_text("-");
  m_FirstReward->Setup(CS_RewardData{});
  HideUsers();
}

void UISoulTowerFloorItem::OnFloorUsersClicked() {
  if (mFloorIdn < 1 || !mPageSoulTower) return;
  modes::SoundA();
  mPageSoulTower->OnFloorUserDetailClicked(mFloorIdn);
}
