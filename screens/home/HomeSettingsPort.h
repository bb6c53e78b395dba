#pragma once
// HomeSettingsPort: what the settings popup reads and stores of the per-account save
// (SaveUserData's settings, its dirty mark and its one write), the player model's server options
// and the device services it switches. The player models install the implementation; this base
// keeps the values for the run only (a client without a save file).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "framework/core/ServicePort.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/CS_LocalizeConfig.h"
#include "net/messages/Enums.h"
#include "player/SoundSettings.h"
#include "ui/PopupProperty.h"

struct CS_PointMixConfig;

class HomeSettingsPort : public ServicePort<HomeSettingsPort> {
 public:
  // The game tab's settings, as both save files keep them.
  using GameSettings = SoundSettings;

  // ---- SaveUserData
  virtual GameSettings LoadGameSettings() { return game_; }
  // Marks the save dirty when a value changed.
  virtual void StoreGameSettings(const GameSettings& settings) {
    if (settings == game_) return;
    game_ = settings;
    dirty_ = true;
  }
  virtual eSettingNotificationFlag NotificationFlags() { return notifications_; }
  virtual void SetNotificationFlags(eSettingNotificationFlag flags) {
    if (flags == notifications_) return;
    notifications_ = flags;
    dirty_ = true;
  }
  virtual std::string Localize() { return localize_; }
  virtual std::string FontName() { return fontName_; }
  // SaveUserData.IsShowPointMixPopup and SetPointMixChecked.
  virtual bool IsShowPointMixPopup(ePOINT_TYPE /*type*/, int32_t /*expireMinutes*/) { return true; }
  virtual void SetPointMixChecked(ePOINT_TYPE /*type*/, bool /*checked*/) {}
  virtual void SetDoSaveEnable(bool /*enable*/) {}
  virtual bool IsDirty() { return dirty_; }
  // Writes the save file once.
  virtual void Save() { dirty_ = false; }

  // ---- PlayerData and the game configuration
  // The notification kinds the server offers; None leaves the Push tab out.
  virtual eSettingNotificationFlag SettingNotificationFlags() {
    return eSettingNotificationFlag::None;
  }
  virtual bool EnablePushOption() { return pushOption_; }
  virtual void set_EnablePushOption(bool value) { pushOption_ = value; }
  virtual bool PublicProfile() { return false; }
  virtual const std::vector<CS_PointMixConfig>* PointMixConfigs() { return nullptr; }

  // ---- the account tab
  virtual std::string AccountPlayerIdxCode() { return {}; }
  virtual int64_t AccountPlayerIdx() { return 0; }
  // The login's world list: how many worlds it holds and the name of the current one.
  virtual int WorldCount() { return 1; }
  virtual std::string WorldName() { return {}; }
  virtual eSettingPolicyUI_ButtonFlag SettingPolicyUIButtonFlags() {
    return eSettingPolicyUI_ButtonFlag::None;
  }
  virtual bool CouponEnabled() { return false; }
  // CS_GameConfig.coupon_min_length: a code must be longer.
  virtual int CouponMinLength() { return 0; }
  // GlobalData.g_LoginIsSingle: the build allows one sign-in kind, so only logout is offered.
  virtual bool LoginIsSingle() { return false; }
  // PlayerData.GetPlayerTextParse: the player's placeholders of a link replaced.
  virtual std::string GetPlayerTextParse(std::string_view text) { return std::string(text); }
  // QVRLogin.Logout with no platform: disconnects and returns to the title page.
  virtual void Logout() { NotBuilt("the logout"); }
  // SaveUserData.AutoSelectedWorldIDN and SaveMainData.LastSelectedWorldIDN back to 0.
  virtual void ClearSelectedWorlds() {}
  // QVRBundleManager.DestroyAll, then the download popup in recovery mode.
  virtual void StartRecovery() { NotBuilt("the resource recovery"); }
  // POPUP_TermsAndConditions in its settings form.
  virtual void OpenTerms() { NotBuilt("POPUP_TermsAndConditions"); }
  // The game configuration's withdrawal_config: its grace period, or none without one.
  virtual std::optional<int32_t> WithdrawalGraceDays() { return std::nullopt; }
  virtual bool HasCurrentMembership() { return false; }
  virtual bool InGuild() { return false; }
  virtual void OpenAccountWithdrawal() { NotBuilt("POPUP_AccountWithdrawal"); }
  // PlayerNoticeData.UNoticeData holds a notice that is neither expired nor empty.
  virtual bool HasUNotice() { return false; }

  // ---- linking a sign-in platform
  // The login-post flag UseLoginPlatformConnected: the linked mark is itself a button.
  virtual bool UseLoginPlatformConnected() { return false; }
  // POPUP_Login.OpenPopupPlatform: button 1 with the chosen LoginPlatform as first parameter.
  virtual void OpenLoginPlatformChooser(delegatePopupCallback callback, bool /*isFirstLogin*/) {
    NotBuilt("POPUP_Login");
    if (callback) callback(-1, {});
  }
  // QVRLogin.CheckPlatformLogin: answers the platform, an error text (empty on success), the
  // platform's user id, access token and user name.
  using PlatformLoginAnswer =
      std::function<void(LoginPlatform platform, const std::string& error, const std::string& userId,
                         const std::string& accessToken, const std::string& userName)>;
  virtual void CheckPlatformLogin(LoginPlatform platform, PlatformLoginAnswer answer) {
    answer(platform, "the platform sign-in is not built yet", {}, {}, {});
  }
  // SaveMainData.LastLoginPlatformSuccess set, and SaveMainData.LastLoginPlatform.
  virtual void RecordPlatformLoginSuccess() {}
  virtual LoginPlatform LastLoginPlatform() { return LoginPlatform::None; }
  // QVRLogin.Logout to the platform with the login type Normal: the title signs in with it.
  virtual void LogoutTo(LoginPlatform /*platform*/) { NotBuilt("the logout"); }
  // QVRLogin.PlatformLogout: signs out of the platform's own service.
  virtual void PlatformLogout(LoginPlatform /*platform*/) {}
  // QVRLogin.GetLoginPlatformName.
  virtual std::string LoginPlatformName(LoginPlatform platform) {
    return KVL::EnumText::ToString(platform);
  }

  // ---- languages
  // The application configuration's supported languages; null without a list.
  virtual const std::vector<CS_LocalizeConfig>* SupportedLanguages() { return nullptr; }
  // LocalizeManager.LoadConfig: the language's string table and font load and become the saved
  // language and font.
  virtual void LoadLanguage(const CS_LocalizeConfig& config) {
    localize_ = config.localize;
    fontName_ = config.font_asset_name;
  }
  // PlayerPackageData.DataReset and PlayerEventData.DataReset: server texts of the old language.
  virtual void ResetLanguageModels() {}

  // ---- device services
  // WQN_System.SetClipboard.
  virtual void SetClipboard(const std::string& /*text*/) {}
  virtual void ApplyAudio(const GameSettings& /*settings*/) {}
  virtual void PushSubscription(bool /*enable*/) {}

 protected:
  static void NotBuilt(std::string_view what) {
    engine::Log::Warning(std::string(what) + " is not built yet");
  }

 private:
  std::string localize_ = "English";
  std::string fontName_;
  GameSettings game_;
  eSettingNotificationFlag notifications_ = eSettingNotificationFlag::_ALL_;
  bool dirty_ = false;
  bool pushOption_ = true;
};
