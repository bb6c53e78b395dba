/*
 * Keeps a pointer to one equipment set row, shows that row's icon, and on a long press turns the
 * row into up to three texts for a tooltip. Setup stores the row, Tooltip_Draw reads it back when
 * the press comes, and Uninit drops it. Clicks take a separate path through the stored callback
 * and don't need a row.
 */
#include "ui/UI_EquipSet.h"

#include "base/GlobalData.h"
#include "data/EquipmentSetInfo.h"
#include "data/SkillInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Mathf.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

// The row is kept by pointer, not copied, so it must stay alive until the next Setup or Uninit. A
// null row stops the tooltip from opening but leaves the icon sprite as it was.
void UI_EquipSet::Setup(const EquipmentSetInfo* row) {
  mSetInfo = row;
  if (row == nullptr) return;
  if (m_Icon) m_Icon->SetupEquipmentSetIcon(row->IconID);
}

void UI_EquipSet::Uninit() {
  mSetInfo = nullptr;
  UIBase::Uninit();
}

// Disabling also drops the stored callback, so a later OnClick does nothing even if it is called
// directly.
void UI_EquipSet::ClickEnable(bool enable, ClickCallback callback) {
  if (m_Collider) m_Collider->set_enabled(enable);
  mOnClickedCallback = enable ? std::move(callback) : nullptr;
}

void UI_EquipSet::SetShow(bool show) {
  if (m_RootWidget) m_RootWidget->set_alpha(show ? 1.0f : 0.0f);
}

void UI_EquipSet::OnClick() {
  if (mOnClickedCallback) mOnClickedCallback(*this);
}

void UI_EquipSet::Tooltip_Draw(bool show) {
  if (!show || !mSetInfo) return;
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  const EquipmentSetInfo& set = *mSetInfo;
  std::vector<std::string> lines{
      GlobalData::GetLocalizeText("TOOLTIP_EquipSetName", GlobalData::GetLocalizeText(set.NameKey)),
      GlobalData::GetLocalizeText(set.DescKey)};
  // All apply entries are joined into this one text, so the tooltip gets at most three texts
  // however long ApplyList is.
  std::string applies;
  for (const EquipmentSetApplyInfo& apply : set.ApplyList) {
    std::string line;
    if (apply.ApplyType == eEQUIP_SET_APPLY_TYPE::Skill) {
      // For a skill entry, ApplyValue holds the skill's IDN, so it is turned into an int for the
      // lookup. An entry whose skill has no row is left out of the text.
      const int skillIdn = engine::Mathf::ToInt(apply.ApplyValue);
      const SkillInfo* skill = SkillInfoManager::Instance().GetInfoByIntKey(skillIdn);
      if (skill == nullptr) continue;
      line = GlobalData::GetLocalizeText(
          "TOOLTIP_EquipSetApplyDesc", apply.SetCount,
          TooltipManager::MakeSkillTooltip(GlobalData::GetLocalizeText(skill->NameKey), skillIdn));
    } else if (apply.ApplyType == eEQUIP_SET_APPLY_TYPE::Function) {
      line = GlobalData::GetLocalizeText(
          "TOOLTIP_EquipSetApplyDesc", apply.SetCount,
          GlobalData::GetFunctionDesc(apply.ApplyFunctionType, apply.ApplyValue));
    } else {
      continue;
    }
    // The break goes in only between entries: two entries give "a\nb", and a skipped one leaves no
    // blank line.
    if (!applies.empty()) applies += "\n";
    applies += line;
  }
  // With no usable entry the third text is omitted, and only the name and description remain.
  if (!applies.empty()) lines.push_back(std::move(applies));
  auto text = TooltipProperty::POP<TooltipDynamicTextProperty>();
  text->Setup(m_RootWidget.get(), std::move(lines));
  text->SetFontSizes({32, 24, 28});
  text->SetCharacterSpacing(0.0f, 12.0f);
  text->SetSpacePerText({3, 10, 10});
  text->SetMaxDescriptionWidth(560);
  if (TooltipManager* manager = TooltipManager::Instance()) manager->Open(std::move(text));
}

void RegisterUI_EquipSetTemplate() {
  engine::TemplateRegistry::Register("Prefabs/UI/UI_EquipSet", [](engine::TemplateBuilder& b) {
    using namespace template_parts;
    engine::TemplateNode root = b.Root("UI_EquipSet").Layer(kUILayer);
    UIWidget& rootWidget = Widget<UIWidget>(root, 48, 48, 0);
    UI_EquipSet& set = root.Add<UI_EquipSet>();
    set.m_RootWidget = &rootWidget;
    set.m_Collider = &Collider(rootWidget);
    engine::TemplateNode frame = Child(root, "Frame");
    Widget<UISprite>(frame, 48, 48, 1);
    set.m_Frame = &frame.Add<UIIcon>();
    set.m_Frame->m_DefaultIconName = "frm_equipset";
    engine::TemplateNode icon = Child(root, "Icon");
    Widget<UISprite>(icon, 40, 40, 2);
    set.m_Icon = &icon.Add<UIIcon>();
  });
}
