#include "startup/POPUP_Login.h"

#include <algorithm>
#include <charconv>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalBuildSettings.h"
#include "base/GlobalData.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/tween/ShortcutExtentionYarrow.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIGrid.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/Utf16.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "net/dispatch/Network.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/SaveMainData.h"
#include "startup/StartAccountPort.h"
#include "startup/StartLoginPort.h"
#include "ui/POPUP_InputText.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"

namespace {

std::string Trim(std::string_view text) {
  const char* space = " \t\r\n";
  const size_t first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(space) - first + 1));
}

// Apple's sign-ins only in the builds made for Apple's store.
bool AppleAllowed() {
  const int id = static_cast<int>(GlobalData::g_ApplicationIdentifier());
  return id == 113 || id == 131 || id == 311;
}

// The refusal toast of a platform this build may not use; empty when allowed.
const char* AppleRefusal(LoginPlatform platform) {
  if (AppleAllowed()) return "";
  if (platform == LoginPlatform::AppleGameCenter) return "POPUP_Login_NotAllowGameCenter";
  if (platform == LoginPlatform::AppleID) return "POPUP_Login_NotAllowAppleID";
  return "";
}

void Toast(std::string_view key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

void OkBox(const std::string& text) {
  POPUP_Message::OpenPopup(text, {PopupMessageButton(0, "POPUP_OK", true)}, nullptr);
}

}  // namespace

// ---- the platform button

std::string UI_LoginBtn::SpriteName(LoginPlatform platform) {
  switch (platform) {
    case LoginPlatform::Facebook:
      return "login_icon_facebook";
    case LoginPlatform::Google:
      return "login_icon_google";
    case LoginPlatform::AppleGameCenter:
      return "login_icon_applegamecenter";
    case LoginPlatform::Line:
      return "login_icon_line";
    case LoginPlatform::QuickSDK:
      return "login_icon_quicksdk";
    case LoginPlatform::HMS:
      return "login_icon_hms";
    case LoginPlatform::YSDK_QQ:
      return "login_icon_ysdk_qq";
    case LoginPlatform::YSDK_WX:
      return "login_icon_ysdk_wx";
    case LoginPlatform::YSDK_Guest:
      return "login_icon_ysdk_guest";
    case LoginPlatform::AppleID:
      return "login_icon_appleid";
    case LoginPlatform::X7:
      return "login_icon_x7";
    default:
      return {};
  }
}

bool UI_LoginBtn::UsesConnectedPlatforms() const {
  return !mIsFirstLogin &&
         StartAccountPort::Get().HasLoginPostFlag(eLOGINPOST_HAS_FLAG::UseLoginPlatformConnected);
}

namespace {
const CS_LoginPlatformConnectedData* FindConnected(LoginPlatform platform) {
  for (const CS_LoginPlatformConnectedData& record :
       PlayerData::Instance().LoginPlatformConnectedList()) {
    if (record.login_connected_platform == platform) return &record;
  }
  return nullptr;
}
}  // namespace

void UI_LoginBtn::ShowConnected(const std::string& userName, const KVL::DateTime& time) {
  m_LoginStateText->set_text(
      GlobalData::GetLocalizeText("POPUP_Login_PlatformConnected", userName, time.ToString()));
}

void UI_LoginBtn::Init(bool isFirstLogin, LoginPlatform platform, const std::string& spriteName,
                       std::function<void(LoginPlatform)> callback) {
  mIsFirstLogin = isFirstLogin;
  mLoginPlatform = platform;
  mCallback = std::move(callback);
  m_BtnImage->set_spriteName(spriteName);
  if (!UsesConnectedPlatforms()) {
    m_LoginStateText->set_text("");
  } else if (const CS_LoginPlatformConnectedData* record = FindConnected(platform)) {
    ShowConnected(record->platform_username, record->connected_time);
  } else {
    m_LoginStateText->set_text(GlobalData::GetLocalizeText("POPUP_Login_PlatformConnectAvailable"));
  }
}

void UI_LoginBtn::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (!UsesConnectedPlatforms()) {
    if (mCallback) mCallback(mLoginPlatform);
    return;
  }
  const std::string name = StartLoginPort::GetLoginPlatformName(mLoginPlatform);
  if (FindConnected(mLoginPlatform) != nullptr) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("POPUP_Login_PlatformConnectedAlreayAlarm", name);
    return;
  }
  if (const char* refusal = AppleRefusal(mLoginPlatform); *refusal != '\0') {
    Toast(refusal);
    return;
  }
  engine::Ref<UI_LoginBtn> self(this);
  POPUP_Message::OpenNoYesPopup(
      GlobalData::GetLocalizeText("POPUP_Login_PlatformConnectConfirm", name),
      [self](int btnId, const ValueArray&) {
        if (btnId == 1 && self) self->Connect();
      });
}

void UI_LoginBtn::Connect() {
  GameMain* main = GameMain::Instance();
  if (main != nullptr) main->LockInput(false, true);
  Network::Instance().SetPingCheckEnable(false, 30.0f);
  engine::Ref<UI_LoginBtn> self(this);
  StartLoginPort::Get().CheckPlatformLogin(
      mLoginPlatform,
      [self](LoginPlatform platform, const std::string& error, const std::string& userId,
             const std::string& token, const std::string& userName,
             StartLoginPort::ePlatformLoginExtra, const std::string&) {
        if (GameMain* m = GameMain::Instance()) m->UnlockInput();
        Network::Instance().SetPingCheckEnable(true, 30.0f);
        const std::string name = StartLoginPort::GetLoginPlatformName(platform);
        if (!error.empty()) {
          engine::Log::Warning("platform connect of " + name + " failed: " + error);
          OkBox(GlobalData::GetLocalizeText("POPUP_Setting_PlatformLoginFailed", name, error));
          return;
        }
        if (!Network::Instance().IsGameConnected()) return;
        if (GameMain* m = GameMain::Instance()) m->LockInput();
        C2G_AccountPlatformConnect request;
        request.login_platform = platform;
        request.platform_id = userId;
        request.platform_key = token;
        request.platform_name = userName;
        const bool sent =
            Network::Instance()
                .SendAwaitedPacket<C2G_AccountPlatformConnect, G2C_AccountPlatformConnectAck>(
                    std::move(request), [self, name](const G2C_AccountPlatformConnectAck& ack) {
                      if (GameMain* m = GameMain::Instance()) m->UnlockInput();
                      switch (ack.result) {
                        case eAccountPlatformConnectResult::Success:
                          if (AlarmManager* alarms = AlarmManager::Instance())
                            alarms->Show("POPUP_Login_PlatformConnectSuccess", name);
                          if (self && ack.connected_data)
                            self->ShowConnected(ack.connected_data->platform_username,
                                                ack.connected_data->connected_time);
                          break;
                        case eAccountPlatformConnectResult::AlreadyConnected:
                          OkBox(GlobalData::GetLocalizeText(
                              "POPUP_Login_PlatformConnectResult_AlreadyConnected"));
                          break;
                        case eAccountPlatformConnectResult::CannotConnect:
                          OkBox(GlobalData::GetLocalizeText(
                              "POPUP_Login_PlatformConnectResult_CannotConnect"));
                          break;
                        case eAccountPlatformConnectResult::VerifyFaild:
                          OkBox(GlobalData::GetLocalizeText("POPUP_Setting_PlatformLoginFailed",
                                                            name, ack.error_message));
                          break;
                        case eAccountPlatformConnectResult::DBError:
                          OkBox(GlobalData::GetLocalizeText(
                              "POPUP_Login_PlatformConnectResult_DBError", ack.error_message));
                          break;
                        default:
                          break;
                      }
                    });
        if (!sent) {
          if (GameMain* m = GameMain::Instance()) m->UnlockInput();
        }
      });
}

// ---- the popup

void POPUP_Login::OpenPopupIDPW(delegatePopupCallback callback, bool isFirstLogin) {
  auto record = std::make_unique<PopupLoginProperty>();
  record->m_PopupName = kPopupName;
  record->m_LoginPlatformList = {LoginPlatform::ID_PW};
  record->m_IsFirstLogin = isFirstLogin;
  record->m_PopupBlockAlpha = 0.5f;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

std::vector<LoginPlatform> POPUP_Login::AllowedPlatforms() {
  struct Entry {
    eLoginAllowFlag flag;
    std::vector<LoginPlatform> platforms;
  };
  // In the flags' ascending order.
  const Entry entries[] = {
      {eLoginAllowFlag::X7, {LoginPlatform::X7}},
      {eLoginAllowFlag::Facebook, {LoginPlatform::Facebook}},
      {eLoginAllowFlag::Google, {LoginPlatform::Google}},
      {eLoginAllowFlag::AppleGameCenter, {LoginPlatform::AppleGameCenter}},
      {eLoginAllowFlag::Line, {LoginPlatform::Line}},
      {eLoginAllowFlag::QuickSDK, {LoginPlatform::QuickSDK}},
      {eLoginAllowFlag::HMS, {LoginPlatform::HMS}},
      {eLoginAllowFlag::YSDK,
       {LoginPlatform::YSDK_QQ, LoginPlatform::YSDK_WX, LoginPlatform::YSDK_Guest}},
      {eLoginAllowFlag::AppleID, {LoginPlatform::AppleID}},
  };
  std::vector<LoginPlatform> out;
  for (const Entry& entry : entries) {
    if (!GlobalData::ContainAllowLogin(entry.flag)) continue;
    for (LoginPlatform platform : entry.platforms) {
      if (std::find(out.begin(), out.end(), platform) == out.end()) out.push_back(platform);
    }
  }
  return out;
}

void POPUP_Login::OpenPopupPlatform(delegatePopupCallback callback, bool isFirstLogin) {
  std::vector<LoginPlatform> platforms = AllowedPlatforms();
  if (platforms.empty()) return;
  auto record = std::make_unique<PopupLoginProperty>();
  record->m_PopupName = kPopupName;
  record->m_LoginPlatformList = std::move(platforms);
  record->m_IsFirstLogin = isFirstLogin;
  record->m_PopupBlockAlpha = 0.85f;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

bool POPUP_Login::IsValidHostPort(const std::string& hostPort) {
  const size_t colon = hostPort.find(':');
  if (colon == std::string::npos) return false;
  if (Trim(std::string_view(hostPort).substr(0, colon)).empty()) return false;
  const std::string portText = Trim(std::string_view(hostPort).substr(colon + 1));
  int32_t port = 0;
  const auto [end, error] =
      std::from_chars(portText.data(), portText.data() + portText.size(), port);
  return error == std::errc() && end == portText.data() + portText.size() && port >= 1 &&
         port <= 65535;
}

std::pair<std::string, int32_t> POPUP_Login::SplitHostPort(const std::string& hostPort,
                                                           int32_t configuredPort) {
  const size_t colon = hostPort.find(':');
  const std::string host = Trim(std::string_view(hostPort).substr(0, colon));
  int32_t port = 0;
  if (colon != std::string::npos) {
    const std::string portText = Trim(std::string_view(hostPort).substr(colon + 1));
    const auto [end, error] =
        std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (error != std::errc() || end != portText.data() + portText.size() || port < 0 ||
        port > 65535)
      port = 0;
  }
  return {host, port == 0 ? configuredPort : port};
}

void POPUP_Login::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  mWebViewCheckIgnore = true;
  mPackagePopupCheckIgnore = true;
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* record = PropertyAs<PopupLoginProperty>();
  m_PWCheck->gameObject().SetActive(false);
  FillRemembered();
  m_PWCheckField->set_value("");
  SetInfo("");
  m_LocalComboPanel->gameObject().SetActive(false);
  const std::vector<LoginPlatform> platforms =
      record != nullptr ? record->m_LoginPlatformList : std::vector<LoginPlatform>{};
  if (platforms.size() == 1 && platforms.front() == LoginPlatform::ID_PW) {
    mServerPickerShown = GlobalData::g_IsDevVersion();
    m_LocalComboPanel->gameObject().SetActive(mServerPickerShown);
    m_TitleText->set_text(GlobalData::GetLocalizeText("POPUP_Login_Title"));
    ChangeIDPWContents(eLoginIDPWContentType::LOGIN_ID_PW, false);
  } else {
    ShowPlatformContents(platforms, record != nullptr && record->m_IsFirstLogin);
  }
  mClickEnabled = true;
}

void POPUP_Login::FillRemembered() {
  const SaveMainData& save = SaveMainData::Instance();
  m_IDField->set_value(save.LastLoginID());
  m_PWField->set_value(save.mLastLoginPW());
}

void POPUP_Login::ShowRow(UIWidget& row, bool shown, bool animated) {
  engine::Tweens::Kill(&row);
  if (!animated) {
    row.set_alpha(1.0f);
    row.gameObject().SetActive(shown);
    return;
  }
  if (shown) {
    if (!row.gameObject().activeSelf()) row.set_alpha(0.0f);
    row.gameObject().SetActive(true);
    ShortcutExtentionYarrow::DOFade(row, 1.0f, m_SmoothTime);
    return;
  }
  if (!row.gameObject().activeSelf()) return;
  engine::Ref<UIWidget> hidden(&row);
  ShortcutExtentionYarrow::DOFade(row, 0.0f, m_SmoothTime).OnComplete([hidden] {
    if (hidden) hidden->gameObject().SetActive(false);
  });
}

void POPUP_Login::ChangeIDPWContents(eLoginIDPWContentType type, bool animated) {
  mCurrentContentsIDPWType = type;
  m_IDPW->gameObject().SetActive(true);
  m_Platform->gameObject().SetActive(false);
  const bool cannotRegist = GlobalData::g_LoginIDPWCannotRegist();
  const engine::Vector2* heights = &ID_PW_HEIGHT;
  bool pwShown = true, checkShown = false;
  switch (type) {
    case eLoginIDPWContentType::LOGIN_ID:
    case eLoginIDPWContentType::LOGIN_ID_PW:
      heights = type == eLoginIDPWContentType::LOGIN_ID ? &ID_HEIGHT : &ID_PW_HEIGHT;
      FillRemembered();
      m_PWCheckField->set_value("");
      m_LeftBtnText->set_text(GlobalData::GetLocalizeText("POPUP_Login_RegistBtn"));
      m_LeftBtnDisabler->gameObject().SetActive(cannotRegist);
      m_RightBtnText->set_text(GlobalData::GetLocalizeText("POPUP_Login_LoginBtn"));
      pwShown = type == eLoginIDPWContentType::LOGIN_ID_PW;
      if (mServerPickerShown) RebuildServerPicker();
      break;
    case eLoginIDPWContentType::REGIST:
      heights = &ID_PW_PWC_HEIGHT;
      m_IDField->set_value("");
      m_PWField->set_value("");
      m_PWCheckField->set_value("");
      m_LeftBtnText->set_text(GlobalData::GetLocalizeText("POPUP_Login_BackBtn"));
      m_LeftBtnDisabler->gameObject().SetActive(false);
      m_RightBtnText->set_text(GlobalData::GetLocalizeText("POPUP_Login_DoRegistBtn"));
      checkShown = true;
      break;
  }
  ShowRow(*m_PW, pwShown, animated);
  ShowRow(*m_PWCheck, checkShown, animated);
  engine::Tweens::Kill(m_Frame.get());
  engine::Tweens::Kill(m_ContentsFrame.get());
  const int frameHeight = static_cast<int>(heights->x);
  const int contentsHeight = static_cast<int>(heights->y);
  if (!animated) {
    m_Frame->set_height(frameHeight);
    m_ContentsFrame->set_height(contentsHeight);
    return;
  }
  mClickEnabled = false;
  engine::Ref<POPUP_Login> self(this);
  ShortcutExtentionYarrow::DOHeight(*m_ContentsFrame, contentsHeight, m_SmoothTime);
  ShortcutExtentionYarrow::DOHeight(*m_Frame, frameHeight, m_SmoothTime).OnComplete([self] {
    if (self) self->mClickEnabled = true;
  });
}

void POPUP_Login::RebuildServerPicker() {
  const SaveMainData& save = SaveMainData::Instance();
  std::vector<int> keys = {kServerDefault, kServerInputNew};
  std::vector<std::string> titles = {"DEFAULT", "Input New\nHOST:PORT"};
  const auto& hosts = save.mLoginHostPortList();
  const std::string& last = save.LastLoginHostPort();
  int chosen = kServerDefault;
  for (size_t k = 0; k < hosts.size(); ++k) {
    keys.push_back(static_cast<int>(k));
    titles.push_back(hosts[k].host_port);
    if (!last.empty() && hosts[k].host_port == last) chosen = static_cast<int>(k);
  }
  UIComboBox& box = *m_LocalComboBox;
  box.Open(false, true);
  engine::Ref<POPUP_Login> self(this);
  box.Init(
      chosen, &keys, &titles, nullptr, true,
      [self](int key, bool) {
        if (self) self->PickServer(key);
      },
      [self](int key) {
        if (self) self->DeleteServer(key);
      },
      nullptr);
  box.set_TopItemSound("UI_Button_A");
  box.set_ItemSound("UI_Button_A");
  // Only saved hosts can be deleted.
  for (const engine::Ref<UIComboBoxItem>& item : box.ComboBoxItems()) {
    if (!item) continue;
    item->gameObject().set_name("Item" + std::to_string(item->Key));
    if (engine::Transform* del = item->transform().Find("Delete"))
      del->gameObject().SetActive(item->Key >= 0 && item->Key <= 90);
  }
  FillRemembered();
  if (const SaveMainData::LoginHostPort* entry =
          last.empty() ? nullptr : save.FindLoginHostPort(last)) {
    m_IDField->set_value(entry->login_id);
    m_PWField->set_value(entry->login_pw);
  }
  if (GlobalData::g_ApplicationIdentifier() != ApplicationIdentifier::stage_cn) {
    SetInfo("Connect to " + (last.empty() ? std::string("DEFAULT") : last));
  }
}

void POPUP_Login::PickServer(int key) {
  SaveMainData& save = SaveMainData::Instance();
  if (key == kServerInputNew) {
    engine::Ref<POPUP_Login> self(this);
    POPUP_InputText::OpenPopup(
        "LOGIN SERVER", "Input Custom Login Server HOST:PORT", save.LastLoginHostPort(), 0,
        [](const std::string& text, const std::string&, int, bool, bool) {
          // A server the client cannot reach is never saved.
          if (text.empty() || IsValidHostPort(text)) return true;
          Toast("Input Custom Login Server HOST:PORT");
          return false;
        },
        [self](int btnId, const ValueArray& parameters) {
          const std::string* text = parameters.empty() ? nullptr : parameters[0].As<std::string>();
          if (btnId != 1 || text == nullptr || text->empty() || !IsValidHostPort(*text)) return;
          SaveMainData::Instance().set_LastLoginHostPort(Trim(*text));
          if (self) self->RebuildServerPicker();
        });
    return;
  }
  if (key == kServerDefault) {
    SetInfo("Connect to DEFAULT SERVER");
    save.set_LastLoginHostPort("");
    FillRemembered();
    return;
  }
  const auto& hosts = save.mLoginHostPortList();
  if (key < 0 || static_cast<size_t>(key) >= hosts.size()) return;
  const SaveMainData::LoginHostPort entry = hosts[static_cast<size_t>(key)];
  save.set_LastLoginHostPort(entry.host_port);
  m_IDField->set_value(entry.login_id);
  m_PWField->set_value(entry.login_pw);
  SetInfo("Connect to " + entry.host_port);
}

void POPUP_Login::DeleteServer(int key) {
  SaveMainData& save = SaveMainData::Instance();
  const auto& hosts = save.mLoginHostPortList();
  if (key < 0 || key > 90 || static_cast<size_t>(key) >= hosts.size()) return;
  save.RemoveLoginHostPort(std::string(hosts[static_cast<size_t>(key)].host_port));
  // The picker is inside its own deletion callback here; it is built again after it.
  engine::Ref<POPUP_Login> self(this);
  Invoke(0.0f, [self] {
    if (self) self->RebuildServerPicker();
  });
}

void POPUP_Login::ShowPlatformContents(const std::vector<LoginPlatform>& platforms,
                                       bool isFirstLogin) {
  m_IDPW->gameObject().SetActive(false);
  m_Platform->gameObject().SetActive(true);
  engine::Ref<POPUP_Login> self(this);
  const auto callback = [self](LoginPlatform platform) {
    if (POPUP_Login* alive = self.get()) alive->OnPlatformLoginClicked(platform);
  };
  for (size_t k = 0; k < platforms.size(); ++k) {
    UI_LoginBtn* button = m_PlatformLoginBtnSrc.get();
    if (k > 0) {
      engine::GameObject& copy = engine::Instantiate(m_PlatformLoginBtnSrc->gameObject(),
                                                     &m_PlatformGrid->transform(), false);
      copy.set_name("LoginBtn" + std::to_string(k));
      button = copy.GetComponent<UI_LoginBtn>();
    }
    if (button == nullptr) continue;
    button->Init(isFirstLogin, platforms[k], UI_LoginBtn::SpriteName(platforms[k]), callback);
    mPlatformLoginBtnList.emplace_back(button);
  }
  const bool regionWarning = GlobalData::IsGlobal({eGlobalType::WL, eGlobalType::CN});
  m_BottomWarningText->gameObject().SetActive(isFirstLogin && regionWarning);
  if (auto* grid = m_PlatformGrid->gameObject().GetComponent<UIGrid>()) grid->Reposition();
}

void POPUP_Login::OnPasswordChanged() {
  for (UIInput* field : {m_PWField.get(), m_PWCheckField.get()}) {
    if (field == nullptr) continue;
    engine::Transform* mask = field->transform().Find("Mask");
    UILabel* label = mask != nullptr ? mask->gameObject().GetComponent<UILabel>() : nullptr;
    if (label != nullptr) label->set_text(std::string(KVL::Utf16::Length(field->value()), '*'));
  }
}

void POPUP_Login::OnIDFieldChanged() {
  m_PWField->set_value("");
  m_PWCheckField->set_value("");
}

void POPUP_Login::OnLeftBtnClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!mClickEnabled) return;
  if (mCurrentContentsIDPWType == eLoginIDPWContentType::REGIST) {
    ChangeIDPWContents(eLoginIDPWContentType::LOGIN_ID_PW, true);
  } else if (!GlobalData::g_LoginIDPWCannotRegist()) {
    ChangeIDPWContents(eLoginIDPWContentType::REGIST, true);
  }
}

void POPUP_Login::OnRightBtnClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (!mClickEnabled) return;
  const std::string id = m_IDField->value();
  const std::string password = m_PWField->value();
  if (id.empty()) return Toast("POPUP_Login_Alarm_EmptyID");
  if (mCurrentContentsIDPWType == eLoginIDPWContentType::LOGIN_ID_PW && password.empty()) {
    return Toast("POPUP_Login_Alarm_EmptyPW");
  }
  if (mCurrentContentsIDPWType == eLoginIDPWContentType::REGIST) {
    if (password.empty() || m_PWCheckField->value().empty())
      return Toast("POPUP_Login_Alarm_EmptyPW");
    if (m_PWCheckField->value() != password) return Toast("POPUP_Login_Alarm_PWCheckFailed");
  }
  std::string loginKey;
  if (!WQX_Text::DESEncrypt(password, GlobalBuildSettings::Current().LoginPasswordKey, loginKey)) {
    // Never a login with the password in clear.
    engine::Log::Error("the login key cannot be made: the login-password key is not a cipher key");
    SetInfo(GlobalData::GetLocalizeText("COMMON_ServerConnectFailed"));
    return;
  }
  mClickEnabled = false;
  const LoginPlatform platform = GlobalData::g_LoginIDPWCannotRegist()
                                     ? LoginPlatform::ID_PW_CANTREGIST
                                     : LoginPlatform::ID_PW;
  StartAccountPort::Get().SetLastLoginPlatform(platform);
  SaveMainData& save = SaveMainData::Instance();
  const std::string hostPort = save.LastLoginHostPort();
  if (hostPort.empty()) {
    Network::Instance().SetCustomLoginHost("", 0);
    save.UpdateLastLogin(id, password);
  } else {
    const auto [host, port] = SplitHostPort(hostPort, Network::Instance().GetLoginServerPort());
    Network::Instance().SetCustomLoginHost(host, port);
    save.UpdateLastLoginByHost(hostPort, id, password);
  }
  engine::Ref<POPUP_Login> self(this);
  StartLoginPort::Get().PlatformLogin(
      id, loginKey, id,
      mCurrentContentsIDPWType == eLoginIDPWContentType::REGIST ? eLoginTypeFlag::IDPWNewRegist
                                                                : eLoginTypeFlag::Normal,
      platform,
      [self](bool success, eLoginProgress progress, int32_t error, const std::string& message) {
        if (POPUP_Login* alive = self.get())
          alive->OnLoginProcess(success, progress, error, message);
      });
}

void POPUP_Login::OnPlatformLoginClicked(LoginPlatform platform) {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (const char* refusal = AppleRefusal(platform); *refusal != '\0') return Toast(refusal);
  if (platform == LoginPlatform::None) {
    Close();
    return;
  }
  if (PopupProperty* record = GetProperty()) {
    record->SetCallbackBtnID(1);
    record->SetCallbackParams({AnyValue(platform)});
  }
  set_DefaultPlaySoundWhenClosed(false);
  Close();
}

void POPUP_Login::OnLoginProcess(bool success, eLoginProgress progress, int32_t error,
                                 const std::string& message) {
  if (success) {
    switch (progress) {
      case eLoginProgress::Connect:
        SetInfo(GlobalData::GetLocalizeText("POPUP_Login_LoginConnect"));
        break;
      case eLoginProgress::Login:
        SetInfo(GlobalData::GetLocalizeText("POPUP_Login_LoginGetPlayerInfo",
                                            StartLoginPort::Get().GetWorldName()));
        break;
      case eLoginProgress::Finished:
      case eLoginProgress::FastFinished:
        SetInfo(GlobalData::GetLocalizeText("POPUP_Login_LoginFinished"));
        if (PopupProperty* record = GetProperty()) record->SetCallbackBtnID(1);
        Close();
        break;
      case eLoginProgress::AccountSelect:
        Close();
        break;
      default:
        break;
    }
    return;
  }
  mClickEnabled = true;
  const auto code = static_cast<KVL::DisconnectErrorCode>(error);
  if (code == KVL::DisconnectErrorCode::ConnectFail) {
    SetInfo(progress == eLoginProgress::GameServerMaintenance
                ? message
                : GlobalData::GetLocalizeText("COMMON_ServerConnectFailed"));
  } else if (code == KVL::DisconnectErrorCode::LoginRegistExistID ||
             code == KVL::DisconnectErrorCode::LoginIncorrectPlatformKey ||
             code == KVL::DisconnectErrorCode::LoginRegistFailed) {
    SetInfo(message);
  } else if (GameMain* main = GameMain::Instance()) {
    engine::Ref<POPUP_Login> self(this);
    main->CheckDisconnectedReason(
        error, message, [self](bool ok, eLoginProgress p, int32_t e, const std::string& m) {
          if (POPUP_Login* alive = self.get()) alive->OnLoginProcess(ok, p, e, m);
        });
  }
}

void POPUP_Login::UnInit() {
  for (size_t k = 1; k < mPlatformLoginBtnList.size(); ++k) {
    if (UI_LoginBtn* copy = mPlatformLoginBtnList[k].get()) engine::Destroy(&copy->gameObject());
  }
  mPlatformLoginBtnList.clear();
  if (mServerPickerShown) m_LocalComboBox->UnInit();
  mServerPickerShown = false;
  StartLoginPort::Get().ClearLoginHandler();
  PopupBase::UnInit();
}
