#include "screens/inventory/PAGE_EquipmentResourceEquip.h"

#include <algorithm>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/TaskHandle.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerNetwork.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/dialogue/Dialogue_Equipment.h"
#include "screens/inventory/InventoryTutorialHosts.h"
#include "screens/inventory/PAGE_EquipmentUpgrade.h"
#include "screens/inventory/PAGE_Inventory.h"
#include "ui/ListTemplateParts.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

void SoundA() { SoundPort::Get().PlayOneShot("UI_Button_A"); }

void Toast(const char* key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

void RaiseEvent(std::string_view name, engine::Component* sender) {
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->CustomEvent(name, sender);
}

const EquipmentInfo* Row(int32_t idn) { return idn >= 1 ? EquipmentInfoManager::Instance().GetInfoByIntKey(idn) : nullptr; }

}  // namespace

// ---- slot

void UIEquipmentResourceEquipSlot::Setup(const EquipmentInfo* equipment, int32_t equipedIdn, int32_t readyIdn) {
  const EquipmentInfo* equiped = Row(equipedIdn);
  const EquipmentInfo* ready = Row(readyIdn);
  if (m_ReadyGlow) m_ReadyGlow->set_alpha(equiped != nullptr ? 1.0f : 0.0f);
  const bool open = equipment != nullptr && Position <= equipment->JewelSlot;
  const EquipmentInfo* shown = ready != nullptr ? ready : equiped;
  if (open && shown != nullptr) {
    if (m_StateImage) m_StateImage->set_alpha(0.0f);
    if (m_Name) m_Name->set_text(UIColor::GetColorizeEquipString(shown->NameKey, shown->Grade, 0, false));
    if (m_StateText) m_StateText->set_text("");
  } else {
    const char* key = open ? "PAGE_EquipmentResourceEquip_SlotOpen" : "PAGE_EquipmentResourceEquip_SlotLock";
    if (m_StateImage) {
      m_StateImage->set_alpha(1.0f);
      m_StateImage->set_activeIndex(open ? 1 : 0);
    }
    if (m_StateText) {
      m_StateText->set_text(UIColor::GetColorizePreSetString(
          GlobalData::GetLocalizeText(key), open ? UIColor::eCOLOR_PRE_SET::BeigeWeak : UIColor::eCOLOR_PRE_SET::BeigeStrong));
    }
    if (m_Name) m_Name->set_text("");
  }
  // The ready effects play on the content's effect panel; the slot keeps which jewel they show.
  mReadyIdn = ready != nullptr ? readyIdn : 0;
}

void UIEquipmentResourceEquipSlot::OnClick() {
  if (PAGE_EquipmentResourceEquip* page = mPage.get()) page->OnEquipedSlotClicked(Position);
}

// ---- list row

void UIEquipmentResourceEquipListContent::Setup(const EquipmentInfo& jewel, int32_t countLeft) {
  ResourceIDN = jewel.IDN;
  if (m_Name) m_Name->set_text(UIColor::GetColorizeEquipString(jewel.NameKey, jewel.Grade, 0, false));
  if (m_Count) m_Count->set_text(countLeft >= 2 ? std::to_string(countLeft) : std::string());
  if (m_Block) m_Block->set_alpha(countLeft < 1 ? 1.0f : 0.0f);
}

void UIEquipmentResourceEquipListContent::OnSelectSocketClicked() {
  SoundA();
  if (PAGE_EquipmentResourceEquip* page = mPage.get()) page->OnClickedReadyResourceEquipSlot(ResourceIDN);
}

// ---- page

bool PAGE_EquipmentResourceEquip::CheckValidParam(const ValueArray& parameters) {
  if (parameters.size() < 3) return false;
  return std::all_of(parameters.begin(), parameters.end(), [](const AnyValue& v) { return v.As<int32_t>() != nullptr; });
}

ValueArray PAGE_EquipmentResourceEquip::ConvertShortcutParams(std::string_view parameter) {
  return PAGE_EquipmentUpgrade::ParseShortcut(parameter);
}

engine::Task PAGE_EquipmentResourceEquip::PostInit() {
  if (auto* script = gameObject().GetComponent<Dialogue_EquipmentResourceEquip>()) {
    mTutorialHost = std::make_shared<EquipmentResourceEquipTutorialHost>(*this);
    script->set_Host(mTutorialHost.get());
  }
  if (m_ResourceScrollView) {
    m_ResourceScrollView->InitBoundRows(*this, &PAGE_EquipmentResourceEquip::SetupRow);
  }
  for (size_t i = 0; i < m_Slots.size(); ++i) {
    if (m_Slots[i]) m_Slots[i]->Init(*this, static_cast<uint8_t>(i + 1));
  }
  if (m_OrderIcon) m_OrderIcon->set_activeIndex(mIsDescending ? 0 : 1);
  const ValueArray& params = Params();
  const auto number = [&](size_t i) {
    const int32_t* v = i < params.size() ? params[i].As<int32_t>() : nullptr;
    return v != nullptr ? *v : 0;
  };
  mCurrentEquipmentIDN = number(0);
  mCurrentEquipmentInfo = Row(mCurrentEquipmentIDN);
  mCurrentExpandIDN = number(1);
  mCurrentCardIDN = number(2);
  co_await engine::NextFrame{};
}

void PAGE_EquipmentResourceEquip::Begin() {
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->CheckAllDialogue();
  Refresh(true, true);
  PageBase::Begin();
}

void PAGE_EquipmentResourceEquip::OnReActive(std::string_view /*popupName*/, bool /*interaction*/) { Refresh(true, true); }

void PAGE_EquipmentResourceEquip::UnInit() {
  mCurrentEquipmentIDN = mCurrentExpandIDN = mCurrentCardIDN = 0;
  mCurrentEquipmentInfo = nullptr;
  if (m_ResourceScrollView) m_ResourceScrollView->ItemDestroy();
  if (auto* script = gameObject().GetComponent<Dialogue_EquipmentResourceEquip>()) script->set_Host(nullptr);
  mTutorialHost.reset();
  PageBase::UnInit();
}

void PAGE_EquipmentResourceEquip::RefreshEquipment() {
  const CS_EquipmentExpandData* record = nullptr;
  const CS_CardData* card = mCurrentCardIDN > 0 ? PlayerCardData::Instance().GetCard(mCurrentCardIDN) : nullptr;
  if (card != nullptr && mCurrentEquipmentInfo != nullptr) {
    record = card->GetEquipmentExpandData(mCurrentEquipmentInfo->SocketType);
  } else if (mCurrentExpandIDN < 0) {
    record = PlayerEquipData::Instance().FindExpandEquipData(mCurrentExpandIDN);
  }
  mEquipedResourceList.clear();
  int upgrade = 0;
  if (record != nullptr) {
    if (record->equipment_resource_list) mEquipedResourceList = *record->equipment_resource_list;
    if (record->upgrade_data) upgrade = record->upgrade_data->upgrade_value;
  }
  if (m_EquipmentName && mCurrentEquipmentInfo != nullptr) {
    m_EquipmentName->set_text(
        UIColor::GetColorizeEquipString(mCurrentEquipmentInfo->NameKey, mCurrentEquipmentInfo->Grade, upgrade, false));
  }
  const bool any = std::any_of(mEquipedResourceList.begin(), mEquipedResourceList.end(),
                               [](const CS_EquipmentResourceData& r) { return r.resource_idn > 0; });
  if (m_GlowTexture) m_GlowTexture->set_alpha(any ? 1.0f : 0.0f);
  for (const auto& slot : m_Slots) {
    if (slot) slot->Setup(mCurrentEquipmentInfo, EquipedAt(slot->Position), ReadyAt(slot->Position));
  }
}

void PAGE_EquipmentResourceEquip::Refresh(bool rebuild, bool resort) {
  RefreshEquipment();
  if (rebuild) mResourcePairDataList = PlayerEquipData::Instance().CreatePairData(eEQUIP_FILTER_FLAG::None, {eEQUIP_SOCKET_TYPE::Jewel});
  if (resort) {
    const bool descending = mIsDescending;
    std::stable_sort(mResourcePairDataList.begin(), mResourcePairDataList.end(),
                     [descending](const EquipmentPairDataInfo& a, const EquipmentPairDataInfo& b) {
                       const int ga = a.m_Info != nullptr ? a.m_Info->Grade : 0;
                       const int gb = b.m_Info != nullptr ? b.m_Info->Grade : 0;
                       if (ga != gb) return descending ? ga > gb : ga < gb;
                       return a.m_Item.idn > b.m_Item.idn;
                     });
  }
  RaiseEvent("Refresh", this);
  if (m_ResourceScrollView) m_ResourceScrollView->Refresh(static_cast<int>(mResourcePairDataList.size()));
  RaiseEvent("RefreshEnd", this);
}

int32_t PAGE_EquipmentResourceEquip::ReadyAt(uint8_t position) const {
  for (const P_EquipResourceData& r : mEquipReadyResourceList) {
    if (r.equip_position == position) return r.equip_resource_idn;
  }
  return 0;
}

int32_t PAGE_EquipmentResourceEquip::EquipedAt(uint8_t position) const {
  for (const CS_EquipmentResourceData& r : mEquipedResourceList) {
    if (r.position == position) return r.resource_idn;
  }
  return 0;
}

int32_t PAGE_EquipmentResourceEquip::GetOfferResourceCount(int32_t jewelIdn) const {
  return static_cast<int32_t>(std::count_if(mEquipReadyResourceList.begin(), mEquipReadyResourceList.end(),
                                            [jewelIdn](const P_EquipResourceData& r) { return r.equip_resource_idn == jewelIdn; }));
}

int32_t PAGE_EquipmentResourceEquip::CountLeft(const EquipmentPairDataInfo& candidate) const {
  return candidate.m_Item.count - GetOfferResourceCount(candidate.m_Item.idn);
}

bool PAGE_EquipmentResourceEquip::MoveResourceToFront(int32_t jewelIdn) {
  const auto found = std::find_if(mResourcePairDataList.begin(), mResourcePairDataList.end(),
                                  [jewelIdn](const EquipmentPairDataInfo& c) { return c.m_Item.idn == jewelIdn; });
  if (found == mResourcePairDataList.end()) return false;
  std::rotate(mResourcePairDataList.begin(), found, found + 1);
  return true;
}

engine::GameObject* PAGE_EquipmentResourceEquip::GetResource(int index) const {
  if (!m_ResourceScrollView || index < 0 || index >= static_cast<int>(mResourcePairDataList.size())) return nullptr;
  DP2ListItemBase* row = m_ResourceScrollView->GetItem(index);
  return row != nullptr ? row->Target.get() : nullptr;
}

void PAGE_EquipmentResourceEquip::SetupRow(UIEquipmentResourceEquipListContent& row, int index) {
  if (index < 0 || index >= static_cast<int>(mResourcePairDataList.size())) return;
  const EquipmentPairDataInfo& candidate = mResourcePairDataList[static_cast<size_t>(index)];
  row.gameObject().set_name("Jewel_" + std::to_string(index));
  if (candidate.m_Info != nullptr) row.Setup(*candidate.m_Info, CountLeft(candidate));
}

void PAGE_EquipmentResourceEquip::OnClickedReadyResourceEquipSlot(int32_t jewelIdn) {
  const int slots = JewelSlots();
  if (slots < 1) return;
  // A row with nothing left places nothing.
  int32_t held = 0;
  for (const EquipmentPairDataInfo& c : mResourcePairDataList) {
    if (c.m_Item.idn == jewelIdn) held += c.m_Item.count;
  }
  if (held - GetOfferResourceCount(jewelIdn) < 1) return;
  if (slots == 1) {
    SetEquipReadyResource(1, jewelIdn);
    return;
  }
  for (int position = 1; position <= slots; ++position) {
    const auto p = static_cast<uint8_t>(position);
    if (EquipedAt(p) <= 0 && ReadyAt(p) <= 0) {
      SetEquipReadyResource(p, jewelIdn);
      return;
    }
  }
  // Every slot holds a jewel: the next slot tap chooses the one to replace.
  mChoosingJewel = jewelIdn;
}

void PAGE_EquipmentResourceEquip::SetEquipReadyResource(uint8_t position, int32_t jewelIdn) {
  if (position < 1 || position > JewelSlots()) return;
  auto entry = std::find_if(mEquipReadyResourceList.begin(), mEquipReadyResourceList.end(),
                            [position](const P_EquipResourceData& r) { return r.equip_position == position; });
  if (entry == mEquipReadyResourceList.end()) {
    P_EquipResourceData made;
    made.equip_position = position;
    made.equip_resource_idn = 0;
    mEquipReadyResourceList.push_back(made);
    entry = mEquipReadyResourceList.end() - 1;
  }
  entry->equip_resource_idn = jewelIdn;
  Refresh(false, false);
}

void PAGE_EquipmentResourceEquip::OnEquipedSlotClicked(uint8_t position) {
  if (mChoosingJewel != 0) {
    const int32_t jewel = std::exchange(mChoosingJewel, 0);
    if (position >= 1 && position <= JewelSlots()) {
      SoundA();
      SetEquipReadyResource(position, jewel);
    }
    return;
  }
  if (ReadyAt(position) > 0) {
    SoundA();
    for (P_EquipResourceData& r : mEquipReadyResourceList) {
      if (r.equip_position == position) r.equip_resource_idn = 0;
    }
    Refresh(false, false);
    return;
  }
  if (std::any_of(mEquipedResourceList.begin(), mEquipedResourceList.end(),
                  [position](const CS_EquipmentResourceData& r) { return r.position == position; })) {
    SoundA();
    Toast("PAGE_EquipmentResourceEquip_AlreadyEquiped");
  }
}

void PAGE_EquipmentResourceEquip::OnClickedRunResourceEquip() {
  SoundA();
  mChoosingJewel = 0;
  const bool anyReady = std::any_of(mEquipReadyResourceList.begin(), mEquipReadyResourceList.end(),
                                    [](const P_EquipResourceData& r) { return r.equip_resource_idn > 0; });
  if (!anyReady) {
    Toast("PAGE_EquipmentResourceEquip_EquipReadyResourceEmpty");
    return;
  }
  const bool replaces = std::any_of(mEquipReadyResourceList.begin(), mEquipReadyResourceList.end(), [this](const P_EquipResourceData& r) {
    return r.equip_resource_idn > 0 && std::any_of(mEquipedResourceList.begin(), mEquipedResourceList.end(),
                                                   [&](const CS_EquipmentResourceData& e) { return e.position == r.equip_position; });
  });
  if (!replaces) {
    DoEquipResourceProcess();
    return;
  }
  engine::Ref<PAGE_EquipmentResourceEquip> self(this);
  POPUP_Message::OpenPopup(GlobalData::GetLocalizeText("PAGE_EquipmentResourceEquip_AlreadyEquipedResourceExist"),
                           {PopupMessageButton(0, "POPUP_NO", true), PopupMessageButton(1, "PAGE_EquipmentResourceEquip_Equip", true)},
                           [self](int btnId, const ValueArray&) {
                             if (self && btnId == 1) self->DoEquipResourceProcess();
                           });
}

void PAGE_EquipmentResourceEquip::DoEquipResourceProcess() {
  C2G_EquipmentResourceEquip request;
  request.card_idn = mCurrentCardIDN;
  request.equipment_idn = mCurrentEquipmentIDN;
  request.expand_idn = mCurrentExpandIDN;
  for (const P_EquipResourceData& r : mEquipReadyResourceList) {
    if (r.equip_resource_idn > 0) request.resource_list.push_back(r);
  }
  GameMain* main = GameMain::Instance();
  if (main != nullptr) main->LockInput();
  engine::Ref<PAGE_EquipmentResourceEquip> self(this);
  const bool sent = PlayerNetwork::Send<C2G_EquipmentResourceEquip, G2C_EquipmentResourceEquipAck>(
      request, [self](const G2C_EquipmentResourceEquipAck& ack) {
        if (self) {
          self->G2C_EquipmentResourceEquipAckHandler(ack);
        } else if (GameMain* m = GameMain::Instance()) {
          m->UnlockInput();
        }
      });
  if (!sent && main != nullptr) main->UnlockInput();
}

void PAGE_EquipmentResourceEquip::G2C_EquipmentResourceEquipAckHandler(const G2C_EquipmentResourceEquipAck& ack) {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  RaiseEvent("EquipmentResourceEquipAck", this);
  if (ack.expand_idn != mCurrentExpandIDN) {
    mCurrentExpandIDN = ack.expand_idn;
    PAGE_Inventory::CPageInventoryMemory& memory = PAGE_Inventory::PageInventoryMemory();
    if (memory.OpenPopupEquipmentIDN == mCurrentEquipmentIDN) memory.OpenPopupEquipmentExpandIDN = ack.expand_idn;
  }
  StartTask(PlayDriveResourceEffect());
}

engine::Task PAGE_EquipmentResourceEquip::PlayDriveResourceEffect() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  SoundPort::Get().PlayOneShot("UI_SealJewel");
  // The socketing effect plays on the content's panel; the page waits its length.
  co_await engine::WaitSeconds{1.0f};
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  RaiseEvent("UpgradeEffectEnd", this);
  for (P_EquipResourceData& r : mEquipReadyResourceList) r.equip_resource_idn = 0;
  Refresh(true, true);
}

void PAGE_EquipmentResourceEquip::OnClickedInitialize() {
  SoundA();
  mChoosingJewel = 0;
  bool any = false;
  for (P_EquipResourceData& r : mEquipReadyResourceList) {
    any = any || r.equip_resource_idn > 0;
    r.equip_resource_idn = 0;
  }
  if (any) Refresh(false, false);
}

void PAGE_EquipmentResourceEquip::OnClickedResourceListOrder() {
  SoundA();
  mIsDescending = !mIsDescending;
  if (m_ResourceScrollView) m_ResourceScrollView->ResetPosition();
  if (m_OrderIcon) m_OrderIcon->set_activeIndex(mIsDescending ? 0 : 1);
  Refresh(false, true);
}

// ---- template

namespace {

using namespace template_parts;

void BuildPageEquipmentResourceEquip(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_EquipmentResourceEquip::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_EquipmentResourceEquip& page = root.Add<PAGE_EquipmentResourceEquip>();
  page.m_PageName = PAGE_EquipmentResourceEquip::kPageName;
  page.m_EquipmentName = &Widget<UILabel>(Child(root, "Name", {-380, 260, 0}), 400, 32, 4);
  page.m_GlowTexture = &Widget<UIWidget>(Child(root, "Glow", {-380, 150, 0}), 200, 200, 2);
  for (int position = 1; position <= 2; ++position) {
    engine::TemplateNode node = Child(root, "Slot_" + std::to_string(position), {-500.0f + 240.0f * static_cast<float>(position - 1), -60, 0});
    Collider(Widget<UISprite>(node, 220, 200, 3));
    UIEquipmentResourceEquipSlot& slot = node.Add<UIEquipmentResourceEquipSlot>();
    slot.m_ReadyGlow = &Widget<UIWidget>(Child(node, "Glow"), 220, 200, 2);
    engine::TemplateNode state = Child(node, "State", {0, 20, 0});
    Widget<UISprite>(state, 80, 80, 4);
    slot.m_StateImage = &state.Add<UISpriteMulti>();
    slot.m_StateImage->m_SpriteDataList = {{"slot_lock"}, {"slot_open"}};
    slot.m_StateText = &Widget<UILabel>(Child(node, "StateText", {0, -60, 0}), 200, 28, 5);
    slot.m_Name = &Widget<UILabel>(Child(node, "Name", {0, -60, 0}), 200, 28, 5);
    page.m_Slots.emplace_back(slot);
  }
  engine::TemplateNode equip = ClickButton(root, "Btn_Equip", {-260, -260, 0}, 180, 64, 4, page, "OnClickedRunResourceEquip");
  root.Add<Dialogue_EquipmentResourceEquip>().m_Upgrade_btn = &equip.object();
  ClickButton(root, "Btn_Reset", {-500, -260, 0}, 140, 64, 4, page, "OnClickedInitialize");
  engine::TemplateNode order = ClickButton(root, "Btn_Order", {500, 280, 0}, 60, 60, 4, page, "OnClickedResourceListOrder");
  page.m_OrderIcon = &order.Add<UISpriteMulti>();
  page.m_OrderIcon->m_SpriteDataList = {{"icon_arrow_down"}, {"icon_arrow_up"}};

  engine::TemplateNode scroll = Child(root, "List", {380, -40, 0});
  UIDraggablePanel2& drag = VerticalList(scroll, 560, 560, 560.0f, 90.0f, 1);
  engine::TemplateNode row = Child(scroll, "Row");
  Widget<UISprite>(row, 540, 84, 3);
  UIEquipmentResourceEquipListContent& content = row.Add<UIEquipmentResourceEquipListContent>();
  content.m_Name = &Widget<UILabel>(Child(row, "Name", {-100, 0, 0}), 300, 30, 4);
  content.m_Count = &Widget<UILabel>(Child(row, "Count", {100, 0, 0}), 80, 30, 4);
  content.m_Block = &Widget<UISprite>(Child(row, "Block"), 540, 84, 6);
  ClickButton(row, "Btn_Select", {210, 0, 0}, 100, 60, 5, content, "OnSelectSocketClicked");
  drag.TemplatePrefab = &row.object();
  page.m_ResourceScrollView = &drag;
}

}  // namespace

void RegisterPAGE_EquipmentResourceEquipTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/PAGE/") + PAGE_EquipmentResourceEquip::kPageName,
                                     BuildPageEquipmentResourceEquip);
}
