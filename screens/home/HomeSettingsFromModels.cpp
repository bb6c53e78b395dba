/*
 * Answers the settings popup from the live save and player singletons and keeps no values of its
 * own, so a read after a store sees what the save now holds. Account settings go through
 * Account(), while the last sign-in platform comes from the main save and the codes and policy
 * flags from the player model. To change several settings with one write, a caller turns saving
 * off, stores them, turns saving on again and calls Save.
 */
#include "screens/home/HomeSettingsFromModels.h"

#include "base/GlobalData.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"

namespace {

SaveUserData& Account() { return SaveData::Instance(); }

}  // namespace

HomeSettingsPort::GameSettings HomeSettingsFromModels::LoadGameSettings() {
  return Account().Sound();
}

// Passes each value through its own setter and compares nothing here, so whether the save becomes
// dirty is left to SaveUserData.
void HomeSettingsFromModels::StoreGameSettings(const GameSettings& settings) {
  SaveUserData& save = Account();
  save.set_MusicVolume(settings.musicVolume);
  save.set_SoundVolume(settings.soundVolume);
  save.set_BGMOff(settings.bgmOff);
  save.set_EffectSoundOff(settings.effectSoundOff);
  save.set_Vibration(settings.vibration);
  save.set_LowQuality(settings.lowQuality);
}

eSettingNotificationFlag HomeSettingsFromModels::NotificationFlags() { return Account().NotificationFlag(); }
void HomeSettingsFromModels::SetNotificationFlags(eSettingNotificationFlag flags) { Account().set_NotificationFlag(flags); }
std::string HomeSettingsFromModels::Localize() { return Account().Localize(); }
std::string HomeSettingsFromModels::FontName() { return Account().FontName(); }

bool HomeSettingsFromModels::IsShowPointMixPopup(ePOINT_TYPE type, int32_t expireMinutes) {
  return Account().IsShowPointMixPopup(type, expireMinutes);
}
void HomeSettingsFromModels::SetPointMixChecked(ePOINT_TYPE type, bool checked) { Account().SetPointMixChecked(type, checked); }
void HomeSettingsFromModels::SetDoSaveEnable(bool enable) { Account().set_DoSaveEnable(enable); }
bool HomeSettingsFromModels::IsDirty() { return Account().IsDirty(); }
void HomeSettingsFromModels::Save() { Account().DoSave(); }

std::string HomeSettingsFromModels::AccountPlayerIdxCode() { return PlayerData::Instance().AccountPlayerIdxCode(); }
int64_t HomeSettingsFromModels::AccountPlayerIdx() { return PlayerData::Instance().AccountPlayerIdx(); }
eSettingPolicyUI_ButtonFlag HomeSettingsFromModels::SettingPolicyUIButtonFlags() {
  return PlayerData::Instance().SettingPolicyUIButtonFlags();
}
bool HomeSettingsFromModels::LoginIsSingle() { return GlobalData::g_LoginIsSingle(); }
std::string HomeSettingsFromModels::GetPlayerTextParse(std::string_view text) {
  return PlayerData::Instance().GetPlayerTextParse(text);
}

// The two remembered worlds live in different saves, so both must go to 0; resetting one would
// leave the other still naming a world. No DoSave is called here.
void HomeSettingsFromModels::ClearSelectedWorlds() {
  Account().set_AutoSelectedWorldIDN(0);
  SaveMainData::Instance().set_LastSelectedWorldIDN(0);
}

LoginPlatform HomeSettingsFromModels::LastLoginPlatform() { return SaveMainData::Instance().LastLoginPlatform(); }
