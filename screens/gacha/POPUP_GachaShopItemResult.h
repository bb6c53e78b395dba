#pragma once
// POPUP_GachaShopItemResult: what a draw brought when some product is no card (equipment, items,
// points, or a mix with cards). One product: one reward row brought in with a full effect. Several:
// a box opens and the sealed reward slots drop in one after another, then open on a tap or all
// together. The bonus rewards follow once everything is open; Continue reports button 1, any other
// close -1.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "net/messages/CS_GachaShopGoods.h"
#include "screens/gacha/GachaResultPopupBase.h"
#include "screens/gacha/UIGachaShopItemReward.h"
#include "ui/PopupProperty.h"

class GachaShopItemResultProperty : public PopupProperty {
 public:
  std::optional<CS_GachaShopGoods> m_GachaGoods;
  std::vector<CS_GachaProductReward> m_GachaProductList;
  std::optional<CS_RewardApplyData> m_RewardApplyData;
  std::optional<std::vector<CS_RewardData>> m_BonusShowList;
  float m_ContinueDiscount = 0.0f;
  eGachaShopFlag m_GachaFlags = eGachaShopFlag::None;
};

class POPUP_GachaShopItemResult : public GachaResultPopupBase {
  ENGINE_COMPONENT(POPUP_GachaShopItemResult, GachaResultPopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GachaShopItemResult";
  static constexpr const char* SINGLE_GACHA_EFFECT_ID = "UI_GetItemGacha";
  static constexpr const char* PACKAGE_GACHA_EFFECT_ID = "UI_EquipBoxOpen";
  static constexpr const char* GOOD_EQUIPMENT_EFFECT_ID = "UI_GoodEquip";
  static constexpr const char* GOOD_EQUIPMENT_BACK_EFFECT_ID = "UI_GoodEquipBack";
  static constexpr const char* SLOT_CLICKED_EFFECT_ID = "UI_EquipTurnOver";
  enum class eSound : int { UI_ItemDrop = 0 };

  engine::Ref<UIPanel> m_BackGroundEffectPanel;
  engine::Ref<UIPanel> m_FrontEffectPanel;
  engine::Ref<UIWidget> m_SingeGachaGroup;
  engine::Ref<FlitterMiniContainer> m_SingleGachaTween;  // "Open"
  engine::Ref<UILabel> m_ItemText;
  engine::Ref<UIGachaShopItemReward> m_OneItemRewardListItem;
  engine::Ref<UIWidget> m_PackageGachaGroup;
  engine::Ref<UIGrid> m_PackageGrid;
  engine::Ref<UIWidget> m_PackageAllOpenButton;
  engine::Ref<UIWidget> m_FinishButtons;
  engine::Ref<UIGrid> m_FinishButtonGrid;
  engine::Ref<engine::GameObject> m_FinishContinueBtn;
  ENGINE_REFS(m_BackGroundEffectPanel, m_FrontEffectPanel, m_SingeGachaGroup, m_SingleGachaTween,
              m_ItemText, m_OneItemRewardListItem, m_PackageGachaGroup, m_PackageGrid,
              m_PackageAllOpenButton, m_FinishButtons, m_FinishButtonGrid, m_FinishContinueBtn)
  ENGINE_OPTIONAL_REFS(mItemRewardList)
  ENGINE_METHODS(OnContinueClicked, OnAllOpenClicked)

  static void OpenPopup(const CS_GachaShopGoods* goods,
                        const std::vector<CS_GachaProductReward>& products,
                        const std::optional<CS_RewardApplyData>& apply,
                        const std::optional<std::vector<CS_RewardData>>& bonus, float discount,
                        eGachaShopFlag flags, delegatePopupCallback callback);

  bool AutoEnableCompleteNotification() override { return false; }
  bool AutoEnableUEventProgressNotification() override { return false; }
  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void Close() override;
  void Begin() override;
  void HandleBackKeyClicked() override;
  void UpdateSeal() override;
  const std::string& BackEffectID() const override { return mBackEffectID; }

  void OnContinueClicked();
  void OnAllOpenClicked();

  // The piece count of the product at the index: its card's make cost when the card became pieces
  // (or was drawn before in this draw), else 0; 0 for what is no card or has no table row.
  static int PieceCount(const std::vector<CS_GachaProductReward>& products, size_t index,
                        const std::optional<CS_RewardApplyData>& apply);

  bool IsSingle() const { return mSingle; }
  const std::string& PackOpenEffect() const { return mPackOpenEffect; }
  const std::vector<engine::Ref<UIGachaShopItemReward>>& ItemRewardList() const {
    return mItemRewardList;
  }

 private:
  const GachaShopItemResultProperty* Prop() const {
    return PropertyAs<GachaShopItemResultProperty>();
  }
  engine::Task PlaySingleGachaBackGroundEffect();
  engine::Task PlayPackageGachaBoxOpenEffect();
  engine::Task AllOpenItem();

  std::vector<engine::Ref<UIGachaShopItemReward>> mItemRewardList;
  std::string mPackOpenEffect;
  std::string mBackEffectID;
  bool mSingle = true;
};

void RegisterPOPUP_GachaShopItemResultTemplate();
