/*
 * Fills a panel about one owned card piece, piece of equipment, use item or game item with icon,
 * texts and held count. Init fixes the kind and fetches the matching icon widget, so it has to run
 * before Setup, whose branches do nothing for another kind. The texts come from static helpers of
 * the tooltip classes, and equipment passes on to UpdateEquipment for its upgrade and sockets. The
 * ids are stored before UpdateHaveCount, which reads them from the members. UnInit hands the icon
 * back to PrefabManager, and the Build functions create the panel from template nodes.
 */
#include "screens/inventory/UIHaveItemInfo.h"

#include <string>
#include "data/CardInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/GameItemInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UISprite.h"
#include "kvl/data/EnumNames.h"
#include "player/PlayerEquipData.h"
#include "ui/PrefabManager.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_Card.h"
#include "ui/Tooltip_CardPiece.h"
#include "ui/Tooltip_Equipment.h"
#include "ui/Tooltip_GameItem.h"
#include "ui/Tooltip_UseItem.h"
#include "ui/UIUrlClick.h"
#include "ui/UI_CardPiece.h"
#include "ui/UI_Equip.h"
#include "ui/UI_GameItem.h"
#include "ui/UI_UseItem.h"

// Prepares the panel for one kind. Labels are emptied first so that no text of an earlier item
// stays while nothing is set up yet.
void UIHaveItemInfo::Init(eSELLABLE_ITEM_TYPE kind, bool tooltip, int iconDepth, int labelDepth) {
  ItemType = kind;
  for (const auto* label :
       {&m_ItemName, &m_ItemUpper, &m_ItemHaveCount, &m_CardDescription, &m_UseItemDescription,
        &m_EquipmentDescription, &m_GameItemDescription}) {
    Set(*label, "");
  }
  const char* widget = nullptr;
  switch (kind) {
    case eSELLABLE_ITEM_TYPE::CardPiece:
      widget = "UI_CardPiece";
      break;
    case eSELLABLE_ITEM_TYPE::Equipment:
      widget = "UI_Equip";
      break;
    case eSELLABLE_ITEM_TYPE::UseItem:
      widget = "UI_UseItem";
      break;
    case eSELLABLE_ITEM_TYPE::GameItem:
      widget = "UI_GameItem";
      break;
    default:
      break;
  }
  PrefabManager* prefabs = PrefabManager::Instance();
  if (widget != nullptr && prefabs != nullptr && m_IconParent) {
    // An icon from an earlier Init goes back to PrefabManager before the member is overwritten, as
    // the reference to it would be lost afterwards.
    if (mItemIcon) prefabs->ReleaseUI(mItemIcon.get());
    mItemIcon = prefabs->GetUI<UIBase>(widget, m_IconParent.get());
    if (mItemIcon) {
      mItemIcon->ClickEnable(tooltip, nullptr);
      mItemIcon->TooltipEnable = tooltip;
    }
  }
  if (mItemIcon) mItemIcon->AddWidgetsDepth(iconDepth, labelDepth);
}

void UIHaveItemInfo::Setup(int32_t idn, int32_t expandIdn) {
  // Kept for all kinds, but only the equipment count reads it.
  mExpandIDN = expandIdn;
  switch (ItemType) {
    case eSELLABLE_ITEM_TYPE::CardPiece:
      SetupCard(idn);
      break;
    case eSELLABLE_ITEM_TYPE::Equipment:
      SetupEquipment(idn, expandIdn, false);
      break;
    case eSELLABLE_ITEM_TYPE::UseItem:
      SetupUseItem(idn);
      break;
    case eSELLABLE_ITEM_TYPE::GameItem:
      SetupGameItem(idn);
      break;
    default:
      break;
  }
}

void UIHaveItemInfo::SetupCard(int32_t cardIdn) {
  if (ItemType != eSELLABLE_ITEM_TYPE::CardPiece) return;
  ItemIDN = cardIdn;
  // The cast gives null when there is no icon or it is of another class; the icon is then skipped
  // and the texts are still filled in. The other setup methods rely on the same check.
  if (auto* icon = dynamic_cast<UI_CardPiece*>(mItemIcon.get())) icon->SetupCardPiece(cardIdn, 1);
  Set(m_ItemUpper, Tooltip_CardPiece::GetCardPieceGrade(
                       CardInfoManager::Instance().GetInfoByIntKey(cardIdn), false));
  Set(m_ItemName, Tooltip_Card::GetName(cardIdn, false));
  Set(m_CardDescription, Tooltip_CardPiece::GetDescription(cardIdn));
  UpdateHaveCount();
}

// Shows the equipment at upgrade 0 first, then lets UpdateEquipment replace name and description
// if the single piece has upgrade data. With hideCount the count label is emptied and HaveCount
// keeps its previous value.
void UIHaveItemInfo::SetupEquipment(int32_t idn, int32_t expandIdn, bool hideCount) {
  if (ItemType != eSELLABLE_ITEM_TYPE::Equipment) return;
  ItemIDN = idn;
  mExpandIDN = expandIdn;
  const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(idn);
  if (auto* icon = dynamic_cast<UI_Equip*>(mItemIcon.get())) {
    icon->Setup(row);
    icon->SetupExpand(expandIdn);
  }
  Set(m_ItemUpper, Tooltip_Equipment::GetGradeName(row));
  Set(m_ItemName, Tooltip_Equipment::GetName(idn, 0));
  Set(m_EquipmentDescription, Tooltip_Equipment::GetDescription(idn, 0, true));
  WatchLinks(m_EquipmentDescription.get());
  if (hideCount) {
    Set(m_ItemHaveCount, "");
  } else {
    UpdateHaveCount();
  }
  // Only a negative expandIdn is looked up as a single piece. For zero or above, or when the piece
  // isn't found, UpdateEquipment gets two nulls: the upgrade 0 texts stay and the sockets show no
  // jewel.
  const CS_EquipmentExpandData* piece =
      expandIdn < 0 ? PlayerEquipData::Instance().FindExpandEquipData(expandIdn) : nullptr;
  if (piece != nullptr) {
    // Both parts are optional in the piece's data, so each is passed as a pointer that is null
    // when the part is absent.
    UpdateEquipment(piece->upgrade_data ? &*piece->upgrade_data : nullptr,
                    piece->equipment_resource_list ? &*piece->equipment_resource_list : nullptr);
  } else {
    UpdateEquipment(nullptr, nullptr);
  }
}

// Needs ItemIDN from an earlier SetupEquipment. A null upgrade leaves name and description as they
// are, while the socket lines are redone on each call.
void UIHaveItemInfo::UpdateEquipment(const CS_EquipmentUpgradeData* upgrade,
                                     const std::vector<CS_EquipmentResourceData>* jewels) {
  if (ItemType != eSELLABLE_ITEM_TYPE::Equipment) return;
  const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(ItemIDN);
  if (auto* icon = dynamic_cast<UI_Equip*>(mItemIcon.get())) {
    icon->UpdateUpgrade(upgrade);
    icon->UpdateResource(jewels);
  }
  if (upgrade != nullptr) {
    Set(m_ItemName, Tooltip_Equipment::GetName(ItemIDN, upgrade->upgrade_value));
    Set(m_EquipmentDescription,
        Tooltip_Equipment::GetDescription(ItemIDN, upgrade->upgrade_value, true));
    WatchLinks(m_EquipmentDescription.get());
  }
  for (size_t i = 0; i < m_ResourceInfo.size(); ++i) {
    UIResourceInfo* line = m_ResourceInfo[i].get();
    if (line == nullptr) continue;
    // Lines beyond the item's socket count are hidden: with JewelSlot 2 and three lines, indexes 0
    // and 1 are filled and index 2 disappears. An unknown item hides them all, which also keeps
    // the row access below from hitting null.
    if (row == nullptr || static_cast<int>(i) >= row->JewelSlot) {
      line->Hide();
      continue;
    }
    const EquipmentInfo* jewel = nullptr;
    if (jewels != nullptr) {
      for (const CS_EquipmentResourceData& socketed : *jewels) {
        // Socket positions count from 1 and lines from 0, so the jewel at position 2 belongs to
        // index 1. The first match wins, and a socket without one is set up with a null jewel.
        if (socketed.position == static_cast<int>(i) + 1) {
          jewel = EquipmentInfoManager::Instance().GetInfoByIntKey(socketed.resource_idn);
          break;
        }
      }
    }
    line->Setup(row->SocketType, jewel);
    WatchLinks(line->m_SocketDescription.get());
  }
}

void UIHaveItemInfo::SetupUseItem(int32_t idn) {
  if (ItemType != eSELLABLE_ITEM_TYPE::UseItem) return;
  ItemIDN = idn;
  if (auto* icon = dynamic_cast<UI_UseItem*>(mItemIcon.get())) icon->Setup(idn, 1);
  Set(m_ItemUpper, Tooltip_UseItem::GetUpperName());
  Set(m_ItemName, Tooltip_UseItem::GetName(idn));
  Set(m_UseItemDescription, Tooltip_UseItem::GetDescription(idn));
  WatchLinks(m_UseItemDescription.get());
  UpdateHaveCount();
}

void UIHaveItemInfo::SetupGameItem(int32_t idn) {
  if (ItemType != eSELLABLE_ITEM_TYPE::GameItem) return;
  ItemIDN = idn;
  if (auto* icon = dynamic_cast<UI_GameItem*>(mItemIcon.get())) icon->Setup(idn, 1);
  const GameItemInfo* row = GameItemInfoManager::Instance().GetInfoByIntKey(idn);
  // An unknown item gets an empty upper line, since its type can't be read without the row.
  Set(m_ItemUpper, row != nullptr
                       ? Tooltip_GameItem::GetUpperName(KVL::EnumText::ToString(row->ItemType))
                       : std::string());
  Set(m_ItemName, Tooltip_GameItem::GetName(idn));
  Set(m_GameItemDescription, Tooltip_GameItem::GetDescription(idn));
  UpdateHaveCount();
}

// Lets links in a label's text open a tooltip at the place clicked. The manager is fetched at the
// time of the click, so a click does nothing if there is none by then.
void UIHaveItemInfo::WatchLinks(UILabel* label) {
  if (label == nullptr) return;
  UIUrlClick::CHECK_URL_CLICK(
      label, false,
      [](UILabel& l, const std::string& url, engine::Vector3 at) {
        if (TooltipManager* tooltips = TooltipManager::Instance())
          tooltips->OpenFromText(url, &l, at, true, false);
      },
      nullptr, true);
}

// Each helper returns the text and writes the number into count, so label and HaveCount come from
// the same call. For a kind not listed here both stay untouched.
void UIHaveItemInfo::UpdateHaveCount() {
  int count = 0;
  std::string text;
  switch (ItemType) {
    case eSELLABLE_ITEM_TYPE::CardPiece:
      text = Tooltip_CardPiece::GetHaveInfo(ItemIDN, count);
      break;
    case eSELLABLE_ITEM_TYPE::Equipment:
      text = Tooltip_Equipment::GetHaveInfo(ItemIDN, mExpandIDN, count);
      break;
    case eSELLABLE_ITEM_TYPE::UseItem:
      text = Tooltip_UseItem::GetHaveInfo(ItemIDN, count);
      break;
    case eSELLABLE_ITEM_TYPE::GameItem:
      text = Tooltip_GameItem::GetHaveInfo(ItemIDN, count);
      break;
    default:
      return;
  }
  Set(m_ItemHaveCount, text);
  HaveCount = count;
}

void UIHaveItemInfo::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mItemIcon)
    prefabs->ReleaseUI(mItemIcon.get());
  // Cleared so that a second UnInit, or a later Init, doesn't release the same icon again.
  mItemIcon = nullptr;
  // Undoes WatchLinks for the labels it was used on; card and game item descriptions are never
  // registered through it.
  for (UILabel* label : {m_EquipmentDescription.get(), m_UseItemDescription.get()}) {
    if (label != nullptr) UIUrlClick::CHECK_URL_CLICK(label, true);
  }
  for (const engine::Ref<UIResourceInfo>& line : m_ResourceInfo) {
    if (line && line->m_SocketDescription)
      UIUrlClick::CHECK_URL_CLICK(line->m_SocketDescription.get(), true);
  }
}

UIResourceInfo& BuildResourceInfo(const engine::TemplateNode& node) {
  using namespace template_parts;
  UIResourceInfo& line = node.Add<UIResourceInfo>();
  engine::TemplateNode icon = Child(node, "Icon", {-160, 0, 0});
  Widget<UISprite>(icon, 40, 40, 4);
  line.m_SocketIcon = &icon.Add<UIIcon>();
  line.m_SocketDescription = &Widget<UILabel>(Child(node, "Description", {30, 0, 0}), 320, 28, 4);
  return line;
}

UIHaveItemInfo& BuildHaveItemInfo(const engine::TemplateNode& node, int socketLines) {
  using namespace template_parts;
  UIHaveItemInfo& info = node.Add<UIHaveItemInfo>();
  info.m_IconParent = &Child(node, "Icon", {-200, 0, 0}).object();
  info.m_ItemUpper = &Widget<UILabel>(Child(node, "Upper", {60, 50, 0}), 380, 28, 3);
  info.m_ItemName = &Widget<UILabel>(Child(node, "Name", {60, 15, 0}), 380, 36, 3);
  info.m_ItemHaveCount = &Widget<UILabel>(Child(node, "HaveCount", {60, -20, 0}), 380, 28, 3);
  info.m_UseItemDescription =
      &Widget<UILabel>(Child(node, "Description", {60, -60, 0}), 380, 28, 3);
  // One label serves all four descriptions, which works because a panel shows one kind at a time.
  // Code that sets one of these members changes the text of the others too.
  info.m_CardDescription = info.m_UseItemDescription;
  info.m_EquipmentDescription = info.m_UseItemDescription;
  info.m_GameItemDescription = info.m_UseItemDescription;
  for (int i = 0; i < socketLines; ++i) {
    info.m_ResourceInfo.emplace_back(
        BuildResourceInfo(Child(node, "Socket_" + std::to_string(i + 1),
                                {60, -100.0f - 36.0f * static_cast<float>(i), 0})));
  }
  return info;
}
