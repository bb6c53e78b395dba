/*
 * Runs the account and information tab: identity and server texts, the platform sign-in area,
 * policy buttons, links, coupon, support and language. Init fills the tab from the player data and
 * the login port. Actions that need the game server follow one pattern: lock the input, send, and
 * unlock in the answer or at once when nothing was sent. A platform sign-in goes from
 * StartPlatformLogin to OnPlatformLoginAnswer, which either links a guest account or signs out
 * towards the chosen platform. Callbacks that need the panel hold a guarded reference, because
 * answers can come after it has gone.
 */
#include "screens/home/UISettingInfo.h"
#include "player/PlayerNetwork.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/ShellPlatformPort.h"
#include "app/ShellScreensPort.h"
#include "base/BundleAssetMaker.h"
#include "base/GlobalData.h"
#include "data/LocalizeManager.h"
#include "engine/tasks/TaskHandle.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/dispatch/Network.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_UrlConfig.h"
#include "net/messages/EventMissionMessages.h"
#include "net/messages/PlatformMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerNoticeData.h"
#include "player/PlayerPackageData.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"
#include "screens/home/HomeScreensPort.h"
#include "screens/home/POPUP_CustomerSupport.h"
#include "screens/home/POPUP_Setting.h"
#include "startup/POPUP_AccountWithdrawal.h"
#include "startup/POPUP_Login.h"
#include "startup/POPUP_TermsAndConditions.h"
#include "startup/StartLoginPort.h"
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

// A Lock needs its matching Unlock on both ways out: in the answer's callback, and right after the
// send when that reports failure. Missing one would leave the player unable to press anything.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}

void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

// Chooses between the two connected marks: with the flag the single mark is used, which can reopen
// the platform chooser; without it the plain one.
bool UseLoginPlatformConnected() {
  return PlayerData::Instance().HasFlag_LoginPostHasFlag(
      eLOGINPOST_HAS_FLAG::UseLoginPlatformConnected);
}

// The language's string table and font load and become the account's saved language and font.
void LoadLanguage(const CS_LocalizeConfig& config) {
  if (LocalizeManager* localize = LocalizeManager::Instance()) localize->LoadConfig(config);
}

// The device's clipboard, through the platform's native system module.
void SetClipboard(const std::string& text) {
  ShellPlatformPort::Get().SetClipboard(text);
}

}  // namespace

void UISettingInfo::Init(POPUP_Setting* popup) {
  UISettingContent::Init(popup);
  const PlayerData& player = PlayerData::Instance();
  StartLoginPort& login = StartLoginPort::Get();
  m_GameVersion->set_text(GlobalData::VERSION_TEXT());
  std::string code = player.AccountPlayerIdxCode();
  // Outside the release service the plain account index follows the code in brackets, for example
  // CODE(42). OnClickedCopy copies the code without this addition.
  if (GlobalData::g_ServiceType() != eServiceType::Release)
    code += KVL::Format("({0})", player.AccountPlayerIdx());
  m_AccountPlatformID->set_text(code);

  // With a single server entry there is nothing to change to, so the button turns transparent and
  // a fixed text replaces the world's name.
  if (login.LoginV2DataList().size() == 1) {
    m_ServerChangeBtn->set_alpha(0.0f);
    m_ServerGroupText->set_text("");
    m_TextForOneServer->set_text(GlobalData::GetLocalizeText("POPUP_Setting_TextForOneServer"));
  } else {
    m_ServerGroupText->set_text(login.GetWorldName());
    m_TextForOneServer->set_text("");
  }

  SetupPlatformArea();

  RefreshSelectedLanguage();
  // The language popup keeps this callback beyond Init, so it holds a guarded reference instead of
  // the bare pointer.
  engine::Ref<UISettingInfo> self(this);
  m_LanguagePopup->Init(player.mAppConfig().support_localize,
                        player.mAppConfig().HasFlag(eAppConfigFlag::HideLanguageIcon),
                        [self](UISettingLanguage& row) {
                          if (self) self->OnLocalizeChange(row);
                        });

  // A policy button appears when its type is among the flags offered to this player. A coupon
  // button also needs CouponEnabled, so an offered coupon with that switch off stays hidden.
  // Children without a settings button component are left as they are.
  const eSettingPolicyUI_ButtonFlag offered = player.SettingPolicyUIButtonFlags();
  engine::Transform& table = m_PolicyButtonTable->transform();
  for (int i = 0; i < table.childCount(); ++i) {
    engine::Transform* child = table.GetChild(i);
    auto* button = child->gameObject().GetComponent<UIPopupSettingButton>();
    if (button == nullptr) continue;
    bool show = button->m_PolicyButtonType != eSettingPolicyUI_ButtonFlag::None &&
                HasAnyFlag(offered, button->m_PolicyButtonType);
    if (button->m_PolicyButtonType == eSettingPolicyUI_ButtonFlag::Coupon)
      show = show && player.CouponEnabled;
    child->gameObject().SetActive(show);
  }
  // Laid out after the switching, so that hidden buttons leave no gaps.
  m_PolicyButtonTable->Reposition();
}

// Sets the sign-in area for three situations: a single login with just its own logout button, an
// account that can still be linked (ID or guest), and an account already on a platform. A widget
// switched on in one case has to be switched off in the others, since the method can find the area
// in an earlier state.
void UISettingInfo::SetupPlatformArea() {
  auto show = [](auto& widget, bool active) { widget->gameObject().SetActive(active); };
  UISpriteMulti* mark = nullptr;
  if (GlobalData::g_LoginIsSingle()) {
    show(m_PlatformLoginButton, false);
    show(m_PlatformLoginInfo, false);
    show(m_PlatformConnected, false);
    show(m_PlatformSingleConnected, false);
    show(m_LogoutBtn, false);
    show(m_LogoutBtnOnly, true);
    // No connected mark shows here, but the call is still needed to settle the extra button.
    ShowPlatformConnectedIcon(nullptr);
    return;
  }
  show(m_LogoutBtnOnly, false);
  const LoginPlatform platform = GlobalData::g_LoginPlatform();
  switch (platform) {
    case LoginPlatform::ID_PW:
    case LoginPlatform::ID_PW_CANTREGIST:
      show(m_PlatformLoginButton, true);
      show(m_PlatformLoginInfo, false);
      PlatformLogging(false);
      show(m_PlatformConnected, false);
      show(m_PlatformSingleConnected, false);
      show(m_LogoutBtn, true);
      break;
    case LoginPlatform::DeviceKey:
    case LoginPlatform::Guest: {
      show(m_PlatformLoginButton, true);
      PlatformLogging(false);
      show(m_PlatformConnected, false);
      show(m_PlatformSingleConnected, false);
      // A guest can sign out only where it can sign in again without a platform.
      const eServiceType service = GlobalData::g_ServiceType();
      // The logout button and the information text exclude each other. If the allowed flags
      // contain the IDPW bit, or the service is Local or Dev, logout shows; otherwise the text
      // takes its place.
      const bool logout = (static_cast<int32_t>(GlobalData::g_LoginAllowFlag()) &
                           static_cast<int32_t>(eLoginAllowFlag::IDPW)) != 0 ||
                          service == eServiceType::Local || service == eServiceType::Dev;
      show(m_LogoutBtn, logout);
      show(m_PlatformLoginInfo, !logout);
      break;
    }
    // The remaining platforms count as connected: no login button, and one of the two marks, which
    // is remembered so that its sprite can be set below.
    default: {
      show(m_PlatformLoginButton, false);
      show(m_PlatformLoginInfo, false);
      const bool single = UseLoginPlatformConnected();
      show(m_PlatformConnected, !single);
      show(m_PlatformSingleConnected, single);
      mark = single ? m_PlatformSingleConnected.get() : m_PlatformConnected.get();
      show(m_LogoutBtn, true);
      break;
    }
  }
  ShowPlatformConnectedIcon(mark);
}

// Sets two things: the platform's sprite on the given mark, and the extra button for the
// application or for Google Play. A null mark skips the first part and still settles the second.
void UISettingInfo::ShowPlatformConnectedIcon(UISpriteMulti* mark) {
  if (mark != nullptr) {
    const char* sprite = nullptr;
    switch (GlobalData::g_LoginPlatform()) {
      case LoginPlatform::Facebook:
        sprite = "connected_facebook";
        break;
      case LoginPlatform::Google:
        sprite = "connected_google";
        break;
      case LoginPlatform::AppleGameCenter:
        sprite = "connected_applegamecenter";
        break;
      case LoginPlatform::Line:
        sprite = "connected_line";
        break;
      case LoginPlatform::QuickSDK:
        sprite = "connected_quicksdk";
        break;
      case LoginPlatform::AppleID:
        sprite = "connected_appleid";
        break;
      case LoginPlatform::X7:
        sprite = "connected_x7";
        break;
      // Platforms without a case leave the sprite name null, and the mark then keeps the sprite it
      // has.
      default:
        break;
    }
    if (sprite != nullptr) mark->set_activeName(sprite);
  }
  // Switched off first, so the button disappears when neither condition below holds any more.
  m_AddedBtn->gameObject().SetActive(false);
  const int application = static_cast<int>(GlobalData::g_ApplicationIdentifier());
  // OnAddedBtnClicked tests the same three identifiers, so a change to this list belongs in both
  // places.
  if (application == 113 || application == 131 || application == 311) {
    m_AddedBtn->set_activeName("gamecenter_btn");
    m_AddedBtn->gameObject().SetActive(true);
  } else if (GlobalData::g_IsGooglePlaySupport() &&
             GlobalData::g_LoginPlatform() == LoginPlatform::Google) {
    m_AddedBtn->set_activeName("google_play_btn");
    m_AddedBtn->gameObject().SetActive(true);
  }
}

// Switches the login button between its normal text and the waiting text with a moving icon.
// StartPlatformLogin turns the waiting state on, and the paths that end without a logout turn it
// off again.
void UISettingInfo::PlatformLogging(bool logging) {
  m_PlatformLoginBtnText->SetText(logging ? "POPUP_Setting_PlatformLogging"
                                          : "POPUP_Setting_PlatformBtn");
  if (logging) {
    m_PlatformLoadingIcon->gameObject().SetActive(true);
    m_PlatformLoadingTween->PlayForward();
  } else {
    m_PlatformLoadingTween->set_enabled(false);
    m_PlatformLoadingIcon->gameObject().SetActive(false);
  }
}

void UISettingInfo::OnPlatformLoginClicked() {
  SoundB();
  if (!IsAllowClickThisPage()) return;
  // The allowed flags are tested in order: QuickSDK wins over X7, and the chooser opens when
  // neither bit is set. With both bits set the sign-in therefore goes to QuickSDK without asking.
  const int32_t allowed = static_cast<int32_t>(GlobalData::g_LoginAllowFlag());
  if ((allowed & static_cast<int32_t>(eLoginAllowFlag::QuickSDK)) != 0) {
    StartPlatformLogin(LoginPlatform::QuickSDK);
  } else if ((allowed & static_cast<int32_t>(eLoginAllowFlag::X7)) != 0) {
    StartPlatformLogin(LoginPlatform::X7);
  } else {
    engine::Ref<UISettingInfo> self(this);
    POPUP_Login::OpenPopupPlatform(
        [self](int button, const ValueArray& parameters) {
          if (self) self->OnPlatformSelected(button, parameters);
        },
        true);
  }
}

void UISettingInfo::OnPlatformSingleLoginClicked() {
  if (UseLoginPlatformConnected()) POPUP_Login::OpenPopupPlatform(nullptr, false);
}

void UISettingInfo::OnAddedBtnClicked() {
  SoundB();
  if (!IsAllowClickThisPage()) return;
  const int application = static_cast<int>(GlobalData::g_ApplicationIdentifier());
  if (application == 113 || application == 131 || application == 311) return;
  if (GlobalData::g_IsGooglePlaySupport() &&
      GlobalData::g_LoginPlatform() == LoginPlatform::Google) {
    ShellPlatformPort::Get().ShowGooglePlayAchievements();
  }
}

// Button 1 is the confirming answer, and the chosen platform comes as the first parameter. Other
// buttons and an empty list leave the tab as it was, since the sign-in has not begun yet.
void UISettingInfo::OnPlatformSelected(int button, const ValueArray& parameters) {
  if (button != 1 || parameters.empty()) return;
  const LoginPlatform* platform = parameters.front().As<LoginPlatform>();
  if (platform == nullptr) {
    engine::Log::Warning("the platform chooser answered without a platform");
    return;
  }
  StartPlatformLogin(*platform);
}

// Locks the input, stops the ping check and shows the waiting state before the platform takes
// over. OnPlatformLoginAnswer undoes the lock and the ping check, so a change to either must be
// matched there.
void UISettingInfo::StartPlatformLogin(LoginPlatform platform) {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
  Network::Instance().SetPingCheckEnable(false, 30.0f);
  PlatformLogging(true);
  engine::Ref<UISettingInfo> self(this);
  StartLoginPort::Get().CheckPlatformLogin(
      platform, [self](LoginPlatform answered, const std::string& error, const std::string& userId,
                       const std::string& accessToken, const std::string& userName,
                       StartLoginPort::ePlatformLoginExtra, const std::string&) {
        if (self) {
          self->StartTask(
              self->OnPlatformLoginAnswer(answered, error, userId, accessToken, userName),
              "PlatformLoginAnswer");
        }
      });
}

// The texts are taken by value on purpose: the task pauses at its first line, and references to
// the callback's arguments could be dangling once it goes on.
engine::Task UISettingInfo::OnPlatformLoginAnswer(LoginPlatform platform, std::string error,
                                                  std::string userId, std::string accessToken,
                                                  std::string userName) {
  co_await engine::EndOfFrame{};
  // Undone before the error is looked at, so the failing path leaves the input and the ping check
  // restored as well.
  Unlock();
  Network::Instance().SetPingCheckEnable(true, 0.0f);
  if (!error.empty()) {
    engine::Log::Warning("platform sign-in failed: " + error);
    POPUP_Message::OpenPopup(
        GlobalData::GetLocalizeText("POPUP_Setting_PlatformLoginFailed",
                                    StartLoginPort::GetLoginPlatformName(platform), error),
        nullptr);
    PlatformLogging(false);
    co_return;
  }
  // The device save marks the sign-in as successful (its mark names the login's platform).
  SaveMainData& device = SaveMainData::Instance();
  device.set_LastLoginPlatformSuccess(device.LastLoginPlatform());
  // A guest on a live game connection keeps the session and asks the server to link the account to
  // the platform. In other cases the player signs out and comes back through the chosen platform.
  if (Network::Instance().IsGameConnected() &&
      GlobalData::g_LoginPlatform() == LoginPlatform::Guest) {
    C2G_AccountPlatformMigration request;
    request.login_platform = platform;
    request.platform_id = userId;
    request.platform_key = accessToken;
    request.platform_name = userName;
    // The sign-in's own lock has already been released, so the link request takes a new one.
    Lock();
    engine::Ref<UISettingInfo> self(this);
    const bool sent =
        PlayerNetwork::SendAwaited<C2G_AccountPlatformMigration, G2C_AccountPlatformMigrationAck>(
            request, [self](const G2C_AccountPlatformMigrationAck& answer) {
              Unlock();
              if (self) self->G2C_AccountMigrationAckHandler(answer);
            });
    // The waiting state stays on while the request is under way; the answer's handler ends it.
    if (sent) co_return;
    Unlock();
    engine::Log::Warning("the platform link could not be sent: no game server");
    PlatformLogging(false);
    co_return;
  }
  LogoutTo(platform);
}

void UISettingInfo::LogoutTo(LoginPlatform platform) {
  // Stored before the logout, while the popup and its panels can still hand over their choices.
  if (mPopup) mPopup->AllSave();
  StartLoginPort::Get().Logout(platform, eLoginTypeFlag::Normal);
}

// Success updates the sign-in area in place. NeedRelogin asks the player whether to sign out and
// return on that platform. Other results, including ones without a case here, are treated as a
// refusal with a message and the normal login button.
void UISettingInfo::G2C_AccountMigrationAckHandler(const G2C_AccountPlatformMigrationAck& answer) {
  switch (answer.result) {
    case eAccountPlatformMigrationResult::MigrationSuccess: {
      PlatformLogging(false);
      m_PlatformLoginButton->gameObject().SetActive(false);
      m_LogoutBtn->gameObject().SetActive(true);
      const bool single = UseLoginPlatformConnected();
      UISpriteMulti* mark = single ? m_PlatformSingleConnected.get() : m_PlatformConnected.get();
      mark->gameObject().SetActive(true);
      ShowPlatformConnectedIcon(mark);
      break;
    }
    case eAccountPlatformMigrationResult::NeedRelogin: {
      // Copied out of the answer, because the player replies to the popup later and the answer is
      // only lent for this call.
      const LoginPlatform platform = answer.login_platform;
      engine::Ref<UISettingInfo> self(this);
      POPUP_Message::OpenNoYesPopup(
          GlobalData::GetLocalizeText("POPUP_Setting_PlatformLoginConfirm",
                                      StartLoginPort::GetLoginPlatformName(platform)),
          [self, platform](int button, const ValueArray&) {
            if (!self) return;
            // Accepting saves and signs out to the platform. Declining also ends the platform's
            // fresh sign-in, so that the present session goes on without it.
            if (button == 1) {
              self->LogoutTo(platform);
            } else {
              self->PlatformLogging(false);
              StartLoginPort::Get().PlatformLogout(platform);
            }
          });
      break;
    }
    case eAccountPlatformMigrationResult::CannnotLogin:
    default:
      POPUP_Message::OpenPopup(
          GlobalData::GetLocalizeText(
              "POPUP_Setting_PlatformLoginFailed",
              StartLoginPort::GetLoginPlatformName(SaveMainData::Instance().LastLoginPlatform()),
              1),
          nullptr);
      PlatformLogging(false);
      break;
  }
}

void UISettingInfo::UnInit() {
  m_LanguagePopup->UnInit();
}

bool UISettingInfo::DoSave() {
  // Stores nothing itself: a newly chosen language is already loaded and saved by LoadLanguage.
  return mPrevLocalize != SaveData::Instance().Localize();
}

// Guard for actions that could leave or cover a running battle: there it shows a warning and
// answers false. Without a GameMain the action is allowed. Callers play their click sound first,
// so a refused press is still heard.
bool UISettingInfo::IsAllowClickThisPage() {
  GameMain* main = GameMain::Instance();
  if (main != nullptr && main->CurrentPageName() == "PAGE_Battle") {
    Toast("POPUP_Setting_InBattleWarning");
    return false;
  }
  return true;
}

std::string UISettingInfo::SupportLink(const std::string& link) {
  // A link without "?" or with nothing after it has no query to fill in and is returned unchanged.
  const size_t question = link.find('?');
  if (question == std::string::npos || question + 1 >= link.size()) return link;
  // Only the text up to a second "?" counts as the query.
  std::string_view query = std::string_view(link).substr(question + 1);
  // If the player text parser leaves the query as it is, "page?a=b c?x" becomes "page?a=b%20c":
  // the query is cut to "a=b c", the space is escaped, "=" is kept and "?x" is dropped.
  query = query.substr(0, query.find('?'));
  const std::string parsed = PlayerData::Instance().GetPlayerTextParse(query);
  // Escaped as a whole address: the reserved characters of the query stay as they are.
  return link.substr(0, question + 1) + WQX_Text::EscapeDataString(parsed, ";/?:@&=+$,#!'()*");
}

void UISettingInfo::OnClickedCopy() {
  SoundB();
  SetClipboard(PlayerData::Instance().AccountPlayerIdxCode());
  Toast("POPUP_Setting_CopyIDToClipBoard");
}

void UISettingInfo::OnLogoutClicked() {
  SoundB();
  if (!IsAllowClickThisPage()) return;
  // The callback needs just the popup, so it holds that instead of the panel. If the popup has
  // gone by the time of the answer, the logout still goes ahead without a save.
  engine::Ref<POPUP_Setting> popup = mPopup;
  POPUP_Message::OpenNoYesPopup(
      "POPUP_Setting_LogoutConfirm", [popup](int button, const ValueArray&) {
        if (button != 1) return;
        if (popup) popup->AllSave();
        StartLoginPort::Get().Logout(LoginPlatform::None, eLoginTypeFlag::Normal);
      });
}

void UISettingInfo::OnServerGroupChangeClicked() {
  SoundB();
  if (!IsAllowClickThisPage()) return;
  POPUP_Message::OpenNoYesPopup(true, "POPUP_Setting_ChangeWorldConfirm",
                                [](int button, const ValueArray&) {
                                  if (button != 1) return;
                                  // The remembered world is cleared in both the account save and
                                  // the device save before going to the title, so neither can
                                  // bring the old choice back.
                                  SaveData::Instance().set_AutoSelectedWorldIDN(0);
                                  SaveMainData::Instance().set_LastSelectedWorldIDN(0);
                                  if (GameMain* main = GameMain::Instance())
                                    main->GoToTitle(kClientDisconnect);
                                });
}

void UISettingInfo::OnRecoveryClicked() {
  SoundB();
  if (!IsAllowClickThisPage()) return;
  POPUP_Message::OpenNoYesPopup(true, "POPUP_Setting_PatchReceoveryConfirm",
                                [](int button, const ValueArray&) {
                                  if (button != 1) return;
                                  BundleAssetMaker::Get().DestroyAll();
                                  ShellScreensPort::Get().OpenDownloadPopup(true, 0.7f, nullptr);
                                });
}

void UISettingInfo::OpenLink(eLinkURLType type, bool guarded) {
  const CS_UrlConfig* link = PlayerData::Instance().mAppConfig().GetLinkUrl(type);
  // A missing or empty address ends the call before the battle check, so the player gets no battle
  // warning for a link that could not open anyway.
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
        // The returned value decides the input popup's fate: false keeps it open with the typed
        // code, true lets it close.
        return SubmitCoupon(code);
      },
      nullptr);
}

bool UISettingInfo::SubmitCoupon(const std::string& code) {
  // The minimum counts characters, not bytes.
  const auto characters = std::count_if(code.begin(), code.end(), [](char c) {
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx, and those are
    // skipped. The text "aé" has the three bytes 61, C3 and A9; A9 is skipped, so the count is 2.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  if (characters <= PlayerData::Instance().mGameConfig().coupon_min_length) {
    Toast("COUPON_ERROR_InvalidCode");
    return false;
  }
  C2G_CouponInput request;
  request.coupon_code = code;
  Lock();
  const bool sent = PlayerNetwork::SendAwaited<C2G_CouponInput, G2C_CouponInputAck>(
      request, [](const G2C_CouponInputAck& answer) {
        // Unlocked before the result is shown, so that the player can close the message.
        Unlock();
        if (answer.result == eCouponResult::Success) {
          POPUP_Message::OpenPopup("COUPON_ERROR_Success", nullptr);
        } else {
          // The result's name completes the text key, so a new value of eCouponResult needs a text
          // of its own under this prefix.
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
  // True means that the request is on its way, not that the coupon was accepted; the result
  // follows in the callback above.
  return true;
}

void UISettingInfo::OnClickedAgreement() {
  SoundB();
  POPUP_TermsAndConditions::OpenPopup(POPUP_TermsAndConditions::POPUP_TYPE::SETTING, nullptr);
}

void UISettingInfo::OnNPLUGClicked() {
  SoundB();
}

void UISettingInfo::OnClickedSupport() {
  SoundB();
  if (!IsAllowClickThisPage()) return;
  // A configured support link wins and needs no game server. Without one, the support popup opens
  // after its configuration has been requested.
  if (const CS_UrlConfig* link =
          PlayerData::Instance().mAppConfig().GetLinkUrl(eLinkURLType::Support)) {
    if (GameMain* main = GameMain::Instance()) main->OpenURLText(SupportLink(link->url), nullptr);
    return;
  }
  C2G_CustomerServiceConfigGet request;
  // The request is forced as long as the player data holds no configuration yet.
  request.need_force = !PlayerData::Instance().CustomerServiceConfig.has_value();
  Lock();
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_CustomerServiceConfigGet, G2C_CustomerServiceConfigGetAck>(
          request, [](const G2C_CustomerServiceConfigGetAck&) {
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
  const bool sent = PlayerNetwork::SendAwaited<C2G_UNoticeGet, G2C_UNoticeGetAck>(
      C2G_UNoticeGet{}, [](const G2C_UNoticeGetAck&) {
        Unlock();
        // The answer itself is not read here. The notice data is asked instead, so it must already
        // be filled from the answer when this callback runs.
        if (PlayerNoticeData::Instance().UNoticeData() != nullptr) {
          HomeScreensPort::Get().OpenUNotice(nullptr);
        } else {
          Toast("POPUP_Setting_UNoticeEmpty");
        }
      });
  if (!sent) {
    // A failed send gives the same text as an empty notice, so the player still gets a reply to
    // the press.
    Unlock();
    Toast("POPUP_Setting_UNoticeEmpty");
  }
}

void UISettingInfo::OnAccountWithdrawalClicked() {
  SoundB();
  const auto& withdrawal = PlayerData::Instance().mGameConfig().withdrawal_config;
  // Without a withdrawal configuration the press does nothing beyond its sound.
  if (!withdrawal) return;
  const int32_t grace = withdrawal->grace_period_days;
  // A current membership or a guild blocks the withdrawal. The checks run in this order and stop
  // at the first hit, so a player with both is told about the membership first.
  if (PlayerMembershipData::Instance().GetCurrentMembership(eMembershipGroup::Membership) !=
      nullptr) {
    POPUP_Message::OpenPopup("COMMON_AccountWithdrawalFail_Membership", nullptr);
    return;
  }
  if (PlayerGuildData::Instance().CheckedGuildIdx() >= 1) {
    POPUP_Message::OpenPopup("COMMON_AccountWithdrawalFail_Guild", nullptr);
    return;
  }
  // A grace period under one day uses the text for immediate withdrawal. With 7 days, the other
  // text gets the 7 in its placeholder.
  const std::string message =
      grace < 1
          ? GlobalData::GetLocalizeText("COMMON_AccountWithdrawalConfirmDirect")
          : KVL::Format(GlobalData::GetLocalizeText("COMMON_AccountWithdrawalConfirm"), grace);
  POPUP_Message::OpenNoYesPopup(message, [](int button, const ValueArray&) {
    if (button == 1) POPUP_AccountWithdrawal::OpenPopup(nullptr);
  });
}

// ---- the language ----

void UISettingInfo::RefreshSelectedLanguage() {
  // Hidden first; just the path for a single language or none can show it again, so the two roots
  // are not visible together.
  m_LanguageNoneRoot->gameObject().SetActive(false);
  const std::vector<CS_LocalizeConfig>* languages =
      &PlayerData::Instance().mAppConfig().support_localize;
  if (languages->size() > 1) {
    m_LangaugeRoot->gameObject().SetActive(true);
    std::string name;
    std::string icon;
    auto saved =
        std::find_if(languages->begin(), languages->end(), &UISettingLanguagePopup::IsSaved);
    // If no supported entry matches the saved language, the name comes from the language manager,
    // or from the save when there is no manager, and the icon name stays empty.
    if (saved != languages->end()) {
      name = saved->localize_name;
      // An alias goes on a second line in smaller type: the name "English" with the alias "UK"
      // becomes "English", a line break and "[sub]UK[/sub]".
      if (!saved->alias.empty()) name += KVL::Format("\n[sub]{0}[/sub]", saved->alias);
      icon = UISettingLanguage::IconName(*saved, *m_LanguageIcon);
    } else {
      LocalizeManager* localize = LocalizeManager::Instance();
      name = localize != nullptr ? localize->GetLocalize() : SaveData::Instance().Localize();
    }
    m_LanguageNameText->set_text(name);
    const bool hideIcon =
        PlayerData::Instance().mAppConfig().HasFlag(eAppConfigFlag::HideLanguageIcon);
    m_LanguageIcon->gameObject().SetActive(!hideIcon);
    if (!hideIcon) m_LanguageIcon->SetupLanguageIcon(icon);
    return;
  }
  m_LangaugeRoot->gameObject().SetActive(false);
  // One non-empty text out of title and body is enough to show the panel; with both empty it stays
  // hidden.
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
  // Picking the language already in use ends here, without a question or a reload.
  if (UISettingLanguagePopup::IsSaved(row.Config())) return;
  const bool relogin = PlayerData::Instance().HasFlag_LoginPostHasFlag(
      eLOGINPOST_HAS_FLAG::ReloginWhenLanguageChange);
  // The battle check applies to a change made in place. With the relogin flag the player goes to
  // the title anyway, so the check is skipped.
  if (!relogin && !IsAllowClickThisPage()) return;
  engine::Ref<UISettingInfo> self(this);
  // The confirmation is answered later, when the panel or the row may be gone. Both are held as
  // guarded references, and the change is dropped if either has disappeared.
  engine::Ref<UISettingLanguage> chosen(&row);
  POPUP_Message::OpenCancelOkPopup(relogin ? "POPUP_Setting_ConfirmLocalizeChangeRelogin"
                                           : "POPUP_Setting_ConfirmLocalizeChange",
                                   [self, chosen, relogin](int button, const ValueArray&) {
                                     if (button != 1 || !self || !chosen) return;
                                     chosen->UnSelected();
                                     self->OnPOPUPLocalizeChange(chosen->Config(), relogin);
                                   });
}

void UISettingInfo::OnPOPUPLocalizeChange(const CS_LocalizeConfig& config, bool relogin) {
  m_LanguagePopup->SetShow(false);
  // Loaded before the branch, so the new language is already saved when the title opens, and the
  // in-place path below works with the new texts.
  LoadLanguage(config);
  if (relogin) {
    if (GameMain* main = GameMain::Instance()) main->GoToTitle(kClientDisconnect);
    return;
  }
  // The package and event models hold server texts of the old language.
  PlayerPackageData::Instance().DataReset();
  PlayerEventData::Instance().DataReset();
  // Comes after LoadLanguage because the shown entry is found by the saved language.
  RefreshSelectedLanguage();
}

void UISettingInfo::OnLangaugeNoneCopyClicked() {
  SoundB();
  // Copies the body text alone, without the title that is shown with it.
  SetClipboard(GlobalData::GetLocalizeText("POPUP_Setting_LanguageNoneText"));
  Toast("POPUP_Setting_LanguageNoneCopy");
}
