#pragma once
// POPUP_GemConfirm: the last look at one gem product before it is bought with real money: its
// gems and price, the extra groups of the running gem-store events and its bonus rewards; the buy
// button runs the server's allow check and the store (ShopRealMoney).
//
// POPUP_GemPurchaseInformation: the information about paid purchases behind the "iappopup" link
// of the detail texts; its content is the layout's.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_GemStoreIAPData.h"
#include "net/messages/CS_UEventObject_GemStore.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIIcon.h"
#include "ui/UIRewardListItem.h"

class LocalizeText;

class PopupGemConfirmProperty : public PopupProperty {
 public:
  CS_GemStoreIAPData m_Product;
  std::string m_Currency;
};

// The marks of an event on a group: shown with an event object, frame 1 and the first-purchase
// title for GemStoreFirst, frame 0 and the event title otherwise.
void SetupGemConfirmEventMark(UIWidget& root, UISpriteMulti& icon, LocalizeText& text,
                              const CS_UEventObject_GemStore* event);

// A group of gems (the product's own, or an event's reward with an icon).
class UIGemConfirmGemGroup : public engine::Behaviour {
  ENGINE_COMPONENT(UIGemConfirmGemGroup, engine::Behaviour)

 public:
  engine::Ref<UIIcon> m_GemStoreIcon;
  engine::Vector3 m_GemIconBonusScale{0.8f, 0.8f, 1.0f};
  engine::Ref<UITable> m_RewardTable;
  engine::Ref<UIIcon> m_RewardIcon;
  engine::Ref<UILabel> m_RewardText;
  engine::Ref<UIWidget> m_EventRoot;
  engine::Ref<UISpriteMulti> m_EventIcon;
  engine::Ref<LocalizeText> m_EventText;
  ENGINE_REFS(m_GemStoreIcon, m_RewardTable, m_RewardIcon, m_RewardText, m_EventRoot, m_EventIcon,
              m_EventText)

  void Setup(eREWARD_TYPE type, int32_t count, const std::string& icon_id,
             const CS_UEventObject_GemStore* event);
};

// A group of one reward (a bonus of the product, or an event's reward without an icon).
class UIGemConfirmRewardGroup : public engine::Behaviour {
  ENGINE_COMPONENT(UIGemConfirmRewardGroup, engine::Behaviour)

 public:
  engine::Ref<UIRewardListItem> m_RewardItem;
  engine::Ref<UIWidget> m_EventRoot;
  engine::Ref<UISpriteMulti> m_EventIcon;
  engine::Ref<LocalizeText> m_EventText;
  ENGINE_REFS(m_RewardItem, m_EventRoot, m_EventIcon, m_EventText)

  void Setup(const CS_RewardData& reward, const CS_UEventObject_GemStore* event);
};

class POPUP_GemConfirm : public PopupBase {
  ENGINE_COMPONENT(POPUP_GemConfirm, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GemConfirm";
  static constexpr const char* GEM_GROUP_NAME = "gem_group";
  static constexpr const char* REWARD_GROUP_NAME = "reward_group";
  // The number the first added group's name carries.
  static constexpr int kFirstGroupNumber = 11;

  engine::Ref<LocalizeText> m_Title;
  engine::Ref<UILabel> m_Price;
  engine::Ref<UIIcon> m_CurrencyIcon;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UIScrollView> m_Scroll;
  engine::Ref<UIWidget> m_ScrollWidget;
  engine::Ref<UITable> m_ScrollTable;
  engine::Ref<UIWidget> m_BonusPlusIcon;
  engine::Ref<UIGemConfirmGemGroup> m_GemGroup;
  engine::Ref<UIGemConfirmRewardGroup> m_RewardGroup;
  ENGINE_REFS(m_Title, m_Price, m_CurrencyIcon, m_Description, m_Scroll, m_ScrollWidget,
              m_ScrollTable, m_BonusPlusIcon, m_GemGroup, m_RewardGroup)
  ENGINE_OPTIONAL_REFS(mGemGroupList, mRewardGroupList)
  ENGINE_METHODS(OnBuyClick, OnCancelClick, OnInformationClick)

  static bool OpenPopup(const CS_GemStoreIAPData& product, const std::string& currency,
                        delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void HandleBackKeyClicked() override;

  void OnBuyClick();
  void OnCancelClick();
  void OnInformationClick();

  const std::vector<engine::Ref<UIGemConfirmGemGroup>>& GemGroups() const { return mGemGroupList; }
  const std::vector<engine::Ref<UIGemConfirmRewardGroup>>& RewardGroups() const {
    return mRewardGroupList;
  }

 private:
  void SetupGemStoreEvent(const CS_GemStoreIAPData& product);
  UIGemConfirmRewardGroup* AddRewardGroup();
  std::string NextGroupName(const char* kind) const;
  void InAppPurchaseHandler(eInAppPurchaseResult result, const std::string& message);

  CS_GemStoreIAPData mProduct;
  std::string mCurrency;
  std::vector<engine::Ref<UIGemConfirmGemGroup>> mGemGroupList;
  std::vector<engine::Ref<UIGemConfirmRewardGroup>> mRewardGroupList;
};

class POPUP_GemPurchaseInformation : public PopupBase {
  ENGINE_COMPONENT(POPUP_GemPurchaseInformation, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GemPurchaseInformation";
  static bool OpenPopup(delegatePopupCallback callback);
  void HandleBackKeyClicked() override;
};

// The "iappopup" link of a detail text opens the purchase information; any other goes to the
// shell's link handling; no link does nothing.
void OpenPurchaseDetailLink(const std::string& link);

void RegisterPOPUP_GemConfirmTemplate();
void RegisterPOPUP_GemPurchaseInformationTemplate();
