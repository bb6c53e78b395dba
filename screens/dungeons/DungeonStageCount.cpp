#include "screens/dungeons/DungeonStageCount.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/GlobalData.h"
#include "app/TolvTime.h"
#include "battle/engine/BattleData.h"
#include "kvl/data/Format.h"
#include "net/messages/DungeonMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUiPort.h"
#include "ui/POPUP_Message.h"

namespace {

void Toast(std::string_view key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

}  // namespace

bool DungeonDayPassed(KVL::DateTime earlier, KVL::DateTime now) { return TolvTime::CalcDays(now, earlier) >= 1; }

DungeonStageCount DungeonStageCount::Check(ePORTAL_CONTENS contents, int32_t dungeon, uint8_t stage,
                                           eDUNGEON_DIFFICULTY difficulty, KVL::DateTime now) {
  DungeonStageCount c;
  c.contents = contents;
  c.dungeon = dungeon;
  c.stage = stage;
  c.difficulty = difficulty;
  c.checkedAt = now;
  PlayerDungeonData& model = PlayerDungeonData::Instance();
  c.limit = model.GetDungeonDifficultyDailyMax(contents, dungeon, difficulty, c.sweepMax, c.playReq, c.resetReq);
  if (const CS_WorldDungeonStageData* record = model.GetStageData(dungeon, stage, difficulty)) {
    c.stars = record->result_star;
    if (!DungeonDayPassed(record->last_stage_start_check_time, now)) {
      c.plays = record->daily_play_count;
      c.resets = record->daily_reset_count;
    }
  }
  c.sweepCount = model.GetNormalSweepCount(contents, dungeon, difficulty, c.ticketsPerSweep);
  if (c.Limited()) {
    c.left = c.limit - c.plays;
    c.sweepCount = std::max(c.limit - c.plays, 0);
  } else {
    c.left = c.sweepMax;
  }
  if (c.UsedUp()) {
    const PlayerData& account = PlayerData::Instance();
    if (c.playReq) {
      c.left = 0;
      c.readyCost = account.FindRequireItem(c.playReq, c.plays - c.limit + 1);
    } else if (c.resetReq) {
      c.readyCost = account.FindRequireItem(c.resetReq, c.resets + 1);
      c.readyCostIsReset = c.readyCost.has_value();
    }
  }
  return c;
}

bool DungeonStageCount::NeedsRecheck(KVL::DateTime now) const {
  return checkedAt != KVL::DateTime::MinValue() && DungeonDayPassed(checkedAt, now);
}

std::string DungeonStageCount::ReadyText() const {
  std::string text = GlobalData::GetLocalizeText("PAGE_WorldDungeonMap_StageReadyBtn");
  if (Limited()) text += KVL::Format(" ({0}/{1})", left, limit);
  return text;
}

std::string DungeonStageCount::ReadyCostCaption() const {
  return GlobalData::GetLocalizeText(readyCostIsReset ? "PAGE_WorldDungeonMap_StageReadyResetBtn"
                                                      : "PAGE_WorldDungeonMap_StageReadyBtn");
}

void DungeonStageReady::OnReadyClicked() const {
  if (!deckHasCard) {
    Toast("PAGE_WorldDungeonMap_StageDeckIsEmpty");
    return;
  }
  PlayerData& account = PlayerData::Instance();
  if (!count.UsedUp()) {
    if (account.IsEnoughPoint(ePOINT_TYPE::SP, useSP, ePointMixDisableContents::WorldDungeonEnter)) {
      if (go) go(std::nullopt);
    } else {
      PlayerUiPort::Get().OpenPurchaseSP({});
    }
    return;
  }
  const auto confirm = [](const char* key, CS_RewardData cost, std::function<void(CS_RewardData)> then) {
    POPUP_Message::OpenNoYesPopup(GlobalData::GetLocalizeText(key), &cost, [cost, then](int button, const ValueArray&) {
      if (button != 1) return;
      const bool enough = PlayerData::Instance().CheckEnoughReward(
          cost,
          [cost, then](int confirmed) {
            if (confirmed == 1) then(cost);
          },
          ePointMixDisableContents::WorldDungeonEnter, false);
      if (!enough) Toast("PAGE_WorldDungeonMap_StageNotEnoughEnterAlarm");
    });
  };
  if (count.playReq) {
    if (const auto cost = account.FindRequireItem(count.playReq, count.plays - count.limit + 1)) {
      auto proceed = go;
      confirm("PAGE_WorldDungeonMap_StageNotEnoughRequireConfirm", *cost, [proceed](CS_RewardData item) {
        if (proceed) proceed(item);
      });
      return;
    }
  } else if (count.resetReq) {
    if (const auto cost = account.FindRequireItem(count.resetReq, count.resets + 1)) {
      C2G_DungeonStagePlayCountReset request;
      request.battle_mode = mode;
      request.dungeon_idn = count.dungeon;
      request.stage_idx = count.stage;
      request.difficulty = count.difficulty;
      auto again = recheck;
      confirm("PAGE_WorldDungeonMap_StageResetCountConfirm", *cost, [request, again](CS_RewardData item) mutable {
        request.selected_req_item_type = item.reward_type;
        if (GameMain* main = GameMain::Instance()) main->LockInput();
        const bool sent = PlayerNetwork::Send<C2G_DungeonStagePlayCountReset, G2C_DungeonStagePlayCountResetAck>(
            request, [again](const G2C_DungeonStagePlayCountResetAck&) {
              if (GameMain* main = GameMain::Instance()) main->UnlockInput();
              if (again) again();
            });
        if (!sent) {
          if (GameMain* main = GameMain::Instance()) main->UnlockInput();
        }
      });
      return;
    }
  }
  Toast("PAGE_WorldDungeonMap_StageNotEnoughEnterAlarm");
}

void DungeonStageReady::OnStageReady(eBattleMode mode, int32_t dungeon, uint8_t stage, eDUNGEON_DIFFICULTY difficulty,
                                     const std::optional<CS_RewardData>& req_item, ValueArray parameters) {
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_WorldDungeonMap";
  PlayerDungeonData& model = PlayerDungeonData::Instance();
  model.LAST_SELECTED_DUNGEON_IDN = dungeon;
  model.LAST_SELECTED_STAGE_IDX = stage;
  model.LAST_SELECTED_DIFFICULTY = difficulty;
  model.LAST_SELECTED_REQ_ITEM = req_item;
  const CS_WorldDungeonStageData* record = model.GetStageData(dungeon, stage, difficulty);
  model.LAST_SELECTED_STAGE_STARS = record != nullptr ? record->result_star : 0;
  (void)mode;
  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Support", std::move(parameters));
}
