#pragma once
// UISettingInfo: the settings popup's account tab: the version and account code, the world, the
// logout, and the column of policy buttons the server offers (guide, community, coupon, terms,
// privacy policy, customer support, rating notice, in-game notices, account withdrawal). Handlers
// that would act on the account during a battle are refused there with a toast.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "net/messages/Enums.h"
#include "screens/home/UISettingContent.h"
#include "screens/home/UISettingLanguage.h"
#include "ui/UIIcon.h"

// On each policy button: which server flag shows it.
class UIPopupSettingButton : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupSettingButton, engine::Behaviour)

 public:
  eSettingPolicyUI_ButtonFlag m_PolicyButtonType = eSettingPolicyUI_ButtonFlag::None;
};

class UISettingInfo : public UISettingContent {
  ENGINE_COMPONENT(UISettingInfo, UISettingContent)

 public:
  engine::Ref<UILabel> m_GameVersion;
  engine::Ref<UILabel> m_AccountPlatformID;
  engine::Ref<UISprite> m_LogoutBtn;
  engine::Ref<UISprite> m_LogoutBtnOnly;
  engine::Ref<UISprite> m_ServerChangeBtn;
  engine::Ref<UILabel> m_ServerGroupText;
  engine::Ref<UILabel> m_TextForOneServer;
  engine::Ref<UITable> m_PolicyButtonTable;
  engine::Ref<UIWidget> m_LangaugeRoot;
  engine::Ref<UIIcon> m_LanguageIcon;
  engine::Ref<UILabel> m_LanguageNameText;
  engine::Ref<UIWidget> m_LanguageNoneRoot;
  engine::Ref<UISettingLanguagePopup> m_LanguagePopup;
  ENGINE_REFS(m_GameVersion, m_AccountPlatformID, m_LogoutBtn, m_LogoutBtnOnly, m_ServerChangeBtn,
              m_ServerGroupText, m_TextForOneServer, m_PolicyButtonTable, m_LangaugeRoot,
              m_LanguageIcon, m_LanguageNameText, m_LanguageNoneRoot, m_LanguagePopup)
  ENGINE_METHODS(OnClickedCopy, OnLogoutClicked, OnServerGroupChangeClicked, OnRecoveryClicked,
                 OnClickedGameGuide, OnClickedCommunity, OnClickedCoupon, OnClickedAgreement,
                 OnClickedPolicy, OnClickedSupport, OnNPLUGClicked, OnRateNoticeClicked,
                 OnUnoticeClicked, OnAccountWithdrawalClicked, OnClickedLocalizeChange,
                 OnLangaugeNoneCopyClicked)

  void Init(POPUP_Setting* popup) override;
  void UnInit() override;
  bool DoSave() override;

  // The battle guard: false, with a toast, while the current page is the battle.
  static bool IsAllowClickThisPage();
  // The support link as opened: the part after the first "?" with the player's placeholders
  // replaced and escaped; a link without "?" unchanged.
  static std::string SupportLink(const std::string& link);
  // The coupon input's submit: false (with a toast, the input staying open) for a code not longer
  // than the configured minimum or one that could not be sent.
  static bool SubmitCoupon(const std::string& code);

  void OnClickedCopy();
  void OnLogoutClicked();
  void OnServerGroupChangeClicked();
  void OnRecoveryClicked();
  void OnClickedGameGuide();
  void OnClickedCommunity();
  void OnClickedCoupon();
  void OnClickedAgreement();
  void OnClickedPolicy();
  void OnClickedSupport();
  void OnNPLUGClicked();
  void OnRateNoticeClicked();
  void OnUnoticeClicked();
  void OnAccountWithdrawalClicked();

  // ---- the language
  void RefreshSelectedLanguage();
  void OnClickedLocalizeChange();
  void OnLocalizeChange(UISettingLanguage& row);
  // The confirmation's OK for the row's language.
  void OnPOPUPLocalizeChange(const CS_LocalizeConfig& config, bool relogin);
  void OnLangaugeNoneCopyClicked();

 private:
  void OpenLink(eLinkURLType type, bool guarded);

  std::string mPrevLocalize;
};
