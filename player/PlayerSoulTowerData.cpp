/*
 * Holds what the server has told the client about both soul towers and uses it to decide which
 * page opens and whether a tower 2 battle starts. Answers go through the Apply overloads into
 * optional members, where an empty optional means not yet received; MakeRequestFlag turns those
 * gaps into the flags sent with the next request. Each request locks the input first, and its
 * callback, or a failed send, unlocks it. The callbacks judge by the held data rather than by the
 * answer alone, so an answer has to be applied before its callback runs. Tower 1's last cleared
 * floor is also copied into the portal and tower 2 records, which the lock checks read.
 */
#include "player/PlayerSoulTowerData.h"

#include <algorithm>

#include "base/GameShell.h"
#include "base/GlobalData.h"
#include "data/SoulTower2InfoManager.h"
#include "data/SoulTowerInfoManager.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerBattles.h"
#include "player/PlayerCardData.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerData.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUiPort.h"

namespace {

void Toast(std::string_view key) {
  PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText(key));
}

}  // namespace

// With the portal and play data gone, MakeRequestFlag asks for them again, and until they arrive
// the two play-available checks fall back on the flags SetupFromLoginPost stores.
void PlayerSoulTowerData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  mPortalData.reset();
  mPlayData.reset();
  mPlay_2_Data.reset();
  MyRanking = 0;
  TotalRankingUser = 0;
  InRankerValue = 0;
  mFloorUsersShortCached.reset();
  mFloorDetailCached.reset();
  mTower2_FloorRankDic.clear();
  mLastUpdateFriendsTime = KVL::DateTime::MinValue();
  ResumeSoulTower = HasAnyFlag(ack.has_flags, eLOGIN_HAS_FLAG::ResumeSoultower);
  TempTower2Unlokced = false;
}

void PlayerSoulTowerData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  PlayAvailable_1_FromLogin =
      HasAnyFlag(notify.login_post_has_flag, eLOGINPOST_HAS_FLAG::SoulTowerPlayAvailable);
  PlayAvailable_2_FromLogin =
      HasAnyFlag(notify.login_post_has_flag, eLOGINPOST_HAS_FLAG::SoulTower2PlayAvailable);
}

const CS_SoulTower2Config& PlayerSoulTowerData::Tower2_Config() {
  if (!mTower2_Config) mTower2_Config.emplace();
  return *mTower2_Config;
}

// A tower without an entry and a tower whose entry holds no list both give null, so a caller with
// a non-null result may dereference the optional at once. An empty list is still a held list.
const std::optional<std::vector<CS_SoulTowerFloorRepeatRewardData>>*
PlayerSoulTowerData::GetFloorRepeatReward(ePORTAL_CONTENS tower) const {
  const auto found = mFloorRepeatRewardDic.find(tower);
  return found == mFloorRepeatRewardDic.end() || !found->second ? nullptr : &found->second;
}

// Raises TempTower2Unlokced just for the update that crosses the requirement. With 20 required,
// going from 19 to 20 sets it, and the next update from 20 to 21 clears it again. An update
// without play data clears it too but keeps the held record.
void PlayerSoulTowerData::UpdatePlayInfo(const std::optional<CS_SoulTowerPlayData>& play_data) {
  TempTower2Unlokced = false;
  if (!play_data) return;
  // Has to be read before mPlayData is overwritten, or the crossing could not be seen. Without an
  // earlier record the climb counts from 0.
  const int32_t before = mPlayData ? mPlayData->last_clear_floor : 0;
  mPlayData = play_data;
  const int32_t now = play_data->last_clear_floor;
  // The lock checks read these copies, so they must follow tower 1's progress without waiting for
  // a new portal or tower 2 answer.
  if (mPlay_2_Data) mPlay_2_Data->tower_1_last_floor = now;
  if (mPortalData) {
    mPortalData->tower_1_last_floor = now;
    const int32_t required = mPortalData->tower_2_require_tower_1_floor;
    TempTower2Unlokced = before < required && now >= required;
  }
}

void PlayerSoulTowerData::UpdateTower2Config(const std::optional<CS_SoulTower2Config>& config) {
  if (config) mTower2_Config = config;
}

void PlayerSoulTowerData::UpdatePlay2Info(const std::optional<CS_SoulTower2PlayData>& data) {
  if (data) mPlay_2_Data = data;
}

void PlayerSoulTowerData::UpdatePortal(const std::optional<CS_SoulTowerPortalData>& data) {
  if (data) mPortalData = data;
}

void PlayerSoulTowerData::UpdateRepeatRewardList(
    bool is_reset, ePORTAL_CONTENS content_type,
    const std::optional<std::vector<CS_SoulTowerFloorRepeatRewardData>>& reward_list) {
  // Without the reset mark the list is ignored and the held one stays. A reset with no list stores
  // an empty optional, which counts as missing and is asked for again.
  if (is_reset) mFloorRepeatRewardDic[content_type] = reward_list;
}

void PlayerSoulTowerData::UpdateFloorUsersShortData(
    bool is_refresh, const std::optional<std::vector<P_SoulTowerFloorUsersShortData>>& list,
    const std::optional<P_SoulTowerFloorRankData>& rank_info) {
  if (is_refresh) {
    // A refreshed count list starts the floors over: details fetched before describe the old one.
    mFloorUsersShortCached = list;
    mFloorDetailCached.reset();
  }
  // The ranking is taken whether or not the floor list was refreshed, and an answer without it
  // keeps the old numbers.
  if (rank_info) {
    MyRanking = rank_info->my_ranking;
    TotalRankingUser = rank_info->total_ranker;
    InRankerValue = rank_info->in_ranker_value;
  }
}

void PlayerSoulTowerData::Apply(const G2C_SoulTowerInfoGetAck& ack) {
  mFlags = ack.flags;
  mSeasonFinishInfo = ack.season_finish_info;
  // Runs before UpdatePortal, so the unlock is judged against the requirement held until now, and
  // a portal record in the same answer then has the last word on the copied floor.
  UpdatePlayInfo(ack.play_data);
  UpdateRepeatRewardList(ack.reqpeat_reward_reset, ePORTAL_CONTENS::SoulTower1,
                         ack.repeat_reward_list);
  UpdatePortal(ack.portal_data);
}

void PlayerSoulTowerData::Apply(const G2C_SoulTower_2_InfoGetAck& ack) {
  UpdateTower2Config(ack.config);
  UpdatePlay2Info(ack.play_2_data);
  UpdateRepeatRewardList(ack.reqpeat_reward_reset, ePORTAL_CONTENS::SoulTower2,
                         ack.repeat_reward_list);
  UpdatePortal(ack.portal_data);
}

void PlayerSoulTowerData::Apply(const G2C_SoulTowerPortalListGetAck& ack) {
  UpdatePortal(ack.portal_data);
}

// Keeps one record per floor: a known floor is overwritten in place, a new one is appended.
// Appending can move the vector's storage, so a pointer from FindFloorDetail must not be kept
// across this call.
void PlayerSoulTowerData::UpdateFloorDetail(
    int32_t floor, const std::optional<std::vector<P_SoulTowerFloorUserData>>& users,
    const std::optional<std::vector<P_SoulTowerFloorUserRankData>>& ranks) {
  if (!mFloorDetailCached) mFloorDetailCached.emplace();
  auto held =
      std::find_if(mFloorDetailCached->begin(), mFloorDetailCached->end(),
                   [floor](const FloorUserPairData& pair) { return pair.m_Floor == floor; });
  FloorUserPairData& detail =
      held != mFloorDetailCached->end() ? *held : mFloorDetailCached->emplace_back();
  detail.m_Floor = floor;
  // Both lists are replaced even when absent, so a rank list from an earlier answer does not
  // outlive a later answer without one.
  detail.m_UserList = users;
  detail.m_RankList = ranks;
}

const PlayerSoulTowerData::FloorUserPairData* PlayerSoulTowerData::FindFloorDetail(
    int32_t floor) const {
  if (!mFloorDetailCached) return nullptr;
  for (const FloorUserPairData& pair : *mFloorDetailCached) {
    if (pair.m_Floor == floor) return &pair;
  }
  return nullptr;
}

void PlayerSoulTowerData::Tower2_UpdateFloorRank(
    int32_t floor, const std::optional<std::vector<P_SoulTower2FloorRankData>>& list) {
  if (list) mTower2_FloorRankDic[floor] = *list;
}

const std::vector<P_SoulTower2FloorRankData>* PlayerSoulTowerData::Tower2_GetFloorRank(
    int32_t floor) const {
  const auto found = mTower2_FloorRankDic.find(floor);
  return found == mTower2_FloorRankDic.end() ? nullptr : &found->second;
}

const P_SoulTowerFloorUsersShortData* PlayerSoulTowerData::FindFloorUserCount(int32_t floor) const {
  if (!mFloorUsersShortCached) return nullptr;
  for (const P_SoulTowerFloorUsersShortData& entry : *mFloorUsersShortCached) {
    if (entry.floor == floor) return &entry;
  }
  return nullptr;
}

const CS_SoulTowerFloorRepeatRewardData* PlayerSoulTowerData::FindRepeatReward(
    ePORTAL_CONTENS tower, int32_t floor) const {
  const auto* list = GetFloorRepeatReward(tower);
  if (list == nullptr) return nullptr;
  // The first dereference gives the optional, the second its list; GetFloorRepeatReward has
  // already ruled out an empty optional.
  for (const CS_SoulTowerFloorRepeatRewardData& reward : **list) {
    if (reward.floor == floor) return &reward;
  }
  return nullptr;
}

// Sets one bit for each of six pieces of data not yet held, so the result is 0 once all are there.
// Presence is what counts: an empty repeat reward list is not asked for again.
eSoulTower_RequestFlag PlayerSoulTowerData::MakeRequestFlag() const {
  int bits = 0;
  if (!mPlayData) bits |= static_cast<int>(eSoulTower_RequestFlag::PlayData_1);
  if (!mPlay_2_Data) bits |= static_cast<int>(eSoulTower_RequestFlag::PlayData_2);
  if (GetFloorRepeatReward(ePORTAL_CONTENS::SoulTower1) == nullptr)
    bits |= static_cast<int>(eSoulTower_RequestFlag::RepeatRewardData_1);
  if (GetFloorRepeatReward(ePORTAL_CONTENS::SoulTower2) == nullptr)
    bits |= static_cast<int>(eSoulTower_RequestFlag::RepeatRewardData_2);
  if (!mPortalData) bits |= static_cast<int>(eSoulTower_RequestFlag::PortalData);
  if (!mTower2_Config) bits |= static_cast<int>(eSoulTower_RequestFlag::Tower2Config);
  return static_cast<eSoulTower_RequestFlag>(bits);
}

// Without portal data the tower counts as locked and min_floor is left as the caller set it, so
// callers should initialise it. Otherwise it receives the required floor: with 20 required, a last
// floor of 19 is locked and 20 is open.
bool PlayerSoulTowerData::IsTower2Locked(int32_t& min_floor) const {
  if (!mPortalData) return true;
  min_floor = mPortalData->tower_2_require_tower_1_floor;
  return mPortalData->tower_1_last_floor < min_floor;
}

bool PlayerSoulTowerData::IsSoulTower_1_PlayAvilable() const {
  // An enter count of 0 means playable, 1 or more means not. Without play data or its reset
  // record, the login's answer stands in.
  if (mPlayData && mPlayData->reset_data) return mPlayData->reset_data->last_enter_count < 1;
  return PlayAvailable_1_FromLogin;
}

bool PlayerSoulTowerData::IsSoulTower_2_PlayAvilable() const {
  if (!mPortalData) return PlayAvailable_2_FromLogin;
  int32_t floor = mPlayData ? mPlayData->last_clear_floor : 0;
  // A floor of 0 can mean that tower 1's play data is absent or that nothing is cleared yet; the
  // copy in the tower 2 record is then tried.
  if (floor == 0 && mPlay_2_Data) floor = mPlay_2_Data->tower_1_last_floor;
  // Reaching the floor is not enough: the TP points must also be full.
  return floor >= mPortalData->tower_2_require_tower_1_floor &&
         PlayerData::Instance().GetPointData(ePOINT_TYPE::TP).IsMax();
}

// A level-locked player gets a toast and no request is sent. Otherwise the input stays locked from
// here until the answer arrives, or until the send is known to have failed.
void PlayerSoulTowerData::LoadPortal() {
  int32_t unlock_level = 0;
  if (PlayerData::Instance().IsLockedContent("SoulTower", unlock_level)) {
    PlayerUiPort::Get().ShowToast(
        GlobalData::GetLocalizeText("COMMON_LevelLockedContent", unlock_level));
    return;
  }
  PlayerUiPort::Get().LockInput();
  C2G_SoulTowerPortalListGet request;
  request.request_flags = MakeRequestFlag();
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_SoulTowerPortalListGet, G2C_SoulTowerPortalListGetAck>(
          request, [](const G2C_SoulTowerPortalListGetAck&) {
            PlayerSoulTowerData& towers = Instance();
            PlayerUiPort::Get().UnlockInput();
            // Without portal data there is nothing to choose from, and a pending forced dialogue
            // also skips the popup. Both lead straight to tower 1, which sends its own request and
            // locks the input again.
            if (!towers.mPortalData ||
                PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::SoulTower)) {
              towers.OnSoulTowerPortalSelected(ePORTAL_CONTENS::SoulTower1, false);
            } else {
              PlayerContentUiPort::Get().OpenPortalPopup(ePORTAL_TYPE::SoulTower);
            }
          });
  if (!sent) PlayerUiPort::Get().UnlockInput();
}

void PlayerSoulTowerData::OpenTower(ePORTAL_CONTENS content, bool is_relay, bool had_play_data) {
  if (is_relay) {
    // The relay page takes the target page's name first, followed by the parameters that page
    // would have received directly.
    PlayerUiPort::Get().LoadPage("PAGE_PageRelay", {"PAGE_SoulTower", content, had_play_data});
  } else {
    PlayerUiPort::Get().LoadPage("PAGE_SoulTower", {content, had_play_data});
  }
}

// Asks for the chosen tower's information and opens its page from the callback. The callback runs
// after this method may have returned, so is_relay is captured by value and the towers are fetched
// through Instance().
void PlayerSoulTowerData::OnSoulTowerPortalSelected(ePORTAL_CONTENS content_type, bool is_relay) {
  bool sent = false;
  if (content_type == ePORTAL_CONTENS::SoulTower2) {
    PlayerUiPort::Get().LockInput();
    C2G_SoulTower_2_InfoGet request;
    request.request_flags = MakeRequestFlag();
    sent = PlayerNetwork::SendAwaited<C2G_SoulTower_2_InfoGet, G2C_SoulTower_2_InfoGetAck>(
        request, [is_relay](const G2C_SoulTower_2_InfoGetAck& ack) {
          PlayerSoulTowerData& towers = Instance();
          PlayerUiPort::Get().UnlockInput();
          const auto& play = towers.mPlay_2_Data;
          // The table must have at least as many rows as the server has floors: with 2 rows, a
          // max_floor of 2 passes and 3 shows the closed notice.
          if (!play || play->max_floor <= 0 ||
              SoulTower2InfoManager::Instance().Count() < play->max_floor) {
            Toast("PAGE_SoulTower_ClosedAlarm");
          } else if (play->tower_1_last_floor < play->req_tower_1_floor) {
            PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText(
                "PAGE_SoulTower_Tower2_CannotEnter", play->req_tower_1_floor));
          } else {
            // The last argument says whether this answer carried play data itself; the held record
            // may come from an earlier one.
            towers.OpenTower(ePORTAL_CONTENS::SoulTower2, is_relay, ack.play_2_data.has_value());
          }
        });
  } else if (content_type == ePORTAL_CONTENS::SoulTower1) {
    PlayerUiPort::Get().LockInput();
    C2G_SoulTowerInfoGet request;
    request.request_flags = MakeRequestFlag();
    sent = PlayerNetwork::SendAwaited<C2G_SoulTowerInfoGet, G2C_SoulTowerInfoGetAck>(
        request, [is_relay](const G2C_SoulTowerInfoGetAck& ack) {
          PlayerSoulTowerData& towers = Instance();
          PlayerUiPort::Get().UnlockInput();
          // Tower 1 is checked more loosely than tower 2: one row in its table is enough, whatever
          // max_floor says.
          if (!towers.mPlayData || towers.mPlayData->max_floor < 1 ||
              SoulTowerInfoManager::Instance().Count() == 0) {
            Toast("PAGE_SoulTower_ClosedAlarm");
          } else {
            towers.OpenTower(ePORTAL_CONTENS::SoulTower1, is_relay, ack.play_data.has_value());
          }
        });
  } else {
    // Leaves before the common unlock below, because nothing was locked for other contents.
    return;
  }
  if (!sent) PlayerUiPort::Get().UnlockInput();
}

// Gives the deck recorded for a floor or, with recursive_find, the nearest one at or below it. If
// floor 3 holds {11, 12} and floors 4 and 5 hold none, asking for 5 gives {11, 12} with the search
// and nothing without it.
std::optional<std::vector<int32_t>> PlayerSoulTowerData::Tower2_GetFloorCardIdns(
    int32_t floor, bool recursive_find) const {
  if (!mPlay_2_Data || !mPlay_2_Data->floor_clear_list || floor < 1) return std::nullopt;
  const auto find = [this](int32_t f) -> const CS_SoulTower2_FloorData* {
    for (const CS_SoulTower2_FloorData& entry : *mPlay_2_Data->floor_clear_list) {
      if (entry.floor == f) return &entry;
    }
    return nullptr;
  };
  if (!recursive_find) {
    const CS_SoulTower2_FloorData* entry = find(floor);
    return entry == nullptr ? std::nullopt : entry->deck_card_idns;
  }
  for (int32_t f = floor; f >= 1; --f) {
    const CS_SoulTower2_FloorData* entry = find(f);
    // A recorded deck ends the search even if it is empty; an entry without a deck is passed over.
    if (entry != nullptr && entry->deck_card_idns) return entry->deck_card_idns;
  }
  return std::nullopt;
}

// Multiplies the floor's buffs by its defeat count. A value of 2 after 7 defeats gives 14, or 10
// under a cap of 5. A floor without a record counts as 0 defeats, which gives no list with
// drop_when_zero and buffs of value 0 without it.
std::optional<std::vector<CS_DeckBuffFuctionData>> PlayerSoulTowerData::GetSoulTower2DefeatBuffList(
    int32_t floor, bool drop_when_zero) {
  int32_t multiplier = 0;
  if (mPlay_2_Data && mPlay_2_Data->floor_clear_list) {
    for (const CS_SoulTower2_FloorData& entry : *mPlay_2_Data->floor_clear_list) {
      if (entry.floor != floor) continue;
      multiplier = entry.defeat_count;
      const int32_t cap = Tower2_Config().max_defeat_buff_count;
      // A cap below 1 means no limit; applying it would wipe out the buff.
      if (cap >= 1) multiplier = std::min(multiplier, cap);
      break;
    }
  }
  if (drop_when_zero && multiplier <= 0) return std::nullopt;
  // Tower 2 floors are numbered by their rows' IDN.
  const SoulTower2Info* row = SoulTower2InfoManager::Instance().GetInfoByIntKey(floor);
  if (row == nullptr || !row->DefeatBuffFunctionList || row->DefeatBuffFunctionList->empty())
    return std::nullopt;
  std::vector<CS_DeckBuffFuctionData> scaled;
  for (const CS_DeckBuffFuctionData& buff : *row->DefeatBuffFunctionList) {
    CS_DeckBuffFuctionData& out = scaled.emplace_back();
    out.func_type = buff.func_type;
    out.func_value = buff.func_value * static_cast<float>(multiplier);
  }
  return scaled;
}

// Sends the cards in LAST_SELECTED_TOWER_2_CARDIDNS, so the selection must be set beforehand and
// left alone until the answer, which builds the battle deck from the same list.
void PlayerSoulTowerData::SoulTower_2_Start(int32_t floor,
                                            const std::optional<CS_SupportSelectData>& support) {
  GameShell::Get().EnabledUEventProgressNotification(false);
  PlayerUiPort::Get().LockInput();
  C2G_SoulTower_2_BattleStart request;
  request.floor = floor;
  request.deck_card_idns = LAST_SELECTED_TOWER_2_CARDIDNS;
  request.support_select = support;
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_SoulTower_2_BattleStart, G2C_SoulTower_2_BattleStartAck>(
          request, [](const G2C_SoulTower_2_BattleStartAck& ack) {
            Instance().G2C_SoulTower_2_BattleStartAckHandler(ack);
          });
  // No answer will come for a request that was not sent, so both the lock and the silenced notices
  // are undone here.
  if (!sent) {
    PlayerUiPort::Get().UnlockInput();
    GameShell::Get().EnabledUEventProgressNotification(true);
  }
}

void PlayerSoulTowerData::G2C_SoulTower_2_BattleStartAckHandler(
    const G2C_SoulTower_2_BattleStartAck& ack) {
  PlayerUiPort::Get().UnlockInput();
  // Every way out but a started battle gives the progress notices back.
  const auto refused = [](std::string_view key) {
    if (!key.empty()) Toast(key);
    GameShell::Get().EnabledUEventProgressNotification(true);
  };
  if (ack.result == eSoulTower2StartResult::SupportNotFound)
    return refused("PAGE_Support_SupportNotFound");
  if (ack.result == eSoulTower2StartResult::FriendNotFound)
    return refused("PAGE_Support_FriendNotFound");
  if (ack.result != eSoulTower2StartResult::Success) return refused("");
  std::vector<CS_CardData> deck;
  const PlayerCardData& cards = PlayerCardData::Instance();
  for (int32_t idn : LAST_SELECTED_TOWER_2_CARDIDNS) {
    // Cards the player does not hold are skipped, so a selection of {11, 99} with just 11 owned
    // fights with 11 alone.
    if (const CS_CardData* card = cards.GetCard(idn)) deck.push_back(*card);
  }
  std::vector<CS_SupportCardData> supporters;
  if (ack.support_card) supporters.push_back(*ack.support_card);
  if (!PlayerBattles::SetupBattleSoulTower2(ack.floor, deck, ack.battle_flags,
                                            ack.monster_card_list, supporters,
                                            GetSoulTower2DefeatBuffList(ack.floor, true))) {
    return refused("PAGE_SoulTower_ClosedAlarm");
  }
  // Cleared after the battle has been set up, so a refused start keeps the selection.
  LAST_SELECTED_TOWER_2_CARDIDNS.clear();
  PlayerBattles::SetReturnPage("PAGE_SoulTower");
  PlayerUiPort::Get().LoadPage("PAGE_Battle", {});
}

// Pairs with the extern template declaration in the header; without it, code that includes just
// the header would have no definition to link against.
template class PlayerDataSingleton<PlayerSoulTowerData>;
