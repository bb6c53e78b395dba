/*
 * Shows the outcome of a finished battle or sweep in a panel chosen from a table by battle mode
 * and sweep flag. Init loads the panel: LoadPanel creates it, applies the popup's depth where the
 * row asks for it, wires the close handle and runs the row's set-up function, which fills the
 * panel from the mode's own record and leaves it hidden. Begin plays the opening animation, whose
 * end enables the alarms. When a world dungeon is being looped, set-up also arms a countdown that
 * PostInit starts as a task; it retries the dungeon unless the loop flag is cleared or UnInit
 * stops it.
 */
#include "screens/results/POPUP_BattleResult.h"

#include <string>
#include <vector>

#include "app/AlarmManager.h"
#include "battle/engine/BattleData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "player/PlayerDungeonData.h"
#include "screens/results/BattleResultPopupTemplate.h"
#include "screens/results/ResultAnimation.h"
#include "screens/results/UIBattleResultPanel.h"
#include "screens/results/UI_BattleResult_Arena.h"
#include "screens/results/UI_BattleResult_EventDungeon.h"
#include "screens/results/UI_BattleResult_PvPFamily.h"
#include "screens/results/UI_BattleResult_Raid.h"
#include "screens/results/UI_BattleResult_RaidBoss.h"
#include "screens/results/UI_BattleResult_SoulTower.h"
#include "screens/results/UI_BattleResult_TrainingCenter.h"
#include "screens/results/UI_BattleResult_WorldDungeon.h"
#include "screens/results/UI_BattleResult_WorldDungeonSweep.h"
#include "ui/PopupManager.h"

namespace {

using SetUp = void (*)(POPUP_BattleResult& popup, UIBase& panel, PopupBattleResultProperty& prop);

// One mode's panel: its template, whether the popup's depth is added to its panels (and before or
// after the close action), and its set-up calls with the hide in their place.
struct PanelRow {
  eBattleMode mode;
  int sweep;  // -1 either, 0 not a sweep, 1 a sweep
  const char* templateName;
  bool depth;
  // Read only when depth is true; rows with depth false ignore it.
  bool depthBeforeClose;
  SetUp setUp;
};

// The mode's own record, or null (logged) when the opener passed another one.
template <class Record>
Record* RecordOf(PopupBattleResultProperty& prop) {
  // The cast also accepts classes derived from Record. On null the callers skip what they would
  // have read from the record, yet still hide the panel.
  auto* record = dynamic_cast<Record*>(&prop);
  if (record == nullptr)
    engine::Log::Error("POPUP_BattleResult: the record of mode " +
                       std::string(KVL::EnumText::ToString(prop.m_BattleMode)) +
                       " is not its mode's subclass");
  return record;
}

void SetUpWorldDungeon(POPUP_BattleResult& popup, UIBase& panel, PopupBattleResultProperty& prop) {
  auto* wd = dynamic_cast<UI_BattleResult_WorldDungeon*>(&panel);
  auto* record = RecordOf<Popup_WorldDungeonResultProperty>(prop);
  if (wd != nullptr && record != nullptr) {
    wd->m_StarCount = record->m_StartCount;
    // A record without experience data passes a default CS_ExpData, so the panel receives a value
    // in either case.
    wd->SetPlayerInfo(record->m_ExpData.value_or(CS_ExpData{}), record->m_BattleMode);
    wd->SetReward(record->m_DungeonRuneCount, record->m_RewardList, record->m_RewardApplyData,
                  record->m_CompleteAchievement);
  }
  panel.SetShow(false);
  // Arming only remembers the panel, since this runs inside Init; the countdown itself starts in
  // PostInit. The sweep set-up has no such step, so a sweep is never repeated from here.
  if (wd != nullptr && BattleData::Instance().mLoopBattle) popup.ArmLoopBattle(*wd);
}

void SetUpWorldDungeonSweep(POPUP_BattleResult&, UIBase& panel, PopupBattleResultProperty& prop) {
  auto* sweep = dynamic_cast<UI_BattleResult_WorldDungeonSweep*>(&panel);
  auto* record = RecordOf<Popup_WorldDungeonSweepResultProperty>(prop);
  if (sweep != nullptr && record != nullptr) {
    sweep->SetReward(record->m_DungeonRuneCount, record->m_RewardList, record->m_RewardApplyData);
    // Besides the experience data, a sweep passes the account level data, the deck index and the
    // apply key, which the normal panel does not get.
    sweep->SetPlayerInfo(record->m_ExpData.value_or(CS_ExpData{}), record->m_AccountLevelData,
                         record->m_SweepDeckIdx, record->m_SweepApplyKey, record->m_BattleMode);
  }
  panel.SetShow(false);
}

// The arena panel is hidden between its two set-up calls.
void SetUpArena(POPUP_BattleResult&, UIBase& panel, PopupBattleResultProperty& prop) {
  auto* arena = dynamic_cast<UI_BattleResult_Arena*>(&panel);
  auto* record = RecordOf<Popup_ArenaResultProperty>(prop);
  if (arena != nullptr && record != nullptr) {
    arena->SetRankData(record->m_ArenaEnemyNickname, record->m_League, record->m_Tier,
                       record->m_Division, record->m_OldRanking, record->m_NewRanking,
                       record->m_OldRatingPoint, record->m_BattleTime, record->m_NewRatingPoint,
                       record->m_IsLeagueUp);
  }
  panel.SetShow(false);
  if (arena != nullptr && record != nullptr) arena->SetReward(record->m_RewardList);
}

void SetUpDuel(POPUP_BattleResult&, UIBase& panel, PopupBattleResultProperty& prop) {
  auto* duel = dynamic_cast<UI_BattleResult_Duel*>(&panel);
  auto* record = RecordOf<Popup_DuelResultProperty>(prop);
  // Worked out once because the two fills lie on either side of the hide: rank info goes in before
  // it, the reward after it.
  const bool ready = duel != nullptr && record != nullptr;
  if (ready)
    duel->SetRankInfo(record->m_DuelUserNickname, record->m_OldRank, record->m_NewRank,
                      record->m_BattleTime);
  panel.SetShow(false);
  if (ready) duel->SetReward(record->m_RewardList);
}

void SetUpPvP(POPUP_BattleResult&, UIBase& panel, PopupBattleResultProperty& prop) {
  // Here the hide comes first, so the early return below cannot leave the panel showing.
  panel.SetShow(false);
  auto* pvp = dynamic_cast<UI_BattleResult_PvP*>(&panel);
  auto* record = RecordOf<Popup_PvPResultProperty>(prop);
  if (pvp == nullptr || record == nullptr) return;
  pvp->Setup(record->m_WinCards, record->m_DefeatCards, record->m_WinNickName,
             record->m_DefeatNickname, record->m_WinCount, record->m_DefeatCount, record->m_IsDraw);
}

void SetUpArenaLab(POPUP_BattleResult&, UIBase& panel, PopupBattleResultProperty& prop) {
  auto* lab = dynamic_cast<UI_BattleResult_ArenaLab*>(&panel);
  auto* record = RecordOf<Popup_ArenaLabResultProperty>(prop);
  if (lab != nullptr && record != nullptr) lab->Setup(record->m_WinCount, record->m_EnemyNickname);
  panel.SetShow(false);
}

void SetUpDuel2(POPUP_BattleResult&, UIBase& panel, PopupBattleResultProperty& prop) {
  auto* duel = dynamic_cast<UI_BattleResult_Duel2*>(&panel);
  auto* record = RecordOf<Popup_Duel2ResultProperty>(prop);
  if (duel != nullptr && record != nullptr) {
    duel->Setup(record->m_Round, record->m_BattleCardList, record->m_EnemyNickName);
    // The defeat popup's Duel2 step has no counterpart to this call; only the result panel gets
    // rewards.
    duel->SetupReward(record->m_RewardList, record->m_RewardApplyData);
  }
  panel.SetShow(false);
}

// Serves both event dungeon rows, whose templates differ but whose panels are cast to the same
// class. The sweep flag of the record decides which record class is expected.
void SetUpEventDungeon(POPUP_BattleResult&, UIBase& panel, PopupBattleResultProperty& prop) {
  auto* ed = dynamic_cast<UI_BattleResult_EventDungeon*>(&panel);
  if (ed != nullptr) {
    if (prop.m_IsSweep) {
      // The cast serves purely as a check: all that a sweep shows is read from the base record.
      // The normal branch needs its subclass for the dungeon and stage numbers.
      if (RecordOf<Popup_EventDungeonSweepResultProperty>(prop) != nullptr) {
        ed->SetReward(prop.m_RewardList, prop.m_BattleEventRewardList, prop.m_RewardApplyData);
        ed->SetPlayerInfo(prop.m_ExpData);
      }
    } else if (auto* record = RecordOf<Popup_EventDungeonResultProperty>(prop)) {
      ed->SetStageInfo(record->m_DungeonIDN, record->m_StageIDX);
      ed->SetReward(record->m_RewardList, record->m_BattleEventRewardList,
                    record->m_RewardApplyData);
      ed->SetPlayerInfo(record->m_ExpData);
    }
  }
  panel.SetShow(false);
}

void SetUpSoulTower(POPUP_BattleResult&, UIBase& panel, PopupBattleResultProperty& prop) {
  auto* tower = dynamic_cast<UI_BattleResult_SoulTower*>(&panel);
  auto* record = RecordOf<Popup_SoulTowerProperty>(prop);
  // The panel keeps a bare pointer to the record the popup was given, so it must not be used after
  // the popup lets go of that record. It is set from the base type, so it does not depend on the
  // subclass check above.
  if (tower != nullptr) tower->m_PopupProperty = &prop;
  if (tower != nullptr && record != nullptr) {
    tower->SetClearInfo(record->m_ClearFloor, record->m_TimeSeconds);
    tower->SetReward(record->m_RewardList, record->m_RewardApplyData);
  }
  panel.SetShow(false);
}

void SetUpSoulTower2(POPUP_BattleResult&, UIBase& panel, PopupBattleResultProperty& prop) {
  auto* tower = dynamic_cast<UI_BattleResult_SoulTower2*>(&panel);
  auto* record = RecordOf<Popup_SoulTower2Property>(prop);
  if (tower != nullptr && record != nullptr) {
    // One row covers both a normal clear and a sweep of this mode, so the panel is told here which
    // of the two it is showing.
    tower->Setup(record->m_FlootData, record->m_IsSweep);
    tower->SetReward(record->m_IsFirstClear, record->m_RewardList, record->m_RewardApplyData);
  }
  panel.SetShow(false);
}

void SetUpRaid(POPUP_BattleResult&, UIBase& panel, PopupBattleResultProperty& prop) {
  auto* raid = dynamic_cast<UI_BattleResult_Raid*>(&panel);
  auto* record = RecordOf<Popup_RaidProperty>(prop);
  if (raid != nullptr && record != nullptr) {
    // No reward list is passed: the panel gets the player count, a selection timeout and the
    // reward settings, and later reports through DamageMeterOrder which accounts were selected.
    raid->SetRewardCard(record->m_PlayerCount, record->m_SelectTimeout, record->m_IsStepReward,
                        record->m_ContentType, record->m_AddictionRate);
  }
  panel.SetShow(false);
}

// Used by two modes, GuildRaidBoss2 and StackDmageRaid, which share one template and must
// therefore both be opened with the same record class.
void SetUpStackDamageRaid(POPUP_BattleResult&, UIBase& panel, PopupBattleResultProperty& prop) {
  auto* boss = dynamic_cast<RaidBossResultPanel*>(&panel);
  auto* record = RecordOf<Popup_StackDamageRaidProperty>(prop);
  if (boss != nullptr && record != nullptr) {
    boss->Setup(record->m_RaidIDN, record->m_IsBossKill, record->m_Damage);
    boss->SetReward(record->m_RewardList);
  }
  panel.SetShow(false);
}

void SetUpGuildCrackBoss(POPUP_BattleResult&, UIBase& panel, PopupBattleResultProperty& prop) {
  // The same panel class as in the stacked damage set-up, reached through another template and
  // filled from another record class.
  auto* boss = dynamic_cast<RaidBossResultPanel*>(&panel);
  auto* record = RecordOf<Popup_GuildCrackBossProperty>(prop);
  if (boss != nullptr && record != nullptr) {
    boss->Setup(record->m_RaidIdn, record->m_IsDefeat, record->m_Damage);
    boss->SetReward(record->m_RewardList);
  }
  panel.SetShow(false);
}

void SetUpTrainingCenter(POPUP_BattleResult&, UIBase& panel, PopupBattleResultProperty& prop) {
  auto* training = dynamic_cast<UI_BattleResult_TrainingCenter*>(&panel);
  auto* record = RecordOf<Popup_TrainingCenterProperty>(prop);
  if (training != nullptr && record != nullptr) {
    // Only damage and ranking figures are passed; this set-up has no reward step.
    training->Setup(record->m_TotalDamage, record->m_TotalRanker, record->m_CurrentRanking);
  }
  panel.SetShow(false);
}

// Built once and kept for the life of the program, so row pointers stay valid. Modes with a
// separate sweep panel have one row for 0 and one for 1. FindRow takes the first match, so a row
// with -1 placed ahead of such a pair would hide both.
const std::vector<PanelRow>& PanelTable() {
  using M = eBattleMode;
  static const std::vector<PanelRow> rows = {
      {M::WorldDungeon, 0, "UI_BattleResult_WorldDungeon", true, true, SetUpWorldDungeon},
      {M::HeavenialDungeon, 0, "UI_BattleResult_WorldDungeon", true, true, SetUpWorldDungeon},
      {M::WorldDungeon, 1, "UI_BattleResult_WorldDungeonSweep", true, true, SetUpWorldDungeonSweep},
      {M::HeavenialDungeon, 1, "UI_BattleResult_WorldDungeonSweep", true, true,
       SetUpWorldDungeonSweep},
      {M::Duel, -1, "UI_BattleResult_Duel", false, false, SetUpDuel},
      {M::Arena, -1, "UI_BattleResult_Arena", false, false, SetUpArena},
      {M::Raid, -1, "UI_BattleResult_Raid", true, false, SetUpRaid},
      {M::EventDungeon, 0, "UI_BattleResult_EventDungeon", true, false, SetUpEventDungeon},
      {M::EventDungeon, 1, "UI_BattleResult_EventDungeonSweep", true, false, SetUpEventDungeon},
      {M::SoulTower, -1, "UI_BattleResult_SoulTower", true, false, SetUpSoulTower},
      {M::SoulTower2, -1, "UI_BattleResult_SoulTower2", true, false, SetUpSoulTower2},
      {M::RaidGuildCrackBoss, -1, "UI_BattleResult_GuildCrackBoss", true, false,
       SetUpGuildCrackBoss},
      {M::PvPBattle, -1, "UI_BattleResult_PvP", false, false, SetUpPvP},
      {M::ArenaLab, -1, "UI_BattleResult_ArenaLab", false, false, SetUpArenaLab},
      {M::Duel2, -1, "UI_BattleResult_Duel2", false, false, SetUpDuel2},
      {M::GuildRaidBoss2, -1, "UI_BattleResult_StackDamageRaid", true, false, SetUpStackDamageRaid},
      {M::StackDmageRaid, -1, "UI_BattleResult_StackDamageRaid", true, false, SetUpStackDamageRaid},
      {M::TrainingCenter, -1, "UI_BattleResult_TrainingCenter", true, false, SetUpTrainingCenter},
  };
  return rows;
}

const PanelRow* FindRow(eBattleMode mode, bool isSweep) {
  for (const PanelRow& row : PanelTable()) {
    // For WorldDungeon with isSweep true, the row with sweep 0 fails because 0 is not 1, and the
    // search goes on to the row with sweep 1. For Duel the value -1 matches whatever the flag is.
    if (row.mode == mode && (row.sweep < 0 || row.sweep == (isSweep ? 1 : 0))) return &row;
  }
  return nullptr;
}

}  // namespace

void POPUP_BattleResult::OpenPopup(std::unique_ptr<PopupBattleResultProperty> property) {
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

// Answers from the same table that LoadPanel uses, without creating anything; null means the mode
// has no panel.
const char* POPUP_BattleResult::PanelTemplateName(eBattleMode mode, bool isSweep) {
  const PanelRow* row = FindRow(mode, isSweep);
  return row != nullptr ? row->templateName : nullptr;
}

void POPUP_BattleResult::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  mWebViewCheckIgnore = true;
  mPackagePopupCheckIgnore = true;
  PopupBase::Init(addedPanelDepth, std::move(property));
  // Stays off until OnOpenAnimFinished sets it, and UnInit clears it again.
  mAutoEnabledCollectionNotification = false;
  // The wait before a loop retry is measured from this moment, so PostInit can deduct the time
  // that has already passed.
  mInitTime = engine::Time::time();
  // The record is read back through Prop() because the argument was moved into the base class. A
  // null result skips both panel and meter.
  if (PopupBattleResultProperty* prop = Prop()) {
    LoadPanel(*prop);
    LoadDamageMeter(prop->m_UserDamageMeterDeck, prop->m_EnemyDamageMeterDeck);
  }
  m_BoardWidget->set_alpha(0);
}

void POPUP_BattleResult::LoadPanel(PopupBattleResultProperty& prop) {
  const PanelRow* row = FindRow(prop.m_BattleMode, prop.m_IsSweep);
  if (row == nullptr) return;
  UIBase* panel = CreatePanel(row->templateName);
  if (panel == nullptr) return;
  const int depth = m_Panel->depth();
  // This test and the one after the close handle exclude each other, so the depth is added once at
  // most. Rows with depth false keep the depths of their own template.
  if (row->depth && row->depthBeforeClose) panel->AddPanelsDepth(depth, true);
  if (auto* result = dynamic_cast<UIBattleResultPanel*>(panel)) {
    result->m_OnCloseHandle = [self = engine::Ref<POPUP_BattleResult>(*this)] {
      if (POPUP_BattleResult* popup = self.get()) popup->Close();
    };
  }
  if (row->depth && !row->depthBeforeClose) panel->AddPanelsDepth(depth, true);
  // Runs last, with the depth and the close handle already in place. The row's function is called
  // without a null test, so every row must supply one.
  row->setUp(*this, *panel, prop);
}

// Only the raid panel supplies an order, the list of account numbers chosen during reward
// selection. Any other panel, or none, gives nullopt, which differs from an empty list.
std::optional<std::vector<std::int64_t>> POPUP_BattleResult::DamageMeterOrder() {
  if (auto* raid = dynamic_cast<UI_BattleResult_Raid*>(CurrentUI()))
    return raid->GetRewardSelectedAccountIDXList();
  return std::nullopt;
}

void POPUP_BattleResult::PostInit() {
  PopupBase::PostInit();
  // The popup runs its panel's PostInit itself, after the base class's own and before any
  // countdown starts.
  if (UIBase* panel = CurrentUI()) panel->PostInit();
  m_DamageMeterButton->set_alpha(0);
  // Set only if the world dungeon set-up found the loop flag on during Init, so ordinary results
  // start no task.
  if (UI_BattleResult_WorldDungeon* panel = mLoopPanel.get()) {
    StartTask(PrepareLoopBattle(*panel, engine::Time::time() - mInitTime), "PrepareLoopBattle");
  }
}

void POPUP_BattleResult::ArmLoopBattle(UI_BattleResult_WorldDungeon& panel) {
  mLoopPanel = &panel;
}

void POPUP_BattleResult::Begin() {
  PopupBase::Begin();
  m_BoardWidget->set_alpha(1);
  PrepareBottomMessage(HasAddictionProtect());
  result_animation::PlayOrFinish(m_OpenAnim.get(), [self = engine::Ref<POPUP_BattleResult>(*this)] {
    if (POPUP_BattleResult* popup = self.get()) popup->OnOpenAnimFinished();
  });
}

void POPUP_BattleResult::OnOpenAnimFinished() {
  // When this returns false nothing below runs, and the notification flags stay as they were.
  if (!BeginOpenFinished()) return;
  const PopupBattleResultProperty* prop = Prop();
  ShowAfterOpening(prop != nullptr && prop->m_UserDamageMeterDeck.has_value(),
                   HasAddictionProtect());
  // Both kinds of notification are held back until the opening has finished; the defeat popup
  // enables only the event progress one.
  if (AlarmManager* alarms = AlarmManager::Instance()) {
    alarms->set_EnabledCollectionNotification(true);
    alarms->set_EnabledUEventProgressNotification(true);
  }
  mAutoEnabledCollectionNotification = true;
}

// Waits until five seconds after Init, counts down once a second, then retries. If PostInit came 2
// seconds after Init, the first wait is 3 seconds; with loop_battle_wait_time at 3 the alarm shows
// 3, 2 and 1, and RetryDungeon runs about 8 seconds after Init.
engine::Task POPUP_BattleResult::PrepareLoopBattle(UI_BattleResult_WorldDungeon& target,
                                                   float alreadyWaited) {
  // The parameter is a plain reference and the coroutine outlives the call that started it, so the
  // panel is held as a Ref and tested again after the waits.
  const engine::Ref<UI_BattleResult_WorldDungeon> panel(target);
  // When five seconds or more have already gone, the wait is skipped rather than given a negative
  // length.
  if (alreadyWaited < 5.0f) co_await engine::WaitSeconds{5.0f - alreadyWaited};
  const std::optional<CS_WorldDungeonConfig>& config =
      PlayerDungeonData::Instance().DungeonConfig();
  // Without a configuration, or with a wait time of zero, the countdown loop is skipped and the
  // retry follows at once if the flag is still on.
  int left = config ? config->loop_battle_wait_time : 0;
  BattleData& battle = BattleData::Instance();
  while (left > 0) {
    // Tested on every tick, so clearing the flag elsewhere ends the countdown within about a
    // second and without a retry.
    if (!battle.mLoopBattle) co_return;
    if (AlarmManager* alarms = AlarmManager::Instance()) {
      // The alarm of the previous second is closed first, so each number replaces the last one.
      alarms->CloseAlarm();
      alarms->Show("POPUP_BattleResult_PrepareLoopBattle", left);
    }
    co_await engine::WaitSeconds{1.0f};
    --left;
  }
  // Needed in addition to the test in the loop: the flag may have been cleared during the final
  // one-second wait, or during the first wait when there is no countdown.
  if (!battle.mLoopBattle) co_return;
  if (UI_BattleResult_WorldDungeon* p = panel.get()) p->RetryDungeon();
}

void POPUP_BattleResult::UnInit() {
  // Tasks are stopped before anything is released, so a pending countdown cannot resume and retry
  // the dungeon from a popup that is being taken down.
  StopAllTasks();
  mLoopPanel = nullptr;
  ReleaseShared();
  mAutoEnabledCollectionNotification = false;
  PopupBase::UnInit();
}

void RegisterPOPUP_BattleResultTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_BattleResult::kPopupName), [](engine::TemplateBuilder& b) {
        BuildBattleResultPopup<POPUP_BattleResult>(b, POPUP_BattleResult::kPopupName);
      });
}
