#include "screens/home/UISettingGame.h"
#include "player/PlayerNetwork.h"

#include <algorithm>
#include <cmath>

#include "base/TolvTime.h"
#include "engine/core/Log.h"
#include "kvl/data/Format.h"
#include "net/messages/ShopMessages.h"
#include "net/messages/_P_PointMixCheckData.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"
#include "ui/SoundPort.h"

namespace {

// Steps of a tenth: rounding keeps ten presses from 0 landing on 1.
float Step(float value, float delta) {
  return std::clamp(std::round((value + delta) * 10.0f) / 10.0f, 0.0f, 1.0f);
}

// The audio mixer's volumes and mutes and the frame rate of low quality: the sound manager does not
// read them from the settings yet, so a change shows in the tab and the save only.
void ApplyAudio(const SoundSettings& /*settings*/) {}

// The tab's values into the account save; each setter marks the save dirty only on a change.
void StoreGameSettings(SaveUserData& save, const SoundSettings& settings) {
  save.set_MusicVolume(settings.musicVolume);
  save.set_SoundVolume(settings.soundVolume);
  save.set_BGMOff(settings.bgmOff);
  save.set_EffectSoundOff(settings.effectSoundOff);
  save.set_Vibration(settings.vibration);
  save.set_LowQuality(settings.lowQuality);
}

}  // namespace

std::vector<const CS_PointMixConfig*> UISettingGame::PointMixRowConfigs(
    const std::vector<CS_PointMixConfig>& configs) {
  std::vector<const CS_PointMixConfig*> rows;
  for (const CS_PointMixConfig& config : configs) {
    if (!config.auto_use_enable) continue;
    if (config.mix_target_list.empty()) {
      engine::Log::Warning(
          KVL::Format("the point-mix configuration of point type {0} has no mix target; no row",
                      static_cast<int>(config.source_type)));
      continue;
    }
    rows.push_back(&config);
  }
  return rows;
}

void UISettingGame::Init(POPUP_Setting* popup) {
  UISettingContent::Init(popup);
  SaveUserData& save = SaveData::Instance();
  mSettings = save.Sound();
  Apply();
  mPointMixRows.clear();
  const auto& configs = PlayerData::Instance().mGameConfig().point_mix_config_list;
  if (configs) {
    for (const CS_PointMixConfig* config : PointMixRowConfigs(*configs)) {
      const bool checked = !save.IsShowPointMixPopup(config->source_type, config->alarm_expire_minutes);
      mPointMixRows.push_back({*config, checked, checked});
    }
  }
}

void UISettingGame::UnInit() {
  mPointMixRows.clear();
}

void UISettingGame::Apply() {
  m_BGMVolumeText->set_text(
      KVL::Format("{0}", static_cast<int>(std::lround(mSettings.musicVolume * 10))));
  m_EffectSoundVolumeText->set_text(
      KVL::Format("{0}", static_cast<int>(std::lround(mSettings.soundVolume * 10))));
  m_CheckBGMOff->set_alpha(mSettings.bgmOff ? 1.0f : 0.0f);
  m_CheckEffectSoundOff->set_alpha(mSettings.effectSoundOff ? 1.0f : 0.0f);
  m_CheckHighQuality->set_alpha(mSettings.lowQuality ? 1.0f : 0.0f);
  m_CheckVibration->set_alpha(mSettings.vibration ? 1.0f : 0.0f);
  ApplyAudio(mSettings);
}

void UISettingGame::StepMusic(float delta) {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mSettings.musicVolume = Step(mSettings.musicVolume, delta);
  Apply();
}

void UISettingGame::StepSound(float delta) {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mSettings.soundVolume = Step(mSettings.soundVolume, delta);
  Apply();
}

void UISettingGame::OnClickedBGMOff() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  mSettings.bgmOff = !mSettings.bgmOff;
  Apply();
}

void UISettingGame::OnClickedEffectSoundOff() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  mSettings.effectSoundOff = !mSettings.effectSoundOff;
  Apply();
}

void UISettingGame::OnClickedLowQuality() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  mSettings.lowQuality = !mSettings.lowQuality;
  Apply();
}

void UISettingGame::OnClickedVibration() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  mSettings.vibration = !mSettings.vibration;
  Apply();
}

void UISettingGame::OnPointMixClicked(size_t row) {
  if (row >= mPointMixRows.size()) return;
  SoundPort::Get().PlayOneShot("UI_Button_B");
  PointMixRow& entry = mPointMixRows[row];
  entry.checked = !entry.checked;
  SaveData::Instance().SetPointMixChecked(entry.config.source_type, entry.checked);
}

bool UISettingGame::DoSave() {
  StoreGameSettings(SaveData::Instance(), mSettings);
  C2G_PointMixCheckChanged changed;
  std::vector<_P_PointMixCheckData> list;
  for (const PointMixRow& row : mPointMixRows) {
    if (row.checked == row.setupChecked) continue;
    _P_PointMixCheckData entry;
    entry.source_type = row.config.source_type;
    entry.is_checked = row.checked;
    entry.last_checked_time = row.checked ? TolvTime::REAL_TIME() : KVL::DateTime::MinValue();
    list.push_back(entry);
  }
  if (!list.empty()) {
    changed.checked_list = std::move(list);
    PlayerNetwork::Send(changed);
  }
  return false;
}
