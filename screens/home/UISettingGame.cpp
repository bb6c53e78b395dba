/*
 * Edits the sound, vibration and quality settings and builds the extra check rows. Init copies the
 * saved settings into mSettings and makes the rows; the volume, mute, quality and vibration clicks
 * change that copy and call Apply, which redraws the controls and drives the audio at once. Those
 * values reach the account save in DoSave, while the check rows hand theirs on at the toggle.
 * DoSave also walks the row list for changed point-mix checks, so it has to run before UnInit
 * destroys the rows.
 */
#include "screens/home/UISettingGame.h"
#include "player/PlayerNetwork.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/YarrowTools.h"
#include "framework/media/audio/WQ_Audio.h"
#include "kvl/data/Format.h"
#include "net/messages/ShopMessages.h"
#include "net/messages/_P_PointMixCheckData.h"
#include "player/PlayerData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerMembershipData.h"
#include "player/SaveData.h"
#include "screens/home/HomeScreensPort.h"
#include "ui/SoundPort.h"

namespace {

// Steps of a tenth: rounding keeps ten presses from 0 landing on 1.
float Step(float value, float delta) {
  // From 0.3 a step of 0.1 gives about 4 after the multiplication, rounded to 4 and so 0.4. From
  // 1.0 it gives 1.1, which the clamp brings back to 1.0.
  return std::clamp(std::round((value + delta) * 10.0f) / 10.0f, 0.0f, 1.0f);
}

// The audio manager's volumes and mutes, at once and to what plays; low quality halves the frame
// rate the frame loop aims at.
void ApplyAudio(const SoundSettings& settings) {
  WQ_Audio::SetMusicVolume(settings.musicVolume);
  WQ_Audio::SetSoundVolume(settings.soundVolume);
  WQ_Audio::MusicMute(settings.bgmOff);
  WQ_Audio::SoundMute(settings.effectSoundOff);
  engine::Application::set_targetFrameRate(settings.lowQuality ? 30 : 60);
}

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
  // The pointers refer into configs, so that vector must outlive the result and stay unchanged
  // while it is used.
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
  // A working copy: the clicks change mSettings, and the account save keeps its old values until
  // DoSave.
  mSettings = save.Sound();
  Apply();
  // Rows left from an earlier Init would otherwise stay beside the new ones.
  ClearAddedCheckers();
  // The source is just the pattern; a copy is switched on by its own setup call.
  m_AddedCheckerSource->gameObject().SetActive(false);
  mAddedHighlight = m_AddedBGHighlightBegin;
  const CS_GameConfig& game = PlayerData::Instance().mGameConfig();
  if (game.point_mix_config_list) {
    for (const CS_PointMixConfig* config : PointMixRowConfigs(*game.point_mix_config_list))
      AddChecker().SetupPointMix(*config, NextHighlight());
  }
  if (!game.HasFlag(eGameConfigFlag::DisablePvPBattle)) {
    PlayerFriendData& friends = PlayerFriendData::Instance();
    AddChecker().SetupNormal(
        NextHighlight(), GlobalData::GetLocalizeText("POPUP_Setting_PvP_RequestAutoRejectAll"),
        friends.PvPAutoReject(), AnyValue(),
        [](UISettingAddedChecker& row) {
          PlayerFriendData::Instance().set_PvPAutoRejectChecked(row.IsChecked());
        },
        GlobalData::GetLocalizeText("POPUP_Setting_PvP_RequestAutoRejectAllBtn"),
        [] { HomeScreensPort::Get().OpenPvPBlockUser(); });
    const std::string timeout = TolvTime::ParserShort(
        KVL::TimeSpan::FromSeconds(friends.FriendConfig().pvp_reject_timeout), false);
    // The row's check means that requests are rejected after the timeout, while the friend data
    // stores the disabling of it. The value is therefore negated both when it is read and when it
    // is written back.
    AddChecker().SetupNormal(
        NextHighlight(),
        GlobalData::GetLocalizeText("POPUP_Setting_PvP_RequestAutoRejectTimeout", timeout),
        !friends.PvPRejectTimeoutDisable(), AnyValue(), [](UISettingAddedChecker& row) {
          PlayerFriendData::Instance().set_PvPRejectTimeoutDisableChecked(!row.IsChecked());
        });
  }
  // A row bound to one saved choice: the save is written at each toggle.
  const auto bound = [this](const char* key, bool value, void (SaveUserData::*set)(bool)) {
    // The callback captures the setter alone and fetches the save at the click, so it does not
    // depend on this panel.
    AddChecker().SetupNormal(
        NextHighlight(), GlobalData::GetLocalizeText(key), value, AnyValue(),
        [set](UISettingAddedChecker& row) { (SaveData::Instance().*set)(row.IsChecked()); });
  };
  if (PlayerMembershipData::Instance().GetMembershipBuff(
          eMembershipBuffType::SoulTowerQuickClear) != nullptr) {
    bound("POPUP_Setting_OpenPopupBeforeSoulTowerQuickClear",
          save.OpenPopupBeforeSoulTowerQuickClear(),
          &SaveUserData::set_OpenPopupBeforeSoulTowerQuickClear);
  }
  if (GameMain* main = GameMain::Instance(); main != nullptr && main->RecoveryResourceEnabled()) {
    bound("POPUP_Setting_RecoveryResourceDirect", save.RecoveryResourceDirect(),
          &SaveUserData::set_RecoveryResourceDirect);
  }
  bound("POPUP_Setting_OpenPopupBeforeItemMix", save.OpenPopupBeforeItemMix(),
        &SaveUserData::set_OpenPopupBeforeItemMix);
  bound("POPUP_Setting_UEventProgressNotify", save.ShowUEventProgressNotify(),
        &SaveUserData::set_ShowUEventProgressNotify);
  // Each laying out of the rows grows the template's drag area by the table's height (new rows are
  // measured once they have been drawn, so the table lays them out again then).
  if (mScrollColliderHeight < 0) mScrollColliderHeight = m_ScrollCollider->height();
  // The handler is set before the Reposition below, so that this first layout can size the drag
  // area too.
  engine::Ref<UISettingGame> self(this);
  m_AddedTable->onReposition = [self] {
    if (self) self->FitScrollCollider();
  };
  m_AddedTable->Reposition();
}

void UISettingGame::FitScrollCollider() {
  // The sum starts from the remembered template height, not from the current one, so repeated
  // layouts do not add up: 100 with a table of 240 gives 340, and 340 again next time.
  m_ScrollCollider->set_height(mScrollColliderHeight + m_AddedTable->TableHeight());
  m_Scroll->InvalidateBounds();
}

void UISettingGame::Show(bool show) {
  // Hiding changes just the transparency, so the rows keep their state and DoSave can still read
  // them while another tab is in front.
  UISettingContent::Show(show);
  m_Scroll->set_alpha(show ? 1.0f : 0.0f);
  if (show) m_Scroll->ResetPosition();
  m_Scrollbar->set_alpha(show ? 1.0f : 0.0f);
}

UISettingAddedChecker& UISettingGame::AddChecker() {
  engine::GameObject* copy =
      YarrowTools::AddChild(&m_AddedTable->gameObject(), &m_AddedCheckerSource->gameObject());
  // Numbered names keep the table's order that of the making.
  copy->set_name(KVL::Format("{0:00}.{1}", static_cast<int>(mAddedCheckerList.size() + 1),
                             m_AddedCheckerSource->name()));
  auto* row = copy->GetComponent<UISettingAddedChecker>();
  // DoSave and ClearAddedCheckers find the rows through this list, and its size gives the next row
  // its number.
  mAddedCheckerList.emplace_back(row);
  return *row;
}

bool UISettingGame::NextHighlight() {
  // Hands out the current value and flips the stored one: starting from false, the rows get false,
  // true, false.
  const bool highlight = mAddedHighlight;
  mAddedHighlight = !highlight;
  return highlight;
}

void UISettingGame::ClearAddedCheckers() {
  for (const engine::Ref<UISettingAddedChecker>& row : mAddedCheckerList) {
    if (row) YarrowTools::Destroy(&row->gameObject());
  }
  mAddedCheckerList.clear();
}

void UISettingGame::UnInit() {
  ClearAddedCheckers();
}

// Brings the controls and the audio in line with mSettings. It writes nothing to the account save,
// so it can run after each click.
void UISettingGame::Apply() {
  m_BGM_PrograssBar->set_value(mSettings.musicVolume);
  m_EffectSound_PrograssBar->set_value(mSettings.soundVolume);
  // Rounded rather than cut off, so a volume stored slightly under 0.7 still reads 7 and not 6.
  m_BGMVolumeText->set_text(
      KVL::Format("{0}", static_cast<int>(std::lround(mSettings.musicVolume * 10))));
  m_EffectSoundVolumeText->set_text(
      KVL::Format("{0}", static_cast<int>(std::lround(mSettings.soundVolume * 10))));
  m_CheckBGMOff->set_alpha(mSettings.bgmOff ? 1.0f : 0.0f);
  m_CheckEffectSoundOff->set_alpha(mSettings.effectSoundOff ? 1.0f : 0.0f);
  // The mark is lit by lowQuality, so on this widget a visible check means the low-quality choice.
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

bool UISettingGame::DoSave() {
  StoreGameSettings(SaveData::Instance(), mSettings);
  C2G_PointMixCheckChanged changed;
  std::vector<_P_PointMixCheckData> list;
  const SaveUserData& save = SaveData::Instance();
  for (const engine::Ref<UISettingAddedChecker>& row : mAddedCheckerList) {
    // Only point-mix rows whose check differs from its state at setup are reported. The other rows
    // have already passed their choice on in their callbacks.
    if (!row || row->AddedType() != UISettingAddedChecker::eAddedType::PointMix ||
        !row->PointMixConfig() || !row->IsChanged())
      continue;
    _P_PointMixCheckData entry;
    entry.source_type = row->PointMixConfig()->source_type;
    // What the save holds of the check is what the server is told.
    const SaveUserData::PointMixData* stored = save.GetPointMixData(entry.source_type);
    // Without a stored entry the check is reported as off with the minimum time, whatever the row
    // shows.
    entry.is_checked = stored != nullptr && row->IsChecked();
    entry.last_checked_time =
        stored != nullptr ? stored->last_checked_time : KVL::DateTime::MinValue();
    list.push_back(entry);
  }
  // With no changed check there is no request at all.
  if (!list.empty()) {
    changed.checked_list = std::move(list);
    PlayerNetwork::Send(changed);
  }
  if (!PlayerData::Instance().mGameConfig().HasFlag(eGameConfigFlag::DisablePvPBattle))
    PlayerFriendData::Instance().PvPOptionChangedCheck();
  return false;
}
