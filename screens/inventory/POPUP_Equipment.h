#pragma once
// POPUP_Equipment: one piece of equipment, looked at and acted on. The target panel shows the
// piece, the worn panel the piece a card wears in that socket (side by side when a card is being
// equipped over a worn piece). Dissolving, selling and unequipping are done here; equipping and
// the recipe are handed back to the opener through the close button id. The information body of a
// panel leads on to the upgrade page, the jewel page and the promotion.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#include "ui/UI_Equip.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "net/messages/Enums.h"
#include "screens/inventory/UIHaveItemInfo.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UITabButton.h"
#include "ui/UITabButtonBodyBase.h"
#include "ui/UITabManager.h"

class EquipmentInfo;
class UIGrid;
class UIIcon;
class UITable;
class UIPopupEquipment;
class UIPopupEquipmentSetEffect;
class UIPopupEquipmentSkill;
struct G2C_EquipmentUnEquipAck;

class PopupEquipmentProperty : public PopupProperty {
 public:
  int32_t m_ManageMode = 0;  // POPUP_Equipment::eMANAGE_MODE
  int32_t m_EquipmentIDN = 0;
  int32_t m_ExpandIDN = 0;
  std::optional<CS_EquipmentExpandData> m_ExpandData;
  int32_t m_CardIDN = 0;
  // A lent card (arena lab), changed in place; null reads the player's card.
  CS_CardData* m_CardData = nullptr;
  eEQUIP_SOCKET_TYPE m_SocketType = eEQUIP_SOCKET_TYPE::None;
  eBattleMode m_BattleMode = eBattleMode::WorldDungeon;
  bool m_EnableEdit = true;
  std::function<void()> m_RefreshHandler;
};

// One row of a resource's product list: the equipment it makes, as an equipment icon.
class UIPopupEquipmentMakeEquipment : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupEquipmentMakeEquipment, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_IconParent;
  ENGINE_OPTIONAL_REFS(m_IconParent, mEquipment)
  ENGINE_METHODS(OnClick)

  void Init();
  void Setup(const EquipmentInfo* row);
  void UnInit();
  void OnClick();
  UI_Equip* Equipment() const { return mEquipment.get(); }

 private:
  engine::Ref<UI_Equip> mEquipment;
};

// The information body of a panel: the kind's description and the ways on.
class UIPopupEquipmentInformation : public UITabButtonBodyBase {
  ENGINE_COMPONENT(UIPopupEquipmentInformation, UITabButtonBodyBase)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIWidget> m_EquipmentRoot;
  engine::Ref<UILabel> m_EquipmentDescription;
  engine::Ref<UIWidget> m_UpgradeButton;
  engine::Ref<UIWidget> m_PromotionButton;
  engine::Ref<UIWidget> m_UpgradeButtonDisable;
  engine::Ref<UIWidget> m_UpgradeButtonLock;
  engine::Ref<UILabel> m_UpgradeButtonLabel;
  engine::Ref<UIWidget> m_JewelButtonDisable;
  engine::Ref<UIWidget> m_JewelButton;
  engine::Ref<UIWidget> m_JewelButtonLock;
  engine::Ref<UILabel> m_JewelButtonLabel;
  engine::Ref<UIWidget> m_JewelRoot;
  engine::Ref<UILabel> m_JewelDescription;
  engine::Ref<UIWidget> m_ResourceRoot;
  engine::Ref<UITable> m_ResourceTable;
  engine::Ref<UILabel> m_ResourceDescription;
  engine::Ref<UIWidget> m_ProductRoot;
  engine::Ref<UILabel> m_ProductTitle;
  engine::Ref<UIGrid> m_ProductGrid;
  engine::Ref<UIPopupEquipmentMakeEquipment> m_ProductTemplate;
  // The arena lab's jewel per socket of a lent piece.
  engine::Ref<UIWidget> m_TwoJewelRoot;
  engine::Ref<UIWidget> m_TwoJewelSocket1Button;
  engine::Ref<UIWidget> m_TwoJewelSocket2Button;
  ENGINE_OPTIONAL_REFS(m_Root, m_EquipmentRoot, m_EquipmentDescription, m_UpgradeButton,
                       m_PromotionButton, m_UpgradeButtonDisable, m_UpgradeButtonLock,
                       m_UpgradeButtonLabel, m_JewelButtonDisable, m_JewelButton, m_JewelButtonLock,
                       m_JewelButtonLabel, m_JewelRoot, m_JewelDescription, m_ResourceRoot,
                       m_ResourceTable, m_ResourceDescription, m_ProductRoot, m_ProductTitle,
                       m_ProductGrid, m_ProductTemplate, m_TwoJewelRoot, m_TwoJewelSocket1Button,
                       m_TwoJewelSocket2Button, mUIPopupEquipment, mMakeEquipments)
  ENGINE_METHODS(OnEquipmentUpgradeClicked, OnEquipReosurceClicked, OnEquipmentPromotionClicked,
                 OnEquipResource_1_Clicked, OnEquipResource_2_Clicked)

  void Init(UIPopupEquipment& panel, eEQUIP_SOCKET_TYPE socket, eBattleMode mode, bool enableEdit);
  void Begin() override;
  void Show() override;
  void Hide() override;
  // Draws the panel's piece unless it is the one drawn last.
  void Refresh();
  void NeedForcedRefresh() { mEquipmentIDN = mExpandIDN = 0; }
  void UnInit();
  // Enabled: no cover, the label white, no lock; disabled: covered, locked, the label greyed.
  void SetUpgradeBtnEnable(bool enable);
  void SetResourceBtnEnable(bool enable);
  void OnEquipmentUpgradeClicked();
  void OnEquipReosurceClicked();
  void OnEquipmentPromotionClicked();
  // Whether the two-jewel row may show (the arena lab's worn lent piece, editing allowed).
  void SetTwoJewelRowAllowed(bool allowed) { mTwoJewelAllowed = allowed; }
  void OnEquipResource_1_Clicked() { OnEquipResourceOpen(1); }
  void OnEquipResource_2_Clicked() { OnEquipResourceOpen(2); }
  void OnEquipResourceOpen(uint8_t position);
  // The jewel chosen for the stored socket: the jewel's own popup confirms it.
  void OnEquipJewelSelected(int32_t jewelIdn);
  uint8_t PendingSocketPosition() const { return mSocketPosition; }
  int DrawCount() const { return mDrawCount; }
  const std::vector<engine::Ref<UIPopupEquipmentMakeEquipment>>& MakeEquipments() const {
    return mMakeEquipments;
  }

 private:
  void ReleaseMakeEquipments();

  engine::Ref<UIPopupEquipment> mUIPopupEquipment;
  std::vector<engine::Ref<UIPopupEquipmentMakeEquipment>> mMakeEquipments;
  int32_t mEquipmentIDN = 0;
  int32_t mExpandIDN = 0;
  eBattleMode mBattleMode = eBattleMode::WorldDungeon;
  bool mEnableEdit = true;
  bool mTwoJewelAllowed = false;
  uint8_t mSocketPosition = 0;
  int mDrawCount = 0;
};

// One equipment panel of the popup.
class UIPopupEquipment : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupEquipment, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Frame;
  engine::Ref<UIHaveItemInfo> m_HaveItemInfo;
  engine::Ref<UIWidget> m_UnEquipButton;
  engine::Ref<UILabel> m_UnEquipCost;
  engine::Ref<UILabel> m_SubInfo;
  engine::Ref<UIWidget> m_SellParent;
  engine::Ref<UILabel> m_SellPrice;
  engine::Ref<UIIcon> m_UnEquipCostIcon;
  // The bodies' tabs: the information (the default), the skills and the set effects.
  engine::Ref<UITabManager> m_TabManager;
  engine::Ref<UIGrid> m_TabGrid;
  engine::Ref<UITabButton> m_InformationTabButton;
  engine::Ref<UITabButton> m_SkillTabButton;
  engine::Ref<UITabButton> m_SetEffectTabButton;
  engine::Ref<UIPopupEquipmentInformation> m_Information;
  engine::Ref<UIPopupEquipmentSetEffect> m_SetEffect;
  engine::Ref<UIPopupEquipmentSkill> m_Skill;
  ENGINE_OPTIONAL_REFS(m_Frame, m_HaveItemInfo, m_UnEquipButton, m_UnEquipCost, m_SubInfo,
                       m_SellParent, m_SellPrice, m_UnEquipCostIcon, m_TabManager, m_TabGrid,
                       m_InformationTabButton, m_SkillTabButton, m_SetEffectTabButton,
                       m_Information, m_SetEffect, m_Skill, mPopup)
  ENGINE_METHODS(OnUnEquipClicked)

  void Init(PopupBase& popup, int32_t equipmentIdn, const CS_EquipmentExpandData* expand,
            int32_t cardIdn);
  void Refresh(bool forced);
  void UpdateExpandData(const CS_EquipmentExpandData* expand);
  // Puts the jewel at that position of the lent piece's record (client side only) and redraws.
  void SetLentJewel(uint8_t position, int32_t jewelIdn);
  bool IsMaxUpgrade() const;
  void CloseWithOutSound(int closeType);
  void SetShow(bool show);
  // Starts the tabs on the default one once set up.
  void Begin();
  // Releases the tabs and the skill and set bodies.
  void UnInit();
  void OnUnEquipClicked();

  int32_t CardIDN() const { return mCardIDN; }
  int32_t GetEquipmentIDN() const { return mEquipmentIDN; }
  const CS_EquipmentExpandData* GetEquipExpandData() const {
    return mExpandData ? &*mExpandData : nullptr;
  }
  int32_t GetExpandIDN() const { return mExpandData ? mExpandData->expand_idn : 0; }
  const EquipmentInfo* GetEquipmentInfo() const { return mEquipmentInfo; }
  const PopupEquipmentProperty* Prop() const;
  // Whether the set effects show: a wearable piece or jewel with a set, sets not switched off.
  bool HasSetEffect() const { return mHasSetEffect; }
  // Whether the skill slots show: a wearable piece or jewel with skill slots, skills not off.
  bool HasSkill() const { return mHasSkill; }

 private:
  bool mHasSetEffect = false;
  bool mHasSkill = false;
  bool mInitialized = false;
  engine::Ref<PopupBase> mPopup;
  int32_t mCardIDN = 0;
  int32_t mEquipmentIDN = 0;
  std::optional<CS_EquipmentExpandData> mExpandData;
  const EquipmentInfo* mEquipmentInfo = nullptr;
};

class POPUP_Equipment : public PopupBase {
  ENGINE_COMPONENT(POPUP_Equipment, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_Equipment";
  enum class eMANAGE_MODE : int32_t { InInventory = 0, Equip = 1, Equiped = 2, ResourceEquip = 3 };
  enum class eCLOSE_TYPE : int32_t {
    None = -1,
    EquipmentRecipe = 0,
    EquipEquipment = 1,
    UnEquiped = 2,
    EquipmentPromotion = 3
  };

  engine::Ref<UIPopupEquipment> m_TargetEquipment;
  engine::Ref<UIPopupEquipment> m_EquipedEquipment;
  engine::Ref<UIWidget> m_DissolveButton;
  engine::Ref<UIWidget> m_ItemSellButton;
  engine::Ref<UIWidget> m_DropGuideButton;
  engine::Ref<UIWidget> m_RecipeButton;
  engine::Ref<UIWidget> m_EquipEquipmentButton;
  // Hidden in the arena lab (what acts on the player's own stock), and shown only there.
  std::vector<engine::Ref<UIWidget>> m_OffOnlyViewWidgets;
  std::vector<engine::Ref<UIWidget>> m_OnOnlyViewWidgets;
  // Where the panels and the close button go in each layout: one piece, the compare view (piece
  // left, worn piece right) and the worn piece alone.
  engine::Ref<engine::GameObject> m_InInventoryFrameAnchor;
  engine::Ref<engine::GameObject> m_InInventoryCloseAnchor;
  engine::Ref<engine::GameObject> m_CompareLeftAnchor;
  engine::Ref<engine::GameObject> m_CompareRightAnchor;
  engine::Ref<engine::GameObject> m_CompareCloseAnchor;
  engine::Ref<engine::GameObject> m_EquipedFrameAnchor;
  engine::Ref<engine::GameObject> m_EquipedCloseAnchor;
  ENGINE_OPTIONAL_REFS(m_TargetEquipment, m_EquipedEquipment, m_DissolveButton, m_ItemSellButton,
                       m_DropGuideButton, m_RecipeButton, m_EquipEquipmentButton,
                       m_InInventoryFrameAnchor, m_InInventoryCloseAnchor, m_CompareLeftAnchor,
                       m_CompareRightAnchor, m_CompareCloseAnchor, m_EquipedFrameAnchor,
                       m_EquipedCloseAnchor, m_OffOnlyViewWidgets, m_OnOnlyViewWidgets)
  ENGINE_METHODS(OnEquipmentDissolveClicked, OnSellClicked, OnRecipeClicked, OnDropGuideClicked,
                 OnEquipEquipmentClicked)

  static void OpenPopupInInventory(int32_t equipmentIdn, int32_t expandIdn,
                                   std::function<void()> refresh, delegatePopupCallback callback);
  static void OpenPopupEquip(int32_t equipmentIdn, int32_t expandIdn, int32_t cardIdn,
                             CS_CardData* card, eBattleMode mode, std::function<void()> refresh,
                             delegatePopupCallback callback);
  // With the record's card idn, and with the card read from the player's cards.
  static void OpenPopupEquip(int32_t equipmentIdn, int32_t expandIdn, CS_CardData* card,
                             eBattleMode mode, std::function<void()> refresh,
                             delegatePopupCallback callback) {
    OpenPopupEquip(equipmentIdn, expandIdn, card != nullptr ? card->card_idn : 0, card, mode,
                   std::move(refresh), std::move(callback));
  }
  static void OpenPopupEquip(int32_t equipmentIdn, int32_t expandIdn, int32_t cardIdn,
                             eBattleMode mode, std::function<void()> refresh,
                             delegatePopupCallback callback) {
    OpenPopupEquip(equipmentIdn, expandIdn, cardIdn, nullptr, mode, std::move(refresh),
                   std::move(callback));
  }
  static void OpenPopupEquiped(int32_t cardIdn, CS_CardData* card, eEQUIP_SOCKET_TYPE socket,
                               eBattleMode mode, bool enableEdit, std::function<void()> refresh,
                               delegatePopupCallback callback);
  static void OpenPopupEquiped(CS_CardData* card, eEQUIP_SOCKET_TYPE socket, eBattleMode mode,
                               bool enableEdit, std::function<void()> refresh,
                               delegatePopupCallback callback) {
    OpenPopupEquiped(card != nullptr ? card->card_idn : 0, card, socket, mode, enableEdit,
                     std::move(refresh), std::move(callback));
  }
  static void OpenPopupEquiped(int32_t cardIdn, eEQUIP_SOCKET_TYPE socket, eBattleMode mode,
                               bool enableEdit, std::function<void()> refresh,
                               delegatePopupCallback callback) {
    OpenPopupEquiped(cardIdn, nullptr, socket, mode, enableEdit, std::move(refresh),
                     std::move(callback));
  }
  static void OpenPopupResourceEquip(int32_t equipmentIdn, const CS_EquipmentExpandData* expand,
                                     eBattleMode mode, delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  void Refresh();
  const PopupEquipmentProperty* Prop() const { return PropertyAs<PopupEquipmentProperty>(); }
  // The card the popup works on: the lent record, else the player's.
  const CS_CardData* Card() const;

  void OnEquipmentDissolveClicked();
  void OnSellClicked();
  void OnRecipeClicked();
  void OnDropGuideClicked();
  void OnEquipEquipmentClicked();
  // The worn panel's unequip.
  void OnUnEquipClicked();
  void CloseWith(eCLOSE_TYPE type, ValueArray parameters);

 private:
  void DoDissolveConfirm(int32_t count);
  void SendDissolve(int32_t count);
  void RunUnEquipEquipment();
  void SendUnEquip(bool useMembership);
  void G2C_EquipmentUnEquipAckHandler(const G2C_EquipmentUnEquipAck& ack);
  void AfterCountChange();
  int32_t HaveCount() const;
};

void RegisterPOPUP_EquipmentTemplate();
