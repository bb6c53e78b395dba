/*
 * Lets the player stage jewels for the slots of one piece of equipment and sends the staged set in
 * a single request. Two lists carry the state: the equipped jewels, reread from player data on
 * every refresh, and the ready jewels, which exist only on this page until they are sent. Picks
 * and removals change the ready list and then call Refresh, from which the slots, the row counts
 * and the blocks are derived again. The acknowledgement starts the closing effect, which clears
 * the ready list and rebuilds everything from player data. Input is locked while the request is
 * under way and again during the effect.
 */
#include "screens/inventory/PAGE_EquipmentResourceEquip.h"

#include "data/LocalizeText.h"

#include <algorithm>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UIConstants.h"
#include "engine/ui/UITexture.h"
#include "framework/core/WQX_Bytes.h"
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
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_Equipment.h"
#include "ui/UIUrlClick.h"

namespace {

void SoundA() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
}

void Toast(const char* key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

void RaiseEvent(std::string_view name, engine::Component* sender) {
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->CustomEvent(name, sender);
}

// Ids start at 1, so 0 can stand for "no jewel" throughout the page and comes back as null here.
const EquipmentInfo* Row(int32_t idn) {
  return idn >= 1 ? EquipmentInfoManager::Instance().GetInfoByIntKey(idn) : nullptr;
}

}  // namespace

// ---- slot

namespace {

// Returns null when the prefab manager or the parent is missing, so users of the icon test it
// first. `touch` governs both clicks and the tooltip: the page's large icon has them, the slot and
// row icons do not.
UI_Equip* MakeIcon(engine::GameObject* parent, bool touch) {
  PrefabManager* prefabs = PrefabManager::Instance();
  UI_Equip* icon = prefabs != nullptr && parent != nullptr
                       ? prefabs->GetUI<UI_Equip>("UI_Equip", parent)
                       : nullptr;
  if (icon == nullptr) return nullptr;
  icon->AddWidgetsDepth(20, 50);
  icon->ClickEnable(touch, nullptr);
  icon->TooltipEnable = touch;
  return icon;
}

void Release(engine::Ref<UI_Equip>& icon) {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && icon)
    prefabs->ReleaseUI(icon.get());
  // Clearing the reference makes a second Release do nothing and lets a later Init or PostInit
  // make a new icon.
  icon = nullptr;
}

}  // namespace

void UIEquipmentResourceEquipSlot::Init(PAGE_EquipmentResourceEquip& page, uint8_t position) {
  mPage = &page;
  Position = position;
  // An icon from an earlier Init is kept, so initialising twice does not stack two of them.
  if (!mEquipment) mEquipment = MakeIcon(m_IconParent ? m_IconParent.get() : &gameObject(), false);
  // Without equipment the slot counts as locked; this also clears mReadyInfo, so the first staged
  // jewel is seen as new.
  Setup(nullptr, 0, 0);
}

void UIEquipmentResourceEquipSlot::UnInit() {
  StopReadyEffect();
  Release(mEquipment);
}

void UIEquipmentResourceEquipSlot::StopReadyEffect() {
  // The build-up of a jewel no longer ready must not finish over its successor's.
  StopTask("ReadyEffect");
  // An empty name means that stage of the effect has not been played. Clearing the names
  // afterwards makes repeated stops harmless, which matters because Setup comes here on each
  // refresh without a ready jewel.
  for (std::string* clone : {&mReadyActClone, &mReadyFinishClone}) {
    if (!clone->empty()) SoundPort::Get().StopEffect(*clone);
    clone->clear();
  }
}

// Plays the build-up, waits for its length and then plays the finish. Both clone names are kept in
// members so that StopReadyEffect can end either stage from outside the task.
engine::Task UIEquipmentResourceEquipSlot::ReadyEffect() {
  engine::GameObject* on = m_StateImage ? &m_StateImage->gameObject() : &gameObject();
  const float seconds = SoundPort::Get().PlayEffectEmitterClone(
      PAGE_EquipmentResourceEquip::JEWEL_READY_EFFECT_ID, "Act", 1.0f, on, &mReadyActClone);
  // A length of 0 means there is nothing to wait for, and the finish follows directly.
  if (seconds > 0.0f) co_await engine::WaitSeconds{seconds};
  // Read again after the wait, since the jewel may have been taken back in the meantime.
  if (mReadyInfo != nullptr) {
    SoundPort::Get().PlayEffectEmitterClone(PAGE_EquipmentResourceEquip::JEWEL_READY_EFFECT_ID,
                                            "Finish", 1.0f, on, &mReadyFinishClone);
  }
}

// Draws the slot from three inputs: the equipment decides whether it is open, and the two ids
// decide which jewel it shows. It can be called on every refresh, since the effect restarts only
// when the ready jewel changes.
void UIEquipmentResourceEquipSlot::Setup(const EquipmentInfo* equipment, int32_t equipedIdn,
                                         int32_t readyIdn) {
  const EquipmentInfo* equiped = Row(equipedIdn);
  const EquipmentInfo* ready = Row(readyIdn);
  if (m_ReadyGlow) m_ReadyGlow->set_alpha(equiped != nullptr ? 1.0f : 0.0f);
  // Positions count from 1: with JewelSlot 1, position 1 is open and position 2 is locked.
  const bool open = equipment != nullptr && Position <= equipment->JewelSlot;
  // A staged jewel covers the equipped one, so the slot previews the result; taking it back brings
  // the equipped jewel into view again.
  const EquipmentInfo* shown = ready != nullptr ? ready : equiped;
  if (open && shown != nullptr) {
    if (m_StateImage) m_StateImage->set_alpha(0.0f);
    if (mEquipment) {
      mEquipment->Setup(shown);
      mEquipment->SetShow(true);
    }
    if (m_Name)
      m_Name->set_text(UIColor::GetColorizeEquipString(shown->NameKey, shown->Grade, 0, false));
    // What a jewel grants depends on the socket type of the equipment it sits in, so the
    // equipment's type is passed. `equipment` cannot be null here because `open` has checked it.
    if (m_Ability)
      m_Ability->set_text(
          Tooltip_Equipment::GetResourceDscription(shown, equipment->SocketType, 0));
    if (m_StateText) m_StateText->set_text("");
  } else {
    const char* key =
        open ? "PAGE_EquipmentResourceEquip_SlotOpen" : "PAGE_EquipmentResourceEquip_SlotLock";
    if (m_StateImage) {
      m_StateImage->set_alpha(1.0f);
      // The indexes follow the sprite list built in the template: 0 is slot_lock, 1 is slot_open.
      m_StateImage->set_activeIndex(open ? 1 : 0);
    }
    if (mEquipment) mEquipment->SetupEmpty();
    if (m_StateText) {
      m_StateText->set_text(UIColor::GetColorizePreSetString(
          GlobalData::GetLocalizeText(key),
          open ? UIColor::eCOLOR_PRE_SET::BeigeWeak : UIColor::eCOLOR_PRE_SET::BeigeStrong));
    }
    if (m_Name) m_Name->set_text("");
    if (m_Ability) m_Ability->set_text("");
  }
  // A new ready jewel restarts the ready effect; none stops it.
  if (ready == nullptr) {
    StopReadyEffect();
  } else if (ready != mReadyInfo) {
    // Rows are compared by address, so a refresh with the same staged jewel leaves its running
    // effect alone.
    StopReadyEffect();
    // Set before the task starts, because with a zero-length build-up the task reaches its
    // mReadyInfo check without waiting.
    mReadyInfo = ready;
    StartTask(ReadyEffect(), "ReadyEffect");
  }
  mReadyInfo = ready;
}

void UIEquipmentResourceEquipSlot::OnClick() {
  if (PAGE_EquipmentResourceEquip* page = mPage.get()) page->OnEquipedSlotClicked(Position);
}

// ---- list row

void UIEquipmentResourceEquipListContent::Init(PAGE_EquipmentResourceEquip& page) {
  mPage = &page;
  if (mEquipment || !m_IconParent) return;
  // The icon is not created here: it came along when the row was copied from the template row, and
  // is only looked up once.
  mEquipment = m_IconParent->GetComponentInChildren<UI_Equip>(true);
  if (mEquipment) mEquipment->Init();
}

void UIEquipmentResourceEquipListContent::UnInit() {
  ResourceIDN = 0;
  if (m_Ability) UIUrlClick::CHECK_URL_CLICK(m_Ability.get(), true);
}

// Fills one row for a jewel as it would act in the given socket. `countLeft` is the owned count
// less the copies already staged, so it falls and rises as the player picks and takes back.
void UIEquipmentResourceEquipListContent::Setup(eEQUIP_SOCKET_TYPE socket,
                                                const EquipmentInfo& jewel, int32_t countLeft) {
  ResourceIDN = jewel.IDN;
  if (mEquipment) {
    mEquipment->Setup(&jewel, countLeft, 0);
    mEquipment->SetShow(true);
  }
  if (m_Name)
    m_Name->set_text(UIColor::GetColorizeEquipString(jewel.NameKey, jewel.Grade, 0, false));
  if (m_Ability) {
    std::string text = Tooltip_Equipment::GetResourceDscription(&jewel, socket, 0);
    // The text gets skill tag links only if the jewel has a valid ability for this socket and
    // there is text to carry them.
    if (const EquipmentAbilityInfo* ability = jewel.GetAbilityBySocket(socket);
        ability != nullptr && ability->IsValid() && !text.empty()) {
      text = TooltipManager::MakeSkillTagTooltip(text, ability->Function);
    }
    m_Ability->set_text(text);
    // The handler captures nothing and works from the label and url handed to it, so it does not
    // depend on which jewel the row showed when it was set.
    UIUrlClick::CHECK_URL_CLICK(
        m_Ability.get(), false,
        [](UILabel& l, const std::string& url, engine::Vector3 at) {
          if (TooltipManager* tooltips = TooltipManager::Instance())
            tooltips->OpenFromText(url, &l, at, true, false);
        },
        nullptr, true);
  }
  // The block covers the row as soon as no copy is left: owning 2 and staging both gives 0 and
  // shows it.
  if (m_Block) m_Block->set_alpha(countLeft < 1 ? 1.0f : 0.0f);
}

void UIEquipmentResourceEquipListContent::OnSelectSocketClicked() {
  SoundA();
  // Only the id is passed on; the page counts again whether a copy is left before placing it.
  if (PAGE_EquipmentResourceEquip* page = mPage.get())
    page->OnClickedReadyResourceEquipSlot(ResourceIDN);
}

// ---- page

bool PAGE_EquipmentResourceEquip::CheckValidParam(const ValueArray& parameters) {
  // PostInit reads three numbers in this order: equipment id, expand id, card id. Further
  // parameters are allowed, but they must be int32_t as well.
  if (parameters.size() < 3) return false;
  return std::all_of(parameters.begin(), parameters.end(),
                     [](const AnyValue& v) { return v.As<int32_t>() != nullptr; });
}

ValueArray PAGE_EquipmentResourceEquip::ConvertShortcutParams(std::string_view parameter) {
  return PAGE_EquipmentUpgrade::ParseShortcut(parameter);
}

engine::Task PAGE_EquipmentResourceEquip::PostInit() {
  if (auto* script = gameObject().GetComponent<Dialogue_EquipmentResourceEquip>()) {
    mTutorialHost = std::make_shared<EquipmentResourceEquipTutorialHost>(*this);
    script->set_Host(mTutorialHost.get());
  }
  // The template row carries one icon, which every row made from it copies.
  if (!mTemplateEquipment && m_ResourceTemplate && m_ResourceTemplate->m_IconParent) {
    // Made before the first list refresh, as rows copied earlier would have no icon to find in
    // their Init.
    mTemplateEquipment = MakeIcon(m_ResourceTemplate->m_IconParent.get(), false);
  }
  if (m_ResourceScrollView)
    m_ResourceScrollView->InitBoundRows(*this, &PAGE_EquipmentResourceEquip::SetupRow);
  if (!mEquipment) mEquipment = MakeIcon(m_EquipmentParent.get(), true);
  for (size_t i = 0; i < m_Slots.size(); ++i) {
    // The array index becomes the 1-based position used by the ready and equipped lists: index 0
    // is position 1.
    if (m_Slots[i]) m_Slots[i]->Init(*this, static_cast<uint8_t>(i + 1));
  }
  if (m_UIChangeCover) m_UIChangeCover->Init();
  if (m_OrderIcon) m_OrderIcon->set_activeIndex(mIsDescending ? 0 : 1);
  const ValueArray& params = Params();
  // A parameter that is absent or of another type reads as 0, which the rest of the page takes as
  // "none".
  const auto number = [&](size_t i) {
    const int32_t* v = i < params.size() ? params[i].As<int32_t>() : nullptr;
    return v != nullptr ? *v : 0;
  };
  mCurrentEquipmentIDN = number(0);
  mCurrentEquipmentInfo = Row(mCurrentEquipmentIDN);
  mCurrentExpandIDN = number(1);
  mCurrentCardIDN = number(2);
  const int queue =
      m_EffectPanel ? m_EffectPanel->BeginRenderQueue() : UIConstants::kFirstRenderQueue;
  // Both effects are loaded ahead, with the queue that starts at the effect panel when there is
  // one. HidePage destroys them again.
  SoundPort::Get().LoadEffectImmediate(JEWEL_READY_EFFECT_ID, queue);
  SoundPort::Get().LoadEffectImmediate(JEWEL_DRIVE_EFFECT_ID, queue);
  SoundPort::Get().Load("UI_SealJewel");
  // The layout's pictures, from the content pack (a template cannot load files while it is built).
  const auto picture = [](engine::Ref<engine::TextAsset>& asset, const char* path,
                          const engine::Ref<WQYarrow_ImageLoader>& loader,
                          std::shared_ptr<engine::Texture2D>& texture) {
    // An asset already set on the page is used as it is; the path is only the fallback.
    if (!asset) asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset || !loader) return;
    texture = WQX_Bytes::ImageLoad(*asset);
    // The loader receives a bare pointer, so the page's shared pointer must keep the texture alive
    // for as long as it is shown.
    if (texture) loader->SetupByTexture(texture.get());
  };
  picture(m_LeftBackGroundAsset, kLeftBackGroundAssetPath, m_LeftBackGroundLoader, mLeftBackGround);
  picture(m_LeftCoverAsset, kLeftCoverAssetPath, m_LeftCoverLoader, mLeftCover);
  co_await engine::NextFrame{};
}

void PAGE_EquipmentResourceEquip::Begin() {
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->CheckAllDialogue();
  Refresh(true, true);
  PageBase::Begin();
}

void PAGE_EquipmentResourceEquip::OnReActive(std::string_view /*popupName*/, bool /*interaction*/) {
  // Both steps are repeated because the owned jewels can differ after a popup. Staged jewels stay,
  // since Refresh does not touch the ready list.
  Refresh(true, true);
}

void PAGE_EquipmentResourceEquip::HidePage(WaitEventDelegate* wait) {
  SoundPort::Get().DestroyEffect(JEWEL_READY_EFFECT_ID);
  SoundPort::Get().DestroyEffect(JEWEL_DRIVE_EFFECT_ID);
  PageBase::HidePage(wait);
}

void PAGE_EquipmentResourceEquip::UnInit() {
  // The loaders let go of the pictures before the shared pointers below drop them, otherwise they
  // could still point at a destroyed texture.
  for (const auto* loader : {&m_LeftBackGroundLoader, &m_LeftCoverLoader}) {
    if (*loader) (*loader)->UnSet();
  }
  mLeftBackGround.reset();
  mLeftCover.reset();
  mCurrentEquipmentIDN = mCurrentExpandIDN = mCurrentCardIDN = 0;
  mCurrentEquipmentInfo = nullptr;
  Release(mEquipment);
  Release(mTemplateEquipment);
  for (const auto& slot : m_Slots) {
    if (slot) slot->UnInit();
  }
  if (m_ResourceScrollView) m_ResourceScrollView->ItemDestroy();
  if (m_UIChangeCover) m_UIChangeCover->UnInit();
  SoundPort::Get().Unload("UI_SealJewel");
  // The script holds a bare pointer to the host, so it is detached before the host is released.
  if (auto* script = gameObject().GetComponent<Dialogue_EquipmentResourceEquip>())
    script->set_Host(nullptr);
  mTutorialHost.reset();
  PageBase::UnInit();
}

// Rereads the equipped jewels and the upgrade value, then redraws the equipment and its slots. The
// record comes from the card when there is one, found by the equipment's socket type, and
// otherwise from the player's own expanded equipment.
void PAGE_EquipmentResourceEquip::RefreshEquipment() {
  const CS_EquipmentExpandData* record = nullptr;
  const CS_CardData* card =
      mCurrentCardIDN > 0 ? PlayerCardData::Instance().GetCard(mCurrentCardIDN) : nullptr;
  if (card != nullptr && mCurrentEquipmentInfo != nullptr) {
    record = card->GetEquipmentExpandData(mCurrentEquipmentInfo->SocketType);
  } else if (mCurrentExpandIDN < 0) {
    record = PlayerEquipData::Instance().FindExpandEquipData(mCurrentExpandIDN);
  }
  // Emptied before the lookup result is used, so jewels of an earlier record cannot linger when
  // none is found.
  mEquipedResourceList.clear();
  int upgrade = 0;
  if (record != nullptr) {
    if (record->equipment_resource_list) mEquipedResourceList = *record->equipment_resource_list;
    if (record->upgrade_data) upgrade = record->upgrade_data->upgrade_value;
  }
  if (m_EquipmentName && mCurrentEquipmentInfo != nullptr) {
    m_EquipmentName->set_text(UIColor::GetColorizeEquipString(
        mCurrentEquipmentInfo->NameKey, mCurrentEquipmentInfo->Grade, upgrade, false));
  }
  if (mEquipment) {
    mEquipment->Setup(mCurrentEquipmentInfo, 1, upgrade);
    mEquipment->UpdateResource(&mEquipedResourceList);
    mEquipment->SetShow(mCurrentEquipmentInfo != nullptr);
  }
  // An entry with id 0 is an empty position and does not light the glow.
  const bool any =
      std::any_of(mEquipedResourceList.begin(), mEquipedResourceList.end(),
                  [](const CS_EquipmentResourceData& r) { return r.resource_idn > 0; });
  if (m_GlowTexture) m_GlowTexture->set_alpha(any ? 1.0f : 0.0f);
  // The slots come last because EquipedAt reads the list filled above.
  for (const auto& slot : m_Slots) {
    if (slot)
      slot->Setup(mCurrentEquipmentInfo, EquipedAt(slot->Position), ReadyAt(slot->Position));
  }
}

// Redraws the whole page. `rebuild` fetches the jewels from player data again, and `resort`
// applies the current order. Staging passes false for both, so the rows keep their places under
// the player's finger and only counts and blocks change.
void PAGE_EquipmentResourceEquip::Refresh(bool rebuild, bool resort) {
  RefreshEquipment();
  if (rebuild)
    mResourcePairDataList = PlayerEquipData::Instance().CreatePairData(eEQUIP_FILTER_FLAG::None,
                                                                       {eEQUIP_SOCKET_TYPE::Jewel});
  if (resort) {
    const bool descending = mIsDescending;
    // Sorts by grade in the chosen direction, then by higher id first in either direction. Jewels
    // 10 (grade 3), 7 (grade 5) and 12 (grade 3) become 7, 12, 10 descending and 12, 10, 7
    // ascending.
    std::stable_sort(mResourcePairDataList.begin(), mResourcePairDataList.end(),
                     [descending](const EquipmentPairDataInfo& a, const EquipmentPairDataInfo& b) {
                       const int ga = a.m_Info != nullptr ? a.m_Info->Grade : 0;
                       const int gb = b.m_Info != nullptr ? b.m_Info->Grade : 0;
                       if (ga != gb) return descending ? ga > gb : ga < gb;
                       return a.m_Item.idn > b.m_Item.idn;
                     });
  }
  // The two events bracket the list refresh: at "Refresh" the data is ready but the rows are not
  // yet updated, at "RefreshEnd" they are.
  RaiseEvent("Refresh", this);
  if (m_ResourceScrollView)
    m_ResourceScrollView->Refresh(static_cast<int>(mResourcePairDataList.size()));
  RaiseEvent("RefreshEnd", this);
}

// Returns 0 both when the position has no entry and when its entry was cleared; callers need not
// tell these apart.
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

// Counts positions, not distinct jewels: the same jewel staged in slots 1 and 2 gives 2.
int32_t PAGE_EquipmentResourceEquip::GetOfferResourceCount(int32_t jewelIdn) const {
  return static_cast<int32_t>(std::count_if(
      mEquipReadyResourceList.begin(), mEquipReadyResourceList.end(),
      [jewelIdn](const P_EquipResourceData& r) { return r.equip_resource_idn == jewelIdn; }));
}

int32_t PAGE_EquipmentResourceEquip::CountLeft(const EquipmentPairDataInfo& candidate) const {
  // The owned count does not change while staging. With 3 owned and 1 staged the row shows 2, and
  // taking the jewel back makes it 3 without any bookkeeping.
  return candidate.m_Item.count - GetOfferResourceCount(candidate.m_Item.idn);
}

bool PAGE_EquipmentResourceEquip::MoveResourceToFront(int32_t jewelIdn) {
  const auto found =
      std::find_if(mResourcePairDataList.begin(), mResourcePairDataList.end(),
                   [jewelIdn](const EquipmentPairDataInfo& c) { return c.m_Item.idn == jewelIdn; });
  if (found == mResourcePairDataList.end()) return false;
  // Only the found entry moves and the others keep their order: A, B, C, D with C found becomes C,
  // A, B, D. The rows show this after the next list refresh, and a later resort undoes it.
  std::rotate(mResourcePairDataList.begin(), found, found + 1);
  return true;
}

// Null for an index outside the data, and also when the list has no row item for it.
engine::GameObject* PAGE_EquipmentResourceEquip::GetResource(int index) const {
  if (!m_ResourceScrollView || index < 0 || index >= static_cast<int>(mResourcePairDataList.size()))
    return nullptr;
  DP2ListItemBase* row = m_ResourceScrollView->GetItem(index);
  return row != nullptr ? row->Target.get() : nullptr;
}

// Called by the scroll view to bind a row to an index of the sorted list, so the index has to be
// read against the list as it is now.
void PAGE_EquipmentResourceEquip::SetupRow(UIEquipmentResourceEquipListContent& row, int index) {
  if (index < 0 || index >= static_cast<int>(mResourcePairDataList.size())) return;
  const EquipmentPairDataInfo& candidate = mResourcePairDataList[static_cast<size_t>(index)];
  row.gameObject().set_name("Jewel_" + std::to_string(index));
  if (candidate.m_Info != nullptr) {
    row.Setup(mCurrentEquipmentInfo != nullptr ? mCurrentEquipmentInfo->SocketType
                                               : eEQUIP_SOCKET_TYPE::None,
              *candidate.m_Info, CountLeft(candidate));
  }
}

// Chooses the position for a picked jewel: the only slot if there is just one, else the first free
// one, else the one the player names on the change cover. It only stages; nothing is sent from
// here.
void PAGE_EquipmentResourceEquip::OnClickedReadyResourceEquipSlot(int32_t jewelIdn) {
  const int slots = JewelSlots();
  if (slots < 1) return;
  // A row with nothing left places nothing.
  int32_t held = 0;
  // Adds up all entries with this id, then takes off the staged copies: 2 held and 2 staged leaves
  // 0, and the pick is ignored.
  for (const EquipmentPairDataInfo& c : mResourcePairDataList) {
    if (c.m_Item.idn == jewelIdn) held += c.m_Item.count;
  }
  if (held - GetOfferResourceCount(jewelIdn) < 1) return;
  // With a single slot there is nothing to choose, so the pick replaces a staged jewel at once. If
  // the slot has an equipped one, the question comes in OnClickedRunResourceEquip.
  if (slots == 1) {
    SetEquipReadyResource(1, jewelIdn);
    return;
  }
  for (int position = 1; position <= slots; ++position) {
    const auto p = static_cast<uint8_t>(position);
    // A slot is free only if it has neither an equipped nor a staged jewel. With slot 1 equipped
    // and slot 2 empty, the pick goes to 2.
    if (EquipedAt(p) <= 0 && ReadyAt(p) <= 0) {
      SetEquipReadyResource(p, jewelIdn);
      return;
    }
  }
  // Every slot holds a jewel: the change cover asks which one the pick replaces.
  if (!m_UIChangeCover) return;
  std::vector<UIWidget*> targets;
  for (const auto& slot : m_Slots) {
    if (slot) targets.push_back(slot->GetChangeCoverWidget());
  }
  // The answer arrives later, so the callback holds a reference and tests it in case the page has
  // gone by then.
  engine::Ref<PAGE_EquipmentResourceEquip> self(this);
  m_UIChangeCover->Setup(targets, [self, jewelIdn](int clicked) {
    // The cover reports a 1-based position, so 0 and below mean that no slot was picked.
    if (!self || clicked <= 0) return;
    SoundA();
    self->SetEquipReadyResource(static_cast<uint8_t>(clicked), jewelIdn);
  });
}

// The ready list holds at most one entry per position. A second pick overwrites the first, whose
// copy is thereby free again in the counts.
void PAGE_EquipmentResourceEquip::SetEquipReadyResource(uint8_t position, int32_t jewelIdn) {
  if (position < 1 || position > JewelSlots()) return;
  auto entry = std::find_if(
      mEquipReadyResourceList.begin(), mEquipReadyResourceList.end(),
      [position](const P_EquipResourceData& r) { return r.equip_position == position; });
  if (entry == mEquipReadyResourceList.end()) {
    P_EquipResourceData made;
    made.equip_position = position;
    made.equip_resource_idn = 0;
    mEquipReadyResourceList.push_back(made);
    // push_back can move the storage and invalidate `entry`, so it is taken anew from the end.
    entry = mEquipReadyResourceList.end() - 1;
  }
  entry->equip_resource_idn = jewelIdn;
  Refresh(false, false);
}

void PAGE_EquipmentResourceEquip::OnEquipedSlotClicked(uint8_t position) {
  // The staged jewel is checked first because it is the one on show. The click takes it back, and
  // a further click then meets the equipped jewel underneath.
  if (ReadyAt(position) > 0) {
    SoundA();
    for (P_EquipResourceData& r : mEquipReadyResourceList) {
      // The entry is zeroed rather than erased; readers treat id 0 as nothing staged.
      if (r.equip_position == position) r.equip_resource_idn = 0;
    }
    Refresh(false, false);
    return;
  }
  if (std::any_of(
          mEquipedResourceList.begin(), mEquipedResourceList.end(),
          [position](const CS_EquipmentResourceData& r) { return r.position == position; })) {
    SoundA();
    Toast("PAGE_EquipmentResourceEquip_AlreadyEquiped");
  }
}

// Sends at once when the staged jewels go to unused positions, and asks first when one of them
// would take the place of an equipped jewel.
void PAGE_EquipmentResourceEquip::OnClickedRunResourceEquip() {
  SoundA();
  const bool anyReady =
      std::any_of(mEquipReadyResourceList.begin(), mEquipReadyResourceList.end(),
                  [](const P_EquipResourceData& r) { return r.equip_resource_idn > 0; });
  if (!anyReady) {
    Toast("PAGE_EquipmentResourceEquip_EquipReadyResourceEmpty");
    return;
  }
  // Example: jewel 12 staged at position 2 with an equipped entry at position 2 gives true; with
  // the only equipped entry at position 1 it gives false.
  const bool replaces =
      std::any_of(mEquipReadyResourceList.begin(), mEquipReadyResourceList.end(),
                  [this](const P_EquipResourceData& r) {
                    return r.equip_resource_idn > 0 &&
                           std::any_of(mEquipedResourceList.begin(), mEquipedResourceList.end(),
                                       [&](const CS_EquipmentResourceData& e) {
                                         return e.position == r.equip_position;
                                       });
                  });
  if (!replaces) {
    DoEquipResourceProcess();
    return;
  }
  engine::Ref<PAGE_EquipmentResourceEquip> self(this);
  POPUP_Message::OpenPopup(
      GlobalData::GetLocalizeText("PAGE_EquipmentResourceEquip_AlreadyEquipedResourceExist"),
      {PopupMessageButton(0, "POPUP_NO", true),
       PopupMessageButton(1, "PAGE_EquipmentResourceEquip_Equip", true)},
      [self](int btnId, const ValueArray&) {
        // Only button 1 goes ahead; after "no" the staged jewels remain as they were.
        if (self && btnId == 1) self->DoEquipResourceProcess();
      });
}

void PAGE_EquipmentResourceEquip::DoEquipResourceProcess() {
  C2G_EquipmentResourceEquip request;
  request.card_idn = mCurrentCardIDN;
  request.equipment_idn = mCurrentEquipmentIDN;
  request.expand_idn = mCurrentExpandIDN;
  for (const P_EquipResourceData& r : mEquipReadyResourceList) {
    // Cleared entries stay in the ready list with id 0 and must not be sent as jewels.
    if (r.equip_resource_idn > 0) request.resource_list.push_back(r);
  }
  GameMain* main = GameMain::Instance();
  // Keeps the player from changing the staged set or sending twice before the answer. Each way out
  // has to unlock: the handler, the callback when the page is gone, and the failed send below.
  if (main != nullptr) main->LockInput();
  engine::Ref<PAGE_EquipmentResourceEquip> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_EquipmentResourceEquip, G2C_EquipmentResourceEquipAck>(
          request, [self](const G2C_EquipmentResourceEquipAck& ack) {
            if (self) {
              self->G2C_EquipmentResourceEquipAckHandler(ack);
            } else if (GameMain* m = GameMain::Instance()) {
              m->UnlockInput();
            }
          });
  if (!sent && main != nullptr) main->UnlockInput();
}

// Releases the request's lock, takes over the new expand id and starts the effect, which takes a
// lock of its own.
void PAGE_EquipmentResourceEquip::G2C_EquipmentResourceEquipAckHandler(
    const G2C_EquipmentResourceEquipAck& ack) {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  RaiseEvent("EquipmentResourceEquipAck", this);
  // Equipping can give the equipment another expand id. RefreshEquipment searches by it when no
  // card is involved, so it has to be stored before the refresh that follows the effect.
  if (ack.expand_idn != mCurrentExpandIDN) {
    mCurrentExpandIDN = ack.expand_idn;
    PAGE_Inventory::CPageInventoryMemory& memory = PAGE_Inventory::PageInventoryMemory();
    // The inventory page's remembered popup is corrected only if it concerns this equipment;
    // another one keeps its id.
    if (memory.OpenPopupEquipmentIDN == mCurrentEquipmentIDN)
      memory.OpenPopupEquipmentExpandIDN = ack.expand_idn;
  }
  StartTask(PlayDriveResourceEffect());
}

engine::Task PAGE_EquipmentResourceEquip::PlayDriveResourceEffect() {
  // This lock is separate from the request's and is released after the wait, so the ready list
  // cannot change while the effect plays.
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, false);
  SoundPort::Get().PlayOneShot("UI_SealJewel");
  std::string fixed = "Act";
  const float seconds = SoundPort::Get().PlayEffectEmitterClone(
      JEWEL_DRIVE_EFFECT_ID, "Act", 1.0f,
      m_DriveEffectParent ? m_DriveEffectParent.get() : &gameObject(), &fixed);
  if (seconds > 0.0f) co_await engine::WaitSeconds{seconds};
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  RaiseEvent("UpgradeEffectEnd", this);
  // Cleared before the refresh, or the jewels just equipped would still show as staged and be
  // taken off the new counts a second time. The refresh is skipped here because the full one
  // follows.
  ResetEquipReadyResource(true);
  Refresh(true, true);
}

void PAGE_EquipmentResourceEquip::ResetEquipReadyResource(bool skipRefresh) {
  bool any = false;
  for (P_EquipResourceData& r : mEquipReadyResourceList) {
    any = any || r.equip_resource_idn > 0;
    r.equip_resource_idn = 0;
  }
  // With nothing staged the page already looks right, so no refresh is spent on it.
  if (any && !skipRefresh) Refresh(false, false);
}

void PAGE_EquipmentResourceEquip::OnClickedInitialize() {
  SoundA();
  // Only staged jewels are dropped; equipped ones stay.
  ResetEquipReadyResource(false);
}

void PAGE_EquipmentResourceEquip::OnClickedResourceListOrder() {
  SoundA();
  mIsDescending = !mIsDescending;
  if (m_ResourceScrollView) m_ResourceScrollView->ResetPosition();
  if (m_OrderIcon) m_OrderIcon->set_activeIndex(mIsDescending ? 0 : 1);
  // Resorts the data already held without fetching it again; the scroll position was reset above,
  // so the list starts from the top in its new order.
  Refresh(false, true);
}

void PAGE_EquipmentResourceEquip::OnTooltipBtnClick() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  if (TooltipManager* tooltips = TooltipManager::Instance()) {
    tooltips->ShowHelpTooltip(
        GlobalData::GetLocalizeText("PAGE_EquipmentResourceEquip_HelpTooltip"),
        m_GuideTipButton.get());
  }
}

// ---- template

namespace {

using namespace template_parts;

// Builds the page's object tree and wires its references. Icons and pictures are left out: only
// their parents and loaders are made here, and PostInit fills them.
void BuildPageEquipmentResourceEquip(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_EquipmentResourceEquip::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_EquipmentResourceEquip& page = root.Add<PAGE_EquipmentResourceEquip>();
  page.m_PageName = PAGE_EquipmentResourceEquip::kPageName;
  const auto picture = [&](const char* name, engine::Ref<WQYarrow_ImageLoader>& loader) {
    engine::TemplateNode node = Child(root, name, {-380, 0, 0});
    Widget<UITexture>(node, 560, 640, 1);
    loader = &node.Add<WQYarrow_ImageLoader>();
  };
  picture("LeftBackground", page.m_LeftBackGroundLoader);
  picture("LeftCover", page.m_LeftCoverLoader);
  page.m_EquipmentName = &Widget<UILabel>(Child(root, "Name", {-380, 260, 0}), 400, 32, 4);
  page.m_GlowTexture = &Widget<UIWidget>(Child(root, "Glow", {-380, 150, 0}), 200, 200, 2);
  page.m_EquipmentParent = &Child(root, "Target", {-380, 150, 0}).object();
  page.m_DriveEffectParent = &Child(root, "DriveEffect", {-380, 150, 0}).object();
  // Two slots are laid out, at x -500 and -260. They are appended in order of position, which
  // PostInit relies on when it numbers them by index.
  for (int position = 1; position <= 2; ++position) {
    engine::TemplateNode node =
        Child(root, "Slot_" + std::to_string(position),
              {-500.0f + 240.0f * static_cast<float>(position - 1), -60, 0});
    Collider(Widget<UISprite>(node, 220, 200, 3));
    UIEquipmentResourceEquipSlot& slot = node.Add<UIEquipmentResourceEquipSlot>();
    slot.m_IconParent = &Child(node, "Icon", {0, 20, 0}).object();
    slot.m_ReadyGlow = &Widget<UIWidget>(Child(node, "Glow"), 220, 200, 2);
    engine::TemplateNode state = Child(node, "State", {0, 20, 0});
    Widget<UISprite>(state, 80, 80, 4);
    slot.m_StateImage = &state.Add<UISpriteMulti>();
    slot.m_StateImage->m_SpriteDataList = {{"slot_lock"}, {"slot_open"}};
    slot.m_StateText = &Widget<UILabel>(Child(node, "StateText", {0, -60, 0}), 200, 28, 5);
    slot.m_Name = &Widget<UILabel>(Child(node, "Name", {0, -50, 0}), 200, 28, 60);
    slot.m_Ability = &Widget<UILabel>(Child(node, "Ability", {0, -80, 0}), 200, 28, 60);
    page.m_Slots.emplace_back(slot);
  }
  engine::TemplateNode equip = ClickButton(root, "Btn_Equip", {-260, -260, 0}, 180, 64, 4, page,
                                           "OnClickedRunResourceEquip");
  // Sits on the same object as the page, because PostInit and UnInit look for it there.
  root.Add<Dialogue_EquipmentResourceEquip>().m_Upgrade_btn = &equip.object();
  const auto caption = [](const engine::TemplateNode& button, int width, int depth,
                          const char* key) {
    engine::TemplateNode text = Child(button, "Text");
    Widget<UILabel>(text, width, 28, depth);
    text.Add<LocalizeText>().m_Key = key;
  };
  caption(equip, 160, 5, "PAGE_EquipmentResourceEquip_Equip");
  caption(ClickButton(root, "Btn_Reset", {-500, -260, 0}, 140, 64, 4, page, "OnClickedInitialize"),
          120, 5, "PAGE_EquipmentResourceEquip_Reset");
  page.m_GuideTipButton =
      ClickButton(root, "Btn_Help", {-140, 260, 0}, 50, 50, 4, page, "OnTooltipBtnClick")
          .object()
          .GetComponent<UISprite>();
  engine::TemplateNode order =
      ClickButton(root, "Btn_Order", {500, 280, 0}, 60, 60, 4, page, "OnClickedResourceListOrder");
  page.m_OrderIcon = &order.Add<UISpriteMulti>();
  // The order matches the index set by the page: 0, arrow down, for descending and 1, arrow up,
  // for ascending.
  page.m_OrderIcon->m_SpriteDataList = {{"icon_arrow_down"}, {"icon_arrow_up"}};

  engine::TemplateNode scroll = Child(root, "List", {380, -40, 0});
  UIDraggablePanel2& drag = VerticalList(scroll, 560, 560, 560.0f, 110.0f, 1);
  engine::TemplateNode row = Child(scroll, "Row");
  Widget<UISprite>(row, 540, 104, 3);
  UIEquipmentResourceEquipListContent& content = row.Add<UIEquipmentResourceEquipListContent>();
  content.m_IconParent = &Child(row, "Icon", {-210, 0, 0}).object();
  content.m_Name = &Widget<UILabel>(Child(row, "Name", {-20, 20, 0}), 280, 30, 40);
  content.m_Ability = &Widget<UILabel>(Child(row, "Ability", {-20, -20, 0}), 280, 30, 40);
  engine::TemplateNode select =
      ClickButton(row, "Btn_Select", {210, 0, 0}, 100, 60, 5, content, "OnSelectSocketClicked");
  caption(select, 90, 41, "PAGE_EquipmentResourceEquip_Select");
  content.m_GuideSelectButton = select.object().GetComponent<UISprite>();
  // A row with nothing left takes its own touches.
  UISprite& block = Widget<UISprite>(Child(row, "Block"), 540, 104, 60);
  Collider(block);
  content.m_Block = &block;
  // The same row serves as the list's prefab and as m_ResourceTemplate, so the icon PostInit puts
  // on it reaches every copy.
  drag.TemplatePrefab = &row.object();
  page.m_ResourceScrollView = &drag;
  page.m_ResourceTemplate = &content;

  engine::TemplateNode effects = Child(root, "Effects");
  UIPanel& effectPanel = effects.Add<UIPanel>();
  // Effects get a panel of their own, from which PostInit takes their render queue.
  effectPanel.set_depth(10);
  page.m_EffectPanel = &effectPanel;
  page.m_UIChangeCover = &UIChangeCover::BuildTemplate(root);
}

}  // namespace

void RegisterPAGE_EquipmentResourceEquipTemplate() {
  // The builder is registered under the path made from kPageName, the same name given to the root
  // and to m_PageName.
  engine::TemplateRegistry::Register(
      engine::PrefabPath("PAGE", PAGE_EquipmentResourceEquip::kPageName),
      BuildPageEquipmentResourceEquip);
}
