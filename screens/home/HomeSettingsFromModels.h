#pragma once
// HomeSettingsFromModels: the settings popup's HomeSettingsPort answered by the saves and the
// account model: the game settings, notification kinds, language and point-mix checks of the
// account save (SaveUserData) with its dirty mark and its one write, the account's codes and
// policy buttons, the build's single sign-in, and the remembered worlds of both saves. The
// sign-in, recovery, terms, withdrawal and device-service steps keep the port's own answers
// until the start flow and the platform are wired to the settings.
#include "screens/home/HomeSettingsPort.h"

class HomeSettingsFromModels final : public HomeSettingsPort {
 public:
  GameSettings LoadGameSettings() override;
  void StoreGameSettings(const GameSettings& settings) override;
  eSettingNotificationFlag NotificationFlags() override;
  void SetNotificationFlags(eSettingNotificationFlag flags) override;
  std::string Localize() override;
  std::string FontName() override;
  bool IsShowPointMixPopup(ePOINT_TYPE type, int32_t expireMinutes) override;
  void SetPointMixChecked(ePOINT_TYPE type, bool checked) override;
  void SetDoSaveEnable(bool enable) override;
  bool IsDirty() override;
  void Save() override;

  std::string AccountPlayerIdxCode() override;
  int64_t AccountPlayerIdx() override;
  eSettingPolicyUI_ButtonFlag SettingPolicyUIButtonFlags() override;
  bool LoginIsSingle() override;
  std::string GetPlayerTextParse(std::string_view text) override;
  void ClearSelectedWorlds() override;
  LoginPlatform LastLoginPlatform() override;
};
