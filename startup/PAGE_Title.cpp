/*
 * Runs the title screen: PostInit clears what an earlier session left and lays out the page, Begin
 * starts the music and the brand fade, and OnDownloadFinished starts the sign-in or skips it when
 * the account is already logged in. DoLogin starts each attempt made from the page, by button or
 * automatically. Answers from the login port meet in OnLoginHandler, which reports progress,
 * retries, brings the buttons back or moves on to terms, real-name check, patch check and
 * BeginTouchToStart. The callbacks hold an engine::Ref to the page and test it, because an answer
 * can arrive after the page is gone.
 */
#include "startup/PAGE_Title.h"

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/ShellScreensPort.h"
#include "app/UI_MenuBase.h"
#include "base/AppPropertyInfo.h"
#include "base/AppPropertyInfoManager.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tasks/TaskHandle.h"
#include "framework/core/WQX_Bytes.h"
#include "framework/media/audio/WQ_Audio.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "net/dispatch/ChattingManager.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "player/SaveMainData.h"
#include "startup/POPUP_Download.h"
#include "startup/QVRPatch.h"
#include "startup/StartAccountPort.h"
#include "startup/StartLoginPort.h"
#include "startup/StartScreens.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"

namespace {

// Compared with a strict greater-than: 3999 still goes through the other checks of
// DecideLoginFailure, and 4000 is the first code treated as a kickout.
constexpr int32_t kPlatformKickoutFloor = 3999;
constexpr int kTermsAccountCreate = 0;

// Visibility is read back from the alpha that SetShown writes, so there is no separate flag to
// keep in step. A null widget counts as hidden.
bool Shown(const UIWidget* widget) {
  return widget != nullptr && widget->alpha() > 0.0f;
}

}  // namespace

// Hides by alpha and leaves the game object active. The collider has to be switched along with it,
// or an invisible widget would still take touches. A null widget is ignored.
void PAGE_Title::SetShown(UIWidget* widget, bool shown) {
  if (widget == nullptr) return;
  widget->set_alpha(shown ? 1.0f : 0.0f);
  if (auto* collider = widget->GetComponent<engine::Collider>()) collider->set_enabled(shown);
}

// Picks the reaction to a failed login from its arguments alone and changes nothing;
// OnLoginHandler carries the choice out. The order of the tests matters: the range check for
// kickouts comes before the checks for single codes.
PAGE_Title::eLoginFailureAction PAGE_Title::DecideLoginFailure(int32_t error,
                                                               eLoginProgress progress,
                                                               int retriesLeft,
                                                               bool onlyLoginOption) {
  using Code = KVL::DisconnectErrorCode;
  if (error > kPlatformKickoutFloor) return eLoginFailureAction::PlatformKickout;
  if (error == static_cast<int32_t>(Code::ConnectFail)) {
    // With the one retry that DoLogin grants, the first ConnectFail sees 1 > 0 and retries, and
    // the second sees 0 and gives up. A failure during the game server's maintenance step is not
    // retried at all.
    if (progress != eLoginProgress::GameServerMaintenance && retriesLeft > 0)
      return eLoginFailureAction::RetryConnect;
    return eLoginFailureAction::ConnectFailed;
  }
  if (error == static_cast<int32_t>(Code::LoginIncorrectPlatformKey) ||
      error == static_cast<int32_t>(Code::LoginRegistFailed)) {
    return eLoginFailureAction::ToastAndButtons;
  }
  // Under the only-login option this test fails, so a maintenance error drops through to
  // ShellDisconnect and goes without the patch check.
  if (error == static_cast<int32_t>(Code::ServerMaintenance) && !onlyLoginOption)
    return eLoginFailureAction::MaintenanceCheck;
  return eLoginFailureAction::ShellDisconnect;
}

PAGE_Title::PAGE_Title() {
  mPlayMainMusic = false;
  // A provisional value: RefreshTitleUI, called from PostInit, replaces it with the load time of
  // the properties the page was laid out with.
  mAppPropertyLoadTime = KVL::DateTime::Now();
}

// Prepares the page over several frames. The optional parameters are two bools, from-logout and
// from-prolog; a missing one or one of another type leaves the member as it was.
engine::Task PAGE_Title::PostInit() {
  const ValueArray& parameters = Params();
  if (parameters.size() > 0) {
    if (const bool* value = parameters[0].As<bool>()) mFromLogout = *value;
  }
  if (parameters.size() > 1) {
    if (const bool* value = parameters[1].As<bool>()) mFromProlog = *value;
  }
  mWebViewCheckIgnore = true;
  mPackagePopupCheckIgnore = true;
  GameMain* main = GameMain::Instance();
  // Stays on across the suspensions below and is taken back on the last line, so an early
  // co_return added in between would leave it switched on.
  if (main != nullptr) main->set_CriticalBugIgnore(true);
  TolvTime::set_time_sync_enable(false);
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Clear();
  // Only a game that has already been initialised has session data to drop. Arriving from the
  // prolog keeps the waiting packets, the chat and the notifications.
  if (main != nullptr && main->IsGameInit() && !mFromProlog) {
    // Nothing of the account left behind is sent after it or shown to the next one.
    Network::Instance().ClearSendWaitPackets();
    NetworkContent::Instance().ClearSendWaitPackets();
    StartAccountPort::Get().ClearFromLogout();
    if (ChattingManager* chat = ChattingManager::Instance()) chat->Clear();
    if (UI_MenuBase* menu = main->GetGameMenu()) menu->ClearGlobalNotifyAll();
  }
  // Must come before SetupGlobalBI, which reads mShowBI from these settings. The result is not
  // needed here, since the background is built below in either case.
  SetupProperty(mSettings);
  SetupGlobalBI();
  co_await engine::NextFrame{};
  co_await SetupBackground(false);
  SetShown(m_BackgroundCollider.get(), false);
  m_LoggingInText->set_text("");
  m_TouchToStartText->set_alpha(0.0f);
  m_VersionText->set_text(GlobalData::VERSION_TEXT());
  SetShown(m_PatchRecovery.get(), false);
  SetShown(m_AccountSelect.get(), false);
  // Also leaves the login buttons hidden; they appear when PreDoLogin or a failed attempt asks for
  // them.
  RefreshTitleUI();
  if (main != nullptr) main->set_CriticalBugIgnore(false);
}

// Searches the whole list for the region first and only then for WL, so the order of the entries
// does not decide between the two. With entries WL and CN, region CN gets the CN entry, and a
// region without an entry gets WL. Returns null when neither exists. The pointer refers into the
// list and lasts only as long as the list is unchanged.
const PAGE_Title::TitleGlobalData* PAGE_Title::FindGlobalBI(
    const std::vector<TitleGlobalData>& list, eGlobalType region) {
  for (eGlobalType wanted : {region, eGlobalType::WL}) {
    for (const TitleGlobalData& entry : list) {
      if (entry.m_GlobalType == wanted) return &entry;
    }
  }
  return nullptr;
}

// Puts an encoded image on the loader, or makes the loader transparent when the bytes are null,
// empty or give no texture. The loader is handed a raw pointer, so the caller's shared_ptr has to
// be a member that keeps the texture alive while it is displayed.
void PAGE_Title::ShowBI(WQYarrow_ImageLoader* loader, const std::vector<uint8_t>* bytes,
                        const engine::Vector3& position, bool pixelPerfect,
                        std::shared_ptr<engine::Texture2D>& texture) {
  if (loader == nullptr) return;
  loader->MakePixelPerfect(pixelPerfect);
  loader->transform().set_localPosition(position);
  texture.reset();
  if (bytes != nullptr && !bytes->empty())
    texture = WQX_Bytes::ImageLoad(std::span<const uint8_t>(*bytes));
  if (texture) {
    loader->SetupByTexture(texture.get());
    loader->SetAlpha(1.0f);
  } else {
    loader->SetAlpha(0.0f);
  }
}

void PAGE_Title::SetupGlobalBI() {
  const bool showBI = mSettings.mShowBI;
  const TitleGlobalData* entry = FindGlobalBI(m_GlobalBIList, GlobalData::g_GlobalType());
  // Stands in when no entry fits: its default values go through the same calls, so images from an
  // earlier setup do not stay on screen.
  const TitleGlobalData none;
  const TitleGlobalData& brand = entry != nullptr ? *entry : none;
  // The mShowBI setting governs this image alone; the title image below is set regardless of it.
  ShowBI(m_BIImage.get(), showBI ? &brand.m_BIImageAsset : nullptr, brand.m_BIImagePosition,
         brand.m_BIImagePixelPerfect, mBIImageTexture);
  ShowBI(m_BITitle.get(), &brand.m_BITitleAsset, brand.m_BITitlePosition,
         brand.m_BITitlePixelPerfect, mBITitleTexture);
  const bool cn = GlobalData::IsGlobal({eGlobalType::CN});
  if (m_RegionMarkCN) m_RegionMarkCN->SetActive(cn);
  if (m_RegionMarkGlobal) m_RegionMarkGlobal->SetActive(!cn);
}

void PAGE_Title::Begin() {
  PageBase::Begin();
  // Every logout lands here: the game's music stops with it.
  SoundPort::Get().StopMainMusic();
  StartLoginPort::Get().ResetLastLoginTime();
  if (m_TitleBGMClip) {
    mTitleBGMObject = WQ_Audio::PlayMusic(m_TitleBGMClip.get(), true, true,
                                          WQ_Audio::AudioFade::Both, kTitleMusicFade, nullptr);
  }
  PlayTitleEffect();
  // The download popup opens when the brand has faded in (OnBIAnimCompleted).
  PlayBrandFade(true);
}

// Fits the login buttons to the sign-in methods currently allowed. It runs in PostInit and again
// after a download that brought newer properties, and it ends with the buttons hidden, so whoever
// wants them visible must show them afterwards.
void PAGE_Title::RefreshTitleUI() {
  // Remembers which load the layout belongs to, so that OnDownloadFinished redoes it only for a
  // later one.
  mAppPropertyLoadTime = AppPropertyInfoManager::Instance().LastLoadTime();
  RefreshRatingMarks();
  using F = eLoginAllowFlag;
  const F allowed = GlobalData::g_LoginAllowFlag();
  const auto single = [&](const char* sprite) {
    m_LoginMulti->gameObject().SetActive(false);
    m_LoginSinglePlatform->gameObject().SetActive(true);
    m_LoginSinglePlatform->set_spriteName(sprite);
  };
  // The grid is repositioned last because its layout depends on which buttons have just been
  // switched on or off.
  const auto multi = [&](bool platform, bool idpw, bool guest) {
    m_LoginMulti->gameObject().SetActive(true);
    m_LoginSinglePlatform->gameObject().SetActive(false);
    m_LoginPlatform->gameObject().SetActive(platform);
    m_LoginIDPW->gameObject().SetActive(idpw);
    m_LoginGuest->gameObject().SetActive(guest);
    if (m_LoginBtnGrid) m_LoginBtnGrid->Reposition();
  };
  // Compares the whole flag value, so a case applies only when exactly that one method is allowed.
  // Google alone gets the single full-width button; Google together with Guest equals no case and
  // goes to the default, where each button is decided by its own flag.
  switch (allowed) {
    case F::X7:
    case F::QuickSDK:
      multi(true, false, false);
      m_LoginPlatform->set_spriteName("login_full_quicksdk");
      break;
    case F::Facebook:
      single("login_full_facebook");
      break;
    case F::Google:
      single("login_full_google");
      break;
    case F::AppleGameCenter:
      single("login_full_applegamecenter");
      break;
    case F::Line:
      single("login_full_line");
      break;
    case F::HMS:
      single("login_full_hms");
      break;
    case F::AppleID:
      single("login_full_appleid");
      break;
    default:
      multi(GlobalData::ContainAllowLogin(F::PlatformAll), GlobalData::ContainAllowLogin(F::IDPW),
            GlobalData::ContainAllowLogin(F::Guest));
      break;
  }
  LoginBtnParentEnabled(false);
}

void PAGE_Title::LoginBtnParentEnabled(bool enabled) {
  SetShown(m_LoginBtnParent.get(), enabled);
}

bool PAGE_Title::LoginButtonsShown() const {
  return Shown(m_LoginBtnParent.get());
}
bool PAGE_Title::TouchToStartShown() const {
  return Shown(m_TouchToStartText.get());
}

// Takes a localisation key, not finished text. An empty key clears the line without a lookup.
void PAGE_Title::UpdateLoggingText(const std::string& key) {
  m_LoggingInText->set_text(key.empty() ? std::string() : GlobalData::GetLocalizeText(key));
}

// Continues the start once the download step is over. A property load newer than the one on
// display is applied first, because RefreshTitleUI hides the login buttons that PreDoLogin may be
// about to show.
void PAGE_Title::OnDownloadFinished() {
  if (AppPropertyInfoManager::Instance().LastLoadTime() != mAppPropertyLoadTime) {
    RefreshTitleUI();
    // The background is rebuilt only if SetupProperty returns true. The old title effect is
    // destroyed before the new background task starts.
    if (SetupProperty(mSettings)) {
      DestroyTitleEffect();
      StartTask(SetupBackground(true), "PAGE_Title.Background");
    }
  }
  FirstRunLanguage();
  SetShown(m_PatchRecovery.get(), true);
  // An account that is still logged in needs no sign-in or terms here and goes straight to the
  // patch check.
  if (!StartAccountPort::Get().IsLogin()) {
    PreDoLogin();
  } else {
    CheckPatchContinue([this] { BeginTouchToStart(); });
  }
}

// Repeats the last sign-in without asking when it succeeded and its platform is still allowed. In
// the editor and on the Local service the buttons are shown instead, so the account can be chosen
// each time.
void PAGE_Title::PreDoLogin() {
  StartAccountPort& account = StartAccountPort::Get();
  const LoginPlatform last = account.LastLoginPlatform();
  if (!engine::Application::isEditor() && GlobalData::g_ServiceType() != eServiceType::Local &&
      account.LastLoginPlatformSuccess() && GlobalData::IsAllowLogin(last)) {
    DoLogin(last);
  } else {
    LoginBtnParentEnabled(true);
  }
}

// Starts a fresh attempt: hides the buttons against a second press, restores the single connect
// retry and records the platform. The recorded platform is read again by
// PlatformLoginAtEndOfFrame, so it must be set before the sign-in is started.
void PAGE_Title::DoLogin(LoginPlatform platform) {
  LoginBtnParentEnabled(false);
  mLoginConnnectRetryCount = 1;
  StartAccountPort::Get().SetLastLoginPlatform(platform);
  engine::Ref<PAGE_Title> self(this);
  const auto handler = [self](bool success, eLoginProgress progress, int32_t error,
                              const std::string& message) {
    if (PAGE_Title* alive = self.get()) alive->OnLoginHandler(success, progress, error, message);
  };
  switch (platform) {
    // Both cases log in as Guest, with the device identifier serving as user id, token and name.
    // No platform sign-in comes first, so the answer goes directly to OnLoginHandler.
    case LoginPlatform::DeviceKey:
    case LoginPlatform::Guest: {
      const std::string& id = engine::Application::deviceUniqueIdentifier();
      StartLoginPort::Get().PlatformLogin(id, id, id, eLoginTypeFlag::Normal, LoginPlatform::Guest,
                                          handler);
      break;
    }
    // The popup reports only a button number, so this path skips OnLoginHandler and joins the flow
    // at OnLoginFinished.
    case LoginPlatform::ID_PW:
    case LoginPlatform::ID_PW_CANTREGIST:
      StartScreens::OpenLoginIDPW(
          [self](int btnId, const ValueArray&) {
            if (PAGE_Title* alive = self.get()) alive->OnLoginFinished(btnId);
          },
          true);
      break;
    default:
      m_LoggingInText->set_text(GlobalData::GetLocalizeText(
          "PAGE_Title_LoggingPlatform", StartLoginPort::GetLoginPlatformName(platform)));
      // This is the first of two stages: the platform's answer goes to OnPlatformLoginFinished,
      // and the login with the resulting id and token follows from there.
      StartLoginPort::Get().CheckPlatformLogin(
          platform, [self](LoginPlatform p, const std::string& error, const std::string& userId,
                           const std::string& token, const std::string& userName,
                           StartLoginPort::ePlatformLoginExtra extra, const std::string& added) {
            if (PAGE_Title* alive = self.get())
              alive->OnPlatformLoginFinished(p, error, userId, token, userName,
                                             static_cast<int>(extra), added);
          });
      break;
  }
}

void PAGE_Title::OnGuestClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  engine::Ref<PAGE_Title> self(this);
  // The buttons stay visible behind the question, so an answer other than 1 needs no clean-up.
  POPUP_Message::OpenNoYesPopup("PAGE_Title_GuestConfirm", [self](int btnId, const ValueArray&) {
    if (PAGE_Title* alive = self.get(); alive != nullptr && btnId == 1)
      alive->DoLogin(LoginPlatform::Guest);
  });
}

void PAGE_Title::OnIDPWClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  DoLogin(LoginPlatform::ID_PW);
}

void PAGE_Title::OnPlatformClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // QuickSDK is tested before X7 and wins if both are allowed. With neither, the player picks from
  // a list of platforms.
  if (GlobalData::ContainAllowLogin(eLoginAllowFlag::QuickSDK)) {
    DoLogin(LoginPlatform::QuickSDK);
  } else if (GlobalData::ContainAllowLogin(eLoginAllowFlag::X7)) {
    DoLogin(LoginPlatform::X7);
  } else {
    engine::Ref<PAGE_Title> self(this);
    StartScreens::OpenLoginPlatform(
        [self](int btnId, const ValueArray& parameters) {
          PAGE_Title* alive = self.get();
          if (alive == nullptr) return;
          const LoginPlatform* platform =
              parameters.empty() ? nullptr : parameters[0].As<LoginPlatform>();
          if (btnId == 1 && platform != nullptr) {
            // Set before DoLogin because PlatformLoginAtEndOfFrame later passes this global flag
            // on to the login.
            GlobalData::set_g_LoginTypeFlag(eLoginTypeFlag::Normal);
            alive->DoLogin(*platform);
          } else {
            alive->LoginBtnParentEnabled(true);
          }
        },
        true);
  }
}

void PAGE_Title::OnSinglePlatformClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  using F = eLoginAllowFlag;
  // As in RefreshTitleUI, the whole flag value is compared: a combination of methods matches no
  // case and starts no login.
  switch (GlobalData::g_LoginAllowFlag()) {
    case F::X7:
      DoLogin(LoginPlatform::X7);
      break;
    case F::Facebook:
      DoLogin(LoginPlatform::Facebook);
      break;
    case F::Google:
      DoLogin(LoginPlatform::Google);
      break;
    case F::AppleGameCenter:
      DoLogin(LoginPlatform::AppleGameCenter);
      break;
    case F::Line:
      DoLogin(LoginPlatform::Line);
      break;
    case F::QuickSDK:
      DoLogin(LoginPlatform::QuickSDK);
      break;
    case F::HMS:
      DoLogin(LoginPlatform::HMS);
      break;
    case F::AppleID:
      DoLogin(LoginPlatform::AppleID);
      break;
    default:
      break;
  }
}

void PAGE_Title::OnPlatformLoginFinished(LoginPlatform platform, const std::string& error,
                                         const std::string& userId, const std::string& accessToken,
                                         const std::string& userName, int extra,
                                         const std::string& addedMessage) {
  // A non-empty added message is only news about a sign-in still under way: it is appended to the
  // status line and the attempt goes on waiting. With an empty message the call is handled as the
  // final answer.
  if (extra == static_cast<int>(StartLoginPort::ePlatformLoginExtra::AddedMsg) &&
      !addedMessage.empty()) {
    m_LoggingInText->set_text(
        GlobalData::GetLocalizeText("PAGE_Title_LoggingPlatform",
                                    StartLoginPort::GetLoginPlatformName(platform)) +
        addedMessage);
    return;
  }
  // The sign-in SDKs answer from within their own calls: the page takes the answer up once the
  // frame it came in has ended.
  StartTask(PlatformLoginAtEndOfFrame(platform, error, userId, accessToken, userName),
            "PAGE_Title.PlatformLogin");
}

// The strings are taken by value because the coroutine goes on after its caller has returned;
// references would then point at strings that may be gone.
engine::Task PAGE_Title::PlatformLoginAtEndOfFrame(LoginPlatform platform, std::string error,
                                                   std::string userId, std::string accessToken,
                                                   std::string userName) {
  co_await engine::EndOfFrame{};
  StartAccountPort& account = StartAccountPort::Get();
  if (error.empty()) {
    // Marks the platform stage as successful before the game login has answered. OnLoginHandler
    // can still undo it, as the AccountSelect step does.
    account.SetLastLoginPlatformSuccess(true);
    engine::Ref<PAGE_Title> self(this);
    StartLoginPort::Get().PlatformLogin(
        userId, accessToken, userName, GlobalData::g_LoginTypeFlag(), account.LastLoginPlatform(),
        [self](bool success, eLoginProgress progress, int32_t code, const std::string& message) {
          if (PAGE_Title* alive = self.get())
            alive->OnLoginHandler(success, progress, code, message);
        });
    co_return;
  }
  m_LoggingInText->set_text("");
  engine::Log::Warning("PAGE_Title: platform sign-in failed: " + error);
  POPUP_Message::OpenPopup(
      GlobalData::GetLocalizeText("PAGE_Title_PlatformLoginFailed",
                                  StartLoginPort::GetLoginPlatformName(platform), error),
      {PopupMessageButton(0, "POPUP_OK", true)}, nullptr);
  // Forgets the platform recorded by DoLogin, so the failed choice is not kept as the last one
  // used.
  account.SetLastLoginPlatform(LoginPlatform::None);
  LoginBtnParentEnabled(true);
}

// Receives every step of a login, so it runs several times per attempt. Successful steps update
// the status line until Finished or FastFinished moves on; a failure is sorted by
// DecideLoginFailure and carried out below.
void PAGE_Title::OnLoginHandler(bool success, eLoginProgress progress, int32_t error,
                                const std::string& message) {
  StartAccountPort& account = StartAccountPort::Get();
  if (success) {
    switch (progress) {
      case eLoginProgress::Connect:
        UpdateLoggingText("PAGE_Title_LoginConnect");
        break;
      case eLoginProgress::Login:
        m_LoggingInText->set_text(GlobalData::GetLocalizeText(
            "PAGE_Title_LoginGetPlayerInfo", StartLoginPort::Get().GetWorldName()));
        break;
      case eLoginProgress::Finished:
      case eLoginProgress::FastFinished:
        account.SetLastLoginPlatformSuccess(true);
        OnLoginFinished(1);
        break;
      case eLoginProgress::AccountSelect:
        // The player wants another account: connection, platform session and automatic login are
        // all dropped, and the success mark is cleared so that PreDoLogin shows the buttons next
        // time.
        Network::Instance().DisconnectAll(0, "");
        StartLoginPort::Get().PlatformLogout(GlobalData::g_LoginPlatform());
        account.ForgetAutoLogin();
        m_LoggingInText->set_text("");
        LoginBtnParentEnabled(true);
        account.SetLastLoginPlatformSuccess(false);
        break;
      case eLoginProgress::GameServerMaintenance:
        break;
    }
    return;
  }
  const bool onlyLogin = QVRPatch::Instance().HasOptionFlag(ePatchOptionFlag::OnlyLogin);
  engine::Ref<PAGE_Title> self(this);
  // Handed to GameMain with the disconnect reason, so that the outcome of a login started from
  // there comes back through this same handler.
  const auto relogin = [self](bool ok, eLoginProgress p, int32_t code, const std::string& text) {
    if (PAGE_Title* alive = self.get()) alive->OnLoginHandler(ok, p, code, text);
  };
  GameMain* main = GameMain::Instance();
  switch (DecideLoginFailure(error, progress, mLoginConnnectRetryCount, onlyLogin)) {
    case eLoginFailureAction::PlatformKickout:
      StartLoginPort::Get().PlatformLogout(GlobalData::g_LoginPlatform());
      account.ForgetAutoLogin();
      m_LoggingInText->set_text("");
      if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(message);
      LoginBtnParentEnabled(true);
      break;
    case eLoginFailureAction::RetryConnect:
      // Used up before the delay starts, so the next ConnectFail already finds 0 and ends in
      // ConnectFailed.
      --mLoginConnnectRetryCount;
      StartTask(RetryConnectLater(), "PAGE_Title.RetryConnect");
      break;
    case eLoginFailureAction::ConnectFailed:
      account.ForgetAutoLogin();
      m_LoggingInText->set_text("");
      if (AlarmManager* alarms = AlarmManager::Instance()) {
        // During maintenance the message that came with the failure is shown; otherwise a general
        // connect-failed text is.
        alarms->Show(progress == eLoginProgress::GameServerMaintenance
                         ? message
                         : std::string("COMMON_ServerConnectFailed"));
      }
      LoginBtnParentEnabled(true);
      // The buttons are already back, so the patch check gets no continuation.
      if (!onlyLogin) CheckPatchContinue(nullptr);
      break;
    case eLoginFailureAction::ToastAndButtons:
      account.ForgetAutoLogin();
      m_LoggingInText->set_text("");
      if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(message);
      LoginBtnParentEnabled(true);
      break;
    case eLoginFailureAction::MaintenanceCheck:
      account.ForgetAutoLogin();
      // Runs after the patch check, possibly much later, so it holds copies of the error and
      // message and looks GameMain up again instead of keeping the pointer from above.
      CheckPatchContinue([error, message, relogin] {
        if (GameMain* m = GameMain::Instance()) m->CheckDisconnectedReason(error, message, relogin);
      });
      break;
    case eLoginFailureAction::ShellDisconnect:
      account.ForgetAutoLogin();
      if (main != nullptr) main->CheckDisconnectedReason(error, message, relogin);
      break;
  }
}

// Waits, then repeats the login through PlatformLoginHack, which takes no credentials from here.
// The result returns to OnLoginHandler like that of the first try.
engine::Task PAGE_Title::RetryConnectLater() {
  co_await engine::WaitSeconds{kConnectRetryDelay};
  engine::Ref<PAGE_Title> self(this);
  StartLoginPort::Get().PlatformLoginHack(
      [self](bool success, eLoginProgress progress, int32_t error, const std::string& message) {
        if (PAGE_Title* alive = self.get())
          alive->OnLoginHandler(success, progress, error, message);
      });
}

// Common end of the login popup and of OnLoginHandler, which passes 1 for success. Any other
// number means no login took place, and the buttons return.
void PAGE_Title::OnLoginFinished(int btnId) {
  if (btnId != 1) {
    LoginBtnParentEnabled(true);
    return;
  }
  StartAccountPort& account = StartAccountPort::Get();
  bool needAgree = account.HasLoginFlag(eLOGIN_HAS_FLAG::NeedAgree);
  // The China build's player agreed at install: the account's agreement is taken as given.
  if (GlobalData::IsGlobal({eGlobalType::CN}) &&
      SaveMainData::Instance().AgreementWhenInstallV2()) {
    account.RemoveLoginFlag(eLOGIN_HAS_FLAG::NeedAgree);
    needAgree = false;
  }
  // NeedAgreeForce is tested separately, so it opens the terms even for a CN player whose
  // NeedAgree was just cleared.
  if (account.HasLoginPostFlag(eLOGINPOST_HAS_FLAG::NeedAgreeForce) || needAgree) {
    engine::Ref<PAGE_Title> self(this);
    StartScreens::OpenTerms(kTermsAccountCreate, [self](int, const ValueArray&) {
      if (PAGE_Title* alive = self.get()) alive->OnCloseTOSPopup();
    });
  } else {
    OnCloseTOSPopup();
  }
}

// Also called directly when no terms had to be shown. The real-name step, if flagged, comes before
// the patch check, and BeginTouchToStart comes last.
void PAGE_Title::OnCloseTOSPopup() {
  engine::Ref<PAGE_Title> self(this);
  // Both stages can finish in a later frame, so the page is tested once before the patch check and
  // again before the touch prompt.
  const auto next = [self] {
    if (PAGE_Title* alive = self.get())
      alive->CheckPatchContinue([self] {
        if (PAGE_Title* still = self.get()) still->BeginTouchToStart();
      });
  };
  if (StartAccountPort::Get().HasLoginPostFlag(eLOGINPOST_HAS_FLAG::RealNameCert)) {
    StartScreens::OpenRealNameCert([next](int, const ValueArray&) { next(); });
  } else {
    next();
  }
}
