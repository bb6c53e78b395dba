#pragma once
// HomeSettingsPort: what the settings popup reads and stores of the per-account save
// (SaveUserData's settings, its dirty mark and its one write), the player model's server options
// and the device services it switches. The player models install the implementation; this base
// keeps the values for the run only (a client without a save file).
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/ServicePort.h"
#include "net/messages/Enums.h"

struct CS_PointMixConfig;

class HomeSettingsPort : public ServicePort<HomeSettingsPort> {
 public:
  struct GameSettings {
    float musicVolume = 1.0f;
    float soundVolume = 1.0f;
    bool bgmOff = false;
    bool effectSoundOff = false;
    bool vibration = false;
    bool lowQuality = false;
    bool operator==(const GameSettings&) const = default;
  };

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
  virtual std::string Localize() { return "English"; }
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

  // ---- device services
  virtual void ApplyAudio(const GameSettings& /*settings*/) {}
  virtual void PushSubscription(bool /*enable*/) {}

 private:
  GameSettings game_;
  eSettingNotificationFlag notifications_ = eSettingNotificationFlag::_ALL_;
  bool dirty_ = false;
  bool pushOption_ = true;
};
