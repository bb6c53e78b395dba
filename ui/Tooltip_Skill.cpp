/*
 * Fills the shared icon frame for one skill and builds the strings it shows. Setup hands the id to
 * the base class and keeps copies of the optional card stats and addition link; CreateTooltip then
 * looks up the row and writes header and description; Unset drops the copies again. The static
 * text methods use no tooltip state, so other screens can call them alone, and those that take a
 * row give an empty string for null.
 */
#include "ui/Tooltip_Skill.h"

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/SkillInfo.h"
#include "data/SkillInfoManager.h"
#include "engine/core/Log.h"
#include "kvl/data/Format.h"
#include "ui/Tooltip_StaticIcon.h"

namespace {

std::string Code(UIColor::eCOLOR_PRE_SET preset) {
  return UIColor::GetPresetColorString(preset);
}

}  // namespace

void Tooltip_Skill::Setup(int skillIdn, int skillLevel, engine::GameObject* iconObject,
                          UIWidget* clickedWidget, const SkillInfo::CardStats* card,
                          const SkillAdditionLinkData* additionLink) {
  TooltipStaticIconProperty::Setup(skillIdn, iconObject, clickedWidget);
  mSkillLevel = skillLevel;
  // Both optional inputs are copied, so the caller's objects need not outlive this call. A null
  // pointer also clears what an earlier Setup left.
  mCard = card != nullptr ? std::optional(*card) : std::nullopt;
  mSKillAdditionLink = additionLink != nullptr ? std::optional(*additionLink) : std::nullopt;
}

// Returns false when the base class refuses or the id has no row. The row is checked before
// CreateIcon, so an unknown id gets no icon here.
bool Tooltip_Skill::CreateTooltip(Tooltip& tooltip) {
  if (!TooltipStaticIconProperty::CreateTooltip(tooltip)) return false;
  const SkillInfo* row = SkillInfoManager::Instance().GetInfoByIntKey(mIDN);
  if (!row) {
    engine::Log::Error(KVL::Format("dont find SkillInfo info : {0}", mIDN));
    return false;
  }
  CreateIcon();
  Tooltip_StaticIcon& frame = *Frame();
  frame.m_Label_3.Set(GetUpperName(), GetName(row), GetSkillTime(row));
  if (frame.m_Description) {
    frame.m_Description->set_fontSize(36);
    frame.m_Description->set_text(row->GetDescription(
        true, mCard ? &*mCard : nullptr, mSKillAdditionLink ? &*mSKillAdditionLink : nullptr));
  }
  return true;
}

void Tooltip_Skill::Unset() {
  mCard.reset();
  mSkillLevel = 0;
  mSKillAdditionLink.reset();
  TooltipStaticIconProperty::Unset();
}

std::string Tooltip_Skill::GetUpperName() {
  // The colour code in brackets opens the tint and [-] closes it.
  return KVL::Format("[{0}]{1}[-]", Code(UIColor::eCOLOR_PRE_SET::BeigeStrong),
                     GlobalData::GetLocalizeText("TOOLTIP_Skill"));
}

std::string Tooltip_Skill::GetName(const SkillInfo* row) {
  if (row == nullptr) return {};
  return UIColor::GetColorizePreSetString(GlobalData::GetLocalizeText(row->NameKey),
                                          UIColor::eCOLOR_PRE_SET::BeigeGraWeak);
}

std::string Tooltip_Skill::GetCoolTimeDescription(const SkillInfo* row) {
  if (row == nullptr) return {};
  using P = UIColor::eCOLOR_PRE_SET;
  switch (row->SkillType) {
    case eSKILL_TYPE::Passive:
      return UIColor::GetColorizePreSetString(
          GlobalData::GetLocalizeText("TOOLTIP_SkillIcon_Passive"), P::BeigeStrong);
    case eSKILL_TYPE::Theme:
      return UIColor::GetColorizePreSetString(
          GlobalData::GetLocalizeText("TOOLTIP_SkillIcon_Theme"), P::BeigeStrong);
    case eSKILL_TYPE::Active:
      // The two texts take different values: a cast of 1.5 with a cool time of 8 passes both
      // numbers, while a cast of 0 passes only the 8.
      if (row->CastingTime > 0.0f) {
        return GlobalData::GetLocalizeText("TOOLTIP_SkillActive", Code(P::BeigeStrong),
                                           Code(P::BeigeWeak), row->CastingTime, row->CoolTime);
      }
      return GlobalData::GetLocalizeText("TOOLTIP_SkillNoCasting", Code(P::BeigeStrong),
                                         Code(P::BeigeWeak), row->CoolTime);
    default:
      return {};
  }
}

std::string Tooltip_Skill::GetSkillTime(const SkillInfo* row) {
  if (row == nullptr) return {};
  switch (row->SkillType) {
    case eSKILL_TYPE::Passive:
      return GlobalData::GetLocalizeText("TOOLTIP_SkillIcon_Passive");
    case eSKILL_TYPE::Theme:
      return GlobalData::GetLocalizeText("TOOLTIP_SkillIcon_Theme");
    case eSKILL_TYPE::Active: {
      const std::string casting =
          row->CastingTime != 0.0f
              ? GlobalData::GetLocalizeText("TOOLTIP_SkillIcon_CastingTime", row->CastingTime)
              : GlobalData::GetLocalizeText("TOOLTIP_SkillIcon_ImmediatelyCasting");
      // Joins casting and cool time with a slash. Unlike GetCoolTimeDescription, no preset colour
      // code is passed in.
      return KVL::Format("{0} / {1}", casting,
                         GlobalData::GetLocalizeText("TOOLTIP_SkillIcon_Cooltime", row->CoolTime));
    }
    default:
      return {};
  }
}
