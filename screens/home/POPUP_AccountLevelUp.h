#pragma once
// POPUP_AccountLevelUp: the account's new level with the stamina before and after and the card
// level cap. Once its effect has played it offers the level-up package; when it closes it records
// the contents the new level opened and starts their unlock popups, whose end then stands in for
// the caller's close callback.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

class POPUPAccountLevelUpProperty : public PopupProperty {
 public:
  int m_PreLevel = 0;
  int m_NextLevel = 0;
  int m_PreStaminaNow = 0;
  int m_NextStaminaNow = 0;
  int m_PreStaminaMax = 0;
  int m_NextStaminaMax = 0;
  delegatePopupCallback m_OnCloseUnlockPopupHandler;
};

class POPUP_AccountLevelUp : public PopupBase {
  ENGINE_COMPONENT(POPUP_AccountLevelUp, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_AccountLevelUp";
  static constexpr const char* EFFECT_ID = "UI_AccountLevelUp";
  static constexpr const char* kBitmapFontPrefix = "font_lv_";

  engine::Ref<UIPanel> m_Panel;
  engine::Ref<UILabel> m_NextLevel;
  engine::Ref<UILabel> m_PreStaminaNow;
  engine::Ref<UILabel> m_NextStaminaNow;
  engine::Ref<UILabel> m_PreStaminaMax;
  engine::Ref<UILabel> m_NextStaminaMax;
  engine::Ref<UILabel> m_PreCardLevelUp;
  engine::Ref<UILabel> m_NextCardLevelUp;
  engine::Ref<UILabel> m_ThirdText;
  ENGINE_REFS(m_Panel, m_NextLevel, m_PreStaminaNow, m_NextStaminaNow, m_PreStaminaMax,
              m_NextStaminaMax, m_PreCardLevelUp, m_NextCardLevelUp, m_ThirdText)

  static void OpenPopup(int preLevel, int nextLevel, int preStaminaNow, int nextStaminaNow,
                        int preStaminaMax, int nextStaminaMax, delegatePopupCallback closed,
                        delegatePopupCallback onCloseUnlockPopup);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override;
  void Begin() override;
  void Close() override;
  void OnCloseAnimFinished() override;
  void UnInit() override;

 private:
  engine::Task OfferPackageAfter(float seconds);

  int mUpLevel = 0;
  int mLevel = 0;
  delegatePopupCallback mOnCloseUnlockPopupHandler;
};

void RegisterPOPUP_AccountLevelUpTemplate();
