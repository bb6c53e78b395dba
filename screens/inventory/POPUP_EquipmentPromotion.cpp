#include "screens/inventory/POPUP_EquipmentPromotion.h"

#include <memory>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/TaskHandle.h"
#include "kvl/data/Format.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUiPort.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/Tooltip_Equipment.h"

namespace {

void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

std::string RewardName(eREWARD_TYPE type, int32_t value) {
  if (type == eREWARD_TYPE::EquipmentIDN) return Tooltip_Equipment::GetName(value, 0);
  return GlobalData::GetRewardText(type, value, 0, false, false, true, false);
}

}  // namespace

void UIPopupEquipmentPromotionMaterial::Setup(eREWARD_TYPE type, int32_t value, int32_t count,
                                              const CS_EquipmentExpandData* base) {
  if (m_Widget) m_Widget->gameObject().SetActive(true);
  if (m_Name) m_Name->set_text(RewardName(type, value));
  if (!m_Count) return;
  if (base != nullptr) {
    m_Count->set_text(GlobalData::GetLocalizeText("POPUP_EquipmentPromotion_BaseMaterial"));
    return;
  }
  const int32_t held = PlayerData::Instance().GetHaveItemCount(type, value, 0);
  m_Count->set_text(KVL::Format(held < count ? "[EA3427]{0}[-] / {1}" : "{0} / {1}", held, count));
}

void UIPopupEquipmentPromotionMaterial::SetEmpty() {
  if (m_Widget) m_Widget->gameObject().SetActive(false);
}

void POPUP_EquipmentPromotion::OpnePopup(int32_t expandIdn, delegatePopupCallback callback) {
  auto record = std::make_unique<PopupEquipmentPromotionProperty>();
  record->m_PopupName = kPopupName;
  record->m_ExpandIDN = expandIdn;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_EquipmentPromotion::OpnePopup(int32_t cardIdn, eEQUIP_SOCKET_TYPE socket, delegatePopupCallback callback) {
  auto record = std::make_unique<PopupEquipmentPromotionProperty>();
  record->m_PopupName = kPopupName;
  record->m_CardIDN = cardIdn;
  record->m_SocketType = socket;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

int POPUP_EquipmentPromotion::GetMaterialByMaterialCount(int count, int index) {
  if (index < 0 || index >= count) return -1;
  switch (count) {
    case 1: return 0;
    case 2: return 1 + index;
    case 3: return 3 + index;
    default: return -1;
  }
}

std::string POPUP_EquipmentPromotion::LinkGroup(bool first, bool second, bool third) {
  if (first && second && third) return "1_2_3";
  if (first && second) return "1_2";
  if (first && third) return "1_3";
  if (second && third) return "2_3";
  if (first) return "1";
  if (second) return "2";
  if (third) return "3";
  return {};
}

int32_t POPUP_EquipmentPromotion::ExpandIDN() const {
  const auto* prop = PropertyAs<PopupEquipmentPromotionProperty>();
  return prop != nullptr ? prop->m_ExpandIDN : 0;
}

void POPUP_EquipmentPromotion::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  auto* prop = const_cast<PopupEquipmentPromotionProperty*>(PropertyAs<PopupEquipmentPromotionProperty>());
  if (prop == nullptr) return;
  const CS_EquipmentExpandData* record = nullptr;
  if (prop->m_CardIDN < 1) {
    record = PlayerEquipData::Instance().FindExpandEquipData(prop->m_ExpandIDN);
  } else if (const CS_CardData* card = PlayerCardData::Instance().GetCard(prop->m_CardIDN)) {
    record = card->GetEquipmentExpandData(prop->m_SocketType);
    if (record != nullptr) prop->m_ExpandIDN = record->expand_idn;
  }
  if (record != nullptr) mEquipExpandData = *record;
  mSourceEquipmentInfo =
      record != nullptr ? EquipmentInfoManager::Instance().GetInfoByIntKey(record->equipment_idn) : nullptr;
  if (mSourceEquipmentInfo != nullptr && m_Title) {
    const EquipmentPromotionInfo& p = mSourceEquipmentInfo->PromotionInfo;
    m_Title->set_text(KVL::Format(GlobalData::GetLocalizeText("POPUP_EquipmentPromotion_TitlePrefix"),
                                  RewardName(p.RewardType, p.RewardValue)));
  }
  Refresh();
}

void POPUP_EquipmentPromotion::UnInit() { PopupBase::UnInit(); }

void POPUP_EquipmentPromotion::Refresh() {
  for (const auto& m : m_Materials) {
    if (m) m->SetEmpty();
  }
  if (mSourceEquipmentInfo == nullptr) return;
  const EquipmentPromotionInfo& p = mSourceEquipmentInfo->PromotionInfo;
  const int count = static_cast<int>(p.ReqList.size()) + 1;
  const auto at = [&](int index) -> UIPopupEquipmentPromotionMaterial* {
    const int slot = GetMaterialByMaterialCount(count, index);
    return slot >= 0 && slot < static_cast<int>(m_Materials.size()) ? m_Materials[static_cast<size_t>(slot)].get() : nullptr;
  };
  if (UIPopupEquipmentPromotionMaterial* base = at(0)) {
    base->Setup(eREWARD_TYPE::EquipmentIDN, mSourceEquipmentInfo->IDN, 1, mEquipExpandData ? &*mEquipExpandData : nullptr);
  }
  for (size_t i = 0; i < p.ReqList.size(); ++i) {
    if (UIPopupEquipmentPromotionMaterial* m = at(static_cast<int>(i) + 1)) {
      m->Setup(p.ReqList[i].ReqType, p.ReqList[i].ReqValue, p.ReqList[i].ReqCount, nullptr);
    }
  }
  const bool noCost = p.CostType == eREWARD_TYPE::None;
  if (m_CostIcon) m_CostIcon->set_alpha(noCost ? 0.0f : 1.0f);
  if (m_Cost) {
    if (noCost) {
      m_Cost->set_text("");
    } else {
      const bool short_ = PlayerData::Instance().GetHaveItemCount(p.CostType, p.CostValue, 0) < p.CostCount;
      m_Cost->set_text(UIColor::GetColorizePreSetString(KVL::Format("{0:N0}", p.CostCount),
                                                        short_ ? UIColor::eCOLOR_PRE_SET::Red : UIColor::eCOLOR_PRE_SET::WhiteGra));
    }
  }
}

void POPUP_EquipmentPromotion::OnRunPromotionClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mSourceEquipmentInfo == nullptr) return;
  const EquipmentPromotionInfo& p = mSourceEquipmentInfo->PromotionInfo;
  for (const EquipmentPromotionInfo::PromotionReqInfo& req : p.ReqList) {
    if (PlayerData::Instance().GetHaveItemCount(req.ReqType, req.ReqValue, 0) < req.ReqCount) {
      if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show("POPUP_EquipmentPromotion_DonthaveItem");
      return;
    }
  }
  // A promotion without a cost type is shown free, so it asks for no cost check.
  if (p.CostType == eREWARD_TYPE::None) {
    Send();
    return;
  }
  engine::Ref<POPUP_EquipmentPromotion> self(this);
  PlayerData::Instance().CheckEnoughReward(
      CS_RewardData::Make(p.CostType, p.CostValue, p.CostCount),
      [self](int btnId) {
        if (self && btnId == 1) self->Send();
      },
      ePointMixDisableContents::EquipPromotion, false);
}

void POPUP_EquipmentPromotion::Send() {
  const auto* prop = PropertyAs<PopupEquipmentPromotionProperty>();
  if (prop == nullptr || mSourceEquipmentInfo == nullptr) return;
  C2G_EquipmentPromotion request;
  request.card_idn = prop->m_CardIDN;
  request.equipment_idn = mSourceEquipmentInfo->IDN;
  request.expand_idn = prop->m_ExpandIDN;
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  engine::Ref<POPUP_EquipmentPromotion> self(this);
  const bool sent = PlayerNetwork::Send<C2G_EquipmentPromotion, G2C_EquipmentPromotionAck>(
      request, [self](const G2C_EquipmentPromotionAck& ack) {
        Unlock();
        if (self) self->G2C_EquipmentPromotionAckHandler(ack);
      });
  if (!sent) Unlock();
}

void POPUP_EquipmentPromotion::G2C_EquipmentPromotionAckHandler(const G2C_EquipmentPromotionAck& ack) {
  std::optional<CS_RewardData> made;
  if (ack.new_expand_data) {
    made = CS_RewardData::Make(eREWARD_TYPE::EquipmentIDN, ack.new_expand_data->equipment_idn, 1);
  } else if (ack.new_equip_data) {
    made = CS_RewardData::Make(eREWARD_TYPE::EquipmentIDN, ack.new_equip_data->idn, 1);
  }
  std::optional<CS_RewardApplyData> apply;
  if (ack.reward_apply_data) apply = *ack.reward_apply_data;
  StartTask(PlayEquipmentPromotionEffect(made, ack.real_reward_list.value_or(std::vector<CS_RewardData>{}), apply));
}

engine::Task POPUP_EquipmentPromotion::PlayEquipmentPromotionEffect(std::optional<CS_RewardData> made,
                                                                   std::vector<CS_RewardData> rewards,
                                                                   std::optional<CS_RewardApplyData> apply) {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  SoundPort::Get().PlayOneShot("UI_ItemMake");
  // The make effects play on the content's panel; the popup waits their length.
  co_await engine::WaitSeconds{1.0f};
  if (made) {
    // Shared with the reward popup's callback, which may outlive this routine.
    const auto closed = std::make_shared<bool>(false);
    PlayerUiPort::Get().OpenRewardPopup({*made}, eREWARD_EFFECT_ID::UI_GetItem, [closed] { *closed = true; });
    while (!*closed) co_await engine::NextFrame{};
  }
  engine::Task present = PlayerData::Instance().RealRewardProcess(std::move(rewards), std::move(apply), false,
                                                                  eREWARD_EFFECT_ID::UI_GetItem, true);
  while (present.Step()) co_await engine::NextFrame{};
  Unlock();
  if (PopupProperty* record = GetProperty()) record->SetCallbackBtnID(1);
  set_DefaultPlaySoundWhenClosed(false);
  Close();
}

namespace {

using namespace template_parts;

void BuildPopupEquipmentPromotion(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_EquipmentPromotion>(b, POPUP_EquipmentPromotion::kPopupName, 900, 620);
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 270, 0}), 700, 34, 4);
  for (int i = 0; i < 6; ++i) {
    engine::TemplateNode node = Child(frame, "Material_" + std::to_string(i), {-300.0f + 120.0f * static_cast<float>(i), 60, 0});
    UIPopupEquipmentPromotionMaterial& material = node.Add<UIPopupEquipmentPromotionMaterial>();
    material.m_Widget = &Widget<UIWidget>(node, 110, 140, 3);
    material.m_Name = &Widget<UILabel>(Child(node, "Name", {0, 30, 0}), 110, 26, 4);
    material.m_Count = &Widget<UILabel>(Child(node, "Count", {0, -40, 0}), 110, 26, 4);
    popup.m_Materials.emplace_back(material);
  }
  popup.m_CostIcon = &Widget<UISprite>(Child(frame, "CostIcon", {-80, -150, 0}), 40, 40, 4);
  popup.m_Cost = &Widget<UILabel>(Child(frame, "Cost", {40, -150, 0}), 200, 30, 4);
  ClickButton(frame, "Btn_Promotion", {0, -240, 0}, 220, 70, 4, popup, "OnRunPromotionClicked");
  engine::TemplateNode close = ClickButton(frame, "Btn_Close", {420, 280, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

void RegisterPOPUP_EquipmentPromotionTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/POPUP/") + POPUP_EquipmentPromotion::kPopupName,
                                     BuildPopupEquipmentPromotion);
}
