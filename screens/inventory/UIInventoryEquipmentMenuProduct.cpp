/*
 * Runs the crafting menu from a recipe idn to the finished piece. Show keeps the back stack and
 * hands the params to the base menu, and Refresh then redraws from the idn in Param(), filling the
 * slots, link lines, cost and set badge. A craft goes from OnRunProductClicked through the gold
 * check to OnCheckCallback, which sends the request, and the answer starts the MakeEffect
 * coroutine. The steps share mEquipmentInfo, the row of the shown recipe, which is null when its
 * idn has no row. Input is locked once while the request is out and again while the effects play,
 * and each lock needs its own unlock.
 */
#include "screens/inventory/UIInventoryEquipmentMenuProduct.h"

#include <string>

#include <algorithm>
#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UIConstants.h"
#include "kvl/data/Format.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerNetwork.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/inventory/PAGE_Inventory.h"
#include "screens/inventory/POPUP_DropGuide.h"
#include "screens/inventory/POPUP_EquipmentPromotion.h"
#include "screens/inventory/UIPageInventoryEquipment.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"

namespace {

void Toast(const char* key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

void RaiseEvent(std::string_view name, engine::Component* sender) {
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->CustomEvent(name, sender);
}

// An idn below 1 means no equipment and gives null without a lookup, so callers can pass the 0 of
// an empty slot or of missing params.
const EquipmentInfo* Row(int32_t idn) {
  return idn >= 1 ? EquipmentInfoManager::Instance().GetInfoByIntKey(idn) : nullptr;
}

// Null when another page is current, so callbacks that arrive after the player has left the
// inventory simply skip their page work.
PAGE_Inventory* InventoryPage() {
  GameMain* main = GameMain::Instance();
  return main != nullptr ? dynamic_cast<PAGE_Inventory*>(main->CurrentPage()) : nullptr;
}

// The positions are a contract: GetEquipmentIDNByParams reads the idn at 0, and Show reads clear
// at 1 and push at 2.
MenuParams Params(int32_t idn, bool clear, bool push) {
  return std::make_shared<const ValueArray>(ValueArray{idn, clear, push});
}

}  // namespace

// ---- material slot

namespace {

// The icon hangs under the parent, or under the fallback object when the layout has none. It
// returns null without a PrefabManager, so users of the icon test it first. What is made here goes
// back through Release.
UI_Equip* MakeIcon(engine::GameObject* parent, engine::GameObject& fallback, bool touch) {
  PrefabManager* prefabs = PrefabManager::Instance();
  UI_Equip* icon = prefabs != nullptr ? prefabs->GetUI<UI_Equip>(
                                            "UI_Equip", parent != nullptr ? parent : &fallback)
                                      : nullptr;
  if (icon == nullptr) return nullptr;
  icon->AddWidgetsDepth(20, -1);
  icon->ClickEnable(touch, nullptr);
  icon->TooltipEnable = touch;
  return icon;
}

// The reference is cleared even when no PrefabManager is left to take the icon, so a second call
// does nothing and a later Init builds a new icon.
void Release(engine::Ref<UI_Equip>& icon) {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && icon)
    prefabs->ReleaseUI(icon.get());
  icon = nullptr;
}

}  // namespace

// An icon that already exists is kept, so a repeated Init makes no second one. It is made without
// touch or tooltip, which leaves the click to the slot's own OnClick.
void UIInventoryEquipmentMenuProductMaterial::Init(UIInventoryEquipmentMenuProduct& menu) {
  mEquipmentProduct = &menu;
  if (!mEquipment) mEquipment = MakeIcon(m_EquipmentParent.get(), gameObject(), false);
}

void UIInventoryEquipmentMenuProductMaterial::UnInit() {
  Release(mEquipment);
}

// The idn and required count are stored first because Refresh at the end computes the text from
// them.
void UIInventoryEquipmentMenuProductMaterial::Setup(int32_t idn, int32_t required) {
  mEquipIDN = idn;
  mRequireCount = required;
  if (m_Widget) m_Widget->gameObject().SetActive(true);
  if (mEquipment) {
    mEquipment->Setup(Row(idn));
    mEquipment->SetShow(true);
  }
  Refresh();
}

void UIInventoryEquipmentMenuProductMaterial::Refresh() {
  const int32_t held = PlayerEquipData::Instance().GetPossessionCount(mEquipIDN);
  // The held number gets a colour tag only when it is short: 1 held of 3 gives "[EA3427]1[-] / 3",
  // while 3 of 3 gives plain "3 / 3".
  if (m_Count)
    m_Count->set_text(KVL::Format(held < mRequireCount ? "[EA3427]{0}[-] / {1}" : "{0} / {1}", held,
                                  mRequireCount));
}

void UIInventoryEquipmentMenuProductMaterial::SetEmpty() {
  // With the idn at 0, a click that still reaches this slot finds no row in OnMaterialClicked and
  // ends there.
  mEquipIDN = mRequireCount = 0;
  if (m_Widget) m_Widget->gameObject().SetActive(false);
}

void UIInventoryEquipmentMenuProductMaterial::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (UIInventoryEquipmentMenuProduct* menu = mEquipmentProduct.get())
    menu->OnMaterialClicked(mEquipIDN);
}

// ---- links

MaterialLinkBase* UIInventoryEquipmentMenuLinkManager::LinkAt(int index) const {
  // An index outside the vector and an unset reference both come back as null.
  return index >= 0 && index < static_cast<int>(m_Links.size())
             ? m_Links[static_cast<size_t>(index)].get()
             : nullptr;
}

void UIInventoryEquipmentMenuLinkManager::Setup(const EquipmentInfo* row) {
  if (row == nullptr || row->ProductionList.empty()) return;
  AllOffWidgets();
  const auto& materials = row->ProductionList;
  // The flags and layouts stop at three materials, so a longer list counts only its first three
  // and stays inside the array.
  const int n = std::min<int>(static_cast<int>(materials.size()), 3);
  bool complete[3] = {false, false, false};
  for (int i = 0; i < n; ++i) {
    // A material is complete from the held count alone: 2 held of 2 required is complete, 1 of 2
    // is not. Whether the recipe can be made is asked separately and passed to Light beside these
    // flags.
    complete[i] = PlayerEquipData::Instance().GetPossessionCount(
                      materials[static_cast<size_t>(i)].ReqMaterialIDN) >=
                  materials[static_cast<size_t>(i)].ReqMaterialCount;
  }
  Light(n - 1, PlayerEquipData::Instance().IsEnablecompositeness(row->IDN), complete[0],
        complete[1], complete[2]);
}

// ---- fly animation

void UIInventoryEquipmentMenuProductAni::Init(UIInventoryEquipmentMenuProduct& menu) {
  // The icon is a child of the tween's object, so it moves along with the flight.
  if (!mEquipment && m_Tween) mEquipment = MakeIcon(&m_Tween->gameObject(), gameObject(), false);
  // The flight starts where the result icon sits, so the menu must have created its product icon
  // before this runs.
  if (m_StartTarget && menu.ProductEquipment() != nullptr) {
    m_StartTarget->transform().set_position(menu.ProductEquipment()->transform().position());
  }
  // Alpha 0 is the idle state that IsPlaying tests.
  if (m_AniPanel) m_AniPanel->set_alpha(0.0f);
}

void UIInventoryEquipmentMenuProductAni::UnInit() {
  Release(mEquipment);
}

void UIInventoryEquipmentMenuProductAni::PlayAni(const EquipmentInfo& row,
                                                 engine::GameObject* target) {
  if (m_AniPanel) m_AniPanel->set_alpha(1.0f);
  // The piece stays invisible while its icon and both end points are set, so it does not show for
  // a moment at the place where the last flight ended.
  if (m_EquipmentWidget) m_EquipmentWidget->set_alpha(0.0f);
  if (mEquipment) {
    mEquipment->Setup(&row);
    mEquipment->SetShow(true);
  }
  engine::GameObject* end = target != nullptr ? target : m_DefaultEndPosition.get();
  // The position is copied now, so the flight does not follow the target if its list row moves or
  // is reused afterwards.
  if (m_EndTarget && end != nullptr)
    m_EndTarget->transform().set_position(end->transform().position());
  if (m_EquipmentWidget && m_StartTarget) {
    m_EquipmentWidget->transform().set_position(m_StartTarget->transform().position());
    m_EquipmentWidget->set_alpha(1.0f);
  }
  if (!m_Tween) return;
  // The end callback can run after this component is gone, so it holds a reference and tests it
  // before touching the panel.
  engine::Ref<UIInventoryEquipmentMenuProductAni> self(this);
  if (!m_Tween->Play("MoveTo", [self] {
        if (self && self->m_AniPanel) self->m_AniPanel->set_alpha(0.0f);
      })) {
    // When Play reports that it did not start, the panel is hidden here instead of by the end
    // callback.
    if (m_AniPanel) m_AniPanel->set_alpha(0.0f);
  }
}

// ---- menu

int UIInventoryEquipmentMenuProduct::GetChildDummyByMeterialCount(int count, int index) {
  // The layouts for one, two and three materials lie one after another in the slot vector, so the
  // offset is the number of slots the smaller layouts take: 0, then 1, then 1 + 2 = 3. Material 2
  // of three therefore lands in slot 5, and a recipe of four gets -1 throughout.
  if (index < 0 || index >= count) return -1;
  switch (count) {
    case 1:
      return 0;
    case 2:
      return index + 1;
    case 3:
      return index + 3;
    default:
      return -1;
  }
}

// Missing params, an empty array and a first value that is not an int32_t all give 0, which
// Refresh takes as nothing to show.
int32_t UIInventoryEquipmentMenuProduct::GetEquipmentIDNByParams(const MenuParams& params) {
  if (!params || params->empty()) return 0;
  const int32_t* idn = (*params)[0].As<int32_t>();
  return idn != nullptr ? *idn : 0;
}

void UIInventoryEquipmentMenuProduct::Init(UIPageInventoryMenuManager& manager) {
  UIPageInventoryMenu::Init(manager);
  m_MenuName = UIPageInventoryEquipment::MENU_PRODUCT;
  // This comes before m_EquipmentCreatedAni->Init, which reads the position of this icon.
  if (!mProductEquipment)
    mProductEquipment = MakeIcon(m_ProductResultParent.get(), gameObject(), true);
  for (const auto& slot : m_ComposeRequireItems) {
    if (slot) slot->Init(*this);
  }
  // The effects are loaded into the render queue that the effect panel begins, or into the first
  // UI queue when the layout has no such panel.
  const int queue = m_CreateItemEffectPanel ? m_CreateItemEffectPanel->BeginRenderQueue()
                                            : UIConstants::kFirstRenderQueue;
  for (const char* effect :
       {ITEM_MAKE_EFFECT_ID, CRITICAL_MAKE_EFFECT_ID, ITEM_MAKE_RESULT_EFFECT_ID}) {
    SoundPort::Get().LoadEffectImmediate(effect, queue);
  }
  SoundPort::Get().Load("UI_ItemMake");
  if (m_EquipmentCreatedAni) m_EquipmentCreatedAni->Init(*this);
  if (m_LinkManager) m_LinkManager->Init();
}

// Gives back what Init and Refresh acquired: the lazily made set badge, the slot and flight icons,
// the result icon, the three effects and the sound. A new resource loaded in Init needs its
// counterpart here. The base menu is torn down last.
void UIInventoryEquipmentMenuProduct::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mEquipmentSet)
    prefabs->ReleaseUI(mEquipmentSet.get());
  mEquipmentSet = nullptr;
  for (const auto& slot : m_ComposeRequireItems) {
    if (slot) slot->UnInit();
  }
  if (m_EquipmentCreatedAni) m_EquipmentCreatedAni->UnInit();
  Release(mProductEquipment);
  for (const char* effect :
       {ITEM_MAKE_EFFECT_ID, CRITICAL_MAKE_EFFECT_ID, ITEM_MAKE_RESULT_EFFECT_ID}) {
    SoundPort::Get().DestroyEffect(effect);
  }
  SoundPort::Get().Unload("UI_ItemMake");
  UIPageInventoryMenu::UnInit();
}

bool UIInventoryEquipmentMenuProduct::IsCheckSameParams(const MenuParams& params) const {
  // Only the idn counts, so the same recipe with other clear or push flags is still the same
  // request.
  return GetEquipmentIDNByParams(params) == GetEquipmentIDNByParams(Param());
}

void UIInventoryEquipmentMenuProduct::Show(MenuParams params) {
  // These pointers look into the params array, so they are used before params is moved into the
  // base Show.
  const bool* clear = params && params->size() >= 2 ? (*params)[1].As<bool>() : nullptr;
  const bool* push = params && params->size() >= 3 ? (*params)[2].As<bool>() : nullptr;
  if (!params || params->size() < 2) {
    // Params without a clear flag count as a fresh opening, so no way back is kept.
    mParamStack.clear();
  } else {
    if (clear != nullptr && *clear) mParamStack.clear();
    // Param() still holds the recipe being left, so it is read before the base Show takes the new
    // params. Opening material 20 from recipe 10 with push set puts 10 on the stack; with nothing
    // shown the idn is 0 and nothing is pushed.
    const int32_t shown = GetEquipmentIDNByParams(Param());
    if (push != nullptr && *push && shown > 0) mParamStack.push_back(shown);
  }
  UIPageInventoryMenu::Show(std::move(params));
  Refresh();
}

void UIInventoryEquipmentMenuProduct::Hide(bool reset) {
  UIPageInventoryMenu::Hide(reset);
  mParamStack.clear();
}

void UIInventoryEquipmentMenuProduct::HideAllChildren() {
  for (const auto& slot : m_ComposeRequireItems) {
    if (slot) slot->SetEmpty();
  }
}

void UIInventoryEquipmentMenuProduct::Refresh() {
  const int32_t idn = GetEquipmentIDNByParams(Param());
  // Without an idn the menu keeps what it last displayed, including mEquipmentInfo.
  if (idn == 0) return;
  mEquipmentInfo = Row(idn);
  // The slots are emptied before the row is tested, so an unknown idn leaves no old materials on
  // screen. It also stops a recipe of one material from keeping the slots of an earlier recipe of
  // three.
  HideAllChildren();
  if (mEquipmentInfo == nullptr) return;
  if (m_Title)
    m_Title->set_text(
        UIColor::GetColorizeEquipString(mEquipmentInfo->NameKey, mEquipmentInfo->Grade, 0, false));
  if (m_LinkManager) m_LinkManager->Setup(mEquipmentInfo);
  if (mProductEquipment) {
    mProductEquipment->Setup(mEquipmentInfo);
    mProductEquipment->SetShow(true);
  }
  const auto& materials = mEquipmentInfo->ProductionList;
  const int count = static_cast<int>(materials.size());
  for (int i = 0; i < count; ++i) {
    const int slot = GetChildDummyByMeterialCount(count, i);
    if (slot >= 0 && slot < static_cast<int>(m_ComposeRequireItems.size()) &&
        m_ComposeRequireItems[static_cast<size_t>(slot)]) {
      m_ComposeRequireItems[static_cast<size_t>(slot)]->Setup(
          materials[static_cast<size_t>(i)].ReqMaterialIDN,
          materials[static_cast<size_t>(i)].ReqMaterialCount);
    }
  }
  int64_t subCost = 0;
  // The call also fills subCost. With a production cost of 1000 and a subCost of 500 the total is
  // 1500, and a craftable recipe then shows the batch widget with both numbers. With a subCost of
  // 0 the plain widget shows the single cost.
  const bool craftable = PlayerEquipData::Instance().IsEnablecompositeness(idn, subCost);
  mTotalCost = mEquipmentInfo->ProductionCost + subCost;
  const bool batch = craftable && subCost > 0;
  if (m_BatchProductWidget) m_BatchProductWidget->gameObject().SetActive(batch);
  if (m_ProductWidget) m_ProductWidget->gameObject().SetActive(!batch);
  if (batch) {
    if (m_UnitProductCostText)
      m_UnitProductCostText->set_text(KVL::Format("{0:N0}", mEquipmentInfo->ProductionCost));
    if (m_BatchProductCostText) m_BatchProductCostText->set_text(KVL::Format("{0:N0}", mTotalCost));
    if (m_BatchProductTable) m_BatchProductTable->Reposition();
  } else {
    if (m_ProductCost) {
      // Free resizing comes first so that width() measures the whole text, and so that a shrink
      // left by an earlier, longer cost is undone. At the default limit of 186, a text 210 wide is
      // then shrunk to 186.
      m_ProductCost->set_overflowMethod(UILabel::Overflow::ResizeFreely);
      m_ProductCost->set_text(KVL::Format("{0:N0}", mTotalCost));
      // A long cost shrinks into the widest the layout allows.
      if (m_ProductCost->width() > m_MaxProductCostWidth) {
        m_ProductCost->set_overflowMethod(UILabel::Overflow::ShrinkContent);
        m_ProductCost->set_width(m_MaxProductCostWidth);
      }
    }
    if (m_ProductTable) m_ProductTable->Reposition();
  }
  const int setIdn =
      EquipmentInfoManager::Instance().GetEquipmentSetSkillForProduct(mEquipmentInfo);
  const EquipmentSetInfo* set =
      setIdn >= 1 ? EquipmentSetInfoManager::Instance().GetInfoByIntKey(setIdn) : nullptr;
  if (set != nullptr) {
    // The badge is made the first time a recipe belongs to a set, then reused; recipes without a
    // set only hide it.
    if (!mEquipmentSet && m_ParentEquipmentSet) {
      if (PrefabManager* prefabs = PrefabManager::Instance()) {
        mEquipmentSet = prefabs->GetUI<UI_EquipSet>("UI_EquipSet", m_ParentEquipmentSet.get());
        if (mEquipmentSet) mEquipmentSet->AddWidgetsDepth(20, -1);
      }
    }
    if (mEquipmentSet) {
      mEquipmentSet->SetShow(true);
      mEquipmentSet->Setup(set);
    }
  } else if (mEquipmentSet) {
    mEquipmentSet->SetShow(false);
  }
  if (m_sprCriticalRate)
    m_sprCriticalRate->set_alpha(mEquipmentInfo->ProductionCriIDN >= 1 ? 1.0f : 0.0f);
  // Index 1 is shown while there is an earlier recipe to return to, index 0 when the stack is
  // empty.
  if (m_CloseButton) m_CloseButton->set_activeIndex(mParamStack.empty() ? 0 : 1);
}

bool UIInventoryEquipmentMenuProduct::HandleBackButtonProcess() {
  // False tells the caller that the menu had no recipe to go back to and did not handle the
  // button.
  if (mParamStack.empty()) return false;
  const int32_t idn = mParamStack.back();
  mParamStack.pop_back();
  // The base Show is called directly, so the recipe being left is not pushed and repeated back
  // steps walk down the stack to its end.
  UIPageInventoryMenu::Show(Params(idn, false, false));
  Refresh();
  return true;
}

void UIInventoryEquipmentMenuProduct::OnMaterialClicked(int32_t materialIdn) {
  const EquipmentInfo* material = Row(materialIdn);
  if (material == nullptr) return;
  // A production cost below 1 marks a material that cannot be made.
  if (material->ProductionCost < 1) {
    POPUP_DropGuide::OpenPopup_Equip(materialIdn, 0, PAGE_Inventory::kPageName,
                                     [](int, const ValueArray&) {
                                       if (PAGE_Inventory* page = InventoryPage()) page->Refresh();
                                     });
    return;
  }
  // Clear is off and push is on, so the current recipe goes onto the stack and the back button
  // returns to it.
  Show(Params(materialIdn, false, true));
}

void UIInventoryEquipmentMenuProduct::OnCriticalTooltipClick() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  if (TooltipManager* tooltips = TooltipManager::Instance()) {
    tooltips->ShowHelpTooltip(GlobalData::GetLocalizeText("PAGE_Inventory_CriticalRateTooltip"),
                              m_sprCriticalRate.get());
  }
}

void UIInventoryEquipmentMenuProduct::OnDialogueTalkFinished(int talkScene) {
  if (talkScene != 503) return;
  if (DialogueManager* dialogue = DialogueManager::Instance()) {
    dialogue->CheckAllUnlockedPopup([](int, const ValueArray&) {
      if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Main", {});
    });
  }
}

void UIInventoryEquipmentMenuProduct::G2C_ForcedDialogueCompleteStepAckHandler() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  // With no recipe shown the idn is 0: the make effect still plays, but no row is found and no
  // piece flies.
  PlayItemMakeEffect(mEquipmentInfo != nullptr ? mEquipmentInfo->IDN : 0, false);
}

void UIInventoryEquipmentMenuProduct::OnRunProductClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mEquipmentInfo == nullptr) {
    Toast("PAGE_Inventory_InvalidComposite");
    // The event is raised on the refusals too, so a listener waiting for the craft to end is not
    // left waiting when no request goes out.
    RaiseEvent("EquipItemCompositionAck", this);
    return;
  }
  int64_t subCost = 0;
  // Checked again at the click, since the holdings may have changed since the last Refresh. The
  // total is recomputed from the same call.
  if (!PlayerEquipData::Instance().IsEnablecompositeness(mEquipmentInfo->IDN, subCost)) {
    Toast("PAGE_Inventory_DonthaveItem");
    RaiseEvent("EquipItemCompositionAck", this);
    return;
  }
  mTotalCost = mEquipmentInfo->ProductionCost + subCost;
  engine::Ref<UIInventoryEquipmentMenuProduct> self(this);
  const auto checked = [self](int btnId) {
    if (self) self->OnCheckCallback(btnId);
  };
  // The gold check takes an int32_t, so a larger total is capped instead of wrapping:
  // 3,000,000,000 becomes 2,147,483,647.
  const int32_t cost = mTotalCost > INT32_MAX ? INT32_MAX : static_cast<int32_t>(mTotalCost);
  if (!PlayerData::Instance().CheckEnoughPoint(ePOINT_TYPE::Gold, cost, checked,
                                               ePointMixDisableContents::EquipProduct)) {
    // Button 0 stands for a refusal here, so a failed check ends in the same branch as a declined
    // one.
    OnCheckCallback(0);
  }
}

void UIInventoryEquipmentMenuProduct::OnCheckCallback(int btnId) {
  // Only button 1 goes on to the request. The recipe is tested again because this may be called
  // later, from the gold check's callback.
  if (btnId != 1 || mEquipmentInfo == nullptr) {
    RaiseEvent("EquipItemCompositionAck", this);
    return;
  }
  C2G_EquipmentComposite request;
  request.equipment_idn = mEquipmentInfo->IDN;
  // Locked before sending, so the button cannot start a second craft while the answer is pending.
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  engine::Ref<UIInventoryEquipmentMenuProduct> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_EquipmentComposite, G2C_EquipmentCompositeAck>(
      request, [self](const G2C_EquipmentCompositeAck& ack) {
        if (self) {
          // The handler releases the lock when the menu still exists. If it is gone, the callback
          // must do so itself, or input would stay blocked.
          self->G2C_EquipItemCompositionAckHandler(ack);
        } else if (GameMain* m = GameMain::Instance()) {
          m->UnlockInput();
        }
      });
  // A request that was not sent gets no answer, so the lock is released here.
  if (!sent) {
    if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  }
}

void UIInventoryEquipmentMenuProduct::G2C_EquipItemCompositionAckHandler(
    const G2C_EquipmentCompositeAck& ack) {
  RaiseEvent("EquipItemCompositionAck", this);
  if (PAGE_Inventory* page = InventoryPage()) {
    if (auto* tab = dynamic_cast<UIPageInventoryEquipment*>(page->m_Equipment.get()))
      tab->ClosePackageSellAndDisolve();
  }
  // This ends the request's lock; MakeEffect takes its own for the animation. The piece to show
  // and the critical flag come from the answer, not from the recipe on screen.
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  PlayItemMakeEffect(ack.composite_equipment.idn, ack.is_critical_product);
}

engine::TaskHandle UIInventoryEquipmentMenuProduct::PlayItemMakeEffect(int32_t madeIdn,
                                                                       bool critical) {
  return StartTask(MakeEffect(madeIdn, critical));
}

// A coroutine in fixed order: material flashes, the make effect, the critical effect, the end
// event, the flight, then the page refresh. It suspends at the two waits, and input stays locked
// until the last line.
engine::Task UIInventoryEquipmentMenuProduct::MakeEffect(int32_t madeIdn, bool critical) {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  SoundPort& fx = SoundPort::Get();
  // The materials made on the way (the run's composition check) flash on their slots first.
  float wait = 0.0f;
  int count = 0;
  if (mEquipmentInfo != nullptr) {
    const auto& materials = mEquipmentInfo->ProductionList;
    count = static_cast<int>(materials.size());
    const PlayerEquipData::ComposeMaterialFinder& finder =
        PlayerEquipData::Instance().GetComposeMaterialFinder();
    for (int i = 0; i < count; ++i) {
      // Only materials that had to be made for this craft flash; those taken from stock are
      // skipped.
      if (finder.GetElement(materials[static_cast<size_t>(i)].ReqMaterialIDN).m_MakeCount <= 0)
        continue;
      const int slot = GetChildDummyByMeterialCount(count, i);
      if (slot < 0 || slot >= static_cast<int>(m_ComposeRequireItems.size()) ||
          !m_ComposeRequireItems[static_cast<size_t>(slot)])
        continue;
      // The flashes start together without waiting for each other, and the value returned for the
      // last one sets the single wait below.
      wait = fx.PlayEffectEmitterClone(
          ITEM_MAKE_RESULT_EFFECT_ID, "Act", 1.0f,
          &m_ComposeRequireItems[static_cast<size_t>(slot)]->gameObject(), nullptr);
    }
  }
  if (wait > 0.0f) co_await engine::WaitSeconds{wait};
  fx.PlayOneShot("UI_ItemMake");
  // The animation name follows the material count, held between 1 and 3: two materials play
  // "Act_2", no recipe plays "Act_1", and five would play "Act_3".
  const float make = fx.PlayEffectEmitterStaticName(
      ITEM_MAKE_EFFECT_ID, KVL::Format("{0}_{1}", "Act", std::clamp(count, 1, 3)));
  if (make > 0.0f) co_await engine::WaitSeconds{make};
  if (critical) fx.PlayEffectEmitterStaticName(CRITICAL_MAKE_EFFECT_ID, "Act");
  RaiseEvent("MakeEffect_End", this);
  // The made idn is compared with the shown recipe, and a different piece is looked up by its own
  // idn.
  const EquipmentInfo* made =
      mEquipmentInfo != nullptr && mEquipmentInfo->IDN == madeIdn ? mEquipmentInfo : Row(madeIdn);
  if (made != nullptr && m_EquipmentScollView && m_EquipmentCreatedAni) {
    engine::GameObject* target = nullptr;
    // Looks for the list row that shows the same equipment. With no match the target stays null
    // and PlayAni uses its default end.
    for (DP2ListItemBase* row : m_EquipmentScollView->GetList()) {
      auto* content =
          row != nullptr ? row->ItemComponent<UIInventoryEquipmentListContent>() : nullptr;
      if (content != nullptr && content->EquipmentIDN == madeIdn && row->Target) {
        target = row->Target.get();
        break;
      }
    }
    m_EquipmentCreatedAni->PlayAni(*made, target);
  }
  // Refreshed only after PlayAni has read the position of the target row, since the refresh may
  // change the list. The flight is not awaited, so it can still be running when input is unlocked.
  if (PAGE_Inventory* page = InventoryPage()) page->Refresh();
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}
