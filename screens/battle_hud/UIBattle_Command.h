#pragma once
// The command bar of an activated card: UIBattle_CommandContainer is a bar (the skill bar, or the
// use-item bar), UIBattle_Command one button of it, UIBattle_CommandAlarm the pooled marker on a
// skill button while the skill's condition state holds. The page opens and closes the bars and
// handles the chosen command.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/Enums.h"
#include "ui/UIIcon.h"

class ActiveSkillBase;
class BattleHudHost;
class UIBattle_Card;
class UIBattle_CommandAlarm;
class UIBattle_CommandContainer;
class WaitEventDelegate;

class UIBattle_Command : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_Command, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Widget;
  // What grows when selected and carries the command's effects: the frames, icon, gauge and
  // texts, not the tooltip beside them.
  engine::Ref<engine::GameObject> m_Group;
  engine::Ref<UISprite> m_NormalFrame;
  engine::Ref<UISprite> m_SelectedFrame;
  engine::Ref<UIIcon> m_CommandIcon;
  engine::Ref<UISprite> m_Gauge;
  engine::Ref<UILabel> m_TimeText;
  engine::Ref<UILabel> m_CountText;
  engine::Ref<engine::BoxCollider> m_Collider;
  engine::Ref<engine::GameObject> m_AlarmPosition;
  // The tooltip: a frame (top-left pivot) with an alpha tween, and its four texts (top-left pivot).
  engine::Ref<UISprite> m_TooltipFrame;
  engine::Ref<UILabel> m_TooltipTitle;
  engine::Ref<UILabel> m_TooltipSubTitle;
  engine::Ref<UILabel> m_TooltipText;
  engine::Ref<UILabel> m_TooltipSubText;
  ENGINE_REFS(m_Widget, m_Group, m_NormalFrame, m_SelectedFrame, m_Gauge, m_TimeText, m_Collider)
  ENGINE_OPTIONAL_REFS(m_CommandIcon, m_CountText, m_AlarmPosition, m_TooltipFrame, m_TooltipTitle,
                       m_TooltipSubTitle, m_TooltipText, m_TooltipSubText)
  ENGINE_METHODS(OnClicked, Tooltip_PreDraw, Tooltip_Draw)

  using ClickHandler = std::function<void(UIBattle_Command&)>;
  static constexpr float kSelectScaleSeconds = 0.1f;
  static constexpr float kTooltipHoldSeconds = 0.2f;

  void Init(UIBattle_CommandContainer& container);
  // `coolingSinceActivation`: the skill went into its cooldown while this card was active.
  void Setup(eCOMMAND_TYPE type, ClickHandler handler, UIBattle_Card& card, ActiveSkillBase* skill,
             bool coolingSinceActivation = false);
  void Deactive();
  void SetSelected(bool select, bool showTooltip);
  void Fire() { mIsFired = true; }
  float PlayFireEffect();
  void OnClicked();
  void TooltipShow();
  void TooltipHide(bool smooth);
  // Press and hold: the input layer asks before it waits, then shows or hides.
  void Tooltip_PreDraw();
  void Tooltip_Draw(bool show);

  eCOMMAND_TYPE CommandType() const { return mCommandType; }
  ActiveSkillBase* GetSkill() const { return mSkill; }
  bool CannotFire() const { return mCannotFire; }
  const std::string& CannotFireReasonTextKey() const { return mCannotFireReasonTextKey; }
  bool IsActived() const { return mIsActived; }
  bool IsFired() const { return mIsFired; }
  bool IsSelected() const { return mIsSelected; }
  bool IsSelectedTooltipShow() const { return mIsSelectedTooltipShow; }
  UIBattle_CommandAlarm* Alarm() const { return mCommandAlarm; }
  engine::GameObject& Widget() const { return m_Widget->gameObject(); }
  engine::GameObject& Group() const { return *m_Group; }

 private:
  void SetGauge(const engine::Color& color, float fill);
  void SetupTooltip(const std::string& title, const std::string& subTitle, const std::string& text,
                    const std::string& subText);
  void LayoutTooltip();
  void CheckConditionAlarm(UIBattle_Card& card);
  void ReleaseAlarm();

  UIBattle_CommandContainer* mContainer = nullptr;
  ClickHandler mOnClickedHandler;
  eCOMMAND_TYPE mCommandType = eCOMMAND_TYPE::None;
  ActiveSkillBase* mSkill = nullptr;
  bool mCannotFire = true;
  std::string mCannotFireReasonTextKey;
  bool mIsActived = false;
  bool mIsFired = false;
  bool mIsSelected = false;
  bool mIsSelectedTooltipShow = true;
  engine::Color mGaugeColorForCasting = engine::Color::black;
  engine::Color mGaugeColorForCooltime = engine::Color::black;
  engine::Color mGaugeColorForCannnotFire = engine::Color::black;
  UIBattle_CommandAlarm* mCommandAlarm = nullptr;
  engine::Ref<TweenAlpha> mTooltipFrameTweenAlpha;
  engine::Ref<TweenAlpha> mFireFade;  // the fired button's fade, stopped by the next set-up
  std::string mSelectEffectId;
  std::string mSelectEffectClone;  // the selection glow's clone; empty while not selected
};

class UIBattle_CommandContainer : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_CommandContainer, engine::Behaviour)

 public:
  static constexpr float kSlideSeconds = 0.2f;
  static constexpr float kSlideStepSeconds = 0.03f;

  // The widths of the screen and of its safe area.
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIWidget> m_RootSafe;
  engine::Ref<UIGrid> m_Grid;
  engine::Vector2 m_Margin;
  bool m_ForUseItemCommand = false;
  float m_TooltipIdleTime = 1.0f;
  ENGINE_REFS(m_Root, m_Grid)
  ENGINE_OPTIONAL_REFS(m_RootSafe)

  void Init(BattleHudHost& page);
  void UnInit() {}
  // Opens the bar for the card; the skill bar shows attack, the skills that fit and defence.
  void Open(UIBattle_Card& card, WaitEventDelegate* wait, const std::vector<int>& coolingSkills,
            bool playSound);
  void Close(WaitEventDelegate* wait);
  bool IsOpen() const { return mIsOpen; }
  // Sliding in or out: clicks wait for the slide.
  bool IsAnimating() const { return mAnimating; }
  BattleHudHost* PageBattle() const { return mPageBattle; }
  // Button slots, slot 0 first (the grid's last child).
  const std::vector<UIBattle_Command*>& Commands() const { return mCommands; }
  bool SetSelectedCommand(eCOMMAND_TYPE type, const ActiveSkillBase* skill, bool notify,
                          bool showTooltip);
  UIBattle_Command* FindSkillCommand(int skillIdn) const;
  // Hides every tooltip at once but the spared button's.
  void CommandTooltipHide(const UIBattle_Command* spare);
  // Shows again the tooltip of the first button selected with its tooltip.
  void CommandTooltipShow();

 private:
  void Slide(bool in, WaitEventDelegate* wait);

  BattleHudHost* mPageBattle = nullptr;
  bool mIsOpen = false;
  bool mAnimating = false;
  std::vector<UIBattle_Command*> mCommands;
};

class UIBattle_CommandAlarm : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_CommandAlarm, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_Alarm;
  engine::Ref<engine::Animation> m_AlarmAnim;  // loops while shown
  ENGINE_OPTIONAL_REFS(m_Alarm, m_AlarmAnim)

  void Show(UIBattle_Command& command);
  void Hide();
  void Update() override;
  UIBattle_Command* Command() const { return mCommand; }

 private:
  UIBattle_Command* mCommand = nullptr;
};
