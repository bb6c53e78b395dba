#pragma once
// BattleResultPopupBase: what the result and the defeat popup share: the mode panel under m_UIRoot,
// the damage meter button and window, and the play-time protection bar at the bottom (its step
// icon opens the protection tooltip, refreshed once a second of unscaled time while open).
//
// A popup derives, loads its panel by its own table and calls the steps below from its hooks:
// LoadDamageMeter from Init, PrepareBottomMessage from Begin, ShowAfterOpening when its opening
// clip ends, ReleaseShared from UnInit.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/C_BattleDamageMeterDeckData.h"
#include "screens/battle_hud/UI_BattleDamageMeter.h"
#include "screens/results/UIMarqueeLabel.h"
#include "ui/PopupBase.h"
#include "ui/UIBase.h"
#include "ui/UIIcon.h"

class TooltipDynamicTextProperty;

class BattleResultPopupBase : public PopupBase {
  ENGINE_COMPONENT(BattleResultPopupBase, PopupBase)

 public:
  engine::Ref<UIPanel> m_Panel;
  engine::Ref<engine::Animation> m_OpenAnim;
  engine::Ref<engine::GameObject> m_UIRoot;
  engine::Ref<UIWidget> m_BoardWidget;
  engine::Ref<engine::GameObject> m_ParentDamageMeter;
  engine::Ref<UIWidget> m_DamageMeterButton;
  engine::Ref<UISpriteMulti> m_LeftIconInDamageMeter;
  engine::Ref<UISpriteMulti> m_RightIconInDamageMeter;
  engine::Ref<UIWidget> m_BottomMessageFrame;
  engine::Ref<UIIcon> m_BottomMessageIcon;
  engine::Ref<UIMarqueeLabel> m_BottomMarqueeLabel;
  ENGINE_REFS(m_Panel, m_UIRoot, m_BoardWidget, m_ParentDamageMeter, m_DamageMeterButton,
              m_LeftIconInDamageMeter, m_RightIconInDamageMeter, m_BottomMessageFrame,
              m_BottomMessageIcon, m_BottomMarqueeLabel)
  ENGINE_OPTIONAL_REFS(m_OpenAnim, mCurrentUI, mUIDamageMeter)
  ENGINE_METHODS(OnClickedDamageMeter, OnBottomIconClicked)

  void OnClickedDamageMeter();
  void OnBottomIconClicked();
  void OnTooltipClosed() { mTooltipProperty = nullptr; }
  // The back key goes to the panel.
  void HandleBackKeyClicked() override;
  void LateUpdate() override;

  UIBase* CurrentUI() const { return mCurrentUI.get(); }
  UI_BattleDamageMeter* DamageMeter() const { return mUIDamageMeter.get(); }
  bool IsOnDamageMeter() const { return mIsOnDamageMeter; }
  // The open protection tooltip, or null.
  TooltipDynamicTextProperty* ProtectionTooltip() const { return mTooltipProperty; }

 protected:
  // The panel of the mode from its template under m_UIRoot; null (logged) when it is missing.
  UIBase* CreatePanel(const char* templateName);
  void LoadDamageMeter(const std::optional<C_BattleDamageMeterDeckData>& user,
                       const std::optional<C_BattleDamageMeterDeckData>& enemy);
  // Begin's protection step: the bar with the step's icon and text when a step is in force.
  void PrepareBottomMessage(bool hasAddictionProtect);
  // After the opening: the panel shows, the meter button fades in, the marquee starts. Once per
  // opening, however often the clips end.
  bool BeginOpenFinished();
  void ShowAfterOpening(bool hasDamageMeter, bool hasAddictionProtect);
  // The order in which the meter lists the players when it opens (none: as the meter has them).
  virtual std::optional<std::vector<std::int64_t>> DamageMeterOrder() { return std::nullopt; }
  virtual bool HasAddictionProtect() const = 0;
  void ReleaseShared();

  engine::Ref<UIBase> mCurrentUI;

 private:
  void UpdateDamageMeter();

  bool mIsOnDamageMeter = false;
  bool mDamageMeterFirstShow = true;
  engine::Ref<UI_BattleDamageMeter> mUIDamageMeter;
  bool mHasAddictionTooltipUpdate = false;
  TooltipDynamicTextProperty* mTooltipProperty =
      nullptr;  // the tooltip manager's; forgotten on close
  float tmpSeconds = 0;
  bool mOpenFinished = false;
};
