/*
 * Fills one buff row from a function type and a number, and connects the links in the name label
 * to the tooltip manager. The link component is optional, so Setup and UnInit both pass over it
 * when it is null.
 */
#include "screens/modes/UISoulTower2DefeatBuffContent.h"

#include "battle/vocab/SkillFunctionBase.h"
#include "kvl/data/Format.h"
#include "ui/TooltipManager.h"

// The test is written as a negation so that NaN also ends up as a dash. Percent values arrive in
// whole percents: 12.5 is scaled to 0.125 first, because the P2 format multiplies by 100 again.
std::string UISoulTower2DefeatBuffContent::ValueText(eFUNCTION_TYPE func_type, float value) {
  if (!(value > 0)) return "-";
  std::string text;
  switch (SkillFunctionBase::GetValueType(func_type)) {
    case eFUNCTION_VALUE_TYPE::Value:
      text = KVL::Format("{0:F2}", value);
      break;
    case eFUNCTION_VALUE_TYPE::Percent:
      text = KVL::Format("{0:P2}", static_cast<double>(value) * 0.01);
      break;
    default:
      text = KVL::Format("{0}", value);
      break;
  }
  return "+" + text;
}

void UISoulTower2DefeatBuffContent::Setup(eFUNCTION_TYPE func_type, float value) {
  m_Icon->SetupFunctionType(func_type);
  m_FunctionName->set_text(TooltipManager::MakeFunctionTooltip(func_type));
  m_FunctionValue->set_text(ValueText(func_type, value));
  if (UIUrlClick* links = m_NameLinks.get()) {
    engine::Ref<UISoulTower2DefeatBuffContent> self(this);
    links->Init(
        *m_FunctionName,
        [self](UILabel&, const std::string& link, engine::Vector3 position) {
          if (self) self->OnSimpleLabelTooltipClicked(link, position);
        },
        nullptr, true);
  }
}

void UISoulTower2DefeatBuffContent::UnInit() {
  if (UIUrlClick* links = m_NameLinks.get()) links->UnInit();
}

// Opens the tooltip at the clicked position; without a tooltip manager the click does nothing.
void UISoulTower2DefeatBuffContent::OnSimpleLabelTooltipClicked(const std::string& link,
                                                                engine::Vector3 position) {
  if (TooltipManager* tooltips = TooltipManager::Instance())
    tooltips->OpenFromText(link, m_FunctionName.get(), position, true, false);
}
