#pragma once
// POPUP_GachaShopPurchase: the confirmation of a purchase paid with points: a gacha draw (gacha
// mode) or a reward bought for points such as a gold pack (reward mode). It shows the name, the
// icon, the price with its point icon, and for a limited gacha the draws left in its cycle. OK
// first warns once when a mileage gauge of the gacha is full, then checks the points (with the
// point mix where the content allows it); the popup closes with button 1 only when the purchase
// may go ahead, and the caller then sends its request. When the points fall short the way to get
// more of them opens and the popup stays.
//
//   POPUP_GachaShopPurchase::OpenPopup(goods, price, "", [](int button, const ValueArray&) {
//     if (button == 1) Draw();
//   });
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_GachaShopGoods.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIIcon.h"

class GachaPurchaseProperty : public PopupProperty {
 public:
  std::string m_Title;
  std::string m_IconImage;  // a UI image id
  ePOINT_TYPE m_PricePointType = ePOINT_TYPE::None;
  int32_t m_Price = 0;  // 0 is free
  std::string m_PricePrefix;
  eREWARD_TYPE m_IsRewardType = eREWARD_TYPE::None;  // None: a gacha draw
  std::optional<CS_GachaShopGoods> m_GachaGood;
  eClientMembershipTypeFlag m_MemberhipFlag = eClientMembershipTypeFlag::None;
  std::string m_MembershipTitle;
};

class POPUP_GachaShopPurchase : public PopupBase {
  ENGINE_COMPONENT(POPUP_GachaShopPurchase, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GachaShopPurchase";

  engine::Ref<UILabel> m_Title;
  engine::Ref<UIScrollView> m_ContentScroll;
  engine::Ref<UITable> m_ContentTable;
  engine::Ref<UIWidget> m_Membership;
  engine::Ref<UITable> m_MembershipTable;
  engine::Ref<UIIcon> m_MembershipIcon;
  engine::Ref<UILabel> m_MembershipText;
  engine::Ref<WQYarrow_ImageLoader> m_Icon;
  engine::Ref<UITable> m_PriceTable;
  engine::Ref<UIIcon> m_PriceIcon;
  engine::Ref<UILabel> m_PriceText;
  engine::Ref<UILabel> m_InfoText;
  engine::Ref<engine::GameObject> m_Guide_OK;
  ENGINE_REFS(m_Title, m_ContentScroll, m_ContentTable, m_Membership, m_MembershipTable,
              m_MembershipIcon, m_MembershipText, m_Icon, m_PriceTable, m_PriceIcon, m_PriceText,
              m_InfoText, m_Guide_OK)
  ENGINE_METHODS(OnOkButtonClicked)

  // A gacha draw of the goods at that price (0 free), with a text before the price.
  static void OpenPopup(const CS_GachaShopGoods& goods, int32_t price, std::string price_prefix,
                        delegatePopupCallback callback);
  // A reward bought for points (the callers pass Gold), with the membership whose bonus applies.
  static void OpenPopupReward(eREWARD_TYPE reward_type, std::string title, std::string icon,
                              ePOINT_TYPE point_type, int32_t price, std::string price_prefix,
                              eClientMembershipTypeFlag membership_flag,
                              std::string membership_title, delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;

  void OnOkButtonClicked();

  const GachaPurchaseProperty* Prop() const { return PropertyAs<GachaPurchaseProperty>(); }
  // The first mileage kind of the goods whose gauge is full (a maximum above 0 reached); 0 for
  // none.
  static int FullMileage(const CS_GachaShopGoods& goods);

 private:
  void OnMileageChecked(int button);
  void OnEnoughChecked(int button);
};

void RegisterPOPUP_GachaShopPurchaseTemplate();
