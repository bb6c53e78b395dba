#pragma once
// UIHaveItemInfo: the head of the item popups, one owned thing of one kind: its icon, category
// line, name, description and how many are held. The owned count it last read (HaveCount) is what
// its hosts limit counts by and close on after a sale.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "screens/inventory/SellableItem.h"
#include "ui/UIBase.h"
#include "ui/UIResourceInfo.h"

struct CS_EquipmentResourceData;
struct CS_EquipmentUpgradeData;

class UIHaveItemInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIHaveItemInfo, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_IconParent;
  engine::Ref<UILabel> m_ItemUpper;
  engine::Ref<UILabel> m_ItemName;
  engine::Ref<UILabel> m_ItemHaveCount;
  engine::Ref<UILabel> m_CardDescription;
  engine::Ref<UILabel> m_UseItemDescription;
  engine::Ref<UILabel> m_EquipmentDescription;
  engine::Ref<UILabel> m_GameItemDescription;
  // The socket lines of equipment, one per jewel slot position from 1.
  std::vector<engine::Ref<UIResourceInfo>> m_ResourceInfo;
  ENGINE_OPTIONAL_REFS(m_IconParent, m_ItemUpper, m_ItemName, m_ItemHaveCount, m_CardDescription,
                       m_UseItemDescription, m_EquipmentDescription, m_GameItemDescription,
                       m_ResourceInfo, mItemIcon)

  eSELLABLE_ITEM_TYPE ItemType = eSELLABLE_ITEM_TYPE::None;
  int32_t ItemIDN = 0;
  int32_t HaveCount = 0;

  void Init(eSELLABLE_ITEM_TYPE kind, bool tooltip, int iconDepth, int labelDepth);
  // The kind's set-up for that idn (the card idn for a card piece).
  void Setup(int32_t idn, int32_t expandIdn);
  void SetupCard(int32_t cardIdn);
  void SetupEquipment(int32_t idn, int32_t expandIdn, bool hideCount);
  void SetupUseItem(int32_t idn);
  void SetupGameItem(int32_t idn);
  void UpdateHaveCount();
  // An individual piece's upgrade and jewels, either may be absent: on the icon, the name, the
  // description and the socket lines.
  void UpdateEquipment(const CS_EquipmentUpgradeData* upgrade,
                       const std::vector<CS_EquipmentResourceData>* jewels);
  UIBase* ItemIcon() const { return mItemIcon.get(); }
  void UnInit();

 private:
  static void Set(const engine::Ref<UILabel>& label, const std::string& text) {
    if (label) label->set_text(text);
  }

  void WatchLinks(UILabel* label);

  engine::Ref<UIBase> mItemIcon;
  int32_t mExpandIDN = 0;
};

namespace engine {
class TemplateNode;
}
// The panel's layout inside a popup's template: icon on the left, the lines beside it, and that
// many socket lines below.
UIHaveItemInfo& BuildHaveItemInfo(const engine::TemplateNode& node, int socketLines = 0);
// One socket line: the resource icon and its function text.
UIResourceInfo& BuildResourceInfo(const engine::TemplateNode& node);
