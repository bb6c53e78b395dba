#pragma once
// POPUP_GemStore: the store of one point. For gems it lists the store's gem products (prices,
// bonus rewards, gem-store event marks, rewarded-ad products) with the restore of unfinished
// purchases; for another point (gold) it lists the server's charge prices, each bought with
// another point through the purchase confirmation.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_GemStoreIAPData.h"
#include "net/messages/CS_PointChargePriceData.h"
#include "net/messages/CS_UEventData_GemStore.h"
#include "platform/UIAdReward.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"

class LocalizeText;
class POPUP_GemStore;
struct CS_UEventObjectPlayerData;

class PopupGemStoreProperty : public PopupProperty {
 public:
  ePOINT_TYPE m_TargetPoint = ePOINT_TYPE::Gem;
};

enum class eIAPShowType { None = 0, GemStore = 1, PointStore = 2 };

// One row of the store.
class UI_GemInGemStore : public engine::Behaviour {
  ENGINE_COMPONENT(UI_GemInGemStore, engine::Behaviour)

 public:
  // The two designs: the legacy one (a titled key and background) and the new one.
  engine::Ref<UIWidget> m_LegacyRoot;
  engine::Ref<LocalizeText> m_LegacyTitle;
  engine::Ref<UIIcon> m_LegacyItemBGIcon;
  engine::Ref<UIWidget> m_NewRoot;
  engine::Ref<UITable> m_TitleTable;
  engine::Ref<UIIcon> m_TitleIcon;
  engine::Ref<UILabel> m_TitleText;
  // The new design's frame: entry 1 for gold, 0 otherwise.
  engine::Ref<UISpriteMulti> m_ItemBG;
  engine::Ref<UIIcon> m_ItemBGIcon;
  // The first two bonus rewards, each its icon and count.
  engine::Ref<UIWidget> m_BonusInfo;
  engine::Ref<UITable> m_BonusTable;
  engine::Ref<UIIcon> m_BonusIcon;
  engine::Ref<UILabel> m_BonusCount;
  engine::Ref<UIWidget> m_BonusSpace;
  engine::Ref<UIIcon> m_BonusIcon2;
  engine::Ref<UILabel> m_BonusCount2;
  // The events: the first-purchase mark, the end time and count limit (each an icon and a text),
  // and up to two merged event rewards.
  engine::Ref<UIWidget> m_EventGroupRoot;
  engine::Ref<UIWidget> m_EventFirstPurchaseIcon;
  engine::Ref<UIWidget> m_EventBonusRoot;
  engine::Ref<UITable> m_EventBonusRewardTable;
  std::array<engine::Ref<UIIcon>, 2> m_EventBonusRewardIcons;
  engine::Ref<UIWidget> m_EventBonusSep;
  std::array<engine::Ref<UILabel>, 2> m_EventBonusRewardTexts;
  engine::Ref<UITable> m_EventIconTable;
  std::array<engine::Ref<UISprite>, 2> m_EventIcons;  // [0] end time, [1] count limit
  engine::Ref<UIWidget> m_EventIconSep;
  std::array<engine::Ref<UILabel>, 2> m_EventTexts;
  engine::Ref<UIWidget> m_PriceRoot;
  engine::Ref<UIIcon> m_PointIcon;
  engine::Ref<UIIcon> m_CurrencyIcon;
  engine::Ref<UILabel> m_Price;
  engine::Ref<UIWidget> m_AdRewardRoot;
  engine::Ref<UIAdReward> m_AdReward;
  ENGINE_REFS(m_AdRewardRoot, m_AdReward, m_LegacyRoot, m_LegacyTitle, m_LegacyItemBGIcon,
              m_NewRoot, m_TitleTable, m_TitleIcon, m_TitleText, m_ItemBG, m_ItemBGIcon,
              m_BonusInfo, m_BonusTable, m_BonusIcon, m_BonusCount, m_BonusSpace, m_BonusIcon2,
              m_BonusCount2, m_EventGroupRoot, m_EventFirstPurchaseIcon, m_EventBonusRoot,
              m_EventBonusRewardTable, m_EventBonusRewardIcons, m_EventBonusSep,
              m_EventBonusRewardTexts, m_EventIconTable, m_EventIcons, m_EventIconSep, m_EventTexts,
              m_PriceRoot, m_PointIcon, m_CurrencyIcon, m_Price)
  ENGINE_METHODS(OnClick, OnBonusClicked)

  // The marks of the gem-store events on one product.
  struct EventMarks {
    bool first_purchase = false;
    bool count_limit = false;
    bool has_end_time = false;
    bool bonus_event = false;
    std::string count_text;
    KVL::DateTime end_time = KVL::DateTime::MinValue();  // the latest end; minimum without one
    std::vector<CS_RewardData> rewards;                  // merged by type and value
  };
  using PlayerObjectLookup =
      std::function<const CS_UEventObjectPlayerData*(int32_t event_idn, int32_t object_idx)>;
  static EventMarks EvaluateEvents(const CS_GemStoreIAPData& product,
                                   const std::vector<CS_UEventData_GemStore>& events,
                                   const PlayerObjectLookup& lookup);

  void Init(POPUP_GemStore* popup);
  void SetupForGem(const CS_GemStoreIAPData& product, const std::string& currency);
  void SetupForPoint(ePOINT_TYPE target, const CS_PointChargePriceData& price);
  void OnClick();
  // The bonus block lists its rewards in a tooltip.
  void OnBonusClicked();
  void UnInit();
  const std::vector<CS_RewardData>& BonusList() const { return mBonusList; }
  bool IsAdProduct() const { return mIsAdProduct; }
  // The ad of an ad product that the device can show now; None otherwise.
  static eAdType UsableAdType(int32_t ad_idn);
  // What one view of the ad gives now: its current reward's count.
  static int32_t AdRewardCount(int32_t ad_idn, eAdType type);

 protected:
  void Update() override;

 private:
  void SetupBonus(const std::optional<std::vector<CS_RewardData>>& list);
  // Shows the ad block for a usable ad (the price block otherwise); the title text counts the ad's
  // reward, rewritten on each refresh of the ad.
  bool SetupAd(int32_t ad_idn);
  bool SetupGemStoreEvent();

  engine::Ref<engine::Component> mPopupStore;
  std::optional<CS_GemStoreIAPData> mProduct;
  std::optional<CS_PointChargePriceData> mPointPriceData;
  std::vector<CS_RewardData> mBonusList;
  bool mIsAdProduct = false;
  bool mHasEventEndTime = false;
  KVL::DateTime mEventEndTime = KVL::DateTime::MinValue();
  float tmp_one_sec = 0.0f;
};

class POPUP_GemStore : public PopupBase {
  ENGINE_COMPONENT(POPUP_GemStore, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GemStore";
  static constexpr std::string_view kAdPrefix = "[ADDATA]";
  // The gem store's own discount wording before a point price.
  static constexpr std::string_view kDiscountPrefix = "POPUP_GemStore_PriceDiscountPrefix";

  engine::Ref<UILabel> m_Title;
  engine::Ref<UIDraggablePanel2> m_Scroll;
  engine::Ref<UIWidget> m_RestoreRoot;
  engine::Ref<UIWidget> m_RestoreAlarmIcon;
  engine::Ref<UIWidget> m_LoadingPriceText;
  ENGINE_REFS(m_Title, m_Scroll, m_RestoreRoot, m_RestoreAlarmIcon, m_LoadingPriceText)
  ENGINE_METHODS(OnPurchaseSyncClicked)

  static bool OpenPopupForPoint(ePOINT_TYPE target_point, delegatePopupCallback callback);
  static bool OpenPopup(delegatePopupCallback callback) {
    return OpenPopupForPoint(ePOINT_TYPE::Gem, std::move(callback));
  }

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void Close() override;
  void UnInit() override;

  void OnClickedGem(const CS_GemStoreIAPData* product,
                    const CS_PointChargePriceData* point_price_data);
  void OnPurchaseSyncClicked();
  const std::string& Currency() const { return mCurrency; }
  eIAPShowType ShowType() const { return mShowType; }
  const std::vector<CS_GemStoreIAPData>& GemProductList() const { return mGemProductList; }
  const std::vector<CS_PointChargePriceData>& PointPriceList() const { return mPointPriceList; }

 private:
  void ListPointPrices();
  void OnGemStoreAnswer(const std::string& currency);
  void SetupRow(UI_GemInGemStore& row, int index);
  // The menu bar's first point slot shows the sold point while the store is open.
  void ShowPointInMenu(ePOINT_TYPE point);

  ePOINT_TYPE mTarget = ePOINT_TYPE::Gem;
  std::string mCurrency;
  std::vector<CS_GemStoreIAPData> mGemProductList;
  eIAPShowType mShowType = eIAPShowType::None;
  std::vector<CS_PointChargePriceData> mPointPriceList;
  ePOINT_TYPE mCurrentMenuPoint0 = ePOINT_TYPE::None;
};

// A gem product's tile of an older shop design: keeps its id and tap handler only.
class UI_Shop_Gem : public UIBase {
  ENGINE_COMPONENT(UI_Shop_Gem, UIBase)

 public:
  engine::Ref<UILabel> m_UIName;
  engine::Ref<WQYarrow_ImageLoader> m_Image;
  ENGINE_OPTIONAL_REFS(m_UIName, m_Image)
  ENGINE_METHODS(Purchase)

  void Init(int id, const std::string& name, const std::string& image,
            std::function<void(int)> click);
  void Purchase();

 private:
  int mIDN = 0;
  std::function<void(int)> mClickDelegate;
};

void RegisterPOPUP_GemStoreTemplate();
