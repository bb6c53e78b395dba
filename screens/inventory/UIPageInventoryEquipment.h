#pragma once
// UIPageInventoryEquipment: the body of the inventory's equipment, jewel and resource tabs. The
// held pieces of the tab's kind as a sorted list (one row per stack, one per individual piece),
// the socket order, the package sell and the bulk dissolve modes, and the crafting menus beside
// it. A row opens the equipment popup, or in a mode toggles the row in that mode's choice.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "player/PlayerEquipData.h"
#include "screens/inventory/InventoryTabBody.h"
#include "screens/inventory/PAGE_Inventory.h"
#include "screens/inventory/UIManagementPackageSell.h"
#include "ui/UIComboBox.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_Equip.h"

struct G2C_EquipmentDissolvePackageAck;

// One row of the list: what it shows and its marks.
class UIInventoryEquipmentListContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryEquipmentListContent, engine::Behaviour)

 public:
  using delegateEquipmentClickedCallback =
      std::function<void(int32_t equipmentIdn, int32_t expandIdn)>;

  engine::Ref<engine::GameObject> m_EquipParent;
  engine::Ref<UISprite> m_Block;
  engine::Ref<UIWidget> m_CheckBox;
  engine::Ref<UIWidget> m_Selected;
  ENGINE_OPTIONAL_REFS(m_EquipParent, m_Block, m_CheckBox, m_Selected, mEquip)
  ENGINE_METHODS(OnClick)

  int32_t EquipmentIDN = 0;
  int32_t ExpandIDN = 0;

  // Keeps the callback; the first time, takes the icon under the equipment parent's first child.
  void Init(delegateEquipmentClickedCallback callback);
  void UnInit() { EquipmentIDN = ExpandIDN = 0; }
  UI_Equip* Equip() const { return mEquip.get(); }
  void Setup(const EquipmentInfo& row, int32_t expandIdn, int32_t count, bool selectionMode);
  // Disable wins over red alert; neither hides the block.
  void FilterOn(bool disable, bool redAlert, bool selected);
  void SetupSelected(bool selected);
  void OnClick();

 private:
  delegateEquipmentClickedCallback mEquipmentClickedCallback;
  engine::Ref<UI_Equip> mEquip;
};

class UIPageInventoryEquipment;

// One grade counter of the dissolve panel.
class UIPageInventoryEquipmentPackageDissolveSelected : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageInventoryEquipmentPackageDissolveSelected, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_BG;
  engine::Ref<UILabel> m_SelectedCount;
  ENGINE_OPTIONAL_REFS(m_BG, m_SelectedCount)
  int Grade = 0;
  void Init(int grade);
  void Setup(int count);
};

// The bulk dissolve mode: a choice of dissolvable entries, counted per grade, dissolved in one
// request after a confirmation. The choice is kept by (equipment idn, expand idn), so that a list
// rebuilt under it neither loses nor doubles an entry.
class UIPageInventoryEquipmentDissolve : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageInventoryEquipmentDissolve, engine::Behaviour)

 public:
  struct Selected {
    int32_t idn = 0;
    int32_t expandIdn = 0;
    int grade = 0;
    bool operator==(const Selected& o) const { return idn == o.idn && expandIdn == o.expandIdn; }
  };

  engine::Ref<UIWidget> m_Panel;
  engine::Ref<UIGrid> m_SelectGrid;
  engine::Ref<UISpriteMulti> m_PackageDissolveButton;
  engine::Ref<UILabel> m_PackageDissolveButtonText;
  ENGINE_OPTIONAL_REFS(m_Panel, m_SelectGrid, m_PackageDissolveButton, m_PackageDissolveButtonText,
                       mUIPageInventoryEquipment)
  ENGINE_METHODS(OnRunPackageDissolveClicked)

  bool IsShow = false;

  void Init(UIPageInventoryEquipment& tab);
  void SetShow(bool show, bool rebuild);
  bool IsContain(const EquipmentPairDataInfo& entry) const;
  void OnEquipmentClicked(const EquipmentPairDataInfo& entry);
  void Refresh();
  void UpdatePackageButton();
  // The package-dissolve button's object on or off.
  void SetActiveButton(bool active);
  void OnRunPackageDissolveClicked();
  const std::vector<Selected>& Selection() const { return mSelectedEquipmentList; }
  // The counts the counters of grades 1..counters show: the last one also counts the higher
  // grades in the base build.
  static std::vector<int> CountByGrade(const std::vector<Selected>& selection, int counters,
                                       bool lastTakesHigher);

 private:
  void SendDissolve();
  void G2C_EquipmentDissolvePackageAckHandler(const G2C_EquipmentDissolvePackageAck& ack);

  engine::Ref<UIPageInventoryEquipment> mUIPageInventoryEquipment;
  std::vector<Selected> mSelectedEquipmentList;
  std::vector<engine::Ref<UIPageInventoryEquipmentPackageDissolveSelected>> mSelectedGradeList;
};

class UIPageInventoryEquipment : public InventoryTabBody {
  ENGINE_COMPONENT(UIPageInventoryEquipment, InventoryTabBody)

 public:
  enum class eEQUIPMENT_ORDER_BY : int32_t { All = 0, Weapon = 1, Armor = 2, Accessory = 3 };
  struct CInventoryEquipmentMemeory {
    eEQUIPMENT_ORDER_BY LastOrderByType = eEQUIPMENT_ORDER_BY::All;
    bool IsEquipmentDescending = true;
  };
  static CInventoryEquipmentMemeory& InventoryEquipmentMemory();

  static constexpr const char* MENU_DEFAULT = "Default";
  static constexpr const char* MENU_PRODUCT_LIST = "ProductList";
  static constexpr const char* MENU_SET_PRODUCT_LIST = "SetProductList";
  static constexpr const char* MENU_PRODUCT = "Product";

  engine::Ref<UIPageInventoryMenuManager> m_MenuManager;
  engine::Ref<UIDraggablePanel2> m_EquipmentScrollView;
  engine::Ref<UIInventoryEquipmentListContent> m_EquipmentTemplate;
  engine::Ref<UIWidget> m_DontHaveEquipItemText;
  engine::Ref<UISpriteMulti> m_EquipmentListOrderByIcon;
  engine::Ref<UIManagementPackageSell> m_PackageSell;
  engine::Ref<UIPageInventoryEquipmentDissolve> m_PackageDissolve;
  engine::Ref<UIWidget> m_PackageSellButtonCover;
  engine::Ref<UIWidget> m_PackageDissolveButtonCover;
  engine::Ref<UIWidget> m_EquipmentComboBoxPanel;
  engine::Ref<UIComboBox> m_EquipmentComboBox;
  ENGINE_OPTIONAL_REFS(m_MenuManager, m_EquipmentScrollView, m_EquipmentTemplate, mEquipment,
                       m_DontHaveEquipItemText, m_EquipmentListOrderByIcon, m_PackageSell,
                       m_PackageDissolve, m_PackageSellButtonCover, m_PackageDissolveButtonCover,
                       m_EquipmentComboBoxPanel, m_EquipmentComboBox)
  ENGINE_METHODS(OnClickedEquipmentListOrder, OnPackageSellClicked,
                 OnPackageEquipmentDissolveClicked, OnNotExistEquipmentSellClicked,
                 OnNotExistEquipmentDissoveClicked)

  // The pieces a content lists, as the pair builder gives them (no mode filter, no order).
  static std::vector<EquipmentPairDataInfo> CreateContentPairs(eINVENTORY_CONTENTS content);
  // The list's order; stable, so equal entries keep the model's order.
  static void SortPairs(std::vector<EquipmentPairDataInfo>& pairs, eINVENTORY_CONTENTS content,
                        eEQUIPMENT_ORDER_BY order, bool descending);
  static bool CanSellInPackage(const EquipmentPairDataInfo& e);
  static bool CanDissolve(const EquipmentPairDataInfo& e) {
    return e.m_Info != nullptr && e.m_Info->IsEnableDissolve();
  }

  UIPageInventoryMenuManager* MenuManager() override { return m_MenuManager.get(); }
  void Init(PAGE_Inventory& page) override;
  void Begin() override;
  void Show() override;
  void Hide() override;
  void Refresh() override;
  void UnInit() override;
  void RefreshRight(bool rebuild);

  void OpenPopupEquipmentManagement(int32_t idn, int32_t expandIdn);
  void OpenPopupEquipmentDropGuide(int32_t idn, int32_t expandIdn);
  void ClosePackageSellAndDisolve();
  void UpdateEquipmentListDescending();

  std::vector<EquipmentPairDataInfo>& EquipmentPairDataList() { return mEquipmentPairDataList; }
  eEQUIPMENT_ORDER_BY OrderBy() const { return mCurrentOrderByType; }
  bool IsDescending() const { return mIsEquipmentDescending; }
  eINVENTORY_CONTENTS Content() const { return mCurrentInventoryContent; }
  // The row object that shows the entry at that index, or null.
  engine::GameObject* GetItem(int index) const;

  void OnClickedEquipmentListOrder();
  void OnChangeOrderByCombo(int key, bool force);
  void OnPackageSellClicked();
  void OnPackageEquipmentDissolveClicked();
  void OnNotExistEquipmentSellClicked();
  void OnNotExistEquipmentDissoveClicked();
  void OnEquipmentClicked(int32_t idn, int32_t expandIdn);
  // The back key: the crafting menus' back step.
  bool HandleBackKeyProcess();
  bool HandleBackKey() override { return HandleBackKeyProcess(); }
  // The recycling list's callbacks: rows made, rows given back, rows to redraw.
  void OnEquipmentListContentsInitCallback(UIDraggablePanel2::Rows rows);
  void OnEquipmentListContentsRemoveCallback(UIDraggablePanel2::Rows rows);
  void OnIconScrollChangeCallback(UIDraggablePanel2::Rows rows);
  void OnMenuChangePostCallback(UIPageInventoryMenu& shown);

 private:
  void SetupRow(UIInventoryEquipmentListContent& row, int index);
  void Redraw();
  bool AnySellable() const;
  bool AnyDissolvable() const;

  eEQUIPMENT_ORDER_BY mCurrentOrderByType = eEQUIPMENT_ORDER_BY::All;
  bool mIsEquipmentDescending = true;
  std::vector<EquipmentPairDataInfo> mEquipmentPairDataList;
  eINVENTORY_CONTENTS mCurrentInventoryContent = eINVENTORY_CONTENTS::None;
  engine::Ref<UI_Equip> mEquipment;
};
