#pragma once
// UI_Skill: the skill icon: a frame and an icon from the skill type's atlas, and the skill level.
// Without a skill it shows the question mark in the fallback type's frame. With its tooltip enabled
// a press-and-hold opens the skill's tooltip (name, description, timing line); a click calls the
// click callback while clicks are enabled.
#include <memory>
#include <optional>
#include <string>

#include "battle/vocab/SkillAdditionLinkData.h"
#include "data/SkillInfo.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/UIBase.h"
#include "ui/UIIcon.h"

class UI_Skill : public UIBase {
  ENGINE_COMPONENT(UI_Skill, UIBase)

 public:
  static constexpr const char* kTemplateName = "UI_Skill";
  static constexpr const char* kQuestionMarkIcon = "QuestionMark";

  engine::Ref<UIWidget> m_RootWidget;
  engine::Ref<UIIcon> m_Frame;
  engine::Ref<UIIcon> m_Icon;
  engine::Ref<UILabel> m_Level;
  engine::Ref<engine::BoxCollider> m_Collider;

  ENGINE_REFS(m_RootWidget, m_Frame, m_Icon)
  ENGINE_OPTIONAL_REFS(m_Level, m_Collider)
  ENGINE_METHODS(OnClick, Tooltip_Draw)

  // The skill (none: the question mark), its level (shown from 1 up) and the type whose frame
  // a missing skill takes.
  void Setup(const SkillInfo* info, int level, eSKILL_TYPE fallback_type);
  // The same with an equipment skill's value overrides, which its tooltip's description shows.
  void Setup(const SkillInfo* info, int level, eSKILL_TYPE fallback_type,
             const SkillAdditionLinkData* addition_link);
  void ClickEnable(bool enable, ClickCallback callback) override;
  void SetShow(bool show) override;
  bool IsShow() const { return m_RootWidget && m_RootWidget->alpha() > 0.0f; }
  const SkillInfo* Skill() const { return mSkillInfo; }
  int Level() const { return mLevel; }
  bool IsClickEnabled() const { return m_Collider && m_Collider->enabled(); }

  // The shown skill's tooltip at this icon; none without a skill.
  std::unique_ptr<TooltipDynamicTextProperty> GetSkillTooltipProperty();
  // A skill's tooltip anchored to the widget; none without a row.
  static std::unique_ptr<TooltipDynamicTextProperty> GetSkillTooltipProperty(
      const SkillInfo* row, UIWidget* anchor, const SkillAdditionLinkData* addition_link = nullptr);
  const SkillAdditionLinkData* AdditionLink() const {
    return mAdditionLink ? &*mAdditionLink : nullptr;
  }
  // Plays the tooltip sound and opens the shown skill's tooltip (nothing without a skill).
  void DrawTooltip();
  void Tooltip_Draw(bool show);
  void OnClick();
  void Uninit() override;

 private:
  ClickCallback mOnClickedCallback;
  const SkillInfo* mSkillInfo = nullptr;
  int mLevel = 0;
  std::optional<SkillAdditionLinkData> mAdditionLink;
};

// Registers "Prefabs/UI/UI_Skill".
void RegisterUI_SkillTemplate();
