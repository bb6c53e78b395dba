/*
 * Shows one piece, jewel or resource in a popup, beside the worn piece when there is one to
 * compare, and carries out what the player decides about it. A static opener fills a property
 * record with a manage mode; Init reads that mode to choose the panels, their places and the
 * buttons. A panel keeps its own copy of the piece's data, works out prices and tabs from it, and
 * its tab bodies read everything back from the panel. Equipping, recipes and promotion end in a
 * close type for the opener, while dissolving and taking off send their requests from here with
 * the input locked. In the arena lab the pieces are lent, so changes stay on the client.
 */
#include "screens/inventory/POPUP_Equipment.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "data/GameCalculator.h"
#include "data/LocalizeText.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "kvl/data/Format.h"
#include "net/messages/CardMessages.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerNetwork.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/home/HomeScreensPort.h"
#include "screens/inventory/POPUP_DropGuide.h"
#include "screens/inventory/POPUP_EquipmentPromotion.h"
#include "screens/inventory/POPUP_EquipmentSkill.h"
#include "screens/inventory/POPUP_ItemSell.h"
#include "screens/inventory/POPUP_PickUpItem.h"
#include "screens/inventory/UIPopupEquipmentSetEffect.h"
#include "ui/POPUP_Message.h"
#include "ui/PageBase.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/Tooltip_Equipment.h"
#include "ui/UIIcon.h"
#include "ui/UI_Equip.h"

namespace {

using M = POPUP_Equipment::eMANAGE_MODE;
using S = eEQUIP_SOCKET_TYPE;

void SoundB() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
}

// Passes the text key and its format values on. Without an alarm manager nothing is shown, and the
// caller goes on as usual.
template <class... Args>
void Toast(const char* key, const Args&... args) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key, args...);
}

// Pairs with Unlock around a request. A path that locks has to unlock once, either when the answer
// arrives or at once when the send fails; otherwise the player stays unable to tap.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

void SetActive(const engine::Ref<UIWidget>& widget, bool on) {
  if (widget) widget->gameObject().SetActive(on);
}

// False for null as well, so callers may read the row after a true answer without a null check of
// their own. Jewels and resources do not count as wearable.
bool IsWearable(const EquipmentInfo* row) {
  return row != nullptr && (row->SocketType == S::Weapon || row->SocketType == S::Armor ||
                            row->SocketType == S::Accessary);
}

// A missing card reads the same as an empty socket: null.
const CS_EquipmentExpandData* WornIn(const CS_CardData* card, S socket) {
  return card != nullptr ? card->GetEquipmentExpandData(socket) : nullptr;
}

// Takes over the record. Without a popup manager the record is dropped here and nothing opens.
void OpenWith(std::unique_ptr<PopupEquipmentProperty> record) {
  record->m_PopupName = POPUP_Equipment::kPopupName;
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

}  // namespace

// ---- product row

void UIPopupEquipmentMakeEquipment::Init() {
  // A second call keeps the icon that is already there and does not fetch another.
  if (mEquipment) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  engine::GameObject* parent = m_IconParent ? m_IconParent.get() : &gameObject();
  mEquipment = prefabs != nullptr ? prefabs->GetUI<UI_Equip>("UI_Equip", parent) : nullptr;
  if (!mEquipment) return;
  mEquipment->AddWidgetsDepth(30, -1);
  // The icon ignores taps itself; the row receives the tap and asks the icon for its tooltip in
  // OnClick.
  mEquipment->ClickEnable(false, nullptr);
  mEquipment->TooltipEnable = true;
}

void UIPopupEquipmentMakeEquipment::Setup(const EquipmentInfo* row) {
  if (!mEquipment) return;
  mEquipment->Setup(row);
  // A null row hides the icon, so an old product does not stay visible.
  mEquipment->SetShow(row != nullptr);
}

void UIPopupEquipmentMakeEquipment::UnInit() {
  // The icon came from the prefab manager and goes back there. Clearing the reference afterwards
  // lets Init fetch a new one.
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mEquipment)
    prefabs->ReleaseUI(mEquipment.get());
  mEquipment = nullptr;
}

void UIPopupEquipmentMakeEquipment::OnClick() {
  // The receiver is found by its name at run time, so renaming that method breaks the tooltip
  // without a compile error.
  if (mEquipment) mEquipment->gameObject().SendMessage("Tooltip_Draw", true);
}

// ---- information body

void UIPopupEquipmentInformation::Init(UIPopupEquipment& panel, eEQUIP_SOCKET_TYPE socket,
                                       eBattleMode mode, bool enableEdit) {
  mUIPopupEquipment = &panel;
  mBattleMode = mode;
  mEnableEdit = enableEdit;
  // Back to the closed state: the two-jewel row stays off until the panel allows it, which it does
  // after this call, and socket 0 means that no socket has been opened yet.
  mTwoJewelAllowed = false;
  mSocketPosition = 0;
  // The panel's item block writes its description into one label, but there are three bodies. This
  // points it at the label of the body that suits the type, and it has to happen before the panel
  // sets that block up. A null row comes in as None and uses the equipment label.
  if (panel.m_HaveItemInfo) {
    const engine::Ref<UILabel>& description =
        socket == S::Resource ? m_ResourceDescription
                              : (socket == S::Jewel ? m_JewelDescription : m_EquipmentDescription);
    panel.m_HaveItemInfo->m_EquipmentDescription = description;
  }
  // The body stays invisible through alpha, with its object active, until its tab is shown.
  if (m_Root) m_Root->set_alpha(0.0f);
  SetActive(m_TwoJewelRoot, false);
  NeedForcedRefresh();
}

void UIPopupEquipmentInformation::Begin() {
  UITabButtonBodyBase::Begin();
  SetUpgradeBtnEnable(true);
  SetResourceBtnEnable(true);
}

void UIPopupEquipmentInformation::Show() {
  UITabButtonBodyBase::Show();
  if (m_Root) m_Root->set_alpha(1.0f);
  // The panel's Refresh passes over bodies that are not on show, so a body catches up with missed
  // changes here.
  Refresh();
}

void UIPopupEquipmentInformation::Hide() {
  UITabButtonBodyBase::Hide();
  if (m_Root) m_Root->set_alpha(0.0f);
}

void UIPopupEquipmentInformation::UnInit() {
  ReleaseMakeEquipments();
}

namespace {

// The cover and the lock are drawn when the button is off, so their alpha runs opposite to enable:
// enabled gives 0, disabled gives 1. The objects themselves stay active.
void ButtonEnable(const engine::Ref<UIWidget>& cover, const engine::Ref<UIWidget>& lock,
                  const engine::Ref<UILabel>& label, bool enable) {
  if (cover) cover->set_alpha(enable ? 0.0f : 1.0f);
  if (lock) lock->set_alpha(enable ? 0.0f : 1.0f);
  if (label) label->ApplyColorPreset(enable ? "White" : "BeigeStrong");
}

}  // namespace

void UIPopupEquipmentInformation::SetUpgradeBtnEnable(bool enable) {
  ButtonEnable(m_UpgradeButtonDisable, m_UpgradeButtonLock, m_UpgradeButtonLabel, enable);
}

void UIPopupEquipmentInformation::SetResourceBtnEnable(bool enable) {
  ButtonEnable(m_JewelButtonDisable, m_JewelButtonLock, m_JewelButtonLabel, enable);
}

void UIPopupEquipmentInformation::ReleaseMakeEquipments() {
  for (const engine::Ref<UIPopupEquipmentMakeEquipment>& row : mMakeEquipments) {
    if (!row) continue;
    // The icon hangs below the row, so it must go back to the prefab manager before the row is
    // destroyed, or it would be destroyed along with it.
    row->UnInit();
    engine::Destroy(row->gameObject());
  }
  mMakeEquipments.clear();
}

void UIPopupEquipmentInformation::Refresh() {
  UIPopupEquipment* panel = mUIPopupEquipment.get();
  if (panel == nullptr) return;
  // The body redraws just when the piece differs from the one drawn last. A new jewel or upgrade
  // leaves both IDNs as they were, so such a change needs NeedForcedRefresh first.
  if (mEquipmentIDN == panel->GetEquipmentIDN() && mExpandIDN == panel->GetExpandIDN()) return;
  ++mDrawCount;
  ReleaseMakeEquipments();
  // All roots go off first and the branches below turn on what the type needs. A null or unknown
  // row therefore leaves the body empty.
  for (const auto* w : {&m_JewelRoot, &m_EquipmentRoot, &m_ResourceRoot, &m_ProductRoot})
    SetActive(*w, false);
  const EquipmentInfo* row = panel->GetEquipmentInfo();
  const S socket = row != nullptr ? row->SocketType : S::None;
  if (socket == S::Resource) {
    SetActive(m_ResourceRoot, true);
    const std::vector<const EquipmentInfo*> made =
        EquipmentInfoManager::Instance().GetMakeEquipmentList(row->IDN);
    if (!made.empty() && m_ProductTemplate) {
      SetActive(m_ProductRoot, true);
      if (m_ProductTitle) m_ProductTitle->set_text(Tooltip_Equipment::EnableMakeItemString());
      engine::GameObject& source = m_ProductTemplate->gameObject();
      // The template is switched on while it is copied, so the copies start visible, and off again
      // afterwards so that it does not show as a product itself.
      source.SetActive(true);
      for (size_t i = 0; i < made.size(); ++i) {
        engine::GameObject& copy = engine::Instantiate(source, source.transform().parent());
        copy.set_name(KVL::Format("{0:0#}", static_cast<int>(i)));
        auto* item = copy.GetComponent<UIPopupEquipmentMakeEquipment>();
        if (item == nullptr) continue;
        item->Init();
        item->Setup(made[i]);
        mMakeEquipments.emplace_back(item);
      }
      source.SetActive(false);
      if (m_ProductGrid) m_ProductGrid->Reposition();
    }
    if (m_ResourceTable) m_ResourceTable->Reposition();
  } else if (socket == S::Jewel) {
    SetActive(m_JewelRoot, true);
  } else if (IsWearable(row)) {
    SetActive(m_EquipmentRoot, true);
    // Promotion takes the upgrade button's place, so one of the two is on, not both. It needs a
    // piece at its top upgrade, a row that can be promoted and the server's disable flag unset; if
    // one of these fails, the upgrade button stays.
    const bool promote = panel->IsMaxUpgrade() && row->IsEnablePromotion() &&
                         !PlayerEquipData::Instance().mEquipmentConfig().HasFlag(
                             eEquipmentConfigHasFlag::EquipPromotionDisable);
    SetActive(m_PromotionButton, promote);
    SetActive(m_UpgradeButton, !promote);
    SetActive(m_JewelButton, row->JewelSlot >= 1);
  }
  // The wearable test also guards the two reads of row below, since they run just when it passed.
  // A piece with JewelSlot 1 shows the socket 1 button and hides that of socket 2.
  const bool twoJewels = mTwoJewelAllowed && mEnableEdit && IsWearable(row);
  SetActive(m_TwoJewelRoot, twoJewels);
  SetActive(m_TwoJewelSocket1Button, twoJewels && row->JewelSlot >= 1);
  SetActive(m_TwoJewelSocket2Button, twoJewels && row->JewelSlot >= 2);
  // Must follow the type branches, because those turn the same buttons on without looking at
  // whether editing is allowed.
  if (!mEnableEdit) {
    SetActive(m_UpgradeButton, false);
    SetActive(m_PromotionButton, false);
    SetActive(m_JewelButton, false);
  }
  // Remembers what was drawn, for the comparison at the top of the next Refresh.
  mExpandIDN = panel->GetExpandIDN();
  mEquipmentIDN = panel->GetEquipmentIDN();
}

void UIPopupEquipmentInformation::OnEquipResourceOpen(uint8_t position) {
  SoundB();
  // Kept until the jewel comes back: the picker and the jewel popup know nothing of sockets, and
  // OnEquipJewelSelected reads the position from here.
  mSocketPosition = position;
  if (mBattleMode != eBattleMode::ArenaLab) return;
  const auto offered =
      PlayerArenaData::Instance().GetArenaLabOfferEquipmentPairDataList({S::Jewel});
  if (!offered || offered->empty()) {
    Toast("POPUP_Equipment_JewelNotOffer");
    return;
  }
  std::vector<EquipmentPairDataInfo> jewels;
  // The offer is a list of pointers into the arena data. The picker gets copies, so it does not
  // depend on that data while it is open.
  for (const EquipmentPairDataInfo* jewel : *offered) jewels.push_back(*jewel);
  engine::Ref<UIPopupEquipmentInformation> self(this);
  // Two steps follow: the picker names a jewel, then the jewel's own popup shows it with an equip
  // button. A close with another type than EquipEquipment leaves the picker open, so the player
  // can pick a different jewel.
  HomeScreensPort::Get().OpenEquipmentQuickSelection(
      GlobalData::GetLocalizeText("PAGE_ArenaLab_Title_JewelSelect"), std::move(jewels),
      [self](int32_t jewel, std::function<void()> closePicker) {
        if (!self) return;
        POPUP_Equipment::OpenPopupResourceEquip(
            jewel, nullptr, self->mBattleMode,
            [self, closePicker = std::move(closePicker), jewel](int btnId, const ValueArray&) {
              if (btnId != static_cast<int>(POPUP_Equipment::eCLOSE_TYPE::EquipEquipment)) return;
              // The picker is closed even when this body is gone by now; just the jewel change
              // needs the body.
              if (closePicker) closePicker();
              if (self) self->OnEquipJewelSelected(jewel);
            });
      });
}

void UIPopupEquipmentInformation::OnEquipJewelSelected(int32_t jewelIdn) {
  // Position 0 means that no socket was opened since Init, so there is nowhere to put the jewel.
  if (UIPopupEquipment* panel = mUIPopupEquipment.get(); panel != nullptr && mSocketPosition >= 1) {
    panel->SetLentJewel(mSocketPosition, jewelIdn);
  }
}

void UIPopupEquipment::SetLentJewel(uint8_t position, int32_t jewelIdn) {
  if (!mExpandData) return;
  // UpdateExpandData clears the panel's record before it copies the new one, so it must be handed
  // a separate object. Passing the panel's own record would read what was just cleared.
  CS_EquipmentExpandData lent = *mExpandData;
  if (!lent.equipment_resource_list) lent.equipment_resource_list.emplace();
  auto& jewels = *lent.equipment_resource_list;
  // A socket holds one jewel, so an entry with the same position is overwritten. With jewel 51 in
  // socket 1, choosing 50 for socket 2 adds a second entry; choosing again for socket 2 changes
  // that entry.
  auto found = std::find_if(
      jewels.begin(), jewels.end(),
      [position](const CS_EquipmentResourceData& j) { return j.position == position; });
  if (found == jewels.end()) {
    CS_EquipmentResourceData added;
    added.position = position;
    jewels.push_back(added);
    // Adding to the vector can move its elements, which makes the old iterator invalid, so it is
    // taken again.
    found = jewels.end() - 1;
  }
  found->resource_idn = jewelIdn;
  UpdateExpandData(&lent);
}

void UIPopupEquipmentInformation::OnEquipmentUpgradeClicked() {
  SoundB();
  UIPopupEquipment* panel = mUIPopupEquipment.get();
  if (panel == nullptr) return;
  if (panel->IsMaxUpgrade()) {
    Toast("POPUP_Equipment_MaxUpgrade");
    return;
  }
  if (GameMain* main = GameMain::Instance()) {
    // The page gets its values by position: equipment, expand and card. The card is 0 when the
    // panel shows a piece that was not opened as worn.
    main->LoadPage("PAGE_EquipmentUpgrade",
                   {panel->GetEquipmentIDN(), panel->GetExpandIDN(), panel->CardIDN()});
  }
}

void UIPopupEquipmentInformation::OnEquipReosurceClicked() {
  SoundB();
  UIPopupEquipment* panel = mUIPopupEquipment.get();
  // A piece without a jewel slot has no socket page to open, so the tap ends here without a
  // message.
  if (panel == nullptr || panel->GetEquipmentInfo() == nullptr ||
      panel->GetEquipmentInfo()->JewelSlot < 1)
    return;
  if (GameMain* main = GameMain::Instance()) {
    main->LoadPage("PAGE_EquipmentResourceEquip",
                   {panel->GetEquipmentIDN(), panel->GetExpandIDN(), panel->CardIDN()});
  }
}

void UIPopupEquipmentInformation::OnEquipmentPromotionClicked() {
  SoundB();
  UIPopupEquipment* panel = mUIPopupEquipment.get();
  if (panel == nullptr) return;
  engine::Ref<UIPopupEquipment> host(panel);
  // Button 1 means that the promotion went through. The piece shown here is then out of date, so
  // this popup closes as well and tells its opener why. The panel may be gone by that time, hence
  // the reference check.
  const delegatePopupCallback closed = [host](int btnId, const ValueArray&) {
    if (host && btnId == 1)
      host->CloseWithOutSound(static_cast<int>(POPUP_Equipment::eCLOSE_TYPE::EquipmentPromotion));
  };
  const EquipmentInfo* row = panel->GetEquipmentInfo();
  // A piece that no card wears is named by its expand IDN; a worn one by its card and socket.
  if (panel->CardIDN() < 1) {
    POPUP_EquipmentPromotion::OpnePopup(panel->GetExpandIDN(), closed);
  } else if (row != nullptr) {
    POPUP_EquipmentPromotion::OpnePopup(panel->CardIDN(), row->SocketType, closed);
  }
}

// ---- panel

const PopupEquipmentProperty* UIPopupEquipment::Prop() const {
  // The panel can also sit in another kind of popup. The cast then gives null, and Init falls back
  // to WorldDungeon with editing allowed.
  const auto* popup = dynamic_cast<const POPUP_Equipment*>(mPopup.get());
  return popup != nullptr ? popup->Prop() : nullptr;
}

void UIPopupEquipment::Init(PopupBase& popup, int32_t equipmentIdn,
                            const CS_EquipmentExpandData* expand, int32_t cardIdn) {
  mPopup = &popup;
  mCardIDN = cardIdn;
  mEquipmentIDN = equipmentIdn;
  mExpandData.reset();
  // A copy, so the panel can change its piece, as SetLentJewel does, without touching the card or
  // the player's data. Null leaves the panel with no record, which is how a plain stack looks.
  if (expand != nullptr) mExpandData = *expand;
  mEquipmentInfo = EquipmentInfoManager::Instance().GetInfoByIntKey(equipmentIdn);
  const PopupEquipmentProperty* prop = Prop();
  const eBattleMode mode = prop != nullptr ? prop->m_BattleMode : eBattleMode::WorldDungeon;
  const bool edit = prop == nullptr || prop->m_EnableEdit;
  const bool arenaLab = mode == eBattleMode::ArenaLab;
  // Comes before the item block is set up, which needs its description label, and before the
  // two-jewel row is allowed, which this call resets.
  if (m_Information) {
    m_Information->Init(*this, mEquipmentInfo != nullptr ? mEquipmentInfo->SocketType : S::None,
                        mode, edit);
  }
  const CS_EquipmentConfig& config = PlayerEquipData::Instance().mEquipmentConfig();
  bool skillsOff = config.HasFlag(eEquipmentConfigHasFlag::EquipSKillDisable);
  bool setsOff = config.HasFlag(eEquipmentConfigHasFlag::EquipSetDisable);
  if (arenaLab) {
    // A lent piece can be changed up to the battle, not during it.
    const bool canEdit = edit && PlayerArenaData::Instance().CheckArenaLabStep() !=
                                     PlayerArenaData::eArenaLabStep::InBattle;
    if (m_UnEquipCostIcon) m_UnEquipCostIcon->SetAlpha(0.0f);
    // Taking off a lent piece costs nothing, so no price is shown. The popup passes card 0 for the
    // target panel, so the button can appear just on the panel of the worn piece.
    SetActive(m_UnEquipButton, canEdit && cardIdn > 0);
    if (m_UnEquipCost) m_UnEquipCost->set_text("");
    if (m_Information && prop != nullptr) {
      // The row is offered for a piece already on the lent card; in the other modes there is no
      // worn piece to put a jewel into.
      m_Information->SetTwoJewelRowAllowed(
          canEdit &&
          prop->m_ManageMode == static_cast<int32_t>(POPUP_Equipment::eMANAGE_MODE::Equiped));
    }
    // Hides the skill and set tabs in the lab, whatever the server's flags say.
    skillsOff = true;
    setsOff = true;
  } else {
    // The price depends on the grade. A grade without a price entry cannot be taken off, so the
    // button goes and does not show a price of nothing.
    const P_EquipmentUnEquipConfig* cost =
        mEquipmentInfo != nullptr ? config.FindUnEquipConfig(mEquipmentInfo->Grade) : nullptr;
    SetActive(m_UnEquipButton, edit && cardIdn > 0 && cost != nullptr);
    if (m_UnEquipCost)
      m_UnEquipCost->set_text(cost != nullptr ? KVL::Format("{0:N0}", cost->unequip_point.point)
                                              : "");
    if (m_UnEquipCostIcon && cost != nullptr)
      m_UnEquipCostIcon->SetupPointIcon(cost->unequip_point.point_type);
  }
  if (m_HaveItemInfo) {
    m_HaveItemInfo->Init(eSELLABLE_ITEM_TYPE::Equipment, false, 20, 50);
    m_HaveItemInfo->SetupEquipment(equipmentIdn, GetExpandIDN(), arenaLab);
    if (mExpandData) {
      // The upgrade and the jewels are optional parts of the record; null tells the item block
      // that a part is absent.
      m_HaveItemInfo->UpdateEquipment(
          mExpandData->upgrade_data ? &*mExpandData->upgrade_data : nullptr,
          mExpandData->equipment_resource_list ? &*mExpandData->equipment_resource_list : nullptr);
    }
  }
  if (m_SubInfo) m_SubInfo->set_text("");
  if (mEquipmentInfo != nullptr) {
    const EquipmentInfo& row = *mEquipmentInfo;
    const bool wearableOrJewel = IsWearable(&row) || row.SocketType == S::Jewel;
    const auto line = [&](const char* key, UIColor::eCOLOR_PRE_SET color) {
      if (m_SubInfo)
        m_SubInfo->set_text(
            UIColor::GetColorizePreSetString(GlobalData::GetLocalizeText(key), color));
    };
    // The first match wins: lab text, then dissolve, then sell, then the red line. A jewel that
    // can be both dissolved and sold shows the dissolve text and no price. A resource skips the
    // first two cases, even in the lab.
    if (wearableOrJewel && arenaLab) {
      SetActive(m_SellParent, false);
      line(row.SocketType == S::Jewel ? "POPUP_Equipment_JewelSubDefault"
                                      : "POPUP_Equipment_EquipmentSubDefault",
           UIColor::eCOLOR_PRE_SET::BeigeWeak);
    } else if (wearableOrJewel && row.IsEnableDissolve()) {
      SetActive(m_SellParent, false);
      line("POPUP_Equipment_CanDissolve", UIColor::eCOLOR_PRE_SET::BeigeWeak);
    } else if (row.IsEnableSell()) {
      SetActive(m_SellParent, true);
      if (m_SellPrice) m_SellPrice->set_text(KVL::Format("{0:N0}", row.GoldPrice));
    } else {
      SetActive(m_SellParent, false);
      line("POPUP_Equipment_CannotSell", UIColor::eCOLOR_PRE_SET::Red);
    }
  }
  // Tabs: skills and set effects only for what a card wears or sockets.
  const bool wearableOrJewel =
      IsWearable(mEquipmentInfo) ||
      (mEquipmentInfo != nullptr && mEquipmentInfo->SocketType == S::Jewel);
  // wearableOrJewel is true just for a row that exists, so it has to stand first in this
  // condition.
  mHasSkill = wearableOrJewel && mEquipmentInfo->HasEquipSkill() && !skillsOff;
  std::vector<int> setIdns;
  if (wearableOrJewel) {
    // Collects different sets in the order found, the piece first and then its jewels. A piece of
    // set 7 with jewels of sets 7 and 9 gives 7 and 9, and the caption gets "(2)".
    const auto add = [&setIdns](const EquipmentInfo* row) {
      if (row == nullptr || !row->HasEquipmentSet(false)) return;
      if (std::find(setIdns.begin(), setIdns.end(), row->EquipSetIDN) == setIdns.end())
        setIdns.push_back(row->EquipSetIDN);
    };
    add(mEquipmentInfo);
    if (mExpandData && mExpandData->equipment_resource_list) {
      for (const CS_EquipmentResourceData& jewel : *mExpandData->equipment_resource_list) {
        // A socket entry without a jewel has no positive IDN. It becomes null, which add ignores.
        add(jewel.resource_idn > 0
                ? EquipmentInfoManager::Instance().GetInfoByIntKey(jewel.resource_idn)
                : nullptr);
      }
    }
  }
  mHasSetEffect = !setIdns.empty() && !setsOff;
  if (m_SkillTabButton) m_SkillTabButton->SetActiveTab(mHasSkill);
  if (m_SetEffectTabButton) {
    m_SetEffectTabButton->SetActiveTab(mHasSetEffect);
    if (m_SetEffectTabButton->m_TabName) {
      std::string caption = GlobalData::GetLocalizeText("POPUP_Equipment_EquipmentSetEffect");
      // A single set keeps the plain caption; the number appears from two sets on.
      if (setIdns.size() > 1) caption += "(" + std::to_string(setIdns.size()) + ")";
      m_SetEffectTabButton->m_TabName->set_text(caption);
    }
  }
  if (m_Skill) m_Skill->Init(*this, mHasSkill, edit);
  if (m_SetEffect) m_SetEffect->Init(*this, mHasSetEffect);
  if (m_TabManager) m_TabManager->Init(nullptr);
  if (m_TabGrid) m_TabGrid->Reposition();
  // Lets Begin start the tabs. A panel the popup did not set up, such as the compare side with
  // nothing to compare, stays idle.
  mInitialized = true;
}

// The item block is set up anew on each call, while the bodies decide for themselves. Forcing
// marks all three bodies, but just the one on show redraws now; the others do so when their tab
// opens.
void UIPopupEquipment::Refresh(bool forced) {
  if (m_HaveItemInfo) {
    m_HaveItemInfo->SetupEquipment(
        mEquipmentIDN, GetExpandIDN(),
        Prop() != nullptr && Prop()->m_BattleMode == eBattleMode::ArenaLab);
    if (mExpandData) {
      m_HaveItemInfo->UpdateEquipment(
          mExpandData->upgrade_data ? &*mExpandData->upgrade_data : nullptr,
          mExpandData->equipment_resource_list ? &*mExpandData->equipment_resource_list : nullptr);
    }
  }
  if (forced && m_Information) m_Information->NeedForcedRefresh();
  if (forced && m_Skill) m_Skill->NeedForcedRefresh();
  if (forced && m_SetEffect) m_SetEffect->NeedForcedRefresh();
  if (m_Information && m_Information->IsShow()) m_Information->Refresh();
  if (m_Skill && m_Skill->IsShow()) m_Skill->Refresh();
  if (m_SetEffect && m_SetEffect->IsShow()) m_SetEffect->Refresh();
}

void UIPopupEquipment::Begin() {
  if (mInitialized && m_TabManager) m_TabManager->Begin(nullptr);
}

void UIPopupEquipment::UnInit() {
  if (m_TabManager) m_TabManager->UnInit();
  if (m_Information) m_Information->UnInit();
  if (m_Skill) m_Skill->UnInit();
  if (m_SetEffect) m_SetEffect->UnInit();
  if (m_HaveItemInfo) m_HaveItemInfo->UnInit();
  mInitialized = false;
}

void UIPopupEquipment::UpdateExpandData(const CS_EquipmentExpandData* expand) {
  // Null is allowed and leaves the panel without a record: it then counts as not fully upgraded,
  // and SetLentJewel does nothing.
  mExpandData.reset();
  if (expand != nullptr) mExpandData = *expand;
  Refresh(true);
}

bool UIPopupEquipment::IsMaxUpgrade() const {
  // A piece without upgrade data counts as not at its top, so a plain stack gets the upgrade
  // button and not the promotion.
  if (!mExpandData || !mExpandData->upgrade_data || mEquipmentInfo == nullptr) return false;
  return PlayerEquipData::Instance().mEquipmentConfig().IsMaxUpgrade(
      mEquipmentInfo->Grade, mExpandData->upgrade_data->upgrade_value);
}

void UIPopupEquipment::CloseWithOutSound(int closeType) {
  // The number is a close type of this popup. In another kind of popup the call has no effect.
  if (auto* popup = dynamic_cast<POPUP_Equipment*>(mPopup.get())) {
    popup->CloseWith(static_cast<POPUP_Equipment::eCLOSE_TYPE>(closeType), {});
  }
}

void UIPopupEquipment::SetShow(bool show) {
  if (m_Frame) m_Frame->gameObject().SetActive(show);
}

void UIPopupEquipment::OnUnEquipClicked() {
  if (auto* popup = dynamic_cast<POPUP_Equipment*>(mPopup.get())) popup->OnUnEquipClicked();
}

// ---- popup

void POPUP_Equipment::OpenPopupInInventory(int32_t equipmentIdn, int32_t expandIdn,
                                           std::function<void()> refresh,
                                           delegatePopupCallback callback) {
  auto record = std::make_unique<PopupEquipmentProperty>();
  // No card is involved here, so the panel gets card 0 and offers no take-off button.
  record->m_ManageMode = static_cast<int32_t>(M::InInventory);
  record->m_EquipmentIDN = equipmentIdn;
  record->m_ExpandIDN = expandIdn;
  record->m_RefreshHandler = std::move(refresh);
  record->m_Callback = std::move(callback);
  OpenWith(std::move(record));
}

void POPUP_Equipment::OpenPopupEquip(int32_t equipmentIdn, int32_t expandIdn, int32_t cardIdn,
                                     CS_CardData* card, eBattleMode mode,
                                     std::function<void()> refresh,
                                     delegatePopupCallback callback) {
  auto record = std::make_unique<PopupEquipmentProperty>();
  record->m_ManageMode = static_cast<int32_t>(M::Equip);
  record->m_EquipmentIDN = equipmentIdn;
  record->m_ExpandIDN = expandIdn;
  // A given card object wins over the plain IDN, so the two cannot disagree.
  record->m_CardIDN = card != nullptr ? card->card_idn : cardIdn;
  // Kept as a plain pointer and read until the popup closes, so the caller has to keep the card
  // alive that long.
  record->m_CardData = card;
  record->m_BattleMode = mode;
  record->m_RefreshHandler = std::move(refresh);
  record->m_Callback = std::move(callback);
  OpenWith(std::move(record));
}

void POPUP_Equipment::OpenPopupEquiped(int32_t cardIdn, CS_CardData* card,
                                       eEQUIP_SOCKET_TYPE socket, eBattleMode mode, bool enableEdit,
                                       std::function<void()> refresh,
                                       delegatePopupCallback callback) {
  auto record = std::make_unique<PopupEquipmentProperty>();
  record->m_ManageMode = static_cast<int32_t>(M::Equiped);
  record->m_CardIDN = card != nullptr ? card->card_idn : cardIdn;
  record->m_CardData = card;
  // The opener names a card and a socket but no piece; Init finds the piece in that socket.
  record->m_SocketType = socket;
  record->m_BattleMode = mode;
  record->m_EnableEdit = enableEdit;
  record->m_RefreshHandler = std::move(refresh);
  record->m_Callback = std::move(callback);
  OpenWith(std::move(record));
}

void POPUP_Equipment::OpenPopupResourceEquip(int32_t equipmentIdn,
                                             const CS_EquipmentExpandData* expand, eBattleMode mode,
                                             delegatePopupCallback callback) {
  auto record = std::make_unique<PopupEquipmentProperty>();
  record->m_ManageMode = static_cast<int32_t>(M::ResourceEquip);
  record->m_EquipmentIDN = equipmentIdn;
  // Copied into the record, so the caller's object need not outlive this call.
  if (expand != nullptr) record->m_ExpandData = *expand;
  record->m_SocketType = S::Jewel;
  record->m_BattleMode = mode;
  // The jewel is shown for choosing alone, so upgrade, promotion and jewel buttons stay off. No
  // card is set either, and the equip button relies on that to hand the jewel straight back.
  record->m_EnableEdit = false;
  record->m_Callback = std::move(callback);
  OpenWith(std::move(record));
}

const CS_CardData* POPUP_Equipment::Card() const {
  const PopupEquipmentProperty* prop = Prop();
  if (prop == nullptr) return nullptr;
  // A card passed in comes first, since a lent card is not among the player's own. Otherwise the
  // card is looked up again on each call and reflects the player's current data.
  if (prop->m_CardData != nullptr) return prop->m_CardData;
  return PlayerCardData::Instance().GetCard(prop->m_CardIDN);
}

namespace {

void MoveTo(engine::Component* moved, const engine::Ref<engine::GameObject>& anchor) {
  if (moved != nullptr && anchor) moved->transform().set_position(anchor->transform().position());
}

}  // namespace

void POPUP_Equipment::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The record is writable here because the worn mode stores the piece it finds in it.
  auto* prop = const_cast<PopupEquipmentProperty*>(Prop());
  if (prop == nullptr || !m_TargetEquipment || !m_EquipedEquipment) return;
  // The buttons start off and are turned on further down from the target panel's row. The worn
  // mode has no target, so all five stay off there.
  for (const auto* b : {&m_DissolveButton, &m_ItemSellButton, &m_DropGuideButton, &m_RecipeButton,
                        &m_EquipEquipmentButton}) {
    SetActive(*b, false);
  }
  const PlayerEquipData& model = PlayerEquipData::Instance();
  const auto mode = static_cast<M>(prop->m_ManageMode);
  bool target = false;
  switch (mode) {
    case M::InInventory:
      m_TargetEquipment->Init(*this, prop->m_EquipmentIDN,
                              model.FindExpandEquipData(prop->m_ExpandIDN), 0);
      target = true;
      m_EquipedEquipment->SetShow(false);
      MoveTo(m_TargetEquipment.get(), m_InInventoryFrameAnchor);
      MoveTo(m_CloseButton.get(), m_InInventoryCloseAnchor);
      break;
    case M::Equip: {
      const CS_CardData* card = Card();
      const CS_EquipmentExpandData* record = prop->m_CardData != nullptr
                                                 ? WornIn(prop->m_CardData, prop->m_SocketType)
                                                 : model.FindExpandEquipData(prop->m_ExpandIDN);
      m_TargetEquipment->Init(*this, prop->m_EquipmentIDN, record, 0);
      target = true;
      // The panel looks up the row in its Init, so this is read afterwards. The row's type then
      // tells which socket of the card to compare with.
      const EquipmentInfo* row = m_TargetEquipment->GetEquipmentInfo();
      const CS_EquipmentExpandData* worn = row != nullptr ? WornIn(card, row->SocketType) : nullptr;
      if (worn != nullptr) {
        // The compare view: the piece on the left, the worn one on the right.
        m_EquipedEquipment->Init(*this, worn->equipment_idn, worn, prop->m_CardIDN);
        m_EquipedEquipment->SetShow(true);
        MoveTo(m_TargetEquipment.get(), m_CompareLeftAnchor);
        MoveTo(m_EquipedEquipment.get(), m_CompareRightAnchor);
        MoveTo(m_CloseButton.get(), m_CompareCloseAnchor);
      } else {
        m_EquipedEquipment->SetShow(false);
        MoveTo(m_TargetEquipment.get(), m_InInventoryFrameAnchor);
        MoveTo(m_CloseButton.get(), m_InInventoryCloseAnchor);
      }
      break;
    }
    case M::Equiped: {
      m_TargetEquipment->SetShow(false);
      const CS_EquipmentExpandData* worn = WornIn(Card(), prop->m_SocketType);
      if (worn != nullptr) {
        // The opener could not know which piece is in the socket, so the record gets its expand
        // IDN now.
        prop->m_ExpandIDN = worn->expand_idn;
        m_EquipedEquipment->Init(*this, worn->equipment_idn, worn, prop->m_CardIDN);
        m_EquipedEquipment->SetShow(true);
      } else {
        // An empty socket leaves this panel without a piece, and Begin then passes it over.
        m_EquipedEquipment->SetShow(false);
      }
      MoveTo(m_EquipedEquipment.get(), m_EquipedFrameAnchor);
      MoveTo(m_CloseButton.get(), m_EquipedCloseAnchor);
      break;
    }
    case M::ResourceEquip:
      // The jewel may come with no record of its own; null is passed in that case.
      m_TargetEquipment->Init(*this, prop->m_EquipmentIDN,
                              prop->m_ExpandData ? &*prop->m_ExpandData : nullptr, 0);
      target = true;
      m_EquipedEquipment->SetShow(false);
      MoveTo(m_TargetEquipment.get(), m_InInventoryFrameAnchor);
      MoveTo(m_CloseButton.get(), m_InInventoryCloseAnchor);
      break;
  }
  if (target) m_TargetEquipment->SetShow(true);
  const EquipmentInfo* row = target ? m_TargetEquipment->GetEquipmentInfo() : nullptr;
  if (row != nullptr) {
    if (IsWearable(row) || row->SocketType == S::Jewel) {
      // A row that cannot be dissolved gets the sell button even when it cannot be sold;
      // OnSellClicked then answers with a message.
      SetActive(row->IsEnableDissolve() ? m_DissolveButton : m_ItemSellButton, true);
      // Equip and recipe share one place: the equip mode offers to wear the piece, the other modes
      // show how it is made.
      SetActive(mode == M::Equip ? m_EquipEquipmentButton : m_RecipeButton, true);
    } else {
      SetActive(m_ItemSellButton, true);
      SetActive(m_DropGuideButton, true);
    }
  }
  const bool arenaLab = prop->m_BattleMode == eBattleMode::ArenaLab;
  if (arenaLab && mode == M::ResourceEquip) {
    // The jewel picked for a lent piece goes back through the equip button.
    SetActive(m_EquipEquipmentButton, true);
  }
  // A lent copy is not the player's: nothing here may sell, dissolve or craft from it.
  for (const engine::Ref<UIWidget>& widget : m_OffOnlyViewWidgets) {
    if (arenaLab) SetActive(widget, false);
  }
  // These follow the mode both ways. The widgets of the loop above are just turned off in the lab,
  // so elsewhere the buttons chosen earlier keep their state.
  for (const engine::Ref<UIWidget>& widget : m_OnOnlyViewWidgets) SetActive(widget, arenaLab);
}

void POPUP_Equipment::Begin() {
  PopupBase::Begin();
  for (UIPopupEquipment* panel : {m_TargetEquipment.get(), m_EquipedEquipment.get()}) {
    // An IDN of 0 marks a panel that was not set up for this mode.
    if (panel != nullptr && panel->GetEquipmentIDN() != 0) panel->Begin();
  }
  const PopupEquipmentProperty* prop = Prop();
  if (prop == nullptr) return;
  const char* event = nullptr;
  switch (static_cast<M>(prop->m_ManageMode)) {
    case M::InInventory:
      event = "POPUP_Equipment_InInventory_Begin";
      break;
    case M::Equip:
      event = "POPUP_Equipment_Equip_Begin";
      break;
    case M::Equiped:
      event = "POPUP_Equipment_Equiped_Begin";
      break;
    // Showing a jewel for a socket has no event of its own, so the dialogue is not told.
    default:
      break;
  }
  if (event != nullptr) {
    if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->CustomEvent(event, this);
  }
}

void POPUP_Equipment::UnInit() {
  for (UIPopupEquipment* panel : {m_TargetEquipment.get(), m_EquipedEquipment.get()}) {
    if (panel != nullptr) panel->UnInit();
  }
  PopupBase::UnInit();
}

void POPUP_Equipment::Refresh() {
  // Not forced: the item blocks are set up anew, but a body redraws just when its piece has
  // changed.
  if (m_TargetEquipment) m_TargetEquipment->Refresh(false);
  if (m_EquipedEquipment) m_EquipedEquipment->Refresh(false);
}

void POPUP_Equipment::CloseWith(eCLOSE_TYPE type, ValueArray parameters) {
  if (PopupProperty* record = GetProperty()) {
    // The id and the values must be in the record before Close, because the opener's callback gets
    // them from there.
    record->SetCallbackBtnID(static_cast<int>(type));
    record->SetCallbackParams(std::move(parameters));
  }
  set_DefaultPlaySoundWhenClosed(false);
  Close();
}

int32_t POPUP_Equipment::HaveCount() const {
  return m_TargetEquipment && m_TargetEquipment->m_HaveItemInfo
             ? m_TargetEquipment->m_HaveItemInfo->HaveCount
             : 0;
}

void POPUP_Equipment::AfterCountChange() {
  // Comes first, so that the count tested below is the one after the change. With 3 held, selling
  // 2 leaves 1 and the popup stays; selling all 3 gives 0 and it closes.
  if (m_TargetEquipment && m_TargetEquipment->m_HaveItemInfo)
    m_TargetEquipment->m_HaveItemInfo->UpdateHaveCount();
  const PopupEquipmentProperty* prop = Prop();
  // Copied out before Close, since the record that holds the handler belongs to the popup being
  // closed.
  std::function<void()> refresh = prop != nullptr ? prop->m_RefreshHandler : nullptr;
  if (HaveCount() < 1) Close();
  if (refresh) refresh();
}

void POPUP_Equipment::OnEquipmentDissolveClicked() {
  SoundB();
  const EquipmentInfo* row = m_TargetEquipment ? m_TargetEquipment->GetEquipmentInfo() : nullptr;
  if (row == nullptr || !row->IsEnableDissolve()) {
    Toast("POPUP_Equipment_CannotDissolveMsg");
    return;
  }
  // A single piece needs no count, so the picker is skipped. With two or more the player picks a
  // number first, and both ways meet in DoDissolveConfirm.
  if (HaveCount() < 2) {
    DoDissolveConfirm(1);
    return;
  }
  engine::Ref<POPUP_Equipment> self(this);
  POPUP_PickUpItem::OpenPopup(eSELLABLE_ITEM_TYPE::Equipment, row->IDN,
                              m_TargetEquipment->GetExpandIDN(), false,
                              [self](int btnId, const ValueArray& parameters) {
                                // Button 1 carries the picked count as its first value; a cancel
                                // or an empty list ends the action here.
                                if (!self || btnId != 1 || parameters.empty()) return;
                                if (const auto* count = parameters[0].As<int32_t>())
                                  self->DoDissolveConfirm(*count);
                              });
}

void POPUP_Equipment::DoDissolveConfirm(int32_t count) {
  const EquipmentInfo* row = m_TargetEquipment->GetEquipmentInfo();
  if (row == nullptr || count < 1) return;
  const std::string text =
      KVL::Format(GlobalData::GetLocalizeText("POPUP_Equipment_DissolveConfirm"),
                  Tooltip_Equipment::GetName(row->IDN, 0), count);
  engine::Ref<POPUP_Equipment> self(this);
  // The answer arrives after this function has returned, so the count is captured by value and the
  // popup is checked again.
  POPUP_Message::OpenNoYesPopup(true, text, [self, count](int btnId, const ValueArray&) {
    if (self && btnId == 1) self->SendDissolve(count);
  });
}

void POPUP_Equipment::SendDissolve(int32_t count) {
  C2G_EquipmentDissolve request;
  request.equipment_idn = m_TargetEquipment->GetEquipmentIDN();
  request.expand_idn = m_TargetEquipment->GetExpandIDN();
  request.count = count;
  // Keeps the player from tapping again before the answer, which could send the same pieces twice.
  Lock();
  engine::Ref<POPUP_Equipment> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_EquipmentDissolve, G2C_EquipmentDissolveAck>(
      request, [self](const G2C_EquipmentDissolveAck& ack) {
        Unlock();
        std::function<void()> refresh;
        if (self) {
          // The handler is taken before Close and run after it, so the opener redraws with this
          // popup out of the way. Unlike a sale, dissolving closes the popup even when some pieces
          // are left.
          if (const PopupEquipmentProperty* prop = self->Prop()) refresh = prop->m_RefreshHandler;
          self->Close();
        }
        if (refresh) refresh();
        std::optional<CS_RewardApplyData> apply;
        if (ack.reward_apply_data) apply = *ack.reward_apply_data;
        // The rewards do not depend on the popup: they are shown even if it was closed while the
        // request was under way. A missing reward list counts as empty.
        if (GameMain* main = GameMain::Instance()) {
          main->StartTask(PlayerData::Instance().RealRewardProcess(
              ack.real_reward_list.value_or(std::vector<CS_RewardData>{}), apply, false,
              eREWARD_EFFECT_ID::UI_GetItem, true));
        }
      });
  // When nothing was sent no answer will come to unlock the input, so it is done here.
  if (!sent) Unlock();
}

void POPUP_Equipment::OnSellClicked() {
  SoundB();
  const EquipmentInfo* row = m_TargetEquipment ? m_TargetEquipment->GetEquipmentInfo() : nullptr;
  if (row == nullptr || !row->IsEnableSell()) {
    Toast("POPUP_Equipment_ErrDontSell");
    return;
  }
  engine::Ref<POPUP_Equipment> self(this);
  POPUP_ItemSell::OpenPopup(eSELLABLE_POPUP_TYPE::Sell, eSELLABLE_ITEM_TYPE::Equipment, row->IDN,
                            m_TargetEquipment->GetExpandIDN(),
                            [self](int btnId, const ValueArray&) {
                              // The sell popup reports a sale with 0, unlike the message boxes in
                              // this code, where 1 means yes. No sale request is sent from here;
                              // this just brings the count and the opener up to date.
                              if (self && btnId == 0) self->AfterCountChange();
                            });
}

void POPUP_Equipment::OnRecipeClicked() {
  SoundB();
  const EquipmentInfo* row = m_TargetEquipment ? m_TargetEquipment->GetEquipmentInfo() : nullptr;
  // A production cost below 1 means that the piece has no recipe.
  if (row == nullptr || row->ProductionCost < 1) {
    Toast("POPUP_Equipment_NotExistEquipmentRecipe");
    return;
  }
  // The opener receives the IDN and shows the recipe itself.
  CloseWith(eCLOSE_TYPE::EquipmentRecipe, {row->IDN});
}

void POPUP_Equipment::OnDropGuideClicked() {
  SoundB();
  if (!m_TargetEquipment) return;
  GameMain* main = GameMain::Instance();
  // The guide is told which page it was opened from; without a current page the name is empty.
  const std::string page = main != nullptr && main->CurrentPage() != nullptr
                               ? main->CurrentPage()->m_PageName
                               : std::string();
  engine::Ref<POPUP_Equipment> self(this);
  POPUP_DropGuide::OpenPopup_Equip(
      m_TargetEquipment->GetEquipmentIDN(), m_TargetEquipment->GetExpandIDN(), page,
      [self](int, const ValueArray&) {
        if (!self) return;
        // Whatever button closed the guide, the held count is read again and the opener redraws.
        if (self->m_TargetEquipment && self->m_TargetEquipment->m_HaveItemInfo) {
          self->m_TargetEquipment->m_HaveItemInfo->UpdateHaveCount();
        }
        if (const PopupEquipmentProperty* prop = self->Prop(); prop && prop->m_RefreshHandler) {
          prop->m_RefreshHandler();
        }
      });
}

void POPUP_Equipment::OnEquipEquipmentClicked() {
  SoundB();
  const PopupEquipmentProperty* prop = Prop();
  const EquipmentInfo* row = m_TargetEquipment ? m_TargetEquipment->GetEquipmentInfo() : nullptr;
  if (prop == nullptr || row == nullptr) return;
  // A jewel chosen for a lent piece has no card behind it, so it returns to the picker before the
  // checks for a card, a level and an occupied socket.
  if (prop->m_BattleMode == eBattleMode::ArenaLab && row->SocketType == S::Jewel &&
      prop->m_CardIDN == 0) {
    CloseWith(eCLOSE_TYPE::EquipEquipment, {row->IDN});
    return;
  }
  const CS_CardData* card = Card();
  if (card == nullptr) return;
  // A card of level 20 cannot wear a piece of level 30; an equal level is enough.
  if (card->level < row->Level) {
    Toast("POPUP_Equipment_CannotEquipLevel");
    return;
  }
  const ValueArray chosen{row->IDN, m_TargetEquipment->GetExpandIDN()};
  // An empty socket is filled without asking. When a piece would be replaced, the player confirms
  // first. Either way the choice goes back through the close, and the opener does the equipping.
  if (WornIn(card, row->SocketType) == nullptr) {
    CloseWith(eCLOSE_TYPE::EquipEquipment, chosen);
    return;
  }
  engine::Ref<POPUP_Equipment> self(this);
  POPUP_Message::OpenPopup(GlobalData::GetLocalizeText("POPUP_Equipment_EquipEquipedConfirm"),
                           {PopupMessageButton(0, "ico_cancel", "POPUP_Cancel", true),
                            PopupMessageButton(1, "ico_ok", "POPUP_ItemManagement_Wear", true)},
                           [self, chosen](int btnId, const ValueArray&) {
                             if (self && btnId == 1)
                               self->CloseWith(eCLOSE_TYPE::EquipEquipment, chosen);
                           });
}

void POPUP_Equipment::OnUnEquipClicked() {
  SoundB();
  // The price in RunUnEquipEquipment takes the card's extraction costs into account. If that data
  // has not been fetched yet, it is requested first and the same step runs once the answer is in.
  if (!PlayerCardData::Instance().NeedCardExtractionDropInfoInfoGet()) {
    RunUnEquipEquipment();
    return;
  }
  Lock();
  engine::Ref<POPUP_Equipment> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_CardExtractionDropExpGet, G2C_CardExtractionDropExpGetAck>(
          C2G_CardExtractionDropExpGet{}, [self](const G2C_CardExtractionDropExpGetAck&) {
            Unlock();
            if (self) self->RunUnEquipEquipment();
          });
  if (!sent) Unlock();
}

void POPUP_Equipment::RunUnEquipEquipment() {
  const PopupEquipmentProperty* prop = Prop();
  if (prop == nullptr || !m_EquipedEquipment) return;
  if (prop->m_BattleMode == eBattleMode::ArenaLab) {
    // A lent card changes on the client only.
    if (CS_CardData* card = prop->m_CardData; card != nullptr && card->equipment_list) {
      const int32_t idn = m_EquipedEquipment->GetEquipmentIDN();
      // Matches by equipment IDN, not by expand IDN. The panel shows its own copy of the piece, so
      // removing it from the card leaves the panel intact until the close.
      std::erase_if(*card->equipment_list,
                    [idn](const CS_EquipmentExpandData& e) { return e.equipment_idn == idn; });
    }
    CloseWith(eCLOSE_TYPE::UnEquiped, {});
    return;
  }
  const EquipmentInfo* row = m_EquipedEquipment->GetEquipmentInfo();
  const CS_CardData* card = Card();
  const P_EquipmentUnEquipConfig* config =
      row != nullptr ? PlayerEquipData::Instance().mEquipmentConfig().FindUnEquipConfig(row->Grade)
                     : nullptr;
  // Without a price for the grade or without a card no price can be worked out, so nothing is
  // offered.
  if (config == nullptr || card == nullptr) {
    Toast("POPUP_Equipment_UnEquipInvalid");
    return;
  }
  CS_RewardData cost =
      CS_RewardData::Make(GameCalculator::Point2Reward(config->unequip_point.point_type), 0,
                          config->unequip_point.point);
  // Starts from the grade's base price and adjusts it by what this card has stored for that grade,
  // so the same piece can cost differently on two cards.
  cost.reward_count = GameCalculator::CaclUnEquipEquipmentCost(
      cost.reward_count,
      PlayerCardData::Instance().FindCardExtractionDropUnEquipCost(card->card_idn, row->Grade));

  std::optional<PopupMessageMembership> membership;
  bool useDiscount = false;
  eMembershipType granting{};
  const PlayerMembershipData& members = PlayerMembershipData::Instance();
  const CS_MembershipBuffInfo* buff =
      members.GetMembershipBuff(eMembershipBuffType::UnEquipEquipmentDiscount);
  // A free take-off has nothing to discount, so the membership block appears just for a price
  // above 0.
  if (cost.reward_count > 0 && buff != nullptr) {
    int flags = 0;
    PopupMessageMembership block;
    // The call also fills granting and flags, which both branches use. With the buff the block
    // shows the discount; without it, the block says which membership is needed, and useDiscount
    // stays false.
    if (members.AvailableBuff(eMembershipBuffType::UnEquipEquipmentDiscount, granting, flags)) {
      block.m_MembershipType = static_cast<eClientMembershipTypeFlag>(flags);
      block.m_MembershipText =
          KVL::Format(GlobalData::GetLocalizeText("Membership_AppliedMembership"),
                      PlayerMembershipData::GetMembershipName(granting, true));
      block.m_DiscountValue = buff->GetBuffValue(granting);
      if (buff->discount_reward_type_list)
        block.m_DiscountRewardList = *buff->discount_reward_type_list;
      useDiscount = true;
    } else {
      block.m_MembershipType = static_cast<eClientMembershipTypeFlag>(flags);
      block.m_MembershipText =
          PlayerMembershipData::GetMembershipBuffNeedMessage(buff).value_or("");
    }
    membership = block;
  }
  engine::Ref<POPUP_Equipment> self(this);
  POPUP_Message::OpenPopup(
      true, GlobalData::GetLocalizeText("POPUP_Equipment_UnEquipEquipmentPopupMessage"), &cost,
      membership ? &*membership : nullptr,
      {PopupMessageButton(0, "POPUP_Cancel", true),
       PopupMessageButton(1, "POPUP_Equipment_UnEquipConfirmBtn", true)},
      [self, cost, useDiscount, buff, granting](int btnId, const ValueArray&) {
        if (!self || btnId != 1) return;
        // The confirm box gets the full price with the discount beside it. The reduced price is
        // worked out here to test whether the player can pay; the request carries no amount, just
        // whether to use the membership.
        const CS_RewardData pay =
            useDiscount ? GameCalculator::CalcMembershipDiscount(cost, buff, granting) : cost;
        PlayerData::Instance().CheckEnoughPoint(
            GameCalculator::Reward2Point(pay.reward_type), pay.reward_count,
            [self, useDiscount](int answer) {
              // An answer of 1 means that the payment can go ahead; with another answer the popup
              // stays open and nothing is sent.
              if (self && answer == 1) self->SendUnEquip(useDiscount);
            },
            ePointMixDisableContents::EquipUnEquip);
      });
}

void POPUP_Equipment::SendUnEquip(bool useMembership) {
  // Read again, because two dialogs may have passed since the button was tapped and the card can
  // have changed.
  const CS_CardData* card = Card();
  const EquipmentInfo* row = m_EquipedEquipment ? m_EquipedEquipment->GetEquipmentInfo() : nullptr;
  if (card == nullptr || row == nullptr) return;
  C2G_EquipmentUnEquip request;
  request.card_idn = card->card_idn;
  const CS_EquipmentExpandData* worn = WornIn(card, row->SocketType);
  // 0 when the socket turns out to be empty by now.
  request.expand_idn = worn != nullptr ? worn->expand_idn : 0;
  request.use_membership = useMembership;
  Lock();
  engine::Ref<POPUP_Equipment> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_EquipmentUnEquip, G2C_EquipmentUnEquipAck>(
      request, [self](const G2C_EquipmentUnEquipAck& ack) {
        if (self) {
          // The handler unlocks the input itself. The other branch does it when the popup is gone,
          // so the lock is released once in both cases.
          self->G2C_EquipmentUnEquipAckHandler(ack);
        } else {
          Unlock();
        }
      });
  if (!sent) Unlock();
}

void POPUP_Equipment::G2C_EquipmentUnEquipAckHandler(const G2C_EquipmentUnEquipAck& ack) {
  // Stands before the error check, so a refused request gives the input back too. The popup then
  // stays open with the piece still worn.
  Unlock();
  if (ack.error_code != eCommonError::None) return;
  int32_t idn = 0;
  int32_t upgrade = 0;
  // The piece comes back in one of two forms: as a record of its own, with its upgrade value, or
  // as a plain stack, whose upgrade counts as 0. With neither there is no name to show, and the
  // popup closes without a result.
  if (const CS_EquipmentExpandData* piece =
          PlayerEquipData::Instance().FindExpandEquipData(ack.expand_idn)) {
    idn = piece->equipment_idn;
    upgrade = piece->upgrade_data ? piece->upgrade_data->upgrade_value : 0;
  } else if (ack.equipment_data) {
    idn = ack.equipment_data->idn;
  } else {
    Close();
    return;
  }
  if (const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(idn);
      idn > 0 && row != nullptr) {
    Toast("POPUP_Equipment_UnEquipSuceess",
          UIColor::GetColorizeEquipString(row->NameKey, row->Grade, upgrade, false));
  }
  // Tells the opener that the socket is empty now, even when no row was found for the message.
  CloseWith(eCLOSE_TYPE::UnEquiped, {});
}
