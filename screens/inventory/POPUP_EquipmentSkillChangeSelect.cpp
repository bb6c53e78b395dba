#include "screens/inventory/POPUP_EquipmentSkillChangeSelect.h"

#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "data/SkillInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/Format.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerNetwork.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

std::string SkillName(int32_t skillIdn) {
  const SkillInfo* row =
      skillIdn > 0 ? SkillInfoManager::Instance().GetInfoByIntKey(skillIdn) : nullptr;
  return row != nullptr ? GlobalData::GetLocalizeText(row->NameKey) : std::string();
}

}  // namespace

void UIEquipSkillChangeItem::Init(POPUP_EquipmentSkillChangeSelect& parent, int index) {
  mParentPopup = &parent;
  mIndex = index;
  if (m_SkillState) {
    m_SkillState->set_text(GlobalData::GetLocalizeText(
        index == 0 ? "POPUP_EquipmentSkillChangeSelect_SkillStateCurrent"
                   : "POPUP_EquipmentSkillChangeSelect_SkillStateNew"));
  }
  if (m_SkillName) m_SkillName->set_text("");
  SetSelected(false);
}

void UIEquipSkillChangeItem::SetSelected(bool selected) {
  if (m_Selected) m_Selected->set_alpha(selected ? 1.0f : 0.0f);
}

void UIEquipSkillChangeItem::Setup(const std::string& skillName) {
  if (m_SkillName) m_SkillName->set_text(skillName);
}

void UIEquipSkillChangeItem::OnClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (POPUP_EquipmentSkillChangeSelect* popup = mParentPopup.get()) popup->OnSkillSelected(mIndex);
}

void POPUP_EquipmentSkillChangeSelect::OpenPopup(int32_t cardIdn,
                                                 const CS_EquipmentExpandData& expandData,
                                                 const CS_EquipmentSkillData& newSkill,
                                                 delegatePopupCallback callback) {
  auto record = std::make_unique<PopupEquipmentSkillChangeSelectProperty>();
  record->m_PopupName = kPopupName;
  record->m_AnimationType = ePOPUP_ANIMATION_TYPE::Default;
  record->m_CardIDN = cardIdn;
  record->m_ExpandData = expandData;
  record->m_NewSkill = newSkill;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_EquipmentSkillChangeSelect::Init(int addedPanelDepth,
                                            std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  if (m_Current) m_Current->Init(*this, 0);
  if (m_New) m_New->Init(*this, 1);
}

void POPUP_EquipmentSkillChangeSelect::Begin() {
  PopupBase::Begin();
  const auto* prop = PropertyAs<PopupEquipmentSkillChangeSelectProperty>();
  if (prop == nullptr) return;
  if (const CS_EquipmentSkillData* current =
          prop->m_ExpandData.GetSkill(prop->m_NewSkill.slot_idx)) {
    const std::string name = SkillName(current->skill_idn);
    if (!name.empty() && m_Current) m_Current->Setup(name);
  }
  const std::string name = SkillName(prop->m_NewSkill.skill_idn);
  if (!name.empty() && m_New) {
    m_New->Setup(name);
    OnSkillSelected(1);
  }
}

void POPUP_EquipmentSkillChangeSelect::OnSkillSelected(int index) {
  mSelectedIdx = index;
  if (m_Current) m_Current->SetSelected(index == 0);
  if (m_New) m_New->SetSelected(index == 1);
}

void POPUP_EquipmentSkillChangeSelect::OnOKClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  const UIEquipSkillChangeItem* chosen = mSelectedIdx == 1 ? m_New.get() : m_Current.get();
  const std::string name =
      chosen != nullptr && chosen->m_SkillName ? chosen->m_SkillName->text() : std::string();
  engine::Ref<POPUP_EquipmentSkillChangeSelect> self(this);
  POPUP_Message::OpenCancelOkPopup(
      true,
      KVL::Format(GlobalData::GetLocalizeText("POPUP_EquipmentSkillChangeSelect_ConfirmMessage"),
                  name),
      [self](int btnId, const ValueArray&) {
        if (self && btnId == 1) self->DoConfirmed();
      });
}

void POPUP_EquipmentSkillChangeSelect::DoConfirmed() {
  const auto* prop = PropertyAs<PopupEquipmentSkillChangeSelectProperty>();
  if (prop == nullptr) return;
  C2G_EquipmentSkillApply request;
  request.card_idn = prop->m_CardIDN;
  request.equipment_idn = prop->m_ExpandData.equipment_idn;
  request.expand_idn = prop->m_ExpandData.expand_idn;
  request.skill_slot_idx = prop->m_NewSkill.slot_idx;
  request.is_changed = mSelectedIdx == 1;
  request.new_skill_idn = prop->m_NewSkill.skill_idn;
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  engine::Ref<POPUP_EquipmentSkillChangeSelect> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_EquipmentSkillApply, G2C_EquipmentSkillApplyAck>(
      request, [self](const G2C_EquipmentSkillApplyAck& ack) {
        if (GameMain* m = GameMain::Instance()) m->UnlockInput();
        if (self) self->G2C_EquipmentSkillApplyAckHandler(ack);
      });
  if (!sent) {
    if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  }
}

void POPUP_EquipmentSkillChangeSelect::G2C_EquipmentSkillApplyAckHandler(
    const G2C_EquipmentSkillApplyAck& ack) {
  if (PopupProperty* record = GetProperty())
    record->SetCallbackParams({ack.update_skill.skill_idn, ack.expand_idn});
  Close();
}

namespace {

using namespace template_parts;

UIEquipSkillChangeItem& Side(const engine::TemplateNode& frame, const char* name, float x) {
  engine::TemplateNode node = Child(frame, name, {x, 20, 0});
  Collider(Widget<UISprite>(node, 340, 380, 3));
  UIEquipSkillChangeItem& side = node.Add<UIEquipSkillChangeItem>();
  EventDelegate::Add(node.Add<UIButton>().onClick, EventDelegate(&side, "OnClicked"));
  side.m_Selected = &Widget<UIWidget>(Child(node, "Selected"), 340, 380, 2);
  side.m_SkillState = &Widget<UILabel>(Child(node, "State", {0, 160, 0}), 300, 30, 4);
  side.m_SkillName = &Widget<UILabel>(Child(node, "Name", {0, 0, 0}), 300, 30, 4);
  return side;
}

void BuildPopup(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_EquipmentSkillChangeSelect>(
      b, POPUP_EquipmentSkillChangeSelect::kPopupName, 820, 560);
  popup.m_Current = &Side(frame, "Current", -190);
  popup.m_New = &Side(frame, "New", 190);
  ClickButton(frame, "Btn_OK", {0, -230, 0}, 200, 64, 4, popup, "OnOKClicked");
}

}  // namespace

void RegisterPOPUP_EquipmentSkillChangeSelectTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_EquipmentSkillChangeSelect::kPopupName), BuildPopup);
}
