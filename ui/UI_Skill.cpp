/*
 * Fills a skill icon from a skill row and a level, and answers its clicks and tooltip requests.
 * Setup stores the row, the level and the optional link and pushes them into the icons and label;
 * the tooltip path later reads that stored state, so it reflects the last Setup. Tooltip_Draw
 * leads through DrawTooltip to a record handed to the tooltip manager. Uninit drops the stored
 * state, and the registration at the end builds the nodes and wires the references.
 */
#include "ui/UI_Skill.h"

#include <optional>

#include "base/GlobalData.h"
#include "data/SkillInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/EnumNames.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_Skill.h"

void UI_Skill::Setup(const SkillInfo* info, int level, eSKILL_TYPE fallback_type) {
  Setup(info, level, fallback_type, nullptr);
}

void UI_Skill::Setup(const SkillInfo* info, int level, eSKILL_TYPE fallback_type,
                     const SkillAdditionLinkData* addition_link) {
  // The link object is copied, while the row below is kept by pointer and must stay alive as long
  // as this icon uses it. A null link clears the earlier one, so a reused icon does not carry old
  // values into its next tooltip.
  if (addition_link != nullptr) {
    mAdditionLink = *addition_link;
  } else {
    mAdditionLink.reset();
  }
  mSkillInfo = info;
  mLevel = level;
  const std::string type(
      KVL::EnumText::ToString(info != nullptr ? info->SkillType : fallback_type));
  m_Frame->SetupSkillIcon(type, "uiframe");
  m_Icon->SetupSkillIcon(
      type, info != nullptr ? std::string_view(info->IconID) : std::string_view(kQuestionMarkIcon));
  // The text depends on the level alone: 1 gives "1", 0 or less clears the label, and a null skill
  // at level 3 still shows "3".
  if (m_Level)
    m_Level->set_text(level >= 1 ? std::optional<std::string>(std::to_string(level))
                                 : std::nullopt);
  SetShow(true);
}

void UI_Skill::ClickEnable(bool enable, ClickCallback callback) {
  if (m_Collider) m_Collider->set_enabled(enable);
  // Disabling also releases the stored callback, so enabling again must pass it anew.
  mOnClickedCallback = enable ? std::move(callback) : nullptr;
}

void UI_Skill::SetShow(bool show) {
  if (m_RootWidget) m_RootWidget->set_alpha(show ? 1.0f : 0.0f);
}

std::unique_ptr<TooltipDynamicTextProperty> UI_Skill::GetSkillTooltipProperty(
    const SkillInfo* row, UIWidget* anchor, const SkillAdditionLinkData* addition_link) {
  if (row == nullptr) return nullptr;
  auto text = TooltipProperty::POP<TooltipDynamicTextProperty>();
  // The inner lookup gives the skill's name and the outer one puts it into the title pattern:
  // "Skill: {0}" with "Fireball" becomes "Skill: Fireball". Keep these three texts in step with
  // the three font sizes below.
  text->Setup(anchor, {GlobalData::GetLocalizeText("TOOLTIP_SkillName",
                                                   GlobalData::GetLocalizeText(row->NameKey)),
                       row->GetDescription(true, nullptr, addition_link),
                       Tooltip_Skill::GetCoolTimeDescription(row)});
  text->SetFontSizes({32, 28, 28});
  text->SetCharacterSpacing(0.0f, 12.0f);
  text->SetSpacePerText({3, 16});
  text->SetMaxDescriptionWidth(560);
  return text;
}

std::unique_ptr<TooltipDynamicTextProperty> UI_Skill::GetSkillTooltipProperty() {
  if (mSkillInfo == nullptr) return nullptr;
  // The row is fetched again by its IDN, so the texts come from the loaded table and not from the
  // object given to Setup.
  const SkillInfo* row = SkillInfoManager::Instance().GetInfoByIntKey(mSkillInfo->IDN);
  return GetSkillTooltipProperty(row, m_RootWidget.get(), AdditionLink());
}

void UI_Skill::DrawTooltip() {
  std::unique_ptr<TooltipDynamicTextProperty> record = GetSkillTooltipProperty();
  if (!record) return;
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  if (TooltipManager* manager = TooltipManager::Instance()) manager->Open(std::move(record));
}

void UI_Skill::Tooltip_Draw(bool show) {
  if (TooltipEnable && show) DrawTooltip();
}

void UI_Skill::OnClick() {
  if (mOnClickedCallback) mOnClickedCallback(*this);
}

void UI_Skill::Uninit() {
  mOnClickedCallback = nullptr;
  mSkillInfo = nullptr;
  mLevel = 0;
  mAdditionLink.reset();
  UIBase::Uninit();
}

// ---- the template ----

void RegisterUI_SkillTemplate() {
  engine::TemplateRegistry::Register("Prefabs/UI/UI_Skill", [](engine::TemplateBuilder& b) {
    using namespace template_parts;
    engine::TemplateNode root = b.Root("UI_Skill").Layer(kUILayer);
    UIWidget& rootWidget = Widget<UIWidget>(root, 100, 100, 0);
    UI_Skill& skill = root.Add<UI_Skill>();
    // Setup uses the frame and icon without a null check, so the template must set both.
    skill.m_RootWidget = &rootWidget;
    skill.m_Collider = &Collider(rootWidget);
    engine::TemplateNode icon = Child(root, "Icon");
    Widget<UISprite>(icon, 90, 90, 1);
    skill.m_Icon = &icon.Add<UIIcon>();
    engine::TemplateNode frame = Child(root, "Frame");
    Widget<UISprite>(frame, 100, 100, 2);
    skill.m_Frame = &frame.Add<UIIcon>();
    UILabel& level = Widget<UILabel>(Child(root, "Level", {30, -35, 0}), 40, 24, 3);
    level.set_overflowMethod(UILabel::Overflow::ResizeFreely);
    skill.m_Level = &level;
  });
}
