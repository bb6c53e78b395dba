/*
 * Picks and fills the panel shown after a lost battle, driven by a table with one row per battle
 * mode. Init finds the row, creates its panel and runs the row's steps before and after the close
 * handle is wired; a step that fills a panel casts both panel and record to its mode's types and
 * skips the fill when either cast fails. Every row leaves its panel hidden. Begin then makes the
 * board visible and plays the opening animation, and the end of that animation brings in the
 * damage meter, the protection bar and the event progress alarms.
 */
#include "screens/results/POPUP_BattleDefeat.h"

#include <string>
#include <vector>

#include "app/AlarmManager.h"
#include "battle/engine/BattleData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "screens/results/BattleResultPopupTemplate.h"
#include "screens/results/ResultAnimation.h"
#include "screens/results/UIBattleResultPanel.h"
#include "screens/results/UI_BattleDefeat_EventDungeon.h"
#include "screens/results/UI_BattleDefeat_Raid.h"
#include "screens/results/UI_BattleDefeat_WorldDungeon.h"
#include "screens/results/UI_BattleResult_Arena.h"
#include "screens/results/UI_BattleResult_PvPFamily.h"
#include "screens/results/UI_BattleResult_SoulTower.h"
#include "ui/PopupManager.h"

namespace {

// Set-up calls before the close action, and those after it (with the hide in its place).
using SetUp = void (*)(UIBase& panel, PopupBattleDefeatProperty& prop);

// beforeClose may be null, and LoadPanel tests both steps before calling them. LoadPanel never
// hides the panel itself, so a new row needs an afterClose that does.
struct PanelRow {
  eBattleMode mode;
  const char* templateName;
  SetUp beforeClose;
  SetUp afterClose;
};

void Hide(UIBase& panel, PopupBattleDefeatProperty&) {
  panel.SetShow(false);
}

void WorldDungeonStage(UIBase& panel, PopupBattleDefeatProperty& prop) {
  auto* wd = dynamic_cast<UI_BattleDefeat_WorldDungeon*>(&panel);
  auto* record = dynamic_cast<Popup_WorldDungeonDefeatProperty*>(&prop);
  // Only a wrong record is logged; a panel of another class is passed over quietly. Either way the
  // stage stays unset and the popup still opens.
  if (record == nullptr)
    engine::Log::Error("POPUP_BattleDefeat: a world dungeon defeat without its record");
  if (wd != nullptr && record != nullptr) {
    wd->SetStageInfo(record->m_DungeonIDN, record->m_StageIDX, record->m_DungeonDifficulty,
                     record->m_BattleMode);
  }
}

void WorldDungeonHide(UIBase& panel, PopupBattleDefeatProperty&) {
  panel.SetShow(false);
  // This is the flag the result popup's countdown tests before it retries a dungeon. It is cleared
  // as soon as the panel loads, without waiting for the player to close the popup.
  BattleData::Instance().mLoopBattle = false;
}

void EventDungeonStage(UIBase& panel, PopupBattleDefeatProperty& prop) {
  auto* ed = dynamic_cast<UI_BattleDefeat_EventDungeon*>(&panel);
  auto* record = dynamic_cast<Popup_EventDungeonDefeatProperty*>(&prop);
  if (record == nullptr)
    engine::Log::Error("POPUP_BattleDefeat: an event dungeon defeat without its record");
  if (ed != nullptr && record != nullptr)
    ed->SetStageInfo(record->m_DungeonIDN, record->m_StageIDX);
}

// The battle page hears the raid defeat's choice only through the record's finish callback.
void RaidFinish(UIBase& panel, PopupBattleDefeatProperty& prop) {
  auto* raid = dynamic_cast<UI_BattleDefeat_Raid*>(&panel);
  auto* record = dynamic_cast<Popup_RaidDefeatProperty*>(&prop);
  if (record == nullptr) engine::Log::Error("POPUP_BattleDefeat: a raid defeat without its record");
  if (raid != nullptr && record != nullptr) raid->m_BattleFinish = record->m_BattleFinish;
}

void SoulTower2Floor(UIBase& panel, PopupBattleDefeatProperty& prop) {
  auto* tower = dynamic_cast<UI_BattleDefeat_SoulTower2*>(&panel);
  auto* record = dynamic_cast<Popup_SoulTower2DefeatProperty*>(&prop);
  if (record == nullptr)
    engine::Log::Error("POPUP_BattleDefeat: a soul tower 2 defeat without its record");
  if (tower != nullptr && record != nullptr) tower->Setup(record->m_Floor);
}

void ArenaSetUp(UIBase& panel, PopupBattleDefeatProperty& prop) {
  // Hidden before the casts are tested, so a record of the wrong class still leaves the panel
  // hidden, merely unfilled. The duel and PvP steps keep the same order.
  panel.SetShow(false);
  auto* arena = dynamic_cast<UI_BattleDefeat_Arena*>(&panel);
  auto* record = dynamic_cast<Popup_ArenaDefeatProperty*>(&prop);
  if (arena == nullptr || record == nullptr) return;
  arena->UpdateRankData(record->m_EnemyNickname, record->m_Tier, record->m_Division,
                        record->m_Ranking, record->m_BattleTime, record->m_OldRatingPoint,
                        record->m_NewRatingPoint, record->m_IsLeagueDown);
  arena->SetReward(record->m_RewardList);
}

void DuelSetUp(UIBase& panel, PopupBattleDefeatProperty& prop) {
  panel.SetShow(false);
  auto* duel = dynamic_cast<UI_BattleDefeat_Duel*>(&panel);
  auto* record = dynamic_cast<Popup_DuelDefeatProperty*>(&prop);
  if (duel == nullptr || record == nullptr) return;
  // Only the old rank is passed, where the duel panel of a win gets the old and the new one.
  duel->UpdateRankData(record->m_DuelUserName, record->m_OldRank, record->m_BattleTime);
  duel->SetReward(record->m_RewardList);
}

void PvPSetUp(UIBase& panel, PopupBattleDefeatProperty& prop) {
  panel.SetShow(false);
  auto* pvp = dynamic_cast<UI_BattleDefeat_PvP*>(&panel);
  auto* record = dynamic_cast<Popup_PvPDefeatProperty*>(&prop);
  if (pvp == nullptr || record == nullptr) return;
  // The closing false stands where the result popup passes the record's m_IsDraw: a defeat is not
  // a draw.
  pvp->Setup(record->m_WinCards, record->m_DefeatCards, record->m_WinNickName,
             record->m_DefeatNickname, record->m_WinCount, record->m_DefeatCount, false);
}

// Arena lab and duel 2: set up, then hidden.
void ArenaLabSetUp(UIBase& panel, PopupBattleDefeatProperty& prop) {
  auto* lab = dynamic_cast<UI_BattleDefeat_ArenaLab*>(&panel);
  auto* record = dynamic_cast<Popup_ArenaLabDefeatProperty*>(&prop);
  if (lab != nullptr && record != nullptr)
    lab->Setup(record->m_DefeatCount, record->m_EnemyNickname);
  // Kept outside the test so that the panel is hidden even when nothing could be filled in.
  panel.SetShow(false);
}

void Duel2SetUp(UIBase& panel, PopupBattleDefeatProperty& prop) {
  auto* duel = dynamic_cast<UI_BattleDefeat_Duel2*>(&panel);
  auto* record = dynamic_cast<Popup_Duel2DefeatProperty*>(&prop);
  if (duel != nullptr && record != nullptr)
    duel->Setup(record->m_Round, record->m_BattleCardList, record->m_EnemyNickName);
  panel.SetShow(false);
}

// The rows are built on the first call and live as long as the program, so the pointers FindRow
// hands out stay valid. Both dungeon modes share one template and the same two steps.
const std::vector<PanelRow>& PanelTable() {
  using M = eBattleMode;
  static const std::vector<PanelRow> rows = {
      {M::WorldDungeon, "UI_BattleDefeat_WorldDungeon", WorldDungeonStage, WorldDungeonHide},
      {M::HeavenialDungeon, "UI_BattleDefeat_WorldDungeon", WorldDungeonStage, WorldDungeonHide},
      {M::Duel, "UI_BattleDefeat_Duel", nullptr, DuelSetUp},
      {M::Arena, "UI_BattleDefeat_Arena", nullptr, ArenaSetUp},
      {M::Raid, "UI_BattleDefeat_Raid", RaidFinish, Hide},
      {M::EventDungeon, "UI_BattleDefeat_EventDungeon", EventDungeonStage, Hide},
      {M::SoulTower2, "UI_BattleDefeat_SoulTower2", SoulTower2Floor, Hide},
      {M::PvPBattle, "UI_BattleDefeat_PvP", nullptr, PvPSetUp},
      {M::ArenaLab, "UI_BattleDefeat_ArenaLab", nullptr, ArenaLabSetUp},
      {M::Duel2, "UI_BattleDefeat_Duel2", nullptr, Duel2SetUp},
  };
  return rows;
}

// Returns null for a mode without a row, such as SoulTower or TrainingCenter; the popup then opens
// without a mode panel but can still load its damage meter.
const PanelRow* FindRow(eBattleMode mode) {
  for (const PanelRow& row : PanelTable()) {
    if (row.mode == mode) return &row;
  }
  return nullptr;
}

}  // namespace

void POPUP_BattleDefeat::OpenPopup(std::unique_ptr<PopupBattleDefeatProperty> property) {
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

void POPUP_BattleDefeat::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  mWebViewCheckIgnore = true;
  mPackagePopupCheckIgnore = true;
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The argument has been moved from by now, so the record is fetched through Prop(). That yields
  // null for a record of another class, and then neither panel nor meter is loaded.
  if (PopupBattleDefeatProperty* prop = Prop()) {
    LoadPanel(*prop);
    LoadDamageMeter(prop->m_UserDamageMeterDeck, prop->m_EnemyDamageMeterDeck);
  }
  // The board stays transparent until Begin sets its alpha to 1, just before the opening animation
  // is played.
  m_BoardWidget->set_alpha(0);
}

void POPUP_BattleDefeat::LoadPanel(PopupBattleDefeatProperty& prop) {
  const PanelRow* row = FindRow(prop.m_BattleMode);
  if (row == nullptr) return;
  UIBase* panel = CreatePanel(row->templateName);
  if (panel == nullptr) return;
  if (row->beforeClose != nullptr) row->beforeClose(*panel, prop);
  // Only a raid panel is tied to the popup's contents root, and only when both the panel's anchor
  // and the root are there.
  if (auto* raid = dynamic_cast<UI_BattleDefeat_Raid*>(panel);
      raid != nullptr && raid->m_Anchor && m_ContentsRoot) {
    raid->m_Anchor->SetAnchor(&m_ContentsRoot->transform());
  }
  if (auto* result = dynamic_cast<UIBattleResultPanel*>(panel)) {
    // The handle captures an engine::Ref and tests it on each call, so it does nothing once the
    // Ref yields null.
    result->m_OnCloseHandle = [self = engine::Ref<POPUP_BattleDefeat>(*this)] {
      if (POPUP_BattleDefeat* popup = self.get()) popup->Close();
    };
  }
  if (row->afterClose != nullptr) row->afterClose(*panel, prop);
}

void POPUP_BattleDefeat::PostInit() {
  PopupBase::PostInit();
  m_DamageMeterButton->set_alpha(0);
}

void POPUP_BattleDefeat::Begin() {
  PopupBase::Begin();
  m_BoardWidget->set_alpha(1);
  // The box is an optional reference, so it may be absent and is tested here and in UnInit.
  if (UISprite* box = m_SubBlockBox.get()) box->set_alpha(0);
  PrepareBottomMessage(HasAddictionProtect());
  result_animation::PlayOrFinish(m_OpenAnim.get(), [self = engine::Ref<POPUP_BattleDefeat>(*this)] {
    if (POPUP_BattleDefeat* popup = self.get()) popup->OnOpenAnimFinished();
  });
}

void POPUP_BattleDefeat::OnOpenAnimFinished() {
  // A false return ends the step here, with neither the meter and bar shown nor the alarms
  // switched on.
  if (!BeginOpenFinished()) return;
  const PopupBattleDefeatProperty* prop = Prop();
  // The meter depends on the player's own deck: a record with only an enemy deck passes false.
  ShowAfterOpening(prop != nullptr && prop->m_UserDamageMeterDeck.has_value(),
                   HasAddictionProtect());
  // The class switches off the automatic enabling by returning false from
  // AutoEnableUEventProgressNotification, so these alarms come on here, after the opening has
  // finished.
  if (AlarmManager* alarms = AlarmManager::Instance())
    alarms->set_EnabledUEventProgressNotification(true);
}

void POPUP_BattleDefeat::OnCloseNoCallback() {
  // Has to come before Close, because the callback belongs to closing and would otherwise still be
  // set.
  if (PopupProperty* record = GetProperty()) record->m_Callback = nullptr;
  Close();
}

void POPUP_BattleDefeat::UnInit() {
  ReleaseShared();
  if (UISprite* box = m_SubBlockBox.get()) {
    // Drops the click handlers on the box's button before the base class tears the popup down.
    if (UIButton* button = box->gameObject().GetComponent<UIButton>()) button->onClick.clear();
  }
  PopupBase::UnInit();
}

void RegisterPOPUP_BattleDefeatTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_BattleDefeat::kPopupName), [](engine::TemplateBuilder& b) {
        // The result popup is built by the same function template, so a change to that layout
        // reaches both popups.
        BuildBattleResultPopup<POPUP_BattleDefeat>(b, POPUP_BattleDefeat::kPopupName);
      });
}
