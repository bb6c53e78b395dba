#include "screens/home/UISettingInfo.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/GlobalData.h"
#include "data/LocalizeManager.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/CS_UrlConfig.h"
#include "net/messages/EventMissionMessages.h"
#include "net/messages/PlatformMessages.h"
#include "screens/home/HomeAccountPort.h"
#include "screens/home/HomeNetworkPort.h"
#include "screens/home/HomeSettingsPort.h"
#include "screens/home/POPUP_CustomerSupport.h"
#include "screens/home/POPUP_Setting.h"
#include "screens/home/POPUP_UNotice.h"
#include "ui/POPUP_InputText.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"

namespace {

// The title's error code for a return the client asked for itself.
constexpr int32_t kClientDisconnect = -103;

void SoundB() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
}

void Toast(std::string_view key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}

void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

}  // namespace

void UISettingInfo::Init(POPUP_Setting* popup) {
  UISettingContent::Init(popup);
  HomeSettingsPort& settings = HomeSettingsPort::Get();
  m_GameVersion->set_text(GlobalData::VERSION_TEXT());
  std::string code = settings.AccountPlayerIdxCode();
  if (GlobalData::g_ServiceType() != eServiceType::Release)
    code += KVL::Format("({0})", settings.AccountPlayerIdx());
  m_AccountPlatformID->set_text(code);

  if (settings.WorldCount() == 1) {
    m_ServerChangeBtn->set_alpha(0.0f);
    m_ServerGroupText->set_text("");
    m_TextForOneServer->set_text(GlobalData::GetLocalizeText("POPUP_Setting_TextForOneServer"));
  } else {
    m_ServerGroupText->set_text(settings.WorldName());
    m_TextForOneServer->set_text("");
  }

  const bool single = settings.LoginIsSingle();
  m_LogoutBtn->gameObject().SetActive(!single);
  m_LogoutBtnOnly->gameObject().SetActive(single);

  RefreshSelectedLanguage();
  const std::vector<CS_LocalizeConfig>* languages = settings.SupportedLanguages();
  engine::Ref<UISettingInfo> self(this);
  m_LanguagePopup->Init(languages != nullptr ? *languages : std::vector<CS_LocalizeConfig>{},
                        HomeAccountPort::Get().HasAppConfigFlag(eAppConfigFlag::HideLanguageIcon),
                        [self](UISettingLanguage& row) {
                          if (self) self->OnLocalizeChange(row);
                        });

  const eSettingPolicyUI_ButtonFlag offered = settings.SettingPolicyUIButtonFlags();
  engine::Transform& table = m_PolicyButtonTable->transform();
  for (int i = 0; i < table.childCount(); ++i) {
    engine::Transform* child = table.GetChild(i);
    auto* button = child->gameObject().GetComponent<UIPopupSettingButton>();
    if (button == nullptr) continue;
    bool show = button->m_PolicyButtonType != eSettingPolicyUI_ButtonFlag::None &&
                HasAnyFlag(offered, button->m_PolicyButtonType);
    if (button->m_PolicyButtonType == eSettingPolicyUI_ButtonFlag::Coupon)
      show = show && settings.CouponEnabled();
    child->gameObject().SetActive(show);
  }
  m_PolicyButtonTable->Reposition();
}

void UISettingInfo::UnInit() {
  m_LanguagePopup->UnInit();
}

bool UISettingInfo::DoSave() {
  return mPrevLocalize != HomeSettingsPort::Get().Localize();
}

bool UISettingInfo::IsAllowClickThisPage() {
  GameMain* main = GameMain::Instance();
  if (main != nullptr && main->CurrentPageName() == "PAGE_Battle") {
    Toast("POPUP_Setting_InBattleWarning");
    return false;
  }
  return true;
}

std::string UISettingInfo::SupportLink(const std::string& link) {
  const size_t question = link.find('?');
  if (question == std::string::npos || question + 1 >= link.size()) return link;
  // Only the text up to a second "?" counts as the query.
  std::string_view query = std::string_view(link).substr(question + 1);
  query = query.substr(0, query.find('?'));
  const std::string parsed = HomeSettingsPort::Get().GetPlayerTextParse(query);
  // Escaped as a whole address: the reserved characters of the query stay as they are.
  return link.substr(0, question + 1) + WQX_Text::EscapeDataString(parsed, ";/?:@&=+$,#!'()*");
}

void UISettingInfo::OnClickedCopy() {
  SoundB();
  HomeSettingsPort::Get().SetClipboard(HomeSettingsPort::Get().AccountPlayerIdxCode());
  Toast("POPUP_Setting_CopyIDToClipBoard");
}

void UISettingInfo::OnLogoutClicked() {
  SoundB();
  if (!IsAllowClickThisPage()) return;
  engine::Ref<POPUP_Setting> popup = mPopup;
  POPUP_Message::OpenNoYesPopup("POPUP_Setting_LogoutConfirm",
                                [popup](int button, const ValueArray&) {
                                  if (button != 1) return;
                                  if (popup) popup->AllSave();
                                  HomeSettingsPort::Get().Logout();
                                });
}

void UISettingInfo::OnServerGroupChangeClicked() {
  SoundB();
  if (!IsAllowClickThisPage()) return;
  POPUP_Message::OpenNoYesPopup(true, "POPUP_Setting_ChangeWorldConfirm",
                                [](int button, const ValueArray&) {
                                  if (button != 1) return;
                                  HomeSettingsPort::Get().ClearSelectedWorlds();
                                  if (GameMain* main = GameMain::Instance())
                                    main->GoToTitle(kClientDisconnect);
                                });
}

void UISettingInfo::OnRecoveryClicked() {
  SoundB();
  if (!IsAllowClickThisPage()) return;
  POPUP_Message::OpenNoYesPopup(true, "POPUP_Setting_PatchReceoveryConfirm",
                                [](int button, const ValueArray&) {
                                  if (button == 1) HomeSettingsPort::Get().StartRecovery();
                                });
}

void UISettingInfo::OpenLink(eLinkURLType type, bool guarded) {
  const CS_UrlConfig* link = HomeAccountPort::Get().GetLinkUrl(type);
  if (link == nullptr || link->url.empty()) return;
  if (guarded && !IsAllowClickThisPage()) return;
  if (GameMain* main = GameMain::Instance()) main->OpenURLText(link->url, nullptr);
}

void UISettingInfo::OnClickedGameGuide() {
  SoundB();
  OpenLink(eLinkURLType::GameGuide, true);
}

void UISettingInfo::OnClickedCommunity() {
  SoundB();
  OpenLink(eLinkURLType::Community, true);
}

void UISettingInfo::OnRateNoticeClicked() {
  SoundB();
  OpenLink(eLinkURLType::RateNotice, true);
}

void UISettingInfo::OnClickedPolicy() {
  SoundB();
  OpenLink(eLinkURLType::Policy, true);
}

void UISettingInfo::OnClickedCoupon() {
  SoundB();
  if (!IsAllowClickThisPage()) return;
  POPUP_InputText::OpenPopup(
      GlobalData::GetLocalizeText("POPUP_Setting_Coupon_Title"),
      GlobalData::GetLocalizeText("POPUP_Setting_Coupon_Description"), "", 0,
      [](const std::string& code, const std::string&, int, bool, bool) {
        return SubmitCoupon(code);
      },
      nullptr);
}

bool UISettingInfo::SubmitCoupon(const std::string& code) {
  // The minimum counts characters, not bytes.
  const auto characters = std::count_if(code.begin(), code.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  if (characters <= HomeSettingsPort::Get().CouponMinLength()) {
    Toast("COUPON_ERROR_InvalidCode");
    return false;
  }
  C2G_CouponInput request;
  request.coupon_code = code;
  Lock();
  const bool sent = HomeNetworkPort::Get().Send(request, [](const G2C_CouponInputAck& answer) {
    Unlock();
    if (answer.result == eCouponResult::Success) {
      POPUP_Message::OpenPopup("COUPON_ERROR_Success", nullptr);
    } else {
      Toast("COUPON_ERROR_" + KVL::EnumText::ToString(answer.result));
    }
  });
  if (!sent) {
    // Nothing reached the server: the input stays open with the code typed.
    Unlock();
    engine::Log::Warning("the coupon could not be sent: no game server");
    Toast("COUPON_ERROR_CannotUse");
    return false;
  }
  return true;
}

void UISettingInfo::OnClickedAgreement() {
  SoundB();
  HomeSettingsPort::Get().OpenTerms();
}

void UISettingInfo::OnNPLUGClicked() {
  SoundB();
}

void UISettingInfo::OnClickedSupport() {
  SoundB();
  if (!IsAllowClickThisPage()) return;
  if (const CS_UrlConfig* link = HomeAccountPort::Get().GetLinkUrl(eLinkURLType::Support)) {
    if (GameMain* main = GameMain::Instance()) main->OpenURLText(SupportLink(link->url), nullptr);
    return;
  }
  C2G_CustomerServiceConfigGet request;
  request.need_force = HomeAccountPort::Get().CustomerServiceConfig() == nullptr;
  Lock();
  const bool sent =
      HomeNetworkPort::Get().Send(request, [](const G2C_CustomerServiceConfigGetAck&) {
        Unlock();
        POPUP_CustomerSupport::OpenPopup();
      });
  if (!sent) {
    // Without the game server the popup still opens; a send then explains why it cannot go.
    Unlock();
    POPUP_CustomerSupport::OpenPopup();
  }
}

void UISettingInfo::OnUnoticeClicked() {
  SoundB();
  Lock();
  const bool sent = HomeNetworkPort::Get().Send(C2G_UNoticeGet{}, [](const G2C_UNoticeGetAck&) {
    Unlock();
    HomeSettingsPort& settings = HomeSettingsPort::Get();
    if (settings.HasUNotice()) {
      POPUP_UNotice::OpenPopup(nullptr);
    } else {
      Toast("POPUP_Setting_UNoticeEmpty");
    }
  });
  if (!sent) {
    Unlock();
    Toast("POPUP_Setting_UNoticeEmpty");
  }
}

void UISettingInfo::OnAccountWithdrawalClicked() {
  SoundB();
  HomeSettingsPort& settings = HomeSettingsPort::Get();
  const std::optional<int32_t> grace = settings.WithdrawalGraceDays();
  if (!grace) return;
  if (settings.HasCurrentMembership()) {
    POPUP_Message::OpenPopup("COMMON_AccountWithdrawalFail_Membership", nullptr);
    return;
  }
  if (settings.InGuild()) {
    POPUP_Message::OpenPopup("COMMON_AccountWithdrawalFail_Guild", nullptr);
    return;
  }
  const std::string message =
      *grace < 1
          ? GlobalData::GetLocalizeText("COMMON_AccountWithdrawalConfirmDirect")
          : KVL::Format(GlobalData::GetLocalizeText("COMMON_AccountWithdrawalConfirm"), *grace);
  POPUP_Message::OpenNoYesPopup(message, [](int button, const ValueArray&) {
    if (button == 1) HomeSettingsPort::Get().OpenAccountWithdrawal();
  });
}

// ---- the language ----

void UISettingInfo::RefreshSelectedLanguage() {
  HomeSettingsPort& settings = HomeSettingsPort::Get();
  m_LanguageNoneRoot->gameObject().SetActive(false);
  const std::vector<CS_LocalizeConfig>* languages = settings.SupportedLanguages();
  if (languages != nullptr && languages->size() > 1) {
    m_LangaugeRoot->gameObject().SetActive(true);
    std::string name;
    std::string icon;
    auto saved =
        std::find_if(languages->begin(), languages->end(), &UISettingLanguagePopup::IsSaved);
    if (saved != languages->end()) {
      name = saved->localize_name;
      if (!saved->alias.empty()) name += KVL::Format("\n[sub]{0}[/sub]", saved->alias);
      icon = UISettingLanguage::IconName(*saved, *m_LanguageIcon);
    } else {
      LocalizeManager* localize = LocalizeManager::Instance();
      name = localize != nullptr ? localize->GetLocalize() : settings.Localize();
    }
    m_LanguageNameText->set_text(name);
    const bool hideIcon = HomeAccountPort::Get().HasAppConfigFlag(eAppConfigFlag::HideLanguageIcon);
    m_LanguageIcon->gameObject().SetActive(!hideIcon);
    if (!hideIcon) m_LanguageIcon->SetupLanguageIcon(icon);
    return;
  }
  m_LangaugeRoot->gameObject().SetActive(false);
  const bool noText = GlobalData::GetLocalizeText("POPUP_Setting_LanguageNoneTitle").empty() &&
                      GlobalData::GetLocalizeText("POPUP_Setting_LanguageNoneText").empty();
  m_LanguageNoneRoot->gameObject().SetActive(!noText);
}

void UISettingInfo::OnClickedLocalizeChange() {
  SoundB();
  if (!IsAllowClickThisPage()) return;
  m_LanguagePopup->SetShow(true);
}

void UISettingInfo::OnLocalizeChange(UISettingLanguage& row) {
  SoundB();
  if (UISettingLanguagePopup::IsSaved(row.Config())) return;
  const bool relogin = HomeAccountPort::Get().HasFlag_LoginPostHasFlag(
      eLOGINPOST_HAS_FLAG::ReloginWhenLanguageChange);
  if (!relogin && !IsAllowClickThisPage()) return;
  engine::Ref<UISettingInfo> self(this);
  engine::Ref<UISettingLanguage> chosen(&row);
  POPUP_Message::OpenCancelOkPopup(relogin ? "POPUP_Setting_ConfirmLocalizeChangeRelogin"
                                           : "POPUP_Setting_ConfirmLocalizeChange",
                                   [self, chosen, relogin](int button, const ValueArray&) {
                                     if (button != 1 || !self || !chosen) return;
                                     chosen->SetMark(false);
                                     self->OnPOPUPLocalizeChange(chosen->Config(), relogin);
                                   });
}

void UISettingInfo::OnPOPUPLocalizeChange(const CS_LocalizeConfig& config, bool relogin) {
  m_LanguagePopup->SetShow(false);
  HomeSettingsPort& settings = HomeSettingsPort::Get();
  settings.LoadLanguage(config);
  if (relogin) {
    if (GameMain* main = GameMain::Instance()) main->GoToTitle(kClientDisconnect);
    return;
  }
  settings.ResetLanguageModels();
  RefreshSelectedLanguage();
}

void UISettingInfo::OnLangaugeNoneCopyClicked() {
  SoundB();
  HomeSettingsPort::Get().SetClipboard(
      GlobalData::GetLocalizeText("POPUP_Setting_LanguageNoneText"));
  Toast("POPUP_Setting_LanguageNoneCopy");
}
