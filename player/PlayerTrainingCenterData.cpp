/*
 * Keeps a cached configuration, season and ranking, and decides at each opening whether they still
 * serve or the server must be asked. Login seeds the configuration and empties the rest;
 * UpdateInfo merges an answer into the members, and the reply callback then judges those members,
 * not the packet. UpdateInfo must therefore run before that callback. Input stays locked from the
 * request until the reply or a failed send.
 */
#include "player/PlayerTrainingCenterData.h"

#include <string>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"

void PlayerTrainingCenterData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  mConfig = ack.training_center_config;
  mRankData.reset();
  mSeasonData.reset();
  mLastInfoGetTime = KVL::DateTime::MinValue();
}

void PlayerTrainingCenterData::UpdateInfo(const G2C_TrainingCenterInfoGetAck& ack) {
  if (ack.HasFlag(eTrainingCenterFlag::ResConfig)) {
    mConfig = ack.config_data;
    // The saved training decks are made up to the configuration's count: a changed count counts.
    if (mConfig) SaveData::SetLimits({SaveData::Limits().arena_deck_max, mConfig->card_deck_count});
  }
  // An answer flagged as carrying a season but holding none clears the cached one; without the
  // flag the cached season stays. The ranking has no such guard, so an answer without one drops
  // the old ranking.
  if (ack.HasFlag(eTrainingCenterFlag::ResSeason)) mSeasonData = ack.season_data;
  mRankData = ack.rank_data;
}

void PlayerTrainingCenterData::Opened(const std::function<void(bool)>& callback) const {
  if (callback) {
    callback(true);
  } else {
    PlayerUiPort::Get().LoadPage("PAGE_TrainingCenter", {});
  }
}

void PlayerTrainingCenterData::LoadTrainingCenter(std::function<void(bool)> callback) {
  int32_t unlock_level = 0;
  if (PlayerData::Instance().IsLockedContent("TrainingCenter", unlock_level)) {
    PlayerUiPort::Get().ShowToast(
        GlobalData::GetLocalizeText("COMMON_LevelLockedContent", unlock_level));
    if (callback) callback(false);
    return;
  }
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // Both comparisons are strict: with a 30 second timeout, an opening 29 seconds after the last
  // request uses the cache, one at exactly 30 seconds asks again.
  if (mConfig && mSeasonData && mRankData && mSeasonData->end_time > now &&
      mLastInfoGetTime.AddSeconds(mConfig->page_open_req_timeout) > now) {
    return Opened(callback);
  }
  PlayerUiPort::Get().LockInput();
  // The timeout runs from the sending of the request, not from its answer.
  mLastInfoGetTime = now;
  C2G_TrainingCenterInfoGet request;
  if (!mConfig) request.req_flags = request.req_flags | eTrainingCenterFlag::ReqConfig;
  if (!mSeasonData) request.req_flags = request.req_flags | eTrainingCenterFlag::ReqSeason;
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_TrainingCenterInfoGet, G2C_TrainingCenterInfoGetAck>(
          request, [callback](const G2C_TrainingCenterInfoGetAck&) {
            const PlayerTrainingCenterData& centre = Instance();
            PlayerUiPort::Get().UnlockInput();
            // The digits name the absent parts for the toast: 1 configuration, 2 season, 3
            // ranking, so "23" means that only the configuration is held.
            std::string missing;
            if (!centre.mConfig) missing += "1";
            if (!centre.mSeasonData) missing += "2";
            if (!centre.mRankData) missing += "3";
            if (missing.empty()) return centre.Opened(callback);
            PlayerUiPort::Get().ShowToast(
                GlobalData::GetLocalizeText("PAGE_TrainingCenter_InfoInvalid", missing));
            if (callback) callback(false);
          });
  if (!sent) {
    PlayerUiPort::Get().UnlockInput();
    if (callback) callback(false);
  }
}

template class PlayerDataSingleton<PlayerTrainingCenterData>;
