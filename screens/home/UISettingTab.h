#pragma once
// UISettingTab: one tab of the settings popup: its button, its name and its panel.
#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "screens/home/UISettingContent.h"

class POPUP_Setting;

enum class eUI_SETTING_TAB : int { Game = 0, Information = 1, Push = 2 };

class UISettingTab : public engine::Behaviour {
  ENGINE_COMPONENT(UISettingTab, engine::Behaviour)

 public:
  eUI_SETTING_TAB m_TabType = eUI_SETTING_TAB::Game;
  // The button's looks: 0 released, 1 pressed (its tab shown).
  engine::Ref<UISpriteMulti> m_BtnSprite;
  // The tab's name, by its text key.
  engine::Ref<LocalizeText> m_TabName;
  engine::Ref<UISettingContent> m_Content;
  ENGINE_REFS(m_BtnSprite, m_TabName, m_Content)
  ENGINE_OPTIONAL_REFS(mPopupSetting)
  ENGINE_METHODS(OnClick)

  void Init(POPUP_Setting* popup);
  void UnInit();
  void OnClick();
  void TabOn();
  void TabOff();
  bool IsSetUp() const { return mSetUp; }

 private:
  engine::Ref<POPUP_Setting> mPopupSetting;
  bool mSetUp = false;
};
