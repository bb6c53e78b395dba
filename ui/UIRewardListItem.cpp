#include "ui/UIRewardListItem.h"

#include "data/InfoStatic.h"

#include "base/GlobalData.h"
#include "engine/ui/UICamera.h"
#include "kvl/data/Format.h"
#include "net/messages/C_RewardDataEquipmentExpand.h"
#include "ui/PlayerPort.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/UI_Equip.h"

using Alignment = YarrowText::Alignment;

UIRewardListItem::UIRewardListItem(const UIRewardListItem& other)
    : Behaviour(other),
      m_RewardRoot(other.m_RewardRoot),
      m_RewardParent(other.m_RewardParent),
      m_CardMiddleParent(other.m_CardMiddleParent),
      m_RewardFrame(other.m_RewardFrame),
      m_RewardIcon(other.m_RewardIcon),
      m_RewardValue(other.m_RewardValue),
      m_RewardBadgeIcon(other.m_RewardBadgeIcon),
      m_IgnoreRewardValueAlign(other.m_IgnoreRewardValueAlign),
      m_ValueWithName(other.m_ValueWithName),
      m_AddWidgetDepth(other.m_AddWidgetDepth),
      m_ForcedLabelDepth(other.m_ForcedLabelDepth),
      m_TooltipEnabled(other.m_TooltipEnabled),
      m_TooltipForward(other.m_TooltipForward),
      m_TooltipPressingTime(other.m_TooltipPressingTime),
      m_TooltipTitle(other.m_TooltipTitle),
      m_TooltipDescriptionKey(other.m_TooltipDescriptionKey),
      m_TooltipPosition(other.m_TooltipPosition),
      m_TooltipPivot(other.m_TooltipPivot) {}

UIRewardListItem::~UIRewardListItem() = default;

void UIRewardListItem::set_IsRandomCount(bool value) {
  mIsRandomCount = value;
  if (mRewardContents) mRewardContents->IsRandomCount = value;
}

void UIRewardListItem::set_IsIconOnly(bool value) {
  mIsIconOnly = value;
  if (mRewardContents) mRewardContents->IsIconOnly = value;
}

void UIRewardListItem::Init(const CS_RewardData* reward) {
  Init(reward, nullptr, true);
}

void UIRewardListItem::Init(const CS_RewardData* reward,
                            const std::vector<eREWARD_TYPE>* ignoreRewards, bool disableClick) {
  if (reward != nullptr) {
    mRewardData = *reward;
  } else {
    mRewardData.reset();
  }
  mEquipmentExpand.reset();
  mRewardContents = std::make_unique<UIRewardContents>();
  if (ignoreRewards != nullptr) mRewardContents->SetIgnoreRewards(*ignoreRewards);
  mRewardContents->Init(m_RewardParent.get(), m_CardMiddleParent.get(), m_AddWidgetDepth,
                        m_ForcedLabelDepth, disableClick,
                        reward != nullptr ? reward->reward_type : eREWARD_TYPE::None);
  if (m_RewardRoot) m_RewardRoot->set_alpha(0.0f);
  if (m_RewardValue) m_RewardValue->set_text(std::nullopt);
  set_IsRandomCount(false);
  set_IsIconOnly(false);
}

void UIRewardListItem::UnInit() {
  mRewardData.reset();
  mEquipmentExpand.reset();
  if (mRewardContents) mRewardContents->UnInit();
}

void UIRewardListItem::Setup(eREWARD_TYPE type, int value, int count) {
  const CS_RewardData reward = CS_RewardData::Make(type, value, count);
  Setup(&reward);
}

void UIRewardListItem::Setup(const C_RewardDataEquipmentExpand& reward) {
  const CS_RewardData plain = reward;
  Setup(&plain);
  mEquipmentExpand = reward.equipment_expand_data;
  UI_Equip* equip = mRewardContents ? mRewardContents->Equip() : nullptr;
  if (equip != nullptr && mRewardContents->CurrentUI() == equip) equip->Setup(*mEquipmentExpand);
}

void UIRewardListItem::SetValueText(std::string_view text, Alignment alignment) {
  if (!m_RewardValue) return;
  if (!m_IgnoreRewardValueAlign) m_RewardValue->set_alignment(alignment);
  m_RewardValue->set_text(text);
}

void UIRewardListItem::CountText(int count) {
  if (!m_RewardValue || mIsIconOnly) return;
  if (mIsRandomCount) {
    SetValueText("x?", Alignment::Right);
  } else {
    SetValueText(count < 2 ? std::string() : KVL::Format("x{0:N0}", count), Alignment::Right);
  }
}

void UIRewardListItem::Setup(const CS_RewardData* reward) {
  if (reward != nullptr) {
    mRewardData = *reward;
  } else {
    mRewardData.reset();
  }
  mEquipmentExpand.reset();
  auto hideAll = [&] {
    if (mRewardContents) mRewardContents->AllUIHide();
    if (m_RewardIcon) m_RewardIcon->SetAlpha(0.0f);
    if (m_RewardValue) m_RewardValue->set_text(std::nullopt);
  };
  if (reward == nullptr) {
    if (m_RewardRoot) m_RewardRoot->set_alpha(0.0f);
    if (m_RewardFrame) m_RewardFrame->set_alpha(0.0f);
    hideAll();
    return;
  }
  if (m_RewardRoot) m_RewardRoot->set_alpha(1.0f);
  if (m_RewardFrame) m_RewardFrame->set_alpha(1.0f);
  hideAll();
  if (m_RewardBadgeIcon) m_RewardBadgeIcon->SetAlpha(0.0f);

  const CS_RewardData& r = *reward;
  switch (r.reward_type) {
    case eREWARD_TYPE::None:
      if (m_RewardRoot) m_RewardRoot->set_alpha(0.0f);
      return;
    case eREWARD_TYPE::GachaIDN:
    case eREWARD_TYPE::GiftBox: {
      const bool gacha = r.reward_type == eREWARD_TYPE::GachaIDN;
      if (m_RewardIcon) {
        m_RewardIcon->SetAlpha(1.0f);
        if (gacha) {
          m_RewardIcon->SetupGachaIcon(r.reward_value);
        } else {
          m_RewardIcon->SetupGiftBoxIcon(r.reward_value);
        }
      }
      if (!m_RewardValue || mIsIconOnly) return;
      if (m_ValueWithName) {
        SetValueText(GlobalData::GetRewardText(&r, false), Alignment::Center);
        return;
      }
      const std::string name =
          gacha ? InfoStatic::GetGachaInfo(r.reward_value, InfoStatic::eGachaInfoCategory::Name,
                                           false)
                : InfoStatic::GetGiftBoxInfo(r.reward_value, InfoStatic::eGiftBoxCategory::Name,
                                             false);
      if (r.reward_count > 1) {
        SetValueText(KVL::Format("{0}x{1:N0}", name, r.reward_count), Alignment::Center);
      } else {
        SetValueText(mIsRandomCount ? KVL::Format("{0}x?", name) : name, Alignment::Center);
      }
      return;
    }
    case eREWARD_TYPE::MileagePoint:
      if (m_RewardIcon) {
        m_RewardIcon->SetAlpha(1.0f);
        m_RewardIcon->SetupMileagePoint(r.reward_value);
      }
      CountText(r.reward_count);
      return;
    case eREWARD_TYPE::C_DungeonRune:
      if (m_RewardIcon) {
        m_RewardIcon->SetAlpha(1.0f);
        m_RewardIcon->SetupDungeonRuneIcon(0, static_cast<uint8_t>(r.reward_value), true);
      }
      CountText(r.reward_count);
      return;
    case eREWARD_TYPE::Badge:
      if (m_RewardBadgeIcon) {
        m_RewardBadgeIcon->SetAlpha(1.0f);
        m_RewardBadgeIcon->SetupBadgeIcon(PlayerPort::Get().BadgeIconID(r.reward_value));
      }
      return;
    default:
      break;
  }
  UIBase* widget = mRewardContents ? mRewardContents->Setup(r) : nullptr;
  if (widget != nullptr) {
    if (m_RewardFrame) m_RewardFrame->set_alpha(0.0f);
    widget->SetShow(true);
    if (m_ValueWithName && m_RewardValue && !mIsIconOnly)
      m_RewardValue->set_text(GlobalData::GetRewardText(&r, false));
    return;
  }
  if (m_RewardIcon) {
    m_RewardIcon->SetAlpha(1.0f);
    m_RewardIcon->SetupRewardIcon(r.reward_type, r.reward_value);
  }
  if (!m_RewardValue || mIsIconOnly) return;
  if (mIsRandomCount) {
    SetValueText(m_ValueWithName
                     ? GlobalData::GetRewardText(r.reward_type, r.reward_value, -1, false)
                     : std::string("?"),
                 Alignment::Right);
  } else if (m_ValueWithName) {
    SetValueText(GlobalData::GetRewardText(&r, false), Alignment::Right);
  } else {
    SetValueText(r.reward_count > 1 ? KVL::Format("{0:N0}", r.reward_count) : std::string(),
                 Alignment::Right);
  }
}

void UIRewardListItem::SetupEmpty() {
  if (mRewardContents) mRewardContents->AllUIHide();
  if (m_RewardRoot) m_RewardRoot->set_alpha(0.0f);
}

void UIRewardListItem::HideRewardValue(bool hide) {
  if (m_RewardValue) m_RewardValue->set_alpha(hide ? 0.0f : 1.0f);
}

void UIRewardListItem::SetRewardCountOnly() {
  if (!m_RewardValue || !mRewardData) return;
  m_RewardValue->set_alpha(1.0f);
  m_RewardValue->set_alignment(Alignment::Right);
  const int count = mRewardData->reward_count;
  m_RewardValue->set_text(count < 2 ? std::string() : KVL::Format("x{0:N0}", count));
}

void UIRewardListItem::Tooltip_PreDraw() {
  UICamera::g_PressingTooltipDelayTime = m_TooltipPressingTime;
}

void UIRewardListItem::Tooltip_Draw(bool show) {
  if (!mRewardData || !m_TooltipEnabled) return;
  if (show) {
    DrawTooltip(true);
  } else if (m_TooltipPressingTime > 0.0f) {
    if (TooltipManager* manager = TooltipManager::Instance()) manager->Close();
  }
}

void UIRewardListItem::DrawTooltip(bool show) {
  if (!mRewardData) return;
  const CS_RewardData& r = *mRewardData;
  if (mTooltipCallback) {
    if (show) mTooltipCallback(m_RewardRoot.get(), r);
    return;
  }
  UIBase* widget = mRewardContents ? mRewardContents->CurrentUI() : nullptr;
  if (m_TooltipDescriptionKey.empty() && widget != nullptr && m_TooltipForward) {
    widget->gameObject().SendMessage("Tooltip_Draw", show);
    return;
  }
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  const std::string text = m_TooltipDescriptionKey.empty()
                               ? GlobalData::GetRewardText(&r, true)
                               : GlobalData::GetLocalizeText(m_TooltipDescriptionKey,
                                                             GlobalData::GetRewardText(&r, false));
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  if (m_TooltipTitle.empty()) {
    record->Setup(m_RewardRoot.get(), {text});
  } else {
    record->Setup(m_RewardRoot.get(), {m_TooltipTitle, text});
    record->SetSpacePerText({10});
  }
  if (m_TooltipPosition) {
    const engine::Vector3 at = m_TooltipPosition->position();
    record->SetCustomPosition(at.x, at.y, at.z, m_TooltipPivot);
  }
  if (TooltipManager* manager = TooltipManager::Instance()) manager->Open(std::move(record));
}
