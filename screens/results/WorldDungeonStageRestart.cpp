/*
 * Takes a stage restart through a chain of gates. CheckDungeonStart tests stamina, then the daily
 * count for the current battle mode, and may detour through a paid confirmation or a count-reset
 * request before reaching _CheckPlayConfirmed. That step either stores the chosen stage for the
 * supporter page or hands the start to BattleData, whose result returns to OnDungeonStartCallback.
 * Several steps finish later in popup or network callbacks, which Weak ties to the shared mAlive
 * flag. For a heavenial stage set_BattleMode must run first, since the mode picks the limit rule
 * and starts as WorldDungeon.
 */
#include "screens/results/WorldDungeonStageRestart.h"

#include <string>
#include <utility>
#include <vector>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "battle/engine/BattleData.h"
#include "data/DungeonInfoManager.h"
#include "data/DungeonStageInfo.h"
#include "kvl/data/EnumNames.h"
#include "net/dispatch/Network.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/results/UIBattleResultPanel.h"
#include "ui/POPUP_Message.h"

namespace {

// Shown both when no item is on offer for a further play and when a confirmed cost cannot be met.
constexpr const char* kNotEnoughEnter = "PAGE_WorldDungeonMap_StageNotEnoughEnterAlarm";

}  // namespace

template <class F>
auto WorldDungeonStageRestart::Weak(F call) {
  // The callback holds its own shared_ptr to the flag, so the flag outlives this object and can be
  // read after destruction. The raw self pointer is touched only once the flag reads true.
  // Assigning to a restart swaps in a new flag, so callbacks made before the assignment are
  // dropped too.
  return [alive = mAlive, self = this, call = std::move(call)](auto&&... args) {
    if (*alive) call(*self, std::forward<decltype(args)>(args)...);
  };
}

void WorldDungeonStageRestart::Toast(const char* key) const {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

void WorldDungeonStageRestart::ConfirmCost(const char* message, const CS_RewardData& cost,
                                           std::function<void()> paid) {
  // The callback copies the cost because it runs after this function has returned, when the
  // caller's reference may be gone.
  POPUP_Message::OpenNoYesPopup(true, message, &cost,
                                Weak([cost, paid = std::move(paid)](WorldDungeonStageRestart& self,
                                                                    int button, const ValueArray&) {
                                  if (button != 1) return;
                                  // There are two ways on from here: the check returns false and a
                                  // toast ends the attempt, or it calls back with 1 and paid
                                  // continues. That inner callback is not wrapped by Weak, so paid
                                  // has to guard itself, as both callers do by passing a Weak
                                  // callable.
                                  const bool enough = PlayerData::Instance().CheckEnoughReward(
                                      cost,
                                      [paid](int answer) {
                                        if (answer == 1) paid();
                                      },
                                      ePointMixDisableContents::WorldDungeonEnter, false);
                                  if (!enough) self.Toast(kNotEnoughEnter);
                                }));
}

void WorldDungeonStageRestart::CheckDungeonStart(std::int32_t dungeonIdn, std::uint8_t stageIdx,
                                                 eDUNGEON_DIFFICULTY difficulty) {
  BattleData& battle = BattleData::Instance();
  // A restart with a supporter skips the stamina check, because it leads to the supporter page and
  // starts no stage here.
  if (battle.LAST_DUNGEON_SUPPORT_TYPE == eSUPPORTER_TYPE::None) {
    const DungeonStageInfo* stage =
        DungeonInfoManager::Instance().GetStageInfo(dungeonIdn, stageIdx);
    // A stage without table info counts as costing 0.
    const int cost =
        stage != nullptr ? stage->GetUseSP(eGameBuffType::DungeonEnterSPDiscount, difficulty) : 0;
    if (!PlayerData::Instance().IsEnoughPoint(ePOINT_TYPE::SP, cost,
                                              ePointMixDisableContents::WorldDungeonEnter)) {
      if (mResultPanel) battle.mLoopBattle = false;
      PlayerUiPort::Get().OpenPurchaseSP({});
      return;
    }
  }
  PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
  const CS_WorldDungeonStageData* record = dungeons.GetStageData(dungeonIdn, stageIdx, difficulty);
  // Without a stage record there is no play count to compare, so both daily limit checks are
  // skipped.
  if (record != nullptr && mBattleMode == eBattleMode::HeavenialDungeon) {
    int32_t sweepMax = 0;
    std::optional<std::vector<CS_PriorityRequireItemData>> playItems, resetItems;
    const int32_t max = dungeons.GetDungeonDifficultyDailyMax(
        ePORTAL_CONTENS::Heavenial, dungeonIdn, difficulty, sweepMax, playItems, resetItems);
    if (PlayerDungeonData::IsLimitedEnterCount(max) && record->daily_play_count >= max) {
      if (mResultPanel) battle.mLoopBattle = false;
      PlayerData& player = PlayerData::Instance();
      // The second argument is the ordinal of the extra play, starting at 1: with a limit of 2 and
      // 2 plays done it is 2 - 2 + 1 = 1, and with 3 done it is 2. A play item is tried before a
      // reset item, so the reset is offered only when no play item is found.
      if (std::optional<CS_RewardData> cost =
              player.FindRequireItem(playItems, record->daily_play_count - max + 1)) {
        ConfirmCost(
            "PAGE_WorldDungeonMap_StageNotEnoughRequireConfirm", *cost,
            Weak([dungeonIdn, stageIdx, difficulty, item = *cost](WorldDungeonStageRestart& self) {
              self._CheckPlayConfirmed(dungeonIdn, stageIdx, difficulty, item);
            }));
        return;
      }
      if (std::optional<CS_RewardData> cost =
              player.FindRequireItem(resetItems, record->daily_reset_count + 1)) {
        // The request is filled in now and captured by value, so the confirmation sends the stage
        // that was checked even if the mode changes meanwhile.
        C2G_DungeonStagePlayCountReset request;
        request.battle_mode = mBattleMode;
        request.dungeon_idn = dungeonIdn;
        request.stage_idx = stageIdx;
        request.difficulty = difficulty;
        request.selected_req_item_type = cost->reward_type;
        ConfirmCost("PAGE_WorldDungeonMap_StageResetCountConfirm", *cost,
                    Weak([request](WorldDungeonStageRestart& self) {
                      if (GameMain* main = GameMain::Instance()) main->LockInput();
                      const bool sent =
                          Network::Instance()
                              .SendAwaitedPacket<C2G_DungeonStagePlayCountReset,
                                                 G2C_DungeonStagePlayCountResetAck>(
                                  request,
                                  self.Weak([](WorldDungeonStageRestart& restart,
                                               const G2C_DungeonStagePlayCountResetAck& ack) {
                                    restart.G2C_DungeonStagePlayCountResetAckHandler(ack);
                                  }));
                      // Nothing will answer a request that was not sent, so the input lock taken
                      // above is released here instead of in the ack handler.
                      if (!sent) {
                        if (GameMain* main = GameMain::Instance()) main->UnlockInput();
                      }
                    }));
        return;
      }
      Toast(kNotEnoughEnter);
      return;
    }
  }
  if (record != nullptr && mBattleMode == eBattleMode::WorldDungeon) {
    const int32_t max = dungeons.GetDungeonDifficultyDailyMax(ePORTAL_CONTENS::WorldDungeon,
                                                              dungeonIdn, difficulty);
    if (PlayerDungeonData::IsLimitedEnterCount(max) && record->daily_play_count >= max) {
      Toast("POPUP_BattleResult_NotEnoughPlayCount");
      return;
    }
  }
  _CheckPlayConfirmed(dungeonIdn, stageIdx, difficulty, std::nullopt);
}

void WorldDungeonStageRestart::G2C_DungeonStagePlayCountResetAckHandler(
    const G2C_DungeonStagePlayCountResetAck& packet) {
  // Pairs with the LockInput made before the reset request was sent.
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  if (mResultPanel) Toast("PAGE_WorldDungeonMap_StageResetCountSuccessAlarm");
  // Goes on with the stage named in the answer and with no item, since the payment went into the
  // reset. CheckDungeonStart is not run again.
  _CheckPlayConfirmed(packet.dungeon_idn, packet.stage_idx, packet.difficulty, std::nullopt);
}

void WorldDungeonStageRestart::_CheckPlayConfirmed(std::int32_t dungeonIdn, std::uint8_t stageIdx,
                                                   eDUNGEON_DIFFICULTY difficulty,
                                                   const std::optional<CS_RewardData>& item) {
  BattleData& battle = BattleData::Instance();
  if (battle.LAST_DUNGEON_SUPPORT_TYPE != eSUPPORTER_TYPE::None) {
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    dungeons.LAST_SELECTED_DUNGEON_IDN = dungeonIdn;
    dungeons.LAST_SELECTED_STAGE_IDX = stageIdx;
    dungeons.LAST_SELECTED_DIFFICULTY = difficulty;
    // Holds the item confirmed for an extra play, or nullopt, which also overwrites the item of an
    // earlier selection.
    dungeons.LAST_SELECTED_REQ_ITEM = item;
    battle.LAST_PAGE_ENTER_BATTLE = "PAGE_Support";
    if (UIBattleResultPanel* panel = mPanel.get(); panel != nullptr && panel->m_OnCloseHandle)
      panel->m_OnCloseHandle();
    return;
  }
  battle.WorldDungeonStageStart(
      mBattleMode, dungeonIdn, stageIdx, difficulty, SaveData::Instance().LastSelectedCardDeckIdx(),
      std::nullopt, item ? item->reward_type : eREWARD_TYPE::None,
      Weak([](WorldDungeonStageRestart& self, eWorldDungeonStageStartAckResult result) {
        self.OnDungeonStartCallback(result);
      }));
}

void WorldDungeonStageRestart::OnDungeonStartCallback(eWorldDungeonStageStartAckResult result) {
  using R = eWorldDungeonStageStartAckResult;
  switch (result) {
    case R::Success:
      BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_WorldDungeonMap_Retry";
      if (UIBattleResultPanel* panel = mPanel.get(); panel != nullptr && panel->m_OnCloseHandle)
        panel->m_OnCloseHandle();
      return;
    case R::StageLimitCount:
      Toast("POPUP_BattleResult_NotEnoughPlayCount");
      return;
    case R::BattleDataError:
      Toast("Battle_Error_BattleData");
      return;
    case R::SupportNotFound:
      Toast("PAGE_Support_SupportNotFound");
      return;
    case R::FriendNotFound:
      Toast("PAGE_Support_FriendNotFound");
      return;
    default:
      // The temporary string lives until Toast returns, so the pointer from c_str stays valid
      // during the call.
      Toast(std::string(KVL::EnumText::ToString(result)).c_str());
      return;
  }
}
