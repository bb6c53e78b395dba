#pragma once
// POPUP_ItemManagement: what a list opens on one owned thing (a card piece, a piece of equipment,
// a use item or a game item): the owned-item panel and the sell price, with a sell button and the
// kind's actions. Selling, and using or opening several, go through the count popup; what the
// opener carries out comes back through the close callback: a card piece into extraction (button 0:
// card idn, count) or out of it (button 1: card idn), equipment to wear (button 0: idn, expand
// idn), the bag action (button 0: the use item's idn). The popup closes itself once none is left.
// For a piece of equipment whose card already wears one in that socket, the worn piece shows beside
// it.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "screens/inventory/SellableItem.h"
#include "screens/inventory/UIHaveItemInfo.h"
#include "screens/inventory/UIPopupItemmanagementBTN.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

struct CS_EquipmentExpandData;

class PopupItemManagementProperty : public PopupProperty {
 public:
  eSELLABLE_ITEM_TYPE m_ItemType = eSELLABLE_ITEM_TYPE::None;
  int32_t m_ItemIdn = 0;
  int32_t m_ExpandIdn = 0;
  // A card piece: whether it lies in an extraction slot (bool); equipment: the card (int32_t).
  ValueArray m_Parmas;
  std::function<void()> m_RefreshHandler;
};

class POPUP_ItemManagement : public PopupBase {
  ENGINE_COMPONENT(POPUP_ItemManagement, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_ItemManagement";
  static constexpr int kEquipButton = 0;
  // The card screens' quick picker that applies an EXP card item (no card chosen first); the
  // callback runs when it closes. Installed by the composition root.
  static inline std::function<void(delegatePopupCallback closed)> s_OpenCardQuickApply;

  engine::Ref<UIHaveItemInfo> m_UseItemInfo;
  engine::Ref<UILabel> m_SellPrice;
  // The two button rows, one shown: three for a card piece, two for the other kinds.
  std::vector<engine::Ref<UIPopupItemmanagementBTN>> m_2Buttons;
  std::vector<engine::Ref<UIPopupItemmanagementBTN>> m_3Buttons;
  ENGINE_REFS(m_UseItemInfo, m_SellPrice, m_2Buttons, m_3Buttons)
  // The sell block: element 0 shows when the thing cannot be sold, element 1 (with the unit price)
  // when it can.
  std::vector<engine::Ref<UIWidget>> m_SellWidget;
  // The description's width: x for every kind, y for equipment (the equipment layout is narrower).
  engine::Ref<UILabel> m_Description;
  engine::Vector2 m_DescriptionMaxWidthWithButton{380.0f, 300.0f};
  // The jewel group (equipment only) and its information, which stays hidden.
  engine::Ref<engine::GameObject> m_ResourceGroup;
  engine::Ref<engine::GameObject> m_ResourceInformation;
  // A game item's description block: its delete time and its ability, each with its divider.
  engine::Ref<UIScrollView> m_GameItemDescScroll;
  engine::Ref<UITable> m_GameItemDescTable;
  engine::Ref<UILabel> m_GameItemDeleteTime;
  engine::Ref<engine::GameObject> m_GameItemDeleteTimeDivider;
  engine::Ref<UILabel> m_GameItemAbility;
  engine::Ref<engine::GameObject> m_GameItemAbilityDivider;
  // The equipment's expand buttons and compare panel.
  engine::Ref<UILabel> m_ExpandButton_1;
  engine::Ref<UILabel> m_ExpandButton_2;
  engine::Ref<engine::GameObject> m_UseItem;
  engine::Ref<engine::GameObject> m_CompareUseItem;
  engine::Ref<UIHaveItemInfo> m_CompareUseItemInfo;
  engine::Ref<engine::GameObject> m_UpgradeButton;
  engine::Ref<engine::GameObject> m_ResourceEquipButton;
  engine::Ref<engine::GameObject> m_PositionOnCompareItem;
  engine::Ref<engine::GameObject> m_CloseButtonRightPosition;
  // What the tutorials point at: the equip button of equipment, the extraction button of a piece.
  engine::Ref<engine::GameObject> Guide_EquipBtn;
  engine::Ref<engine::GameObject> Guide_ExtractBtn;
  ENGINE_OPTIONAL_REFS(m_SellWidget, m_Description, m_ResourceGroup, m_ResourceInformation,
                       m_GameItemDescScroll, m_GameItemDescTable, m_GameItemDeleteTime,
                       m_GameItemDeleteTimeDivider, m_GameItemAbility, m_GameItemAbilityDivider,
                       m_ExpandButton_1, m_ExpandButton_2, m_UseItem, m_CompareUseItem,
                       m_CompareUseItemInfo, m_UpgradeButton, m_ResourceEquipButton,
                       m_PositionOnCompareItem, m_CloseButtonRightPosition, Guide_EquipBtn,
                       Guide_ExtractBtn)
  ENGINE_METHODS(OnExpand1Clicked, OnExpand2Clicked, OnCompareUpgradeClicked,
                 OnCompareResourceEquipClicked)

  static void OpenPopupOnCardPiece(int32_t cardIdn, bool inExtraction,
                                   std::function<void()> refresh, delegatePopupCallback callback);
  static void OpenPopupOnEquipment(int32_t idn, int32_t expandIdn, int32_t cardIdn,
                                   std::function<void()> refresh, delegatePopupCallback callback);
  static void OpenPopupOnUseItem(int32_t idn, std::function<void()> refresh,
                                 delegatePopupCallback callback);
  static void OpenPopupOnGameItem(int32_t idn, std::function<void()> refresh,
                                  delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void OnSellClicked();
  void OnExpand1Clicked();
  void OnExpand2Clicked();
  void OnCompareUpgradeClicked();
  void OnCompareResourceEquipClicked();
  void Begin() override;

 private:
  // Sellable: the price block at that price ("N0"); otherwise the not-sellable block.
  void SetSell(bool sellable, int32_t price);
  void SetDescriptionWidth(float width);
  // Shows the row of that many buttons and hides the other.
  void ShowButtonRow(size_t count);
  void OnCardPieceDropGuideClicked();
  void OnSelectExtractionClicked();
  void OnReleaseExtractionClicked();
  void OnEquipClicked();
  void OnBagActionClicked();
  void OnGameItemDropGuideClicked();
  void OnUseClicked();
  void OnOpenClicked();
  void SetupCardPiece(const ValueArray& parameters);
  void SetupEquipment(const ValueArray& parameters);
  // The piece the card wears in the shown row's socket; null without a card or a worn piece.
  const CS_EquipmentExpandData* WornPiece() const;
  void SelectExtraction();
  void EquipEquipment();
  void CloseWith(int btnId, ValueArray parameters, bool closeSound);
  void OnSellClosed(int btnId, const ValueArray& parameters);
  void OnUseClosed(int btnId, const ValueArray& parameters);
  // After a sale, use or opening: the new count, closing at none, then the opener's refresh.
  void AfterCountChange();
  void SetupGameItem();
  void UseGameItem();
  void OpenGameItem();
  // The opened box's rewards presented, then the count refreshed as after any opening.
  engine::Task PresentOpened(std::vector<CS_RewardData> rewards,
                             std::optional<CS_RewardApplyData> apply);
  int32_t HaveCount() const;

  eSELLABLE_ITEM_TYPE mItemType = eSELLABLE_ITEM_TYPE::None;
  int32_t mItemIdn = 0;
  int32_t mExpandIdn = 0;
  int32_t mCardIdn = 0;
  bool mInExtraction = false;
  bool mIsEnableSell = false;
  std::function<void()> mRefresh;
};

void RegisterPOPUP_ItemManagementTemplate();
