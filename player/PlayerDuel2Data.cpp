/*
 * Keeps the state of a duel 2 run and feeds it from server answers. UpdateInfo and the Apply
 * overloads pass their parts to the smaller Update methods, which replace, merge or reset the
 * configuration, entered cards, round containers and enemy-change entries; the queries read the
 * same members. LoadPortal and LoadDuel2 check the content lock, hold the input while a request is
 * under way and open a popup or page on the answer. An optional member that is unset means not yet
 * received, and LoadDuel2 uses this to decide what to request.
 */
#include "player/PlayerDuel2Data.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaDuelMessages.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerData.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerDispatchData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerTrainingCenterData.h"
#include "player/PlayerUiPort.h"

// The pointer leads into enemy_card_list and lasts only until that list or its container is
// replaced.
const CS_Duel2CardShortData* PlayerDuel2Data::RoundContainer::GetCard(uint8_t deck_idx) const {
  for (const CS_Duel2CardShortData& card : enemy_card_list) {
    if (card.deck_idx == deck_idx) return &card;
  }
  return nullptr;
}

// The configuration stays, so LoadDuel2 after a new login asks only for the entry and the rounds.
// MaxValue keeps the timed reset closed until an enter time arrives.
void PlayerDuel2Data::SetupFromLogin(const G2C_AccountLoginAck& /*ack*/) {
  mEnterData.reset();
  mRoundContainerList.reset();
  ResetChallengeCount = 0;
  ResurrectionCount = 0;
  mNextResetChallengeTime = KVL::DateTime::MaxValue();
  mRoundChangeEnemyDataList.clear();
}

// Before the server's configuration arrives, callers get a daily placeholder. It goes into mConfig
// alone: mRealConfig stays unset, so LoadDuel2 still requests the real one, and UpdateInfo then
// overwrites both.
const CS_Duel2ConfigData& PlayerDuel2Data::Config() {
  if (!mConfig) {
    mConfig.emplace();
    mConfig->reset_type = eDUEL2_RESET_TIME_TYPE::Daily;
  }
  return *mConfig;
}

// Calling this without an entry creates an empty one, and checks of mEnterData elsewhere, such as
// the one for ReqEnter in LoadDuel2, then see it as present.
CS_Duel2EnterData& PlayerDuel2Data::EnterData() {
  if (!mEnterData) mEnterData.emplace();
  return *mEnterData;
}

// Clears just the given bits: flags 5 without flag 4 leave 1, and a flag that is not set changes
// nothing.
void PlayerDuel2Data::RemoveFlag(eDuel2Flag flag) {
  mDuel2Flags =
      static_cast<eDuel2Flag>(static_cast<uint8_t>(mDuel2Flags) & ~static_cast<uint8_t>(flag));
}

const CS_Duel2RoundChangeEnemyData* PlayerDuel2Data::GetRoundChangeEnemyData(
    int32_t round_idx) const {
  for (const CS_Duel2RoundChangeEnemyData& entry : mRoundChangeEnemyDataList) {
    // Both ends belong to the range: an entry for 1 to 10 answers for rounds 1 and 10 but not 11.
    // If ranges overlap, the one stored first wins.
    if (entry.round_begin <= round_idx && round_idx <= entry.round_end) return &entry;
  }
  return nullptr;
}

// Looks up by round_idx, not by position, because UpdatePlayRoundData moves a round to the end.
// Null means either that no list is held or that the round has no container.
const PlayerDuel2Data::RoundContainer* PlayerDuel2Data::GetRoundContainer(int32_t round_idx) const {
  if (!mRoundContainerList) return nullptr;
  for (const RoundContainer& container : *mRoundContainerList) {
    if (container.round_data.round_idx == round_idx) return &container;
  }
  return nullptr;
}

// A reset is open once its time has passed. Before that it needs the server's
// ResetEnableWhenCannotBattle flag and an entry, and then either no living card or a held round
// that has reached max_round.
bool PlayerDuel2Data::EnableResetChallenge() const {
  if (TolvTime::REAL_TIME() > mNextResetChallengeTime) return true;
  // Reads mRealConfig, not Config(), so the placeholder can never open this path.
  if (!mRealConfig ||
      !HasAnyFlag(mRealConfig->flags, eDuel2ConfigFlag::ResetEnableWhenCannotBattle) ||
      !mEnterData) {
    return false;
  }
  const auto& cards = mEnterData->enter_card_list;
  // none_of is also true for an empty card list, so an entry without cards counts as unable to
  // battle.
  if (std::none_of(cards.begin(), cards.end(),
                   [](const CS_Duel2EnterCardData& c) { return c.runtime_card_data.IsAlive(); })) {
    return true;
  }
  if (!mRoundContainerList || mRoundContainerList->empty()) return false;
  // The list is not sorted, so its last element may not be the highest round: after the enemy of
  // round 3 changes, rounds 3, 4, 5 are held as 4, 5, 3.
  int32_t highest = INT32_MIN;
  for (const RoundContainer& container : *mRoundContainerList)
    highest = std::max(highest, container.round_data.round_idx);
  return highest >= mRealConfig->max_round;
}

bool PlayerDuel2Data::IsEnableBattle(uint8_t deck_group_index) const {
  if (!mEnterData) return false;
  const auto& cards = mEnterData->enter_card_list;
  return std::any_of(cards.begin(), cards.end(),
                     [deck_group_index](const CS_Duel2EnterCardData& c) {
                       return c.deck_group_idx == deck_group_index && c.runtime_card_data.IsAlive();
                     });
}

// Flags and counts are taken from every answer, while the configuration, entry and rounds are
// replaced only when the answer carries them.
void PlayerDuel2Data::UpdateInfo(const G2C_Duel2InfoGetAck& ack) {
  mDuel2Flags = ack.duel2_flags;
  ResetChallengeCount = ack.reset_challenge_count;
  ResurrectionCount = ack.resurrection_count;
  // Must precede UpdateLastEnterTime below, which works out the next reset from the configuration.
  if (ack.update_config_data) {
    mRealConfig = ack.update_config_data;
    mConfig = ack.update_config_data;
  }
  if (ack.enter_data) mEnterData = ack.enter_data;
  // The list exists from the first answer on, even one without rounds, so LoadDuel2 stops asking
  // for ReqRound.
  if (!mRoundContainerList) mRoundContainerList.emplace();
  if (ack.round_info_data) {
    UpdateLastEnterTime(ack.round_info_data->last_enter_time);
    mRoundContainerList->clear();
    if (ack.round_info_data->round_data_list) {
      for (const CS_Duel2RoundData& round : *ack.round_info_data->round_data_list) {
        mRoundContainerList->push_back(RoundContainer{round, {}, std::nullopt, {}});
      }
    }
  }
  // Comes after the rebuild, which makes containers without enemies; here the played round's bare
  // container gives way to one with its enemy cards. In the other order the rebuild would wipe
  // them.
  UpdatePlayRoundData(ack.play_round_data);
  UpdateRoundChangeEnemyData(ack.change_enemy_config_data,
                             HasAnyFlag(ack.duel2_flags, eDuel2Flag::ResetChangeEnemy));
}

// An entry at 23:10 on 10 March opens the next reset at 00:00 on 11 March when Daily, or at 00:40
// on 11 March with AfterEnterMinutes and a value of 90. Other reset types leave the earlier reset
// time as it is.
void PlayerDuel2Data::UpdateLastEnterTime(KVL::DateTime t) {
  mLastEnterTime = t;
  const CS_Duel2ConfigData& config = Config();
  if (config.reset_type == eDUEL2_RESET_TIME_TYPE::AfterEnterMinutes) {
    mNextResetChallengeTime = t.AddMinutes(config.reset_value);
  } else if (config.reset_type == eDUEL2_RESET_TIME_TYPE::Daily) {
    mNextResetChallengeTime = t.Date().AddDays(1);
  }
}

void PlayerDuel2Data::UpdatePlayRoundData(const std::optional<_P_Duel2PlayRoundEnemyData>& record) {
  if (!record) return;
  if (!mRoundContainerList) mRoundContainerList.emplace();
  const int32_t round = record->round_data.round_idx;
  // The old container goes as a whole, so battle cards kept for this round by UpdateBattleCards
  // are dropped as well.
  std::erase_if(*mRoundContainerList,
                [round](const RoundContainer& c) { return c.round_data.round_idx == round; });
  mRoundContainerList->push_back(RoundContainer{
      record->round_data, record->enemy_card_short_list, record->enemy_power_ratio, {}});
}

void PlayerDuel2Data::UpdateRoundChangeEnemyData(
    const std::optional<CS_Duel2RoundChangeEnemyData>& data, bool reset) {
  // Clearing comes before the data check, so a reset without new data leaves the list empty.
  if (reset) mRoundChangeEnemyDataList.clear();
  if (!data) return;
  for (CS_Duel2RoundChangeEnemyData& held : mRoundChangeEnemyDataList) {
    // An entry is identified by its exact range; one with other bounds is appended, even if the
    // two overlap.
    if (held.round_begin == data->round_begin && held.round_end == data->round_end) {
      held = *data;
      return;
    }
  }
  mRoundChangeEnemyDataList.push_back(*data);
}

void PlayerDuel2Data::UpdateResetChallenge(int32_t reset_count, int32_t resurrection_count) {
  AddFlag(eDuel2Flag::EnterSet);
  // Cleared but not unset, so the rounds count as known and LoadDuel2 does not ask for them again.
  if (mRoundContainerList) mRoundContainerList->clear();
  if (mEnterData) {
    // The entered cards stay in their groups; only their runtime states go back to the start,
    // which makes fallen cards usable again.
    for (CS_Duel2EnterCardData& card : mEnterData->enter_card_list) card.runtime_card_data.Init();
  }
  ResetChallengeCount = reset_count;
  ResurrectionCount = resurrection_count;
}

void PlayerDuel2Data::UpdateResurrectionDeck(uint8_t group, int32_t count) {
  // The count is stored even when there is no entry whose cards could be revived.
  ResurrectionCount = count;
  if (!mEnterData) return;
  for (CS_Duel2EnterCardData& card : mEnterData->enter_card_list) {
    if (card.deck_group_idx == group) card.runtime_card_data.Init();
  }
}

void PlayerDuel2Data::SetRoundClear(int32_t round_idx) {
  if (!mRoundContainerList) return;
  for (RoundContainer& container : *mRoundContainerList) {
    if (container.round_data.round_idx == round_idx) container.round_data.is_clear = true;
  }
}

void PlayerDuel2Data::UpdateBattleCards(int32_t round_idx,
                                        const std::vector<CS_Duel2BattleCardData>& enemy_cards) {
  if (!mRoundContainerList) return;
  for (RoundContainer& container : *mRoundContainerList) {
    if (container.round_data.round_idx == round_idx) container.enemy_battle_card_list = enemy_cards;
  }
}

void PlayerDuel2Data::UpdateRuntimeSyncData(int32_t round_idx,
                                            const _P_Duel2BattleResultSyncData& sync) {
  // The two halves are independent: the player's states are applied even if the enemy part is
  // missing or no rounds are held.
  if (sync.mine_runtime_sync_data && mEnterData) {
    for (const CS_Duel2SyncRuntimeCardData& state : *sync.mine_runtime_sync_data) {
      for (CS_Duel2EnterCardData& card : mEnterData->enter_card_list) {
        // Matching is by card alone, so every entered card with this card_idn takes the state,
        // whatever its deck group.
        if (card.card_idn == state.card_idn) card.runtime_card_data = state.runtime_card_data;
      }
    }
  }
  if (!sync.enemy_runtime_sync_data || !mRoundContainerList) return;
  for (RoundContainer& container : *mRoundContainerList) {
    if (container.round_data.round_idx != round_idx) continue;
    for (const CS_Duel2SyncRuntimeCardData& state : *sync.enemy_runtime_sync_data) {
      for (CS_Duel2CardShortData& card : container.enemy_card_list) {
        if (card.card_idn == state.card_idn) card.runtime_card_data = state.runtime_card_data;
      }
    }
  }
}

// An answer without a list keeps the one already held. If there is none, an empty list records
// that the answer came, and LoadPortal then no longer sets forced.
void PlayerDuel2Data::UpdateDuel2Portal(const std::optional<std::vector<CS_PortalData>>& list) {
  if (list) {
    mDuel2PortalList = list;
  } else if (!mDuel2PortalList) {
    mDuel2PortalList.emplace();
  }
}

void PlayerDuel2Data::Apply(const G2C_Duel2EnterAck& ack) {
  // Ends the pending entry that UpdateResetChallenge marked with EnterSet.
  RemoveFlag(eDuel2Flag::EnterSet);
  UpdateLastEnterTime(ack.update_enter_time);
  UpdatePlayRoundData(ack.play_round_data);
  if (ack.update_enter_data) mEnterData = ack.update_enter_data;
  // Passing true drops the entries of the earlier run, even when this answer brings none.
  UpdateRoundChangeEnemyData(ack.change_enemy_config_data, true);
  ResetChallengeCount = ack.reset_challenge_count;
}

void PlayerDuel2Data::Apply(const G2C_Duel2ResetChallengeAck& ack) {
  // On any other result the run, the counts and the rewards stay untouched.
  if (ack.result != eDuel2ResetResult::Success) return;
  UpdateResetChallenge(ack.reset_challenge_count, ack.resurrection_count);
  if (ack.reward_apply_data) PlayerData::Instance().ApplyReward(*ack.reward_apply_data);
}

void PlayerDuel2Data::Apply(const G2C_Duel2ChangeEnemyAck& ack) {
  if (ack.reward_apply_data) PlayerData::Instance().ApplyReward(*ack.reward_apply_data);
  UpdatePlayRoundData(ack.play_round_data);
}

void PlayerDuel2Data::Apply(const G2C_Duel2ResurrectionAck& ack) {
  if (ack.apply_reward_data) PlayerData::Instance().ApplyReward(*ack.apply_reward_data);
  UpdateResurrectionDeck(ack.deck_group_idx, ack.resurrection_count);
}

// Not a plain query: when the content is locked it also shows a toast with the opening level, so
// call it once per player action.
bool PlayerDuel2Data::IsLocked() const {
  int32_t unlock_level = 0;
  if (!PlayerData::Instance().IsLockedContent("PvP_Duel2", unlock_level)) return false;
  PlayerUiPort::Get().ShowToast(
      GlobalData::GetLocalizeText("COMMON_LevelLockedContent", unlock_level));
  return true;
}

void PlayerDuel2Data::LoadPortal() {
  if (IsLocked()) return;
  PlayerUiPort::Get().LockInput();
  C2G_Duel2PortalListGet request;
  // An empty stored list counts as known; forced is set only while no list has been stored at all.
  request.forced = !mDuel2PortalList.has_value();
  const bool sent = PlayerNetwork::SendAwaited<C2G_Duel2PortalListGet, G2C_Duel2PortalListGetAck>(
      request, [](const G2C_Duel2PortalListGetAck&) {
        PlayerUiPort::Get().UnlockInput();
        // Reads the stored list, not the packet, so UpdateDuel2Portal has to have run for this
        // answer before the callback does.
        const auto& list = Instance().mDuel2PortalList;
        if (list && !list->empty()) {
          PlayerContentUiPort::Get().OpenPortalPopup(ePORTAL_TYPE::Duel2);
        } else {
          PlayerUiPort::Get().LoadPage("PAGE_Duel2", {});
        }
      });
  // A request that was not sent gets no answer to release the input, so it is released here.
  // LoadDuel2 does the same.
  if (!sent) PlayerUiPort::Get().UnlockInput();
}

void PlayerDuel2Data::LoadDuel2() {
  if (IsLocked()) return;
  PlayerUiPort::Get().LockInput();
  // Asks only for what is unset: ReqEnter and ReqRound after a new login, all three after a
  // logout. With nothing missing the request still goes out with no bits, since the page opens on
  // its answer.
  int bits = 0;
  if (!mRealConfig) bits |= static_cast<int>(eDuel2Flag::ReqConfig);
  if (!mEnterData) bits |= static_cast<int>(eDuel2Flag::ReqEnter);
  if (!mRoundContainerList) bits |= static_cast<int>(eDuel2Flag::ReqRound);
  C2G_Duel2InfoGet request;
  request.req_flags = static_cast<eDuel2Flag>(bits);
  const bool sent = PlayerNetwork::SendAwaited<C2G_Duel2InfoGet, G2C_Duel2InfoGetAck>(
      request, [](const G2C_Duel2InfoGetAck&) {
        PlayerUiPort::Get().UnlockInput();
        PlayerUiPort::Get().LoadPage("PAGE_Duel2", {});
      });
  if (!sent) PlayerUiPort::Get().UnlockInput();
}

// Contents without a branch, such as Arena, do nothing. LoadDuel2 checks its own lock, so none is
// checked here.
void PlayerDuel2Data::OnDuel2PortalSelected(ePORTAL_CONTENS content) {
  if (content == ePORTAL_CONTENS::Duel2) {
    LoadDuel2();
  } else if (content == ePORTAL_CONTENS::TrainingCenter) {
    PlayerTrainingCenterData::Instance().LoadTrainingCenter(nullptr);
  } else if (content == ePORTAL_CONTENS::Dispatch) {
    PlayerDispatchData::Instance().LoadDispatch();
  }
}

// The header declares this instantiation extern, which stops other sources from making it
// implicitly; they rely on this one.
template class PlayerDataSingleton<PlayerDuel2Data>;
