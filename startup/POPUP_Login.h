#pragma once
// POPUP_Login: the login popup in two forms. The id-and-password form logs in with a typed id and
// password (or registers a new id) and, in development builds, picks the login server; the
// platform form is a grid of UI_LoginBtn from which the player picks a sign-in platform (or, for
// a logged-in account, connects one more).
//
//   POPUP_Login::OpenPopupIDPW(callback, true);       // button 1 after a finished login
//   POPUP_Login::OpenPopupPlatform(callback, true);   // button 1 with the platform as parameter 0
//
// The password goes out only enciphered under the login-password key; the remembered ones live
// in the save's protected credential storage and are never logged or shown.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ShellPlatformPort.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/DateTime.h"
#include "net/messages/Enums.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIComboBox.h"

class UI_LoginBtn : public engine::Behaviour {
  ENGINE_COMPONENT(UI_LoginBtn, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_BtnImage;
  engine::Ref<UILabel> m_LoginStateText;
  ENGINE_REFS(m_BtnImage, m_LoginStateText)
  ENGINE_METHODS(OnClick)

  // The button sprite of a platform; empty for a platform without a button.
  static std::string SpriteName(LoginPlatform platform);

  void Init(bool isFirstLogin, LoginPlatform platform, const std::string& spriteName,
            std::function<void(LoginPlatform)> callback);
  void OnClick();
  LoginPlatform Platform() const { return mLoginPlatform; }

 private:
  bool UsesConnectedPlatforms() const;
  void ShowConnected(const std::string& userName, const KVL::DateTime& time);
  void Connect();

  std::function<void(LoginPlatform)> mCallback;
  LoginPlatform mLoginPlatform = LoginPlatform::None;
  bool mIsFirstLogin = false;
};

class POPUP_Login : public PopupBase {
  ENGINE_COMPONENT(POPUP_Login, PopupBase)

 public:
  enum class eLoginIDPWContentType : int { LOGIN_ID = 0, LOGIN_ID_PW = 1, REGIST = 2 };
  static constexpr const char* kPopupName = "POPUP_Login";
  // The server picker's fixed keys.
  static constexpr int kServerDefault = 99;
  static constexpr int kServerInputNew = 98;

  engine::Ref<UIWidget> m_Frame;
  engine::Ref<UIWidget> m_ContentsFrame;
  engine::Ref<UILabel> m_TitleText;
  engine::Ref<UILabel> m_BottomWarningText;
  engine::Ref<UIWidget> m_IDPW;
  engine::Ref<UIWidget> m_PW;
  engine::Ref<UIWidget> m_PWCheck;
  engine::Ref<UIInput> m_IDField;
  engine::Ref<UIInput> m_PWField;
  engine::Ref<UIInput> m_PWCheckField;
  engine::Ref<UIWidget> m_LeftBtnDisabler;
  engine::Ref<UILabel> m_LeftBtnText;
  engine::Ref<UILabel> m_RightBtnText;
  engine::Ref<UILabel> m_InfoText;
  engine::Ref<UIWidget> m_Platform;
  engine::Ref<UIWidget> m_PlatformGrid;
  engine::Ref<UI_LoginBtn> m_PlatformLoginBtnSrc;
  engine::Ref<UIWidget> m_LocalComboPanel;
  engine::Ref<UIComboBox> m_LocalComboBox;
  engine::Ref<UIComboBoxItem> m_LocalComboItemSource;
  engine::Vector2 ID_HEIGHT{400, 200};
  engine::Vector2 ID_PW_HEIGHT{500, 300};
  engine::Vector2 ID_PW_PWC_HEIGHT{600, 400};
  ENGINE_REFS(m_Frame, m_ContentsFrame, m_TitleText, m_BottomWarningText, m_IDPW, m_PW, m_PWCheck,
              m_IDField, m_PWField, m_PWCheckField, m_LeftBtnDisabler, m_LeftBtnText,
              m_RightBtnText, m_InfoText, m_Platform, m_PlatformGrid, m_PlatformLoginBtnSrc,
              m_LocalComboPanel, m_LocalComboBox, m_LocalComboItemSource)
  ENGINE_METHODS(OnLeftBtnClicked, OnRightBtnClicked, OnIDFieldChanged, OnPasswordChanged)

  static void OpenPopupIDPW(delegatePopupCallback callback, bool isFirstLogin);
  static void OpenPopupPlatform(delegatePopupCallback callback, bool isFirstLogin);
  // The platforms of the allowed-login flags, in the flags' order, each once.
  static std::vector<LoginPlatform> AllowedPlatforms();
  // A typed login server "HOST:PORT": the host not empty, the port 1 to 65535.
  static bool IsValidHostPort(const std::string& hostPort);
  // The saved host split at ":" (both trimmed); a missing or zero port is configuredPort.
  static std::pair<std::string, int32_t> SplitHostPort(const std::string& hostPort,
                                                       int32_t configuredPort);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void OnLeftBtnClicked();
  void OnRightBtnClicked();
  void OnIDFieldChanged();
  // The password rows show stars, never the password.
  void OnPasswordChanged();
  // The server picker's answers: a key chosen, an entry deleted.
  void PickServer(int key);
  void DeleteServer(int key);
  float SmoothTime() const { return m_SmoothTime; }
  void OnPlatformLoginClicked(LoginPlatform platform);
  // The login handler the popup hands to the login sequence.
  void OnLoginProcess(bool success, eLoginProgress progress, int32_t error,
                      const std::string& message);

  eLoginIDPWContentType ContentType() const { return mCurrentContentsIDPWType; }
  bool ClickEnabled() const { return mClickEnabled; }
  const std::vector<engine::Ref<UI_LoginBtn>>& PlatformButtons() const {
    return mPlatformLoginBtnList;
  }

 private:
  // Animated: clicks wait until the frame has reached its new height.
  void ChangeIDPWContents(eLoginIDPWContentType type, bool animated);
  void ShowRow(UIWidget& row, bool shown, bool animated);
  void ShowPlatformContents(const std::vector<LoginPlatform>& platforms, bool isFirstLogin);
  void FillRemembered();
  void RebuildServerPicker();
  void SetInfo(const std::string& text) { m_InfoText->set_text(text); }

  std::vector<engine::Ref<UI_LoginBtn>> mPlatformLoginBtnList;
  float m_SmoothTime = 0.5f;
  eLoginIDPWContentType mCurrentContentsIDPWType = eLoginIDPWContentType::LOGIN_ID_PW;
  bool mClickEnabled = false;
  bool mServerPickerShown = false;
};

class PopupLoginProperty : public PopupProperty {
 public:
  std::vector<LoginPlatform> m_LoginPlatformList;
  bool m_IsFirstLogin = false;
};

// Registers "Prefabs/POPUP/POPUP_Login".
void RegisterPOPUP_LoginTemplate();
