#include "screens/inventory/POPUP_EquipmentSkill.h"

#include <memory>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "data/GameCalculator.h"
#include "data/SkillInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/TaskHandle.h"
#include "kvl/data/Format.h"
#include "net/messages/CardMessages.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerNetwork.h"
#include "screens/inventory/POPUP_Equipment.h"
#include "screens/inventory/POPUP_EquipmentSkillChangeSelect.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

template <class... Args>
void Toast(const char* key, const Args&... args) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key, args...);
}

void InfoInvalid(int which) {
  if (AlarmManager* alarms = AlarmManager::Instance()) {
    alarms->ShowFinishedText(GlobalData::GetLocalizeText("POPUP_Equipment_SkillInfoInvalid") + "(" + std::to_string(which) + ")");
  }
}

std::string SkillName(int32_t idn) {
  const SkillInfo* row = idn > 0 ? SkillInfoManager::Instance().GetInfoByIntKey(idn) : nullptr;
  return row != nullptr ? GlobalData::GetLocalizeText(row->NameKey) : std::string();
}

int UpgradeOf(const CS_EquipmentExpandData* record) {
  return record != nullptr && record->upgrade_data ? record->upgrade_data->upgrade_value : 0;
}

std::string Coloured(const std::string& text, const char* colourId) {
  return "[" + GlobalData::GetLocalizeText(KVL::Format("COLORCODE_{0}", colourId)) + "]" + text + "[-]";
}

}  // namespace

// ---- cost item

bool UIEquipSkillCostItem::IsApliedDiscount(const std::optional<std::vector<CS_RewardData>>& original,
                                            const std::optional<std::vector<CS_RewardData>>& discounted) {
  if (!original || original->empty() || !discounted || discounted->empty()) return false;
  // Any difference between what is shown as paid and the full cost is a discount used.
  if (original->size() != discounted->size()) return true;
  for (size_t i = 0; i < original->size(); ++i) {
    const CS_RewardData& a = (*original)[i];
    const CS_RewardData& b = (*discounted)[i];
    if (a.reward_type != b.reward_type || a.reward_value != b.reward_value || a.reward_count != b.reward_count) return true;
  }
  return false;
}

bool UIEquipSkillCostItem::IsApliedDiscount() const { return IsApliedDiscount(mOriginalCostDataList, mDiscountedCostDataList); }

void UIEquipSkillCostItem::Init(POPUP_EquipmentSkill& parent, int index, std::vector<CS_RewardData> original,
                                std::optional<std::vector<CS_RewardData>> discounted) {
  mParentPopup = &parent;
  mIndex = index;
  SetSelect(false);
  if (m_Root) m_Root->gameObject().SetActive(true);
  mOriginalCostDataList = std::move(original);
  mDiscountedCostDataList = std::move(discounted);
  mCostDataList = mDiscountedCostDataList ? *mDiscountedCostDataList : *mOriginalCostDataList;
  for (size_t i = 0; i < m_CostCounts.size(); ++i) {
    if (!m_CostCounts[i]) continue;
    if (i >= mCostDataList.size()) {
      m_CostCounts[i]->set_text("");
      continue;
    }
    const CS_RewardData& cost = mCostDataList[i];
    const std::string count = KVL::Format("{0:N0}", cost.reward_count);
    const bool short_ = PlayerData::Instance().GetHaveItemCount(cost) < cost.reward_count;
    m_CostCounts[i]->set_text(short_ ? UIColor::GetColorizePreSetString(count, UIColor::eCOLOR_PRE_SET::RedGra) : count);
  }
}

void UIEquipSkillCostItem::SetSelect(bool selected) {
  mIsSelected = selected;
  if (m_Selection) m_Selection->set_alpha(selected ? 1.0f : 0.0f);
}

void UIEquipSkillCostItem::SetHide() {
  mOriginalCostDataList.reset();
  mDiscountedCostDataList.reset();
  mCostDataList.clear();
  SetSelect(false);
  if (m_Root) m_Root->gameObject().SetActive(false);
}

void UIEquipSkillCostItem::OnClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (POPUP_EquipmentSkill* popup = mParentPopup.get()) popup->OnChangeCostClicked(mIndex);
}

// ---- popup

std::vector<CS_RewardData> POPUP_EquipmentSkill::ChangeCost(const std::vector<CS_PriorityRequireItemData>& list, int32_t changes) {
  std::vector<CS_RewardData> costs;
  for (const CS_PriorityRequireItemData& entry : list) {
    costs.push_back(CS_RewardData::Make(entry.reward_type, entry.reward_value, entry.GetCount(changes + 2)));
  }
  return costs;
}

void POPUP_EquipmentSkill::OpenPopup(int32_t cardIdn, int32_t equipmentIdn, uint8_t slotIdx, const CS_EquipmentExpandData* expand,
                                     delegatePopupCallback callback) {
  auto record = std::make_unique<PopupEquipmentSkillProperty>();
  record->m_PopupName = kPopupName;
  record->m_CardIDN = cardIdn;
  record->m_EquipmentIDN = equipmentIdn;
  record->m_SlotIdx = slotIdx;
  if (expand != nullptr) record->m_EquipExpandData = *expand;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_EquipmentSkill::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* prop = PropertyAs<PopupEquipmentSkillProperty>();
  const EquipmentInfo* row = prop != nullptr ? EquipmentInfoManager::Instance().GetInfoByIntKey(prop->m_EquipmentIDN) : nullptr;
  const EquipmentSkillInfo* slot = row != nullptr ? row->GetEquipSkillInfo(prop->m_SlotIdx) : nullptr;
  if (slot == nullptr) return;
  const CS_EquipmentSkillData* current = prop->m_EquipExpandData ? prop->m_EquipExpandData->GetSkill(prop->m_SlotIdx) : nullptr;
  mIsChange = current != nullptr;
  std::string names;
  if (const std::vector<int32_t>* group = PlayerData::Instance().FindSkillGroup(slot->SkillGroupIDN)) {
    for (int32_t idn : *group) {
      const std::string name = SkillName(idn);
      if (name.empty()) continue;
      if (!names.empty()) names += "\n";
      names += name;
    }
  }
  if (m_SkillList) m_SkillList->set_text(names);
  for (const auto& cost : m_Costs) {
    if (cost) cost->SetHide();
  }
  UIEquipSkillCostItem* first = !m_Costs.empty() ? m_Costs[0].get() : nullptr;
  UIEquipSkillCostItem* second = m_Costs.size() > 1 ? m_Costs[1].get() : nullptr;
  if (!mIsChange) {
    if (m_Title) m_Title->set_text(GlobalData::GetLocalizeText("POPUP_EquipmentSkill_SkillActiveTitle"));
    if (m_ChangeCountText) m_ChangeCountText->set_text(GlobalData::GetLocalizeText("POPUP_EquipmentSkill_SkillActiveCostText"));
    if (first != nullptr) {
      first->Init(*this, 0, slot->OpenCostList, std::nullopt);
      first->SetSelect(true);
    }
    return;
  }
  if (m_Title) m_Title->set_text(GlobalData::GetLocalizeText("POPUP_EquipmentSkill_ChangeSkillTitle"));
  const bool dailyReset = PlayerEquipData::Instance().mEquipmentConfig().HasFlag(eEquipmentConfigHasFlag::EquipSkillChangeDailyReset);
  mChangesMade = current->GetChangedCount(TolvTime::REAL_TIME(), dailyReset);
  if (m_ChangeCountText) {
    m_ChangeCountText->set_text(KVL::Format(GlobalData::GetLocalizeText("POPUP_EquipmentSkill_SkillChangeCountText"), mChangesMade));
  }
  const std::vector<CS_RewardData> costA = ChangeCost(slot->ChangeCostList_A, mChangesMade);
  const std::vector<CS_RewardData> costB = ChangeCost(slot->ChangeCostList_B, mChangesMade);
  const PlayerMembershipData& members = PlayerMembershipData::Instance();
  mMembershipBuff = members.GetMembershipBuff(eMembershipBuffType::ChanageEquipmentSkillDiscount);
  eMembershipType granting{};
  int flags = 0;
  const bool granted = mMembershipBuff != nullptr && members.AvailableBuff(eMembershipBuffType::ChanageEquipmentSkillDiscount, granting, flags);
  const auto discounted = [&](const std::vector<CS_RewardData>& list) -> std::optional<std::vector<CS_RewardData>> {
    if (!granted || list.empty()) return std::nullopt;
    std::vector<CS_RewardData> copy;
    for (const CS_RewardData& r : list) copy.push_back(GameCalculator::CalcMembershipDiscount(r, mMembershipBuff, granting));
    return copy;
  };
  if (first != nullptr) {
    first->Init(*this, 0, costA, discounted(costA));
    first->SetSelect(true);
  }
  // A slot without a B list offers only A.
  if (second != nullptr && !slot->ChangeCostList_B.empty()) second->Init(*this, 1, costB, discounted(costB));
}

void POPUP_EquipmentSkill::OnChangeCostClicked(int index) {
  if (index < 0 || index >= static_cast<int>(m_Costs.size()) || !m_Costs[static_cast<size_t>(index)] ||
      !m_Costs[static_cast<size_t>(index)]->OriginalCostList()) {
    return;
  }
  for (const auto& cost : m_Costs) {
    if (cost) cost->SetSelect(cost->Index() == index);
  }
}

void POPUP_EquipmentSkill::OnApplyClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  const UIEquipSkillCostItem* chosen = nullptr;
  for (const auto& cost : m_Costs) {
    if (cost && cost->IsSelected() && cost->OriginalCostList()) {
      chosen = cost.get();
      break;
    }
  }
  if (chosen == nullptr) return;
  bool useMembership = false;
  std::string message;
  if (mIsChange) {
    message = GlobalData::GetLocalizeText("POPUP_EquipmentSkill_SkillChangeConfirm");
    eMembershipType granting{};
    int flags = 0;
    useMembership = mMembershipBuff != nullptr &&
                    PlayerMembershipData::Instance().AvailableBuff(eMembershipBuffType::ChanageEquipmentSkillDiscount, granting, flags) &&
                    chosen->IsApliedDiscount();
  } else {
    message = GlobalData::GetLocalizeText("POPUP_EquipmentSkill_SkillActiveConfirm");
  }
  const std::vector<CS_RewardData> costs = chosen->CostDataList();
  const int index = chosen->Index();
  engine::Ref<POPUP_EquipmentSkill> self(this);
  POPUP_Message::OpenCancelOkPopup(true, message, [self, costs, index, useMembership](int btnId, const ValueArray&) {
    if (self && btnId == 1) self->StartTask(self->Apply(costs, index, useMembership));
  });
}

engine::Task POPUP_EquipmentSkill::Apply(std::vector<CS_RewardData> costs, int index, bool useMembership) {
  for (const CS_RewardData& cost : costs) {
    const auto answer = std::make_shared<int>(-1);
    const bool checking = PlayerData::Instance().CheckEnoughReward(
        cost, [answer](int btnId) { *answer = btnId; }, ePointMixDisableContents::EquipSkill, false);
    if (!checking) co_return;
    while (*answer < 0) co_await engine::NextFrame{};
    if (*answer != 1) co_return;
  }
  Send(index, useMembership);
}

void POPUP_EquipmentSkill::Send(int index, bool useMembership) {
  const auto* prop = PropertyAs<PopupEquipmentSkillProperty>();
  if (prop == nullptr) return;
  C2G_EquipmentSkillActive request;
  request.card_idn = prop->m_CardIDN;
  request.equipment_idn = prop->m_EquipmentIDN;
  request.expand_idn = prop->m_EquipExpandData ? prop->m_EquipExpandData->expand_idn : 0;
  request.skill_slot_idx = prop->m_SlotIdx;
  request.is_change = mIsChange;
  request.selected_cost_idx = static_cast<uint8_t>(index);
  request.use_membership = useMembership;
  Lock();
  engine::Ref<POPUP_EquipmentSkill> self(this);
  const bool sent = PlayerNetwork::Send<C2G_EquipmentSkillActive, G2C_EquipmentSkillActiveAck>(
      request, [self](const G2C_EquipmentSkillActiveAck& ack) {
        Unlock();
        if (!self) return;
        if (PopupProperty* record = self->GetProperty()) {
          record->SetCallbackBtnID(1);
          record->SetCallbackParams({ack});
        }
        self->set_DefaultPlaySoundWhenClosed(false);
        self->Close();
      });
  if (!sent) Unlock();
}

// ---- slot widget

void UIPopupEquipmentSkillSkill::SetShow(bool show) {
  if (m_Root) m_Root->gameObject().SetActive(show);
}

void UIPopupEquipmentSkillSkill::Setup(int slot, const CS_EquipmentExpandData* record, const EquipmentSkillInfo& info,
                                       bool enableEdit) {
  SetShow(true);
  const CS_EquipmentSkillData* skill = record != nullptr ? record->GetSkill(slot) : nullptr;
  const int upgrade = UpgradeOf(record);
  if (m_skillText_2) m_skillText_2->set_text("");
  if (skill != nullptr) {
    if (m_SkillText_1) {
      m_SkillText_1->set_text(KVL::Format(GlobalData::GetLocalizeText("POPUP_Equipment_SkillActiveName"), SkillName(skill->skill_idn)));
    }
    if (m_ChangeText) m_ChangeText->set_text(GlobalData::GetLocalizeText("POPUP_Equipment_ChangeSkill"));
    if (m_ChangeBtnDisable) m_ChangeBtnDisable->set_alpha(0.0f);
    if (upgrade < info.NeedEnchant && m_skillText_2) {
      m_skillText_2->set_text(KVL::Format(GlobalData::GetLocalizeText("POPUP_Equipment_SkillCannotActive"), info.NeedEnchant));
    }
    if (m_ChangeBtnWidget) m_ChangeBtnWidget->gameObject().SetActive(enableEdit);
    return;
  }
  if (!enableEdit) {
    SetShow(false);
    return;
  }
  if (m_ChangeBtnWidget) m_ChangeBtnWidget->gameObject().SetActive(true);
  if (m_ChangeText) m_ChangeText->set_text(GlobalData::GetLocalizeText("POPUP_Equipment_ReleaseSkill"));
  bool blocked = false;
  UILabel* enchantLine = m_SkillText_1.get();
  if (slot == 2 && PlayerEquipData::Instance().mEquipmentConfig().HasFlag(eEquipmentConfigHasFlag::EquipSkillPrevSlotCheck)) {
    const bool first = record != nullptr && record->GetSkill(1) != nullptr;
    blocked = !first;
    if (m_SkillText_1) {
      m_SkillText_1->set_text(Coloured(GlobalData::GetLocalizeText("POPUP_Equipment_SkillConditionSlot"),
                                       first ? "EquipSkillSlotActiveEnable" : "EquipSkillSlotUnActive"));
    }
    enchantLine = m_skillText_2.get();
  }
  const bool low = upgrade < info.NeedEnchant;
  if (enchantLine != nullptr) {
    enchantLine->set_text(Coloured(KVL::Format(GlobalData::GetLocalizeText("POPUP_Equipment_SkillConditionEnchant"), info.NeedEnchant),
                                   low ? "EquipSkillSlotUnActive" : "EquipSkillSlotActiveEnable"));
  }
  if (m_ChangeBtnDisable) m_ChangeBtnDisable->set_alpha(blocked || low ? 1.0f : 0.0f);
}

// ---- skill body

void UIPopupEquipmentSkill::Init(UIPopupEquipment& host, bool enableEdit) {
  mUIPopupEquipment = &host;
  m_EnableEdit = enableEdit;
  NeedForcedRefresh();
  Hide();
}

void UIPopupEquipmentSkill::Show() {
  if (m_Root) m_Root->set_alpha(1.0f);
  Refresh();
}

void UIPopupEquipmentSkill::Hide() {
  if (m_Root) m_Root->set_alpha(0.0f);
}

void UIPopupEquipmentSkill::Refresh() {
  UIPopupEquipment* host = mUIPopupEquipment.get();
  if (host == nullptr) return;
  if (host->GetEquipmentIDN() == mCurrentEquipmentIDN && host->GetExpandIDN() == mCurrentExpandIDN) return;
  mCurrentEquipmentIDN = host->GetEquipmentIDN();
  mCurrentExpandIDN = host->GetExpandIDN();
  const EquipmentInfo* row = host->GetEquipmentInfo();
  const auto setup = [&](const engine::Ref<UIPopupEquipmentSkillSkill>& widget, size_t i) {
    if (!widget) return;
    if (row == nullptr || i >= row->EquipSkillList.size()) {
      widget->SetShow(false);
      return;
    }
    widget->Setup(static_cast<int>(i + 1), host->GetEquipExpandData(), row->EquipSkillList[i], m_EnableEdit);
  };
  setup(m_Skill_1, 0);
  setup(m_Skill_2, 1);
}

void UIPopupEquipmentSkill::OnSkillClicked(uint8_t slot) {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  UIPopupEquipment* host = mUIPopupEquipment.get();
  const EquipmentInfo* row = host != nullptr ? host->GetEquipmentInfo() : nullptr;
  if (row == nullptr) {
    InfoInvalid(1);
    return;
  }
  const EquipmentSkillInfo* info = row->GetEquipSkillInfo(slot);
  if (info == nullptr) {
    InfoInvalid(2);
    return;
  }
  const CS_EquipmentExpandData* record = host->GetEquipExpandData();
  // The slot already shows its condition.
  if (record != nullptr && UpgradeOf(record) < info->NeedEnchant && record->GetSkill(slot) == nullptr) return;
  if (PlayerData::Instance().FindSkillGroup(info->SkillGroupIDN) != nullptr) {
    OpenSkill(slot);
    return;
  }
  C2G_SkillGroupListGet request;
  request.skill_group_idn = info->SkillGroupIDN;
  Lock();
  engine::Ref<UIPopupEquipmentSkill> self(this);
  const bool sent = PlayerNetwork::Send<C2G_SkillGroupListGet, G2C_SkillGroupListGetAck>(
      request, [self, slot](const G2C_SkillGroupListGetAck&) {
        Unlock();
        if (self) self->OpenSkill(slot);
      });
  if (!sent) Unlock();
}

void UIPopupEquipmentSkill::OpenSkill(uint8_t slot) {
  UIPopupEquipment* host = mUIPopupEquipment.get();
  const EquipmentInfo* row = host != nullptr ? host->GetEquipmentInfo() : nullptr;
  const EquipmentSkillInfo* info = row != nullptr ? row->GetEquipSkillInfo(slot) : nullptr;
  if (info == nullptr) return;
  if (PlayerData::Instance().FindSkillGroup(info->SkillGroupIDN) == nullptr) {
    InfoInvalid(3);
    return;
  }
  const CS_EquipmentExpandData* record = host->GetEquipExpandData();
  if ((record != nullptr && record->GetSkill(slot) != nullptr) || UpgradeOf(record) >= info->NeedEnchant) {
    engine::Ref<UIPopupEquipmentSkill> self(this);
    POPUP_EquipmentSkill::OpenPopup(host->CardIDN(), row->IDN, slot, record, [self](int btnId, const ValueArray& params) {
      if (!self || btnId != 1 || params.empty()) return;
      if (const auto* ack = params[0].As<G2C_EquipmentSkillActiveAck>()) self->G2C_EquipmentSkillActiveAckHandler(*ack);
    });
    return;
  }
  Toast("POPUP_Equipment_SkillActiveNotEnoughUpgrade", info->NeedEnchant);
}

void UIPopupEquipmentSkill::G2C_EquipmentSkillActiveAckHandler(const G2C_EquipmentSkillActiveAck& ack) {
  if (ack.error_code != eCommonError::None) return;
  if (!ack.is_change) {
    OnEquipmentSkillActivated(ack.card_idn, ack.update_skill.skill_idn, ack.expand_idn, true);
    return;
  }
  const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(ack.equipment_idn);
  const CS_EquipmentExpandData* record = nullptr;
  const CS_CardData* card = ack.card_idn > 0 ? PlayerCardData::Instance().GetCard(ack.card_idn) : nullptr;
  record = card != nullptr ? card->GetEquipmentExpandDataById(ack.expand_idn) : PlayerEquipData::Instance().FindExpandEquipData(ack.expand_idn);
  if (row == nullptr || record == nullptr || record->GetSkill(ack.update_skill.slot_idx) == nullptr) return;
  engine::Ref<UIPopupEquipmentSkill> self(this);
  const int32_t cardIdn = ack.card_idn;
  POPUP_EquipmentSkillChangeSelect::OpenPopup(cardIdn, *record, ack.update_skill, [self, cardIdn](int, const ValueArray& params) {
    if (!self || params.size() < 2) return;
    const auto* skill = params[0].As<int32_t>();
    const auto* expand = params[1].As<int32_t>();
    if (skill != nullptr && expand != nullptr) self->OnEquipmentSkillActivated(cardIdn, *skill, *expand, false);
  });
}

void UIPopupEquipmentSkill::OnEquipmentSkillActivated(int32_t cardIdn, int32_t skillIdn, int32_t expandIdn, bool isActive) {
  const std::string name = SkillName(skillIdn);
  if (!name.empty()) Toast(isActive ? "POPUP_Equipment_SkillActiveAlarm" : "POPUP_Equipment_SkillChangApplyAlarm", name);
  UIPopupEquipment* host = mUIPopupEquipment.get();
  if (host == nullptr) return;
  const CS_CardData* card = cardIdn > 0 ? PlayerCardData::Instance().GetCard(cardIdn) : nullptr;
  const CS_EquipmentExpandData* record =
      card != nullptr ? card->GetEquipmentExpandDataById(expandIdn) : PlayerEquipData::Instance().FindExpandEquipData(expandIdn);
  // The panel keeps a copy of the piece: it takes the model's record as the answer left it.
  if (record != nullptr) host->UpdateExpandData(record);
  NeedForcedRefresh();
  Refresh();
}

// ---- template

namespace {

using namespace template_parts;

void BuildPopupEquipmentSkill(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_EquipmentSkill>(b, POPUP_EquipmentSkill::kPopupName, 760, 620);
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 270, 0}), 600, 34, 4);
  popup.m_SkillList = &Widget<UILabel>(Child(frame, "Skills", {0, 120, 0}), 600, 200, 4);
  popup.m_ChangeCountText = &Widget<UILabel>(Child(frame, "Count", {0, -20, 0}), 600, 30, 4);
  for (int i = 0; i < 2; ++i) {
    engine::TemplateNode node = Child(frame, "Cost_" + std::to_string(i + 1), {-170.0f + 340.0f * static_cast<float>(i), -120, 0});
    Collider(Widget<UISprite>(node, 320, 100, 3));
    UIEquipSkillCostItem& cost = node.Add<UIEquipSkillCostItem>();
    EventDelegate::Add(node.Add<UIButton>().onClick, EventDelegate(&cost, "OnClicked"));
    cost.m_Root = node.object().GetComponent<UISprite>();
    cost.m_Selection = &Widget<UIWidget>(Child(node, "Selection"), 320, 100, 2);
    for (int j = 0; j < 2; ++j) {
      cost.m_CostCounts.emplace_back(Widget<UILabel>(Child(node, "Count_" + std::to_string(j + 1), {-70.0f + 140.0f * static_cast<float>(j), 0, 0}), 130, 28, 4));
    }
    popup.m_Costs.emplace_back(cost);
  }
  ClickButton(frame, "Btn_Apply", {0, -240, 0}, 220, 64, 4, popup, "OnApplyClicked");
  engine::TemplateNode close = ClickButton(frame, "Btn_Close", {350, 280, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

void RegisterPOPUP_EquipmentSkillTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/POPUP/") + POPUP_EquipmentSkill::kPopupName, BuildPopupEquipmentSkill);
}
