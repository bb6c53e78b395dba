#include "screens/inventory/UIHaveItemInfo.h"

#include "engine/assets/TemplateRegistry.h"
#include "ui/PrefabManager.h"
#include "ui/TemplateParts.h"
#include "ui/Tooltip_Card.h"
#include "ui/Tooltip_CardPiece.h"
#include "ui/Tooltip_Equipment.h"
#include "ui/Tooltip_GameItem.h"
#include "ui/Tooltip_UseItem.h"
#include "ui/UI_CardPiece.h"
#include "ui/UI_Equip.h"
#include "ui/UI_GameItem.h"
#include "ui/UI_UseItem.h"

void UIHaveItemInfo::Init(eSELLABLE_ITEM_TYPE kind, bool tooltip, int iconDepth, int labelDepth) {
  ItemType = kind;
  for (const auto* label : {&m_ItemName, &m_ItemUpper, &m_ItemHaveCount, &m_CardDescription, &m_UseItemDescription,
                            &m_EquipmentDescription, &m_GameItemDescription}) {
    Set(*label, "");
  }
  const char* widget = nullptr;
  switch (kind) {
    case eSELLABLE_ITEM_TYPE::CardPiece: widget = "UI_CardPiece"; break;
    case eSELLABLE_ITEM_TYPE::Equipment: widget = "UI_Equip"; break;
    case eSELLABLE_ITEM_TYPE::UseItem: widget = "UI_UseItem"; break;
    case eSELLABLE_ITEM_TYPE::GameItem: widget = "UI_GameItem"; break;
    default: break;
  }
  PrefabManager* prefabs = PrefabManager::Instance();
  if (widget != nullptr && prefabs != nullptr && m_IconParent) {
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
  mExpandIDN = expandIdn;
  switch (ItemType) {
    case eSELLABLE_ITEM_TYPE::CardPiece: SetupCardPiece(idn); break;
    case eSELLABLE_ITEM_TYPE::Equipment: SetupEquipment(idn, expandIdn, false); break;
    case eSELLABLE_ITEM_TYPE::UseItem: SetupUseItem(idn); break;
    case eSELLABLE_ITEM_TYPE::GameItem: SetupGameItem(idn); break;
    default: break;
  }
}

void UIHaveItemInfo::SetupCardPiece(int32_t cardIdn) {
  if (ItemType != eSELLABLE_ITEM_TYPE::CardPiece) return;
  ItemIDN = cardIdn;
  if (auto* icon = dynamic_cast<UI_CardPiece*>(mItemIcon.get())) icon->SetupCardPiece(cardIdn, 1);
  Set(m_ItemName, Tooltip_Card::GetName(cardIdn, false));
  Set(m_CardDescription, Tooltip_CardPiece::GetDescription(cardIdn));
  UpdateHaveCount();
}

void UIHaveItemInfo::SetupEquipment(int32_t idn, int32_t expandIdn, bool hideCount) {
  if (ItemType != eSELLABLE_ITEM_TYPE::Equipment) return;
  ItemIDN = idn;
  mExpandIDN = expandIdn;
  if (auto* icon = dynamic_cast<UI_Equip*>(mItemIcon.get())) icon->Setup(idn);
  Set(m_ItemName, Tooltip_Equipment::GetName(idn, 0));
  Set(m_EquipmentDescription, Tooltip_Equipment::GetDescription(idn, 0, true));
  if (hideCount) {
    Set(m_ItemHaveCount, "");
  } else {
    UpdateHaveCount();
  }
}

void UIHaveItemInfo::SetupUseItem(int32_t idn) {
  if (ItemType != eSELLABLE_ITEM_TYPE::UseItem) return;
  ItemIDN = idn;
  if (auto* icon = dynamic_cast<UI_UseItem*>(mItemIcon.get())) icon->Setup(idn, 1);
  Set(m_ItemUpper, Tooltip_UseItem::GetUpperName());
  Set(m_ItemName, Tooltip_UseItem::GetName(idn));
  Set(m_UseItemDescription, Tooltip_UseItem::GetDescription(idn));
  UpdateHaveCount();
}

void UIHaveItemInfo::SetupGameItem(int32_t idn) {
  if (ItemType != eSELLABLE_ITEM_TYPE::GameItem) return;
  ItemIDN = idn;
  if (auto* icon = dynamic_cast<UI_GameItem*>(mItemIcon.get())) icon->Setup(idn, 1);
  Set(m_ItemName, Tooltip_GameItem::GetName(idn));
  Set(m_GameItemDescription, Tooltip_GameItem::GetDescription(idn));
  UpdateHaveCount();
}

void UIHaveItemInfo::UpdateHaveCount() {
  int count = 0;
  std::string text;
  switch (ItemType) {
    case eSELLABLE_ITEM_TYPE::CardPiece: text = Tooltip_CardPiece::GetHaveInfo(ItemIDN, count); break;
    case eSELLABLE_ITEM_TYPE::Equipment: text = Tooltip_Equipment::GetHaveInfo(ItemIDN, mExpandIDN, count); break;
    case eSELLABLE_ITEM_TYPE::UseItem: text = Tooltip_UseItem::GetHaveInfo(ItemIDN, count); break;
    case eSELLABLE_ITEM_TYPE::GameItem: text = Tooltip_GameItem::GetHaveInfo(ItemIDN, count); break;
    default: return;
  }
  Set(m_ItemHaveCount, text);
  HaveCount = count;
}

void UIHaveItemInfo::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mItemIcon) prefabs->ReleaseUI(mItemIcon.get());
  mItemIcon = nullptr;
}

UIHaveItemInfo& BuildHaveItemInfo(const engine::TemplateNode& node) {
  using namespace template_parts;
  UIHaveItemInfo& info = node.Add<UIHaveItemInfo>();
  info.m_IconParent = &Child(node, "Icon", {-200, 0, 0}).object();
  info.m_ItemUpper = &Widget<UILabel>(Child(node, "Upper", {60, 50, 0}), 380, 28, 3);
  info.m_ItemName = &Widget<UILabel>(Child(node, "Name", {60, 15, 0}), 380, 36, 3);
  info.m_ItemHaveCount = &Widget<UILabel>(Child(node, "HaveCount", {60, -20, 0}), 380, 28, 3);
  info.m_UseItemDescription = &Widget<UILabel>(Child(node, "Description", {60, -60, 0}), 380, 28, 3);
  info.m_CardDescription = info.m_UseItemDescription;
  info.m_EquipmentDescription = info.m_UseItemDescription;
  info.m_GameItemDescription = info.m_UseItemDescription;
  return info;
}
