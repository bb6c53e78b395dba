#pragma once
// UIInventoryEquipmentMenuProduct: the equipment tab's "Product" menu: one recipe with its one to
// three materials (held and required), which materials are complete, the gold cost with what the
// missing sub-materials made on the way cost, and the craft. A material that can itself be made
// opens its own recipe here, with a back stack; one that cannot opens the drop guide.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "screens/inventory/UIPageInventoryMenu.h"

class EquipmentInfo;
class UIInventoryEquipmentMenuProduct;
struct G2C_EquipmentCompositeAck;

// One material slot.
class UIInventoryEquipmentMenuProductMaterial : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryEquipmentMenuProductMaterial, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Widget;
  engine::Ref<UILabel> m_Name;
  engine::Ref<UILabel> m_Count;
  ENGINE_OPTIONAL_REFS(m_Widget, m_Name, m_Count, mEquipmentProduct)
  ENGINE_METHODS(OnClick)
  void Init(UIInventoryEquipmentMenuProduct& menu) { mEquipmentProduct = &menu; }
  void Setup(int32_t idn, int32_t required);
  void SetEmpty();
  void OnClick();
  int32_t EquipIDN() const { return mEquipIDN; }

 private:
  engine::Ref<UIInventoryEquipmentMenuProduct> mEquipmentProduct;
  int32_t mEquipIDN = 0;
  int32_t mRequireCount = 0;
};

class UIInventoryEquipmentMenuProduct : public UIPageInventoryMenu {
  ENGINE_COMPONENT(UIInventoryEquipmentMenuProduct, UIPageInventoryMenu)

 public:
  engine::Ref<UILabel> m_Title;
  engine::Ref<UISpriteMulti> m_CloseButton;
  std::vector<engine::Ref<UIInventoryEquipmentMenuProductMaterial>> m_ComposeRequireItems;
  engine::Ref<UILabel> m_ProductCost;
  engine::Ref<UIWidget> m_BatchProductWidget;
  engine::Ref<UILabel> m_UnitProductCostText;
  engine::Ref<UILabel> m_BatchProductCostText;
  engine::Ref<UIWidget> m_ProductWidget;
  engine::Ref<UILabel> m_LinkGroup;
  ENGINE_OPTIONAL_REFS(m_Title, m_CloseButton, m_ComposeRequireItems, m_ProductCost, m_BatchProductWidget, m_UnitProductCostText,
                       m_BatchProductCostText, m_ProductWidget, m_LinkGroup)
  ENGINE_METHODS(OnRunProductClicked)

  // The slot of material `index` of a recipe of `count` materials: 0 for one; 1, 2 for two;
  // 3, 4, 5 for three; -1 otherwise.
  static int GetChildDummyByMeterialCount(int count, int index);
  static int32_t GetEquipmentIDNByParams(const MenuParams& params);

  void Init(UIPageInventoryMenuManager& manager) override;
  void Show(MenuParams params) override;
  void Hide(bool reset) override;
  void Refresh() override;
  bool IsCheckSameParams(const MenuParams& params) const override;
  bool HandleBackButtonProcess() override;

  void OnRunProductClicked();
  void OnCheckCallback(int btnId);
  void OnMaterialClicked(int32_t materialIdn);
  size_t BackStackDepth() const { return mParamStack.size(); }
  const EquipmentInfo* Recipe() const { return mEquipmentInfo; }
  int64_t TotalCost() const { return mTotalCost; }

 private:
  void G2C_EquipItemCompositionAckHandler(const G2C_EquipmentCompositeAck& ack);
  engine::Task PlayItemMakeEffect(int32_t madeIdn, bool critical);

  const EquipmentInfo* mEquipmentInfo = nullptr;
  std::vector<int32_t> mParamStack;
  int64_t mTotalCost = 0;
};
