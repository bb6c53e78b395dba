#pragma once
// POPUP_BattleResult: the popup that closes a won battle, a sweep, a quick clear or a resumed tower
// result. It knows no mode rules: it loads the mode's panel by template name (the table in
// POPUP_BattleResult.cpp), hands it the record's fields, shows the damage meter and the play-time
// protection bar, runs the world dungeon's loop-battle countdown, and closes when the panel runs
// the close action it was given; then the record's callback runs (the battle page's finish handler
// reads BattleData.LAST_PAGE_ENTER_BATTLE).
//
//   auto record = std::make_unique<Popup_WorldDungeonResultProperty>(eBattleMode::WorldDungeon);
//   record->m_Callback = finished;
//   POPUP_BattleResult::OpenPopup(std::move(record));
//
// The panel contract, in this order: creation under m_UIRoot (its Init), the close action and
// AddPanelsDepth (the world dungeon panels get the depth first, the others after), the mode's
// set-up calls with SetShow(false) where the table puts it, PostInit, SetShow(true) when the
// opening clip ends, HandleBackKeyClicked per back key, Uninit when the popup is released.
#include <memory>

#include "engine/tasks/Task.h"
#include "screens/results/BattleResultPopupBase.h"
#include "screens/results/PopupBattleResultProperty.h"

class UI_BattleResult_WorldDungeon;

class POPUP_BattleResult : public BattleResultPopupBase {
  ENGINE_COMPONENT(POPUP_BattleResult, BattleResultPopupBase)

 public:
  static constexpr const char* kPopupName = PopupBattleResultProperty::kPopupName;
  static constexpr float LEVELUP_COUNTING_TIME = 0.2f;
  static constexpr float NUMERIC_COUNTING_TIME = 0.5f;

  static void OpenPopup(std::unique_ptr<PopupBattleResultProperty> property);
  // The template name of the mode's panel; null for the modes without one.
  static const char* PanelTemplateName(eBattleMode mode, bool isSweep);

  bool AutoEnableCollectionNotificaiton() override { return mAutoEnabledCollectionNotification; }
  bool AutoEnableUEventProgressNotification() override { return false; }
  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override;
  void UnInit() override;
  void OnOpenAnimFinished() override;
  void Begin() override;

  // The loop battle's countdown for the panel: 5 s from Init, then one toast a second, then the
  // retry. Armed while loading; it runs once the popup is in the scene (from PostInit).
  void ArmLoopBattle(UI_BattleResult_WorldDungeon& panel);
  engine::Task PrepareLoopBattle(UI_BattleResult_WorldDungeon& panel, float alreadyWaited);

  PopupBattleResultProperty* Prop() const {
    return dynamic_cast<PopupBattleResultProperty*>(GetProperty());
  }

 protected:
  // The raid meter lists its players in the order of the reward cards they picked.
  std::optional<std::vector<std::int64_t>> DamageMeterOrder() override;
  bool HasAddictionProtect() const override {
    const PopupBattleResultProperty* prop = Prop();
    return prop != nullptr && prop->HasAddictionProtect();
  }

 private:
  void LoadPanel(PopupBattleResultProperty& prop);

  bool mAutoEnabledCollectionNotification = false;
  bool mAutoEnabledUEventProgressNotification = false;
  engine::Ref<UI_BattleResult_WorldDungeon> mLoopPanel;
  float mInitTime = 0;
  ENGINE_OPTIONAL_REFS(mLoopPanel)
};

void RegisterPOPUP_BattleResultTemplate();
