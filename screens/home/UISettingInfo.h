#pragma once
// UISettingInfo: the settings popup's account tab: the version and account code, the world, the
// logout, and the column of policy buttons the server offers (guide, community, coupon, terms,
// privacy policy, customer support, rating notice, in-game notices, account withdrawal). Handlers
// that would act on the account during a battle are refused there with a toast.
//
// A guest account links a sign-in platform in place (C2G_AccountPlatformMigration); any other
// account signing in to a platform returns to the title, which signs in with it.
#include <string>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "net/messages/Enums.h"
#include "screens/home/UISettingContent.h"
#include "screens/home/UISettingLanguage.h"
#include "ui/PopupProperty.h"
#include "ui/UIIcon.h"

// On each policy button: which server flag shows it.
struct G2C_AccountPlatformMigrationAck;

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
  // The icon beside the name, laid out again when the language changes.
  engine::Ref<UITable> m_LanguageTable;
  engine::Ref<UIIcon> m_LanguageIcon;
  engine::Ref<UILabel> m_LanguageNameText;
  engine::Ref<UISprite> m_LanguageChangeBtn;
  engine::Ref<UIWidget> m_LanguageNoneRoot;
  engine::Ref<UISettingLanguagePopup> m_LanguagePopup;
  engine::Ref<UISprite> m_PlatformLoginButton;
  engine::Ref<UIWidget> m_PlatformLoginInfo;
  engine::Ref<LocalizeText> m_PlatformLoginBtnText;
  engine::Ref<UISprite> m_PlatformLoadingIcon;
  engine::Ref<TweenRotation> m_PlatformLoadingTween;
  engine::Ref<UISpriteMulti> m_PlatformConnected;
  engine::Ref<UISpriteMulti> m_PlatformSingleConnected;
  engine::Ref<UISpriteMulti> m_AddedBtn;
  ENGINE_REFS(m_GameVersion, m_AccountPlatformID, m_LogoutBtn, m_LogoutBtnOnly, m_ServerChangeBtn,
              m_ServerGroupText, m_TextForOneServer, m_PolicyButtonTable, m_LangaugeRoot,
              m_LanguageTable, m_LanguageIcon, m_LanguageNameText, m_LanguageChangeBtn,
              m_LanguageNoneRoot, m_LanguagePopup, m_PlatformLoginButton, m_PlatformLoginInfo,
              m_PlatformLoginBtnText, m_PlatformLoadingIcon, m_PlatformLoadingTween,
              m_PlatformConnected, m_PlatformSingleConnected, m_AddedBtn)
  ENGINE_METHODS(OnClickedCopy, OnLogoutClicked, OnServerGroupChangeClicked, OnRecoveryClicked,
                 OnClickedGameGuide, OnClickedCommunity, OnClickedCoupon, OnClickedAgreement,
                 OnClickedPolicy, OnClickedSupport, OnNPLUGClicked, OnRateNoticeClicked,
                 OnUnoticeClicked, OnAccountWithdrawalClicked, OnClickedLocalizeChange,
                 OnLangaugeNoneCopyClicked, OnPlatformLoginClicked, OnPlatformSingleLoginClicked,
                 OnAddedBtnClicked)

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

  // ---- linking a sign-in platform
  void OnPlatformLoginClicked();
  void OnPlatformSingleLoginClicked();
  void OnAddedBtnClicked();
  // The chooser's answer: button 1 with the LoginPlatform first.
  void OnPlatformSelected(int button, const ValueArray& parameters);
  void StartPlatformLogin(LoginPlatform platform);
  void G2C_AccountMigrationAckHandler(const G2C_AccountPlatformMigrationAck& answer);
  // The mark named after the current platform (none: no mark), and the extra platform button.
  void ShowPlatformConnectedIcon(UISpriteMulti* mark);
  // The link button's look while a platform sign-in runs.
  void PlatformLogging(bool logging);

  // ---- the language
  void RefreshSelectedLanguage();
  void OnClickedLocalizeChange();
  void OnLocalizeChange(UISettingLanguage& row);
  // The confirmation's OK for the row's language.
  void OnPOPUPLocalizeChange(const CS_LocalizeConfig& config, bool relogin);
  void OnLangaugeNoneCopyClicked();

 private:
  void OpenLink(eLinkURLType type, bool guarded);
  void SetupPlatformArea();
  // The platform's answer, handled at the end of the frame after it came.
  engine::Task OnPlatformLoginAnswer(LoginPlatform platform, std::string error, std::string userId,
                                     std::string accessToken, std::string userName);
  // Saves the settings and returns to the title, which signs in with the platform.
  void LogoutTo(LoginPlatform platform);

  std::string mPrevLocalize;
};
