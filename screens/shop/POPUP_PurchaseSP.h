#pragma once
// POPUP_PurchaseSP: tops up stamina with another point by the server's SP charge configuration:
// one or two offers, a multiplier, prices that step up with the charges bought today, a daily
// reset countdown and a rewarded-ad button. The stamina pot plays while it is open and on a charge;
// the charge's answer waits for the pot's effect to end before it applies and unlocks.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_PointChargeConfig.h"
#include "platform/UIAdReward.h"
#include "ui/PopupBase.h"
#include "ui/UIArrange.h"
#include "ui/UIIcon.h"

struct G2C_SPChargeByGemAck;

namespace engine {
class TemplateNode;
struct Vector3;
}  // namespace engine

// One price offer of the stamina popup: what a charge gives (its icon and amount, hidden behind a
// daily-priced offer) over the price button with its price and its count of charges today.
class ChargeObject : public engine::Behaviour {
  ENGINE_COMPONENT(ChargeObject, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_IconRoot;
  engine::Ref<UIIcon> m_PriceIcon;
  engine::Ref<UIArrange> m_PriceArrange;
  engine::Ref<UILabel> m_NeedPrice;
  engine::Ref<UIIcon> m_SPIcon;
  engine::Ref<UIArrange> m_SPArrange;
  engine::Ref<UILabel> m_GetSPText;
  // The button's local x without the ad button (x) and beside it (y).
  engine::Vector2 m_PriceBtnPostionWithAd;
  engine::Ref<engine::Transform> m_PriceBtnTrans;
  engine::Ref<UIIcon> m_PriceIconBtn;
  engine::Ref<UILabel> m_PricePlusCountText;
  ENGINE_REFS(m_IconRoot, m_PriceIcon, m_PriceArrange, m_NeedPrice, m_SPIcon, m_SPArrange,
              m_GetSPText, m_PriceBtnTrans, m_PricePlusCountText)
  ENGINE_OPTIONAL_REFS(m_PriceIconBtn)

  void IconsDisable() { m_IconRoot->gameObject().SetActive(false); }
  void PriceBtnRepostion(bool ad_enabled);
  // Both price icons show the paid point.
  void SetPriceIcons(ePOINT_TYPE point);
  // The icon-and-amount rows re-laid after their texts changed.
  void UpdateArranges();
};

// A charge button of the top-up popups, under parent: what the charge gives (its icon and amount,
// named per popup, centred by an arrange) over its price row (icon and price, centred by an
// arrange on the button) and its count of charges today; the paid point also marks its corner.
// An icon and a label that sizes to its text, centred side by side on node's widget by an
// arrange; both stand at height y.
UIArrange& IconAmountArrange(const engine::TemplateNode& node, const char* iconName,
                             const char* labelName, float y, int depth, UIIcon*& icon,
                             UILabel*& label);

struct ChargeButtonParts {
  engine::GameObject* button = nullptr;
  UIWidget* iconRoot = nullptr;
  UIIcon* amountIcon = nullptr;
  UIArrange* amountArrange = nullptr;
  UILabel* amount = nullptr;
  UIIcon* priceIcon = nullptr;
  UIIcon* priceIconBtn = nullptr;
  UIArrange* priceArrange = nullptr;
  UILabel* price = nullptr;
  UILabel* plusCount = nullptr;
};
ChargeButtonParts BuildChargeButton(const engine::TemplateNode& parent, const char* name,
                                    const engine::Vector3& at, engine::Component& popup,
                                    const char* method, const char* iconName,
                                    const char* amountName);

class POPUP_PurchaseSP : public PopupBase {
  ENGINE_COMPONENT(POPUP_PurchaseSP, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_PurchaseSP";
  static constexpr const char* POT_EFFECT_ID = "UI_GetStamina";
  static constexpr float PotEffectScaleSize = 0.55f;
  static constexpr const char* BACKGROUND_IMG_ID = "bg_getsp";
  // The popup's own sound set.
  static constexpr const char* SOUND_USE_SP_POT = "UI_UseSPPot";
  // A price too large for any purse: never affordable.
  static constexpr int64_t kUnaffordable = INT64_MAX;

  engine::Ref<UIWidget> m_SingelRoot;
  engine::Ref<ChargeObject> m_SingleCharge;
  engine::Ref<UIWidget> m_MultiRoot;
  std::array<engine::Ref<ChargeObject>, 2> m_MultiCharge;
  engine::Ref<UIWidget> m_AdBtnObject;
  engine::Ref<UIAdReward> m_AdReward;
  engine::Ref<UILabel> m_MultiplyXCount;
  engine::Ref<UIWidget> m_TimeProgressRoot;
  engine::Ref<UIProgressBar> m_TimeProgress;
  engine::Ref<UILabel> m_TimeProgressText;
  // The popup's background picture; the pot's effect numbers its queues from the effect panel and
  // stands at the pot's anchor.
  engine::Ref<WQYarrow_ImageLoader> m_Imageloader;
  engine::Ref<UIPanel> m_EffectPanel;
  engine::Ref<engine::GameObject> m_StaminaPotParent;
  // The amount line: the multiplier (or a single count with the stamina icon) without an ad, the
  // ad's count with the stamina icon with one.
  engine::Ref<UIWidget> m_AmountNormal;
  engine::Ref<UIWidget> m_MultiplyXRoot;
  engine::Ref<UIWidget> m_MultiplyOneRoot;
  engine::Ref<UIIcon> m_MultiplyOneIcon;
  engine::Ref<UILabel> m_MultiplyOneCount;
  engine::Ref<UIWidget> m_AmountWithAd;
  engine::Ref<UIIcon> m_MultiplyAdIcon;
  engine::Ref<UILabel> m_MultiplayAdCount;
  ENGINE_REFS(m_SingelRoot, m_SingleCharge, m_MultiRoot, m_MultiCharge, m_AdBtnObject, m_AdReward,
              m_MultiplyXCount, m_TimeProgressRoot, m_TimeProgress, m_TimeProgressText,
              m_Imageloader, m_EffectPanel, m_StaminaPotParent, m_AmountNormal, m_MultiplyXRoot,
              m_MultiplyOneRoot, m_MultiplyOneIcon, m_MultiplyOneCount, m_AmountWithAd,
              m_MultiplyAdIcon, m_MultiplayAdCount)
  ENGINE_METHODS(OnClikedPurchaseSP, OnClickedPurchaseSP2, OnDecreaseClicked, OnIncreaseClicked,
                 OnHelpTooltipClicked, OnSPIconClicked)

  // Opens only with an SP charge configuration.
  static bool OpenPopup(delegatePopupCallback callback);
  static bool OpenPopup() { return OpenPopup(nullptr); }

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void Close() override;
  void UnInit() override;

  void OnClikedPurchaseSP() { Charge(0); }
  void OnClickedPurchaseSP2() { Charge(1); }
  void OnDecreaseClicked();
  void OnIncreaseClicked();
  void OnHelpTooltipClicked();
  void OnSPIconClicked();
  void UpdateCount();
  int CurrentMultiply() const { return mCurrMultiply; }

  // The price of the next charge today: price x multiplier, or from the second charge on the step
  // price of the largest step count not above the charge's ordinal (none: unaffordable), in 64 bits
  // and saturated.
  static int64_t ChargePlusPrice(const CS_PointChargePriceData& price, int32_t ordinal,
                                 int32_t multiply);
  // The ordinal of the next charge today for the price's daily count.
  static int32_t NextOrdinal(const CS_PointChargePriceData& price);

 protected:
  void Update() override;

 private:
  void SetupCharge(ChargeObject& object, const CS_PointChargePriceData& price);
  void Charge(size_t index);
  void OnChargeAnswer(const G2C_SPChargeByGemAck& ack);
  engine::Task ChargeEffect(G2C_SPChargeByGemAck ack);
  void DrawCountdown();

  std::optional<CS_PointChargeConfig> mSPConfig;
  bool mMultiCharge = false;
  int32_t mCurrMultiply = 1;
  int32_t mMultiplyMax = 1;
  ePOINT_TYPE mHasResetTimeForPoint = ePOINT_TYPE::None;
  bool mHasResetTime = false;
  KVL::DateTime mHasPrevResetTime = KVL::DateTime::MinValue();
  KVL::DateTime mHasNextResetTime = KVL::DateTime::MinValue();
  eAdType mEnabledAdType = eAdType::None;
  std::array<ePOINT_TYPE, 2> mPrevPointType01{ePOINT_TYPE::None, ePOINT_TYPE::None};
  float tmpSeconds = 0.0f;
};

void RegisterPOPUP_PurchaseSPTemplate();
