#pragma once
// The home page's profile block: the key card's picture, the nickname (with its change button),
// the level with its experience gauge and text, the button to the own profile, and a row of
// game-buff icons (one per buff category, the play-time protection icon first when the server
// turns it on) folded to six.
//   UIProfile         the block; the home page's calls reach it through SocialHomeWidgets
//   UIInGameBuffIcon  one icon: a category's buffs (expired ones drop out each second) or the
//                     play-time protection step, with its tooltip and new-mark
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_GameBuffData.h"
#include "player/eGameBuffIconCategory.h"
#include "ui/UIIcon.h"

class LocalizeText;
class TooltipDynamicTextProperty;
class UIProfile;

class UIInGameBuffIcon : public engine::Behaviour {
  ENGINE_COMPONENT(UIInGameBuffIcon, engine::Behaviour)

 public:
  engine::Ref<UIIcon> m_Icon;
  engine::Ref<UIWidget> m_IconWidget;
  engine::Ref<UISprite> m_Alarm;
  engine::Ref<TweenAlpha> m_AlarmTween;
  ENGINE_REFS(m_Icon, m_IconWidget, m_Alarm, m_AlarmTween)
  ENGINE_OPTIONAL_REFS(mUIProfile)
  ENGINE_METHODS(OnClick)

  void Init(UIProfile& profile);
  void UnInit();
  void Setup(eGameBuffIconCategory category, std::vector<CS_GameBuffData> buffs);
  void SetupAddictionProtect();
  // Hides the icon, forgetting its buffs.
  void Empty();
  // The toolkit's tooltip event: a tap here (the toolkit sends none).
  void OnTooltip(bool show);
  void OnClick() { OnTooltip(true); }
  void CheckRemoveExpired();

  eGameBuffIconCategory Category() const { return mCategory; }
  const std::vector<CS_GameBuffData>& Buffs() const { return mBuffList; }
  bool HasTimeUpdate() const { return mHasTimeUpdate; }
  bool UseAddictionProtect() const { return mUseAddictionProtect; }
  bool AlarmShown() const { return m_Alarm->alpha() > 0.0f; }
  bool TooltipOpen() const { return mTooltipProperty != nullptr; }

 protected:
  void Update() override;

 private:
  void RefreshAddictionInfo(bool setup);
  void ShowAlarm(bool show);
  void CloseTooltip();
  void OpenBuffTooltip();

  eGameBuffIconCategory mCategory = eGameBuffIconCategory::none;
  std::vector<CS_GameBuffData> mBuffList;
  bool mHasTimeUpdate = false;
  engine::Ref<UIProfile> mUIProfile;
  bool mUseAddictionProtect = false;
  int32_t tmpAddictionCurrStep = 0;
  KVL::DateTime tmpAddictionNextStepTime = KVL::DateTime::MinValue();
  TooltipDynamicTextProperty* mTooltipProperty = nullptr;
  float tmpSeconds = 0.0f;
};

class UIProfile : public engine::Behaviour {
  ENGINE_COMPONENT(UIProfile, engine::Behaviour)

 public:
  static constexpr int MAX_SHOW_SHORT_BUFF_ICON = 6;

  engine::Ref<WQYarrow_ImageLoader> m_ProfileImage;
  engine::Ref<UIWidget> m_ProfileTooltipWidget;
  engine::Ref<UILabel> m_AccountNickname;
  engine::Vector2 m_AccountNicknameWidths;
  engine::Ref<UISprite> m_AccountNicknameChangeBtn;
  engine::Ref<UILabel> m_AccountLevel;
  engine::Ref<UISprite> m_AccountExpGauge;
  engine::Ref<UIWidget> m_Shining;
  engine::Ref<LocalizeText> m_AccountExpText;
  engine::Ref<UIGrid> m_GameBuffGrid;
  engine::Ref<UISprite> m_FoldButton;
  engine::Ref<UISprite> m_FoldArrowIcon;
  engine::Ref<UIWidget> m_NicknameEditBtnWidget;
  engine::Ref<UIWidget> m_ProfilePopupBtnWidget;
  ENGINE_REFS(m_ProfileImage, m_AccountNickname, m_AccountNicknameChangeBtn, m_AccountLevel,
              m_AccountExpGauge, m_Shining, m_AccountExpText, m_GameBuffGrid, m_FoldButton,
              m_FoldArrowIcon, m_NicknameEditBtnWidget, m_ProfilePopupBtnWidget)
  ENGINE_OPTIONAL_REFS(m_ProfileTooltipWidget, mGameBuffIconList)
  ENGINE_METHODS(OnClickGuage, OnNicknameClicked, OnNicknameChangeClicked, OnPopupProfileClicked,
                 OnFoldBuffIconClick, OnProfileClick)

  void Init();
  void Begin();
  void UnInit();
  void UpdateValue();
  void UpdateEXP();
  void UpdateProfileImage();
  void UpdateGameBuffs();
  void GameBuffRemove(UIInGameBuffIcon& icon);

  void OnClickGuage();
  void OnNicknameClicked();
  void OnNicknameChangeClicked();
  void OnPopupProfileClicked();
  void OnFoldBuffIconClick();
  // The picture's touch: the home page's answer (the key card's tooltip or its change).
  void OnProfileClick();

  const std::vector<engine::Ref<UIInGameBuffIcon>>& Icons() const { return mGameBuffIconList; }
  bool IsFolded() const { return mIsfolded; }
  bool ShowsLevelOnPercent() const { return mbShowLevelOnPercent; }
  // The progress through the level, 0 to 1.
  static float LevelProgress();

 private:
  bool mbShowLevelOnPercent = true;
  std::vector<engine::Ref<UIInGameBuffIcon>> mGameBuffIconList;
  bool mIsfolded = true;
};

// The block's template ("Prefabs/UI/UIProfile"), made under the home page's root.
void RegisterUIProfileTemplate();
