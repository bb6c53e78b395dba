#pragma once
// UIInventoryEquipmentMenuProduct: the equipment tab's "Product" menu: one recipe with its result
// and its one to three materials as equipment icons (held and required counts), the lines that
// show which materials are complete, the gold cost with what the missing sub-materials made on
// the way cost, the set badge, the critical mark, and the craft: the make effects, then the new
// piece flies into the equipment list. A material that can itself be made opens its own recipe
// here, with a back stack; one that cannot opens the drop guide.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "screens/inventory/MaterialLinks.h"
#include "screens/inventory/UIPageInventoryMenu.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_Equip.h"
#include "ui/UI_EquipSet.h"

class EquipmentInfo;
class UIInventoryEquipmentMenuProduct;
struct G2C_EquipmentCompositeAck;

// One material slot: the material's icon and its held and required counts.
class UIInventoryEquipmentMenuProductMaterial : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryEquipmentMenuProductMaterial, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Widget;
  engine::Ref<engine::GameObject> m_EquipmentParent;
  engine::Ref<UILabel> m_Count;
  ENGINE_OPTIONAL_REFS(m_Widget, m_EquipmentParent, m_Count, mEquipmentProduct, mEquipment)
  ENGINE_METHODS(OnClick)
  void Init(UIInventoryEquipmentMenuProduct& menu);
  void UnInit();
  void Setup(int32_t idn, int32_t required);
  void Refresh();
  void SetEmpty();
  void OnClick();
  int32_t EquipIDN() const { return mEquipIDN; }
  UI_Equip* Equipment() const { return mEquipment.get(); }

 private:
  engine::Ref<UIInventoryEquipmentMenuProduct> mEquipmentProduct;
  engine::Ref<UI_Equip> mEquipment;
  int32_t mEquipIDN = 0;
  int32_t mRequireCount = 0;
};

class UIInventoryEquipmentMenuLink : public MaterialLinkBase {
  ENGINE_COMPONENT(UIInventoryEquipmentMenuLink, MaterialLinkBase)
};

class UIInventoryEquipmentMenuLinkManager : public MaterialLinkManagerBase {
  ENGINE_COMPONENT(UIInventoryEquipmentMenuLinkManager, MaterialLinkManagerBase)

 public:
  std::vector<engine::Ref<UIInventoryEquipmentMenuLink>> m_Links;
  ENGINE_OPTIONAL_REFS(m_Links)

  void Init() { AllOffWidgets(); }
  // Layout n - 1 for a recipe of n materials, with the set of complete ones; the glow pulses when
  // the recipe can be made now. Nothing without a row or materials.
  void Setup(const EquipmentInfo* row);

 protected:
  MaterialLinkBase* LinkAt(int index) const override;
  int LinkCount() const override { return static_cast<int>(m_Links.size()); }
};

// The made piece flying from the result into the equipment list.
class UIInventoryEquipmentMenuProductAni : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryEquipmentMenuProductAni, engine::Behaviour)

 public:
  engine::Ref<UIPanel> m_AniPanel;
  engine::Ref<engine::GameObject> m_DefaultEndPosition;
  engine::Ref<engine::GameObject> m_StartTarget;
  engine::Ref<engine::GameObject> m_EndTarget;
  engine::Ref<FlitterMiniContainer> m_Tween;
  engine::Ref<UIWidget> m_EquipmentWidget;
  ENGINE_OPTIONAL_REFS(m_AniPanel, m_DefaultEndPosition, m_StartTarget, m_EndTarget, m_Tween,
                       m_EquipmentWidget, mEquipment)

  void Init(UIInventoryEquipmentMenuProduct& menu);
  void UnInit();
  // The icon shows the piece and flies from the start target to the target's place (the default
  // end without one); the panel hides when the flight ends.
  void PlayAni(const EquipmentInfo& row, engine::GameObject* target);
  bool IsPlaying() const { return m_AniPanel && m_AniPanel->alpha() > 0.0f; }
  UI_Equip* Equipment() const { return mEquipment.get(); }

 private:
  engine::Ref<UI_Equip> mEquipment;
};

class UIInventoryEquipmentMenuProduct : public UIPageInventoryMenu {
  ENGINE_COMPONENT(UIInventoryEquipmentMenuProduct, UIPageInventoryMenu)

 public:
  static constexpr const char* ITEM_MAKE_EFFECT_ID = "UI_ItemMake";
  static constexpr const char* CRITICAL_MAKE_EFFECT_ID = "UI_ItemMakeCritical";
  static constexpr const char* ITEM_MAKE_RESULT_EFFECT_ID = "UI_ItemMakeResult";
  enum class eSound : int32_t { UI_ItemMake = 0 };

  engine::Ref<UILabel> m_Title;
  engine::Ref<UISpriteMulti> m_CloseButton;
  engine::Ref<engine::GameObject> m_ProductResultParent;
  engine::Ref<UIInventoryEquipmentMenuLinkManager> m_LinkManager;
  std::vector<engine::Ref<UIInventoryEquipmentMenuProductMaterial>> m_ComposeRequireItems;
  int m_MaxProductCostWidth = 186;
  engine::Ref<UITable> m_ProductTable;
  engine::Ref<UILabel> m_ProductCost;
  engine::Ref<UIPanel> m_CreateItemEffectPanel;
  engine::Ref<UIDraggablePanel2> m_EquipmentScollView;
  engine::Ref<UIInventoryEquipmentMenuProductAni> m_EquipmentCreatedAni;
  engine::Ref<UIWidget> m_BatchProductWidget;
  engine::Ref<UILabel> m_UnitProductCostText;
  engine::Ref<UITable> m_BatchProductTable;
  engine::Ref<UILabel> m_BatchProductCostText;
  engine::Ref<UIWidget> m_ProductWidget;
  engine::Ref<engine::GameObject> m_ParentEquipmentSet;
  engine::Ref<UIWidget> m_sprCriticalRate;
  ENGINE_OPTIONAL_REFS(m_Title, m_CloseButton, m_ProductResultParent, m_LinkManager,
                       m_ComposeRequireItems, m_ProductTable, m_ProductCost,
                       m_CreateItemEffectPanel, m_EquipmentScollView, m_EquipmentCreatedAni,
                       m_BatchProductWidget, m_UnitProductCostText, m_BatchProductTable,
                       m_BatchProductCostText, m_ProductWidget, m_ParentEquipmentSet,
                       m_sprCriticalRate, mEquipmentSet, mProductEquipment)
  ENGINE_METHODS(OnRunProductClicked, OnCriticalTooltipClick, OnDialogueTalkFinished)

  // The slot of material `index` of a recipe of `count` materials: 0 for one; 1, 2 for two;
  // 3, 4, 5 for three; -1 otherwise.
  static int GetChildDummyByMeterialCount(int count, int index);
  static int32_t GetEquipmentIDNByParams(const MenuParams& params);

  void Init(UIPageInventoryMenuManager& manager) override;
  void UnInit() override;
  void Show(MenuParams params) override;
  void Hide(bool reset) override;
  void Refresh() override;
  bool IsCheckSameParams(const MenuParams& params) const override;
  bool HandleBackButtonProcess() override;
  engine::TaskHandle PlayItemMakeEffect(int32_t madeIdn, bool critical);

  void HideAllChildren();
  void OnRunProductClicked();
  void OnCheckCallback(int btnId);
  void OnMaterialClicked(int32_t materialIdn);
  void OnCriticalTooltipClick();
  // The tutorial's talk target: talk scene 503 runs the pending unlock popups, then the main page.
  void OnDialogueTalkFinished(int talkScene);
  // A forced tutorial step answered: the make effect of the shown recipe, not critical.
  void G2C_ForcedDialogueCompleteStepAckHandler();
  size_t BackStackDepth() const { return mParamStack.size(); }
  const EquipmentInfo* Recipe() const { return mEquipmentInfo; }
  int64_t TotalCost() const { return mTotalCost; }
  UI_Equip* ProductEquipment() const { return mProductEquipment.get(); }
  UI_EquipSet* EquipmentSet() const { return mEquipmentSet.get(); }

 private:
  void G2C_EquipItemCompositionAckHandler(const G2C_EquipmentCompositeAck& ack);
  engine::Task MakeEffect(int32_t madeIdn, bool critical);

  engine::Ref<UI_EquipSet> mEquipmentSet;
  engine::Ref<UI_Equip> mProductEquipment;
  const EquipmentInfo* mEquipmentInfo = nullptr;
  std::vector<int32_t> mParamStack;
  int64_t mTotalCost = 0;
};
