/*
 * Shows an equipment slot's current skill beside a newly offered one and sends the server the
 * player's choice between them. OpenPopup packs the piece's data, the new skill and a callback
 * into a property; Init prepares both sides, and Begin fills them from that property. A tap on a
 * side goes through the popup's OnSkillSelected, which stores mSelectedIdx and updates both
 * highlights. OK asks for confirmation, then DoConfirmed sends the request, and its
 * acknowledgement leaves the result on the property and closes the popup. Side index 0 means the
 * current skill and 1 the new one throughout, so the order in which BuildPopup lists the sides
 * matters.
 */
#include "screens/inventory/POPUP_EquipmentSkillChangeSelect.h"

#include "screens/inventory/ButtonCaption.h"

#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "data/EquipmentInfoManager.h"
#include "data/RecordConversions.h"
#include "data/SkillInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIPanel.h"
#include "kvl/data/Format.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerNetwork.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/Tooltip_Skill.h"

namespace {

// Hands a widget back to the PrefabManager and clears the reference. The cleared reference makes a
// second UnInit harmless and lets a later Init fetch a new widget.
template <class T>
void GiveBack(engine::Ref<T>& widget) {
  if (widget) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(widget.get());
  }
  widget = nullptr;
}

}  // namespace

void UIEquipSkillChangeItem::Init(POPUP_EquipmentSkillChangeSelect& parent, int index) {
  mParentPopup = &parent;
  mIndex = index;
  PrefabManager* prefabs = PrefabManager::Instance();
  // Fetched only while none is held, so a repeated Init without UnInit keeps the existing icon
  // instead of stacking a second one under the parent.
  if (!mEquipUI && m_EquipParent && prefabs != nullptr) {
    mEquipUI = prefabs->GetUI<UI_Equip>("UI_Equip", m_EquipParent.get());
    if (mEquipUI) {
      mEquipUI->AddWidgetsDepth(10, 50);
      // The piece's own tooltip on a press.
      mEquipUI->ClickEnable(false, nullptr);
      mEquipUI->TooltipEnable = true;
    }
  }
  if (!mSkillUI && m_SkillParent && prefabs != nullptr) {
    mSkillUI = prefabs->GetUI<UI_Skill>(UI_Skill::kTemplateName, m_SkillParent.get());
    if (mSkillUI) {
      mSkillUI->AddWidgetsDepth(10, 50);
      mSkillUI->ClickEnable(false, nullptr);
    }
  }
  if (m_SkillState) {
    m_SkillState->set_text(GlobalData::GetLocalizeText(
        index == 0 ? "POPUP_EquipmentSkillChangeSelect_SkillStateCurrent"
                   : "POPUP_EquipmentSkillChangeSelect_SkillStateNew"));
  }
  // The name stays blank until Setup finds a skill to show; the confirm message reads its text
  // from this label.
  if (m_SkillName) m_SkillName->set_text("");
  SetSelected(false);
}

// The highlight and the title's cover take opposite alphas, so exactly one of them shows: selected
// gives 1 and 0, unselected 0 and 1.
void UIEquipSkillChangeItem::SetSelected(bool selected) {
  if (m_Selected) m_Selected->set_alpha(selected ? 1.0f : 0.0f);
  if (m_TitleDisabler) m_TitleDisabler->set_alpha(selected ? 0.0f : 1.0f);
}

void UIEquipSkillChangeItem::UnInit() {
  GiveBack(mEquipUI);
  GiveBack(mSkillUI);
}

void UIEquipSkillChangeItem::Setup(const EquipmentInfo* equipment,
                                   const CS_EquipmentExpandData& expand,
                                   const CS_EquipmentSkillData& skill, const SkillInfo& info) {
  if (mEquipUI) {
    mEquipUI->Setup(equipment);
    mEquipUI->SetupExpandData(expand);
  }
  // A piece without upgrade data counts as upgrade 0 when the skill's addition is looked up.
  const int upgrade = expand.upgrade_data ? expand.upgrade_data->upgrade_value : 0;
  const std::optional<SkillAdditionLinkData> link =
      GetSkillAdditionLink(skill, expand.equipment_idn, upgrade);
  // Null when the skill has no addition. Otherwise it points into the local link, so it is valid
  // only until this method returns.
  const SkillAdditionLinkData* addition = link ? &*link : nullptr;
  if (mSkillUI) mSkillUI->Setup(&info, 0, info.SkillType, addition);
  if (m_SkillName) m_SkillName->set_text(GlobalData::GetLocalizeText(info.NameKey));
  if (m_SkillDesc) m_SkillDesc->set_text(info.GetDescription(true, nullptr, addition));
  if (m_SkillBottom) m_SkillBottom->set_text(Tooltip_Skill::GetCoolTimeDescription(&info));
  // The scroll's content is as tall as the laid-out description, read from its top.
  if (m_SkillDescTable) {
    // The order matters: the texts are set first, then the table is laid out, then its height is
    // read, and the scroll is reset last, against the new content size.
    m_SkillDescTable->Reposition();
    if (m_SkillDescScroller) m_SkillDescScroller->set_height(m_SkillDescTable->TableHeight());
  }
  if (m_SkillDescScroll) m_SkillDescScroll->ResetPosition();
}

void UIEquipSkillChangeItem::OnClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (POPUP_EquipmentSkillChangeSelect* popup = mParentPopup.get()) popup->OnSkillSelected(mIndex);
}

// The record is moved to the PopupManager, which owns it from then on. Without a manager it is
// dropped here and nothing opens.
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

// Gives null for an index outside the list, such as -1 or 2 with two sides, so callers must test
// the result.
UIEquipSkillChangeItem* POPUP_EquipmentSkillChangeSelect::Side(int index) const {
  return index >= 0 && index < static_cast<int>(m_SkilAssets.size())
             ? m_SkilAssets[static_cast<size_t>(index)].get()
             : nullptr;
}

void POPUP_EquipmentSkillChangeSelect::Init(int addedPanelDepth,
                                            std::unique_ptr<PopupProperty> property) {
  // The base takes the property first; Begin, DoConfirmed and the acknowledgement handler all read
  // it back from there.
  PopupBase::Init(addedPanelDepth, std::move(property));
  for (size_t i = 0; i < m_SkilAssets.size(); ++i) {
    // A side's position in the list becomes its index, which it later reports on a tap.
    if (m_SkilAssets[i]) m_SkilAssets[i]->Init(*this, static_cast<int>(i));
  }
}

void POPUP_EquipmentSkillChangeSelect::Begin() {
  PopupBase::Begin();
  const auto* prop = PropertyAs<PopupEquipmentSkillChangeSelectProperty>();
  if (prop == nullptr) return;
  const EquipmentInfo* equipment =
      EquipmentInfoManager::Instance().GetInfoByIntKey(prop->m_ExpandData.equipment_idn);
  SkillInfoManager& skills = SkillInfoManager::Instance();
  // The current skill is looked up by the new skill's slot. If that slot holds none, or its row is
  // unknown, side 0 stays as Init left it.
  if (const CS_EquipmentSkillData* current =
          prop->m_ExpandData.GetSkill(prop->m_NewSkill.slot_idx)) {
    const SkillInfo* row = skills.GetInfoByIntKey(current->skill_idn);
    if (row != nullptr && Side(0) != nullptr)
      Side(0)->Setup(equipment, prop->m_ExpandData, *current, *row);
  }
  const SkillInfo* row = skills.GetInfoByIntKey(prop->m_NewSkill.skill_idn);
  if (row != nullptr && Side(1) != nullptr) {
    Side(1)->Setup(equipment, prop->m_ExpandData, prop->m_NewSkill, *row);
    // The new skill starts out selected, but only when its row was found and its side filled.
    OnSkillSelected(1);
  }
}

void POPUP_EquipmentSkillChangeSelect::UnInit() {
  for (const auto& side : m_SkilAssets) {
    if (side) side->UnInit();
  }
  PopupBase::UnInit();
}

void POPUP_EquipmentSkillChangeSelect::OnSkillSelected(int index) {
  mSelectedIdx = index;
  for (const auto& side : m_SkilAssets) {
    if (side) side->SetSelected(side->Index() == index);
  }
}

void POPUP_EquipmentSkillChangeSelect::OnOKClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  const UIEquipSkillChangeItem* chosen = Side(mSelectedIdx);
  // Copied as text before the dialog opens; with no valid side or label the message gets an empty
  // name.
  const std::string name =
      chosen != nullptr && chosen->m_SkillName ? chosen->m_SkillName->text() : std::string();
  engine::Ref<POPUP_EquipmentSkillChangeSelect> self(this);
  POPUP_Message::OpenCancelOkPopup(
      true,
      KVL::Format(GlobalData::GetLocalizeText("POPUP_EquipmentSkillChangeSelect_ConfirmMessage"),
                  name),
      [self](int btnId, const ValueArray&) {
        // Only button 1 goes on to send. Any other answer leaves this popup open with its
        // selection unchanged.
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
  // Keeping the current skill is also sent: index 0 gives is_changed false, index 1 gives true,
  // and new_skill_idn carries the offered skill either way.
  request.is_changed = mSelectedIdx == 1;
  request.new_skill_idn = prop->m_NewSkill.skill_idn;
  // Input is locked before sending, and each outcome handled below must unlock it: the
  // acknowledgement, or a failed send.
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  engine::Ref<POPUP_EquipmentSkillChangeSelect> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_EquipmentSkillApply, G2C_EquipmentSkillApplyAck>(
      request, [self](const G2C_EquipmentSkillApplyAck& ack) {
        // Unlocks before testing self, so input returns even if the popup has gone by the time the
        // reply comes.
        if (GameMain* m = GameMain::Instance()) m->UnlockInput();
        if (self) self->G2C_EquipmentSkillApplyAckHandler(ack);
      });
  if (!sent) {
    if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  }
}

void POPUP_EquipmentSkillChangeSelect::G2C_EquipmentSkillApplyAckHandler(
    const G2C_EquipmentSkillApplyAck& ack) {
  // The callback parameters are, in order, the skill id the server reports for the slot and the
  // expand id. They are set before Close, while the property is still at hand.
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
  // The click is bound by method name, so renaming OnClicked means changing this string too.
  EventDelegate::Add(node.Add<UIButton>().onClick, EventDelegate(&side, "OnClicked"));
  side.m_Selected = &Widget<UIWidget>(Child(node, "Selected"), 340, 380, 2);
  engine::TemplateNode state = Child(node, "State", {0, 160, 0});
  side.m_SkillState = &Widget<UILabel>(state, 300, 30, 4);
  // Depth 5 puts the cover over the state label at depth 4, which dims the title of the unselected
  // side.
  side.m_TitleDisabler = &Widget<UISprite>(Child(state, "Disabler"), 300, 30, 5);
  engine::TemplateNode equip = Child(node, "Equip", {-110, 95, 0});
  Widget<UIWidget>(equip, 80, 80, 3);
  side.m_EquipParent = &equip.object();
  engine::TemplateNode skill = Child(node, "Skill", {0, 95, 0});
  Widget<UIWidget>(skill, 80, 80, 3);
  side.m_SkillParent = &skill.object();
  side.m_SkillName = &Widget<UILabel>(Child(node, "Name", {0, 40, 0}), 300, 30, 4);
  // The description scrolls inside the side; the cool time stands under it in the same table.
  engine::TemplateNode scroll = Child(node, "Description", {0, -70, 0});
  UIPanel& clip = scroll.Add<UIPanel>();
  clip.set_depth(4);
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  clip.set_baseClipRegion({0, 0, 310, 180});
  UIScrollView& view = scroll.Add<UIScrollView>();
  view.movement = UIScrollView::Movement::Vertical;
  side.m_SkillDescScroll = &view;
  // Content starts at y 90, half the clip's height of 180, which is the top edge of the visible
  // area.
  engine::TemplateNode content = Child(scroll, "Content", {0, 90, 0});
  side.m_SkillDescScroller = &Widget<UIWidget>(content, 300, 180, 4);
  engine::TemplateNode table = Child(content, "Table");
  UITable& lines = table.Add<UITable>();
  lines.columns = 1;
  side.m_SkillDescTable = &lines;
  side.m_SkillDesc = &Widget<UILabel>(Child(table, "0_Desc"), 300, 30, 5);
  // The label grows with its text, which is why Setup measures the table again for each skill.
  side.m_SkillDesc->set_overflowMethod(UILabel::Overflow::ResizeHeight);
  side.m_SkillBottom = &Widget<UILabel>(Child(table, "1_CoolTime"), 300, 30, 5);
  return side;
}

void BuildPopup(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_EquipmentSkillChangeSelect>(
      b, POPUP_EquipmentSkillChangeSelect::kPopupName, 820, 560);
  // Current must come first and New second, matching indices 0 and 1. At x -190 and 190, sides 340
  // wide leave a gap of 40 between them.
  popup.m_SkilAssets = {&Side(frame, "Current", -190), &Side(frame, "New", 190)};
  inventory_template::ButtonCaption(
      ClickButton(frame, "Btn_OK", {0, -230, 0}, 200, 64, 4, popup, "OnOKClicked"), 180, 5,
      "POPUP_OK");
}

}  // namespace

// The path uses the same kPopupName that OpenPopup puts in the record, so both follow one
// constant.
void RegisterPOPUP_EquipmentSkillChangeSelectTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_EquipmentSkillChangeSelect::kPopupName), BuildPopup);
}
