#include "screens/inventory/UIPopupEquipmentSetEffect.h"

#include <algorithm>
#include <string>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "kvl/data/Format.h"
#include "player/PlayerCardData.h"
#include "player/PlayerEquipData.h"
#include "screens/inventory/POPUP_Equipment.h"
#include "ui/SoundPort.h"

namespace {

void Show(const engine::Ref<UIWidget>& widget, bool on) {
  if (widget) widget->set_alpha(on ? 1.0f : 0.0f);
}

std::string NameOf(int32_t idn) {
  return PlayerEquipData::GetName(idn > 0 ? EquipmentInfoManager::Instance().GetInfoByIntKey(idn) : nullptr);
}

const EquipmentSetInfo* SetRow(int idn) { return idn >= 1 ? EquipmentSetInfoManager::Instance().GetInfoByIntKey(idn) : nullptr; }

}  // namespace

// ---- group

void UIPopupEquipmentSetEffectGroup::SetupEmpty() {
  for (const auto* label : {&m_BaseEquip, &m_Sub_1, &m_Sub_2}) {
    if (*label) (*label)->set_text("");
  }
  Show(m_BaseOn, false);
  Show(m_Sub_1_On, false);
  Show(m_Sub_2_On, false);
}

int UIPopupEquipmentSetEffectGroup::Count(const EquipmentSetRequireInfo& require, const CS_CardData* card, bool lit[3]) {
  lit[0] = lit[1] = lit[2] = false;
  if (card == nullptr) return 0;
  const CS_EquipmentExpandData* worn = card->GetEquipmentExpandData(require.SocketType);
  if (worn == nullptr) return 0;
  int counted = 0;
  if (worn->equipment_idn == require.EquipmentIDN) {
    lit[0] = true;
    ++counted;
  }
  if (!worn->equipment_resource_list) return counted;
  for (const CS_EquipmentResourceData& jewel : *worn->equipment_resource_list) {
    if (jewel.resource_idn <= 0) continue;
    for (size_t i = 0; i < 2 && i < require.JewelIDNList.size(); ++i) {
      if (!lit[i + 1] && require.JewelIDNList[i] == jewel.resource_idn) {
        lit[i + 1] = true;
        ++counted;
        break;
      }
    }
  }
  return counted;
}

int UIPopupEquipmentSetEffectGroup::Setup(const EquipmentSetRequireInfo& require, const CS_CardData* card) {
  SetupEmpty();
  if (m_BaseEquip) m_BaseEquip->set_text(NameOf(require.EquipmentIDN));
  if (m_Sub_1 && !require.JewelIDNList.empty()) m_Sub_1->set_text(NameOf(require.JewelIDNList[0]));
  if (m_Sub_2 && require.JewelIDNList.size() > 1) m_Sub_2->set_text(NameOf(require.JewelIDNList[1]));
  bool lit[3];
  const int counted = Count(require, card, lit);
  Show(m_BaseOn, lit[0]);
  Show(m_Sub_1_On, lit[1]);
  Show(m_Sub_2_On, lit[2]);
  return counted;
}

// ---- body

std::vector<const EquipmentSetInfo*> UIPopupEquipmentSetEffect::CollectSets(const EquipmentInfo* row,
                                                                             const CS_EquipmentExpandData* record) {
  std::vector<const EquipmentSetInfo*> sets;
  const auto add = [&sets](const EquipmentSetInfo* set) {
    if (set == nullptr) return;
    if (std::none_of(sets.begin(), sets.end(), [set](const EquipmentSetInfo* s) { return s->IDN == set->IDN; })) sets.push_back(set);
  };
  if (row != nullptr) add(SetRow(row->EquipSetIDN));
  if (record != nullptr && record->equipment_resource_list) {
    for (const CS_EquipmentResourceData& jewel : *record->equipment_resource_list) {
      const EquipmentInfo* jewelRow =
          jewel.resource_idn > 0 ? EquipmentInfoManager::Instance().GetInfoByIntKey(jewel.resource_idn) : nullptr;
      if (jewelRow != nullptr && jewelRow->HasEquipmentSet(false)) add(SetRow(jewelRow->EquipSetIDN));
    }
  }
  return sets;
}

void UIPopupEquipmentSetEffect::Init(UIPopupEquipment& host) {
  mPopupEquipment = &host;
  NeedForcedRefresh();
  Hide();
}

void UIPopupEquipmentSetEffect::Show() {
  ::Show(m_Root, true);
  Refresh();
}

void UIPopupEquipmentSetEffect::Hide() { ::Show(m_Root, false); }

void UIPopupEquipmentSetEffect::Refresh() {
  UIPopupEquipment* host = mPopupEquipment.get();
  const int32_t idn = host != nullptr ? host->GetEquipmentIDN() : 0;
  const int32_t expand = host != nullptr ? host->GetExpandIDN() : 0;
  if (idn == mCurrentEquipmentIDN && expand == mCurrentExpandIDN) return;
  mCurrentEquipmentIDN = idn;
  mCurrentExpandIDN = expand;
  const int32_t cardIdn = host != nullptr ? host->CardIDN() : 0;
  mCardData = cardIdn > 0 ? PlayerCardData::Instance().GetCard(cardIdn) : nullptr;
  // The host's record is the piece as it is: the card's for a worn piece, the store's otherwise.
  mSetInfoList = CollectSets(host != nullptr ? host->GetEquipmentInfo() : nullptr, host != nullptr ? host->GetEquipExpandData() : nullptr);
  const bool arrows = mSetInfoList.size() > 1;
  ::Show(m_LeftArrowBtn, arrows);
  ::Show(m_RightArrowBtn, arrows);
  mSetInfoIdx = 0;
  if (!mSetInfoList.empty()) UpdateSetInfo(*mSetInfoList.front());
}

void UIPopupEquipmentSetEffect::UpdateSetInfo(const EquipmentSetInfo& set) {
  for (const auto& group : m_SetGroups) {
    if (group) group->SetupEmpty();
  }
  if (m_SetName) m_SetName->set_text("");
  if (m_SetText) m_SetText->set_text("");
  mCurrentSetCount = 0;
  for (size_t i = 0; i < set.RequireList.size() && i < m_SetGroups.size(); ++i) {
    if (m_SetGroups[i]) mCurrentSetCount += m_SetGroups[i]->Setup(set.RequireList[i], mCardData);
  }
  mSetApplyList = set.ApplyList;
  int highest = 0;
  for (const EquipmentSetApplyInfo& apply : mSetApplyList) highest = std::max(highest, apply.SetCount);
  if (m_SetName) {
    m_SetName->set_text(KVL::Format(GlobalData::GetLocalizeText("POPUP_Equipment_EquipSetName"),
                                    GlobalData::GetLocalizeText(set.NameKey), mCurrentSetCount, highest));
  }
  const bool arrows = mSetApplyList.size() > 1;
  ::Show(m_SetArrowLeft, arrows);
  ::Show(m_SetArrowRight, arrows);
  mSetApplyIdx = 0;
  if (!mSetApplyList.empty()) UpdateSetApplyInfo(mSetApplyList.front());
}

void UIPopupEquipmentSetEffect::UpdateSetApplyInfo(const EquipmentSetApplyInfo& apply) {
  const bool reached = mCurrentSetCount >= apply.SetCount;
  std::string line = KVL::Format(GlobalData::GetLocalizeText("POPUP_Equipment_EquipSetApplyDesc"), apply.SetCount);
  if (mSetApplyList.size() > 1) line += KVL::Format("({0}/{1})", mSetApplyIdx + 1, mSetApplyList.size());
  if (m_SetText) {
    m_SetText->set_text(UIColor::GetColorizePreSetString(line, reached ? UIColor::eCOLOR_PRE_SET::White : UIColor::eCOLOR_PRE_SET::BeigeStrong));
  }
}

void UIPopupEquipmentSetEffect::OnLeftClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mSetInfoList.size() < 2) return;
  mSetInfoIdx = mSetInfoIdx <= 0 ? static_cast<int>(mSetInfoList.size()) - 1 : mSetInfoIdx - 1;
  UpdateSetInfo(*mSetInfoList[static_cast<size_t>(mSetInfoIdx)]);
}

void UIPopupEquipmentSetEffect::OnRightClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mSetInfoList.size() < 2) return;
  mSetInfoIdx = mSetInfoIdx + 1 >= static_cast<int>(mSetInfoList.size()) ? 0 : mSetInfoIdx + 1;
  UpdateSetInfo(*mSetInfoList[static_cast<size_t>(mSetInfoIdx)]);
}

void UIPopupEquipmentSetEffect::OnSetLeftClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mSetApplyList.size() < 2) return;
  mSetApplyIdx = mSetApplyIdx <= 0 ? static_cast<int>(mSetApplyList.size()) - 1 : mSetApplyIdx - 1;
  UpdateSetApplyInfo(mSetApplyList[static_cast<size_t>(mSetApplyIdx)]);
}

void UIPopupEquipmentSetEffect::OnSetRightClicked() {
  if (mSetApplyList.size() < 2) return;
  mSetApplyIdx = mSetApplyIdx + 1 >= static_cast<int>(mSetApplyList.size()) ? 0 : mSetApplyIdx + 1;
  UpdateSetApplyInfo(mSetApplyList[static_cast<size_t>(mSetApplyIdx)]);
}
