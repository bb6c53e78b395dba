#pragma once
// POPUP_Setting: the settings popup with its Information, Game and Push tabs. Every close saves:
// each tab stores its choices with the save's automatic writing off and the file is written once
// when anything changed; the server hears of the push option and the language only when they
// changed (C2G_GameSetting).
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "screens/home/UISettingTab.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

class POPUP_Setting : public PopupBase {
  ENGINE_COMPONENT(POPUP_Setting, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_Setting";

  std::vector<engine::Ref<UISettingTab>> m_Tabs;
  ENGINE_REFS(m_Tabs)
  ENGINE_OPTIONAL_REFS(mNowShowTab)

  static void OpenPopup(delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void Close() override;
  void OnClickedTab(eUI_SETTING_TAB type);
  void AllSave();
  UISettingTab* NowShowTab() const { return mNowShowTab.get(); }

 private:
  engine::Ref<UISettingTab> mNowShowTab;
  std::string mCurrLocalize;
};

void RegisterPOPUP_SettingTemplate();
