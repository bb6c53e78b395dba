#pragma once
// POPUP_PurchaseGold: sells gold for another point by the gold charge configuration: one or two
// offers, a multiplier, the gold tree and its jackpot. A refused answer only unlocks; a granted
// one plays the jackpot's tree to its end, then tells, applies and unlocks.
#include <array>
#include <optional>
#include "framework/media/image/WQYarrow_ImageLoader.h"

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_PointChargeConfig.h"
#include "screens/shop/POPUP_PurchaseSP.h"
#include "ui/PopupBase.h"

struct G2C_GoldChargeByGemAck;

// One gold offer: its price row (the paid point's icon and the price) and what it gives (the gold
// icon and amount), each re-laid when its texts change.
class GoldChargeObject : public engine::Behaviour {
  ENGINE_COMPONENT(GoldChargeObject, engine::Behaviour)

 public:
  engine::Ref<UIIcon> m_PriceIcon;
  engine::Ref<UIIcon> m_PriceIconBtn;  // may be absent
  engine::Ref<UIArrange> m_PriceArrange;
  engine::Ref<UILabel> m_NeedPrice;
  engine::Ref<UIIcon> m_GoldIcon;
  engine::Ref<UIArrange> m_GoldArrange;
  engine::Ref<UILabel> m_WillGetGold;
  ENGINE_REFS(m_PriceIcon, m_PriceArrange, m_NeedPrice, m_GoldIcon, m_GoldArrange, m_WillGetGold)
  ENGINE_OPTIONAL_REFS(m_PriceIconBtn)
};

class POPUP_PurchaseGold : public PopupBase {
  ENGINE_COMPONENT(POPUP_PurchaseGold, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_PurchaseGold";
  static constexpr const char* BACKGROUND_IMG_ID = "bg_getgold";
  static constexpr const char* TREE_EFFECT_ID = "UI_GetGold";
  static constexpr float TreeEffectScaleSize = 0.75f;
  // The popup's own sound set.
  static constexpr const char* SOUND_USE_GOLD_TREE = "UI_UseGoldTree";

  engine::Ref<UIWidget> m_SingelRoot;
  engine::Ref<GoldChargeObject> m_SingleCharge;
  engine::Ref<UIWidget> m_MultiRoot;
  std::array<engine::Ref<GoldChargeObject>, 2> m_MultiCharge;
  // The popup's background picture.
  engine::Ref<WQYarrow_ImageLoader> m_Imageloader;
  engine::Ref<UILabel> m_MultiplyCount;
  // The tree's effect numbers its queues from this panel; it stands idle at one anchor and acts
  // its jackpot at the other.
  engine::Ref<UIPanel> m_EffectPanel;
  engine::Ref<engine::GameObject> m_TreeIdleParent;
  engine::Ref<engine::GameObject> m_TreeActParent;
  ENGINE_REFS(m_Imageloader, m_SingelRoot, m_SingleCharge, m_MultiRoot, m_MultiCharge,
              m_MultiplyCount, m_EffectPanel, m_TreeIdleParent, m_TreeActParent)
  ENGINE_METHODS(OnClikedPurchaseGold, OnClikedPurchaseGold2, OnDecreaseClicked, OnIncreaseClicked)

  // Nothing without a gold configuration; one without a multiplier opens the gem store's gold
  // page through gem_store instead (false when that did not open).
  static bool OpenPopup(delegatePopupCallback callback,
                        const std::function<bool(delegatePopupCallback)>& gem_store);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override;
  void Begin() override;
  void UnInit() override;
  void Close() override;

  void OnClikedPurchaseGold() { PurchaseGold(0); }
  void OnClikedPurchaseGold2() { PurchaseGold(1); }
  void OnDecreaseClicked();
  void OnIncreaseClicked();
  void PurchaseGold(size_t index);
  void UpdateCount();
  void OnChargeAnswer(const G2C_GoldChargeByGemAck& ack);
  int Multiply() const { return mMultiply; }

 private:
  void SetupCharge(GoldChargeObject& object, const CS_PointChargePriceData& price);
  engine::Task Jackpot(G2C_GoldChargeByGemAck ack);

  std::optional<CS_PointChargeConfig> mGoldCFG;
  int32_t mMultiply = 1;
  bool mMultiCharge = false;
};

void RegisterPOPUP_PurchaseGoldTemplate();
