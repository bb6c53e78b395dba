#pragma once
// PlayerTrainingCenterData: the training centre, a seasonal boss content with a ranking: its
// configuration, the current season and the ranking, when they were fetched, and the opening of
// the training-centre page that fetches what is missing or stale first.
#include <functional>
#include <optional>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_TrainingCenterConfig.h"
#include "net/messages/CS_TrainingCenterRankData.h"
#include "net/messages/CS_TrainingCenterSeasonData.h"
#include "player/PlayerDataSingleton.h"

struct G2C_TrainingCenterInfoGetAck;

class PlayerTrainingCenterData : public PlayerDataSingleton<PlayerTrainingCenterData> {
 public:
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;

  const std::optional<CS_TrainingCenterConfig>& Config() const { return mConfig; }
  const std::optional<CS_TrainingCenterRankData>& RankData() const { return mRankData; }
  const std::optional<CS_TrainingCenterSeasonData>& SeasonData() const { return mSeasonData; }
  KVL::DateTime LastInfoGetTime() const { return mLastInfoGetTime; }
  void set_LastInfoGetTime(KVL::DateTime time) { mLastInfoGetTime = time; }

  void UpdateInfo(const G2C_TrainingCenterInfoGetAck& ack);
  // With a callback it hears whether the page can open; without one the page loads.
  void LoadTrainingCenter(std::function<void(bool)> callback);

 private:
  void Opened(const std::function<void(bool)>& callback) const;

  std::optional<CS_TrainingCenterConfig> mConfig;
  std::optional<CS_TrainingCenterRankData> mRankData;
  std::optional<CS_TrainingCenterSeasonData> mSeasonData;
  KVL::DateTime mLastInfoGetTime = KVL::DateTime::MinValue();
};

// Made in PlayerTrainingCenterData.cpp.
extern template class PlayerDataSingleton<PlayerTrainingCenterData>;
