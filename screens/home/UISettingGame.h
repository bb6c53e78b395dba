#pragma once
// UISettingGame: the Game tab: music and effect-sound volume and mute, vibration, low quality, and
// the extra check rows: one point-mix row per configuration that allows automatic use, the PvP
// request options and the saved confirmations. Changes apply at once; the popup's save step stores
// them, the point-mix rows that changed are told to the server in one request and the PvP options
// when they changed.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_PointMixConfig.h"
#include "player/SoundSettings.h"
#include "screens/home/UISettingAddedChecker.h"
#include "screens/home/UISettingContent.h"

class UISettingGame : public UISettingContent {
  ENGINE_COMPONENT(UISettingGame, UISettingContent)

 public:
  static constexpr float kSoundChangingValue = 0.1f;

  // The scroll area of the extra rows, its bar, and the drag area behind the rows, which grows by
  // the table's height.
  engine::Ref<UIScrollView> m_Scroll;
  engine::Ref<UISprite> m_Scrollbar;
  engine::Ref<UIWidget> m_ScrollCollider;
  // The music and effect-sound volumes, as bars and as numbers of tenths.
  engine::Ref<UIProgressBar> m_BGM_PrograssBar;
  engine::Ref<UIProgressBar> m_EffectSound_PrograssBar;
  engine::Ref<UILabel> m_BGMVolumeText;
  engine::Ref<UILabel> m_EffectSoundVolumeText;
  engine::Ref<UIWidget> m_CheckBGMOff;
  engine::Ref<UIWidget> m_CheckEffectSoundOff;
  engine::Ref<UIWidget> m_CheckHighQuality;
  engine::Ref<UIWidget> m_CheckVibration;
  // The extra check rows: copies of the hidden source under the table, their backgrounds
  // alternating from m_AddedBGHighlightBegin.
  engine::Ref<UITable> m_AddedTable;
  engine::Ref<UISettingAddedChecker> m_AddedCheckerSource;
  bool m_AddedBGHighlightBegin = false;
  ENGINE_REFS(m_Scroll, m_Scrollbar, m_ScrollCollider, m_BGM_PrograssBar, m_EffectSound_PrograssBar,
              m_BGMVolumeText, m_EffectSoundVolumeText, m_CheckBGMOff, m_CheckEffectSoundOff,
              m_CheckHighQuality, m_CheckVibration, m_AddedTable, m_AddedCheckerSource)
  ENGINE_OPTIONAL_REFS(mAddedCheckerList)
  ENGINE_METHODS(OnClickedBGM_Increase, OnClickedBGM_Decrease, OnClickedEffectSound_Increase,
                 OnClickedEffectSound_Decrease, OnClickedBGMOff, OnClickedEffectSoundOff,
                 OnClickedLowQuality, OnClickedVibration)

  // The configurations that get a row: automatic use allowed and at least one mix target (the
  // row's text names the first; one without targets is skipped with a warning).
  static std::vector<const CS_PointMixConfig*> PointMixRowConfigs(
      const std::vector<CS_PointMixConfig>& configs);

  void Init(POPUP_Setting* popup) override;
  void UnInit() override;
  // Shown: the scroll area from its top, with its bar; hidden: both transparent.
  void Show(bool show) override;
  bool DoSave() override;

  void OnClickedBGM_Increase() { StepMusic(+kSoundChangingValue); }
  void OnClickedBGM_Decrease() { StepMusic(-kSoundChangingValue); }
  void OnClickedEffectSound_Increase() { StepSound(+kSoundChangingValue); }
  void OnClickedEffectSound_Decrease() { StepSound(-kSoundChangingValue); }
  void OnClickedBGMOff();
  void OnClickedEffectSoundOff();
  void OnClickedLowQuality();
  void OnClickedVibration();

  const SoundSettings& Settings() const { return mSettings; }
  const std::vector<engine::Ref<UISettingAddedChecker>>& AddedCheckers() const {
    return mAddedCheckerList;
  }

 private:
  void StepMusic(float delta);
  void StepSound(float delta);
  void Apply();

  // A new row copied from the source under the table, in making order.
  UISettingAddedChecker& AddChecker();
  // The rows' backgrounds alternate from m_AddedBGHighlightBegin.
  bool NextHighlight();
  void ClearAddedCheckers();
  void FitScrollCollider();

  SoundSettings mSettings;
  bool mAddedHighlight = false;
  int mScrollColliderHeight = -1;  // the drag area's height in the template
  std::vector<engine::Ref<UISettingAddedChecker>> mAddedCheckerList;
};
