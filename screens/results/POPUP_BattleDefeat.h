#pragma once
// POPUP_BattleDefeat: the popup that closes a lost battle. It works as POPUP_BattleResult does (one
// mode panel by template name, the damage meter, the protection bar), without a loop countdown:
// loading the world dungeon defeat panel ends the loop battle. The panel gets neither the popup's
// depth nor its PostInit.
//
//   auto record = std::make_unique<Popup_WorldDungeonDefeatProperty>(eBattleMode::WorldDungeon);
//   record->m_Callback = finished;
//   POPUP_BattleDefeat::OpenPopup(std::move(record));
#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "screens/results/BattleResultPopupBase.h"
#include "screens/results/PopupBattleDefeatProperty.h"

class POPUP_BattleDefeat : public BattleResultPopupBase {
  ENGINE_COMPONENT(POPUP_BattleDefeat, BattleResultPopupBase)

 public:
  static constexpr const char* kPopupName = PopupBattleDefeatProperty::kPopupName;

  engine::Ref<UISprite> m_SubBlockBox;
  ENGINE_OPTIONAL_REFS(m_SubBlockBox)
  ENGINE_METHODS(OnCloseNoCallback)

  static void OpenPopup(std::unique_ptr<PopupBattleDefeatProperty> property);

  bool AutoEnableUEventProgressNotification() override { return false; }
  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override;
  void UnInit() override;
  void OnOpenAnimFinished() override;
  void Begin() override;
  // Closes without the caller's callback.
  void OnCloseNoCallback();

  PopupBattleDefeatProperty* Prop() const {
    return dynamic_cast<PopupBattleDefeatProperty*>(GetProperty());
  }

 protected:
  bool HasAddictionProtect() const override {
    const PopupBattleDefeatProperty* prop = Prop();
    return prop != nullptr && prop->HasAddictionProtect();
  }

 private:
  void LoadPanel(PopupBattleDefeatProperty& prop);
};

void RegisterPOPUP_BattleDefeatTemplate();
